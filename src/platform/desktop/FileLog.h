#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/DateTime.h"
#include "platform/Log.h"

namespace quorvane {

// How a FileLog writes and what it keeps.
struct FileLogOptions {
    // Copy every line to stderr.
    bool echoToStderr = true;
    // Past this size the file moves to quorvane.log.1 (replacing the older one) and a new file starts.
    uint64_t maxFileBytes = 1024 * 1024;
    // How many of the latest lines stay in memory.
    size_t keptLines = 2000;
};

// The real debug log: each line, with its time and level, goes to stderr and to quorvane.log in the data
// dir; the latest lines also stay in memory.
class FileLog : public Log {
  public:
    // Reads the time written in front of each line.
    using TimeSource = std::function<DateTime()>;

    // An empty dataDir writes no file.
    explicit FileLog(const std::string& dataDir);
    FileLog(const std::string& dataDir, FileLogOptions options, TimeSource time);
    ~FileLog() override;
    FileLog(const FileLog&) = delete;
    FileLog& operator=(const FileLog&) = delete;

    void Info(std::string_view line) override;
    void Warning(std::string_view line) override;

    // The latest lines as they were logged, oldest first.
    const std::deque<LogLine>& Lines() const { return lines_; }
    // The file lines are appended to; empty when there is none.
    const std::string& Path() const { return path_; }

    // The text written for one line: "YYYY-MM-DD HH:MM:SS INFO text", every control byte of the text
    // written as an escape (Utf8::Escaped).
    static std::string FormatLine(const DateTime& time, bool warning, std::string_view text);

    // The log's file name in the data dir.
    static constexpr const char* FILE_NAME = "quorvane.log";

  private:
    void Write(bool warning, std::string_view text);
    void OpenFile();
    void Rotate();

    FileLogOptions options_;
    TimeSource time_;
    std::string dir_;
    std::string path_;
    int fd_ = -1;
    uint64_t fileBytes_ = 0;
    std::deque<LogLine> lines_;
    std::mutex mutex_;
};

}  // namespace quorvane
