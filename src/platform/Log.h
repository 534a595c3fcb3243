#pragma once

#include <string>
#include <string_view>

namespace quorvane {

// One line as the log received it, for logs that keep their lines.
struct LogLine {
    bool warning = false;
    std::string text;

    bool operator==(const LogLine&) const = default;
};

// The debug log: normal and warning lines, nothing else.
class Log {
  public:
    virtual ~Log() = default;
    virtual void Info(std::string_view line) = 0;
    virtual void Warning(std::string_view line) = 0;
};

}  // namespace quorvane
