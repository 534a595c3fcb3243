/*
 * Swaps Platform::instance to this object's own table for its lifetime, then puts the earlier
 * pointer back, so nested objects must be destroyed in reverse order of construction.
 */
#include "platform/fake/FakePlatform.h"

namespace quorvane {

FakePlatform::FakePlatform() : FakePlatform(*DateTime::FromCivil(2024, 3, 5, 17, 4, 9)) {}

FakePlatform::FakePlatform(DateTime now)
    : clock(now), deviceClock(now), platform(Platform::Of(*this)), previous_(Platform::instance) {
    platform.clipboard = &clipboard;
    // The initialiser list has already saved the old pointer in previous_.
    Platform::instance = &platform;
}

FakePlatform::~FakePlatform() {
    Platform::instance = previous_;
}

void FakePlatform::SetNow(int year, int month, int day, int hour, int minute, int second) {
    const DateTime t = *DateTime::FromCivil(year, month, day, hour, minute, second);
    clock.Set(t);
    deviceClock.Set(t);
}

}  // namespace quorvane
