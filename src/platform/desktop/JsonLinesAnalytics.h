#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Analytics.h"
#include "platform/DateTime.h"

namespace quorvane {

// The real analytics service: each event becomes one JSON line appended to analytics.jsonl in the data
// dir, e.g. {"event":"level_complete","params":{"level_index":2},"time":"2025-01-06T12:00:00"}.
// A line is written with a single append, so a crash never leaves half an event behind another one.
class JsonLinesAnalytics : public Analytics {
  public:
    // Reads the local time written with each event.
    using TimeSource = std::function<DateTime()>;
    static constexpr const char* FILE_NAME = "analytics.jsonl";

    // An empty dataDir writes no file (events are still kept in memory).
    JsonLinesAnalytics(const std::string& dataDir, TimeSource time);
    ~JsonLinesAnalytics() override;
    JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
    JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

    void CustomEvent(std::string_view name, std::string_view parameter, int32_t value) override;

    // The file events are appended to; empty when there is none.
    const std::string& Path() const { return path_; }
    // The lines sent since this service was made, oldest first, without their line ends.
    const std::vector<std::string>& SentLines() const { return sent_; }
    // Whether the last event could not be written to the file.
    bool LastWriteFailed() const { return lastWriteFailed_; }

    // The text of one event's line, line end included.
    static std::string FormatLine(std::string_view name, std::string_view parameter, int32_t value,
                                  const DateTime& time);
    // The lines of an analytics file, oldest first, without their line ends; blank lines are skipped and a
    // missing file reads as none.
    static std::vector<std::string> ReadLines(const std::string& path);

  private:
    void OpenFile();

    TimeSource time_;
    std::string dir_;
    std::string path_;
    int fd_ = -1;
    bool lastWriteFailed_ = false;
    std::vector<std::string> sent_;
};

}  // namespace quorvane
