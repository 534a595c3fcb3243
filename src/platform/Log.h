#pragma once

#include <string_view>

namespace quorvane {

// The debug log: normal and warning lines, nothing else.
class Log {
public:
    virtual ~Log() = default;
    virtual void Info(std::string_view line) = 0;
    virtual void Warning(std::string_view line) = 0;
};

}  // namespace quorvane
