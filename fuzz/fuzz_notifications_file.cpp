// Feeds arbitrary bytes as the reminder schedule file (notifications.json) through what the game does with
// it at start: the schedule's reader. Whatever it takes must keep the schedule's rules (a timer number in
// range, whatever the file's counter said), and writing it and reading it again must give the very same
// schedule.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/desktop/DesktopNotifications.h"

namespace {

using quorvane::DesktopNotifications;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto schedule = DesktopNotifications::Decode(text);
    if (!schedule) {
        return 0;
    }
    Require(schedule->nextNumber >= 1 && schedule->nextNumber <= DesktopNotifications::MAX_NUMBER);
    const auto again = DesktopNotifications::Decode(DesktopNotifications::Encode(schedule->entries, schedule->nextNumber));
    Require(again.has_value());
    Require(again->entries == schedule->entries);
    Require(again->nextNumber == schedule->nextNumber);
    Require(!again->numberingRestarted);
    return 0;
}
