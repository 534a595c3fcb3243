#pragma once

#include "platform/Platform.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "platform/fake/ScriptedRandom.h"

namespace quorvane {

// Fake platform services, installed as Platform::instance for the life of the object.
struct TestPlatform {
    MemoryPreferenceStore preferences;
    ManualClock clock{*DateTime::FromCivil(2024, 3, 5, 17, 4, 9)};
    ManualClock deviceClock{*DateTime::FromCivil(2024, 3, 5, 17, 4, 9)};
    ScriptedRandom random;
    MemoryLog log;
    Platform platform;
    Platform* previous;

    TestPlatform() : previous(Platform::instance) {
        platform.preferences = &preferences;
        platform.clock = &clock;
        platform.deviceClock = &deviceClock;
        platform.random = &random;
        platform.log = &log;
        Platform::instance = &platform;
    }
    ~TestPlatform() { Platform::instance = previous; }
    TestPlatform(const TestPlatform&) = delete;
    TestPlatform& operator=(const TestPlatform&) = delete;

    // Both clocks read this local time from now on.
    void SetNow(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        DateTime t = *DateTime::FromCivil(year, month, day, hour, minute, second);
        clock.Set(t);
        deviceClock.Set(t);
    }
};

}  // namespace quorvane
