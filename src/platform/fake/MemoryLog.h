#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.h"

namespace quorvane {

// A log that keeps every line in memory for tests to look at.
class MemoryLog : public Log {
  public:
    void Info(std::string_view line) override { lines.push_back(LogLine{false, std::string(line)}); }
    void Warning(std::string_view line) override { lines.push_back(LogLine{true, std::string(line)}); }

    // Whether some line of the level holds the text.
    bool Contains(std::string_view text, bool warning) const;
    // Whether some line of either level holds the text.
    bool Contains(std::string_view text) const;
    int WarningCount() const;
    void Clear() { lines.clear(); }

    std::vector<LogLine> lines;
};

}  // namespace quorvane
