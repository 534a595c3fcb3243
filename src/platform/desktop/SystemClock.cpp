#include "platform/desktop/SystemClock.h"

#include <chrono>
#include <ctime>

namespace quorvane {

SystemClock::SystemClock() : SystemClock(&SystemClock::LocalNow, &SystemClock::SteadyMicros) {}

SystemClock::SystemClock(WallSource wall, SteadySource steady)
    : wall_(std::move(wall)), steady_(std::move(steady)) {
    Anchor();
}

void SystemClock::Anchor() {
    anchorWall_ = wall_();
    anchorSteady_ = steady_();
}

DateTime SystemClock::Now() const {
    return DateTime::FromMicroseconds(anchorWall_.Microseconds() + (steady_() - anchorSteady_));
}

void SystemClock::OnPlayStart() {
    Anchor();
    playing_ = true;
}

void SystemClock::OnPlayStop() {
    playing_ = false;
}

DateTime SystemClock::LocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const time_t seconds = now.tv_sec;
    tm local{};
    if (localtime_r(&seconds, &local) == nullptr) {
        return DateTime();
    }
    // A leap second reads as the last second of its minute.
    const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
    const auto result =
        DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                            local.tm_min, second, static_cast<int>(now.tv_nsec / 1000));
    if (result) {
        return *result;
    }
    return local.tm_year + 1900 < 1 ? DateTime() : DateTime::MaxValue();
}

int64_t SystemClock::SteadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace quorvane
