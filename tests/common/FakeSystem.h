#pragma once

#include <cstdint>
#include <string>

#include "platform/desktop/SystemClock.h"

namespace quorvane {

// The system as the real tamper-resistant clock sees it, moved by the test: a wall clock the player can
// set, a boot clock that only runs on, the boot's identity and the time zone's offset. It starts on
// 05/03/2024 10:00:00 local time.
struct FakeSystem {
    static inline const DateTime EPOCH = *DateTime::FromCivil(1970, 1, 1);

    int64_t wall = DateTime::ParseStamp("05/03/2024 10:00:00")->Microseconds() - EPOCH.Microseconds();
    int64_t boot = 5000000;
    std::string bootId = "boot-1";
    int64_t zoneSeconds = 0;

    SystemClock::Sources Sources() {
        return {[this] { return wall; }, [this] { return boot; }, [this] { return bootId; },
                [this](int64_t unix) {
                    return DateTime::FromMicroseconds(EPOCH.Microseconds() + unix + zoneSeconds * 1000000);
                }};
    }
    // Time passes for real: both clocks move.
    void Pass(double seconds) {
        const auto micros = static_cast<int64_t>(seconds * 1e6);
        boot += micros;
        wall += micros;
    }
    // The player moves the wall clock only.
    void SetWallBy(double seconds) { wall += static_cast<int64_t>(seconds * 1e6); }
    // A reboot: a new identity and a boot clock that starts again.
    void Reboot(double secondsAfterStart) {
        bootId += "+";
        boot = static_cast<int64_t>(secondsAfterStart * 1e6);
    }
};

}  // namespace quorvane
