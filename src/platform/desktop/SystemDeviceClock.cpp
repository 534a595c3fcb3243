/*
 * Reads the wall clock afresh on each call, with no anchor.
 */
#include "platform/desktop/SystemDeviceClock.h"

#include "platform/desktop/SystemClock.h"

namespace quorvane {

DateTime SystemDeviceClock::Now() const {
    return SystemClock::LocalNow();
}

}  // namespace quorvane
