/*
 * Searches the kept lines afresh on each call, by case-sensitive substring.
 */
#include "platform/fake/MemoryLog.h"

namespace quorvane {

// An empty text matches any line of the level, yet gives false when that level has none.
bool MemoryLog::Contains(std::string_view text, bool warning) const {
    for (const LogLine& line : lines) {
        if (line.warning == warning && line.text.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

bool MemoryLog::Contains(std::string_view text) const {
    return Contains(text, false) || Contains(text, true);
}

int MemoryLog::WarningCount() const {
    int count = 0;
    for (const LogLine& line : lines) {
        count += line.warning ? 1 : 0;
    }
    return count;
}

}  // namespace quorvane
