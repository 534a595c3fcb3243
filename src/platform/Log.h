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

// Writes to the log of the platform in use; does nothing before a platform is set or where it has no log,
// so that code that runs in a bare test needs no guard of its own.
void LogInfo(std::string_view line);
void LogWarning(std::string_view line);

}  // namespace quorvane
