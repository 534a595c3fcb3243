#pragma once

namespace quorvane {

class PreferenceStore;
class TamperResistantClock;
class DeviceClock;
class Random;
class Log;
class Analytics;

// The platform services the game reaches. The app (or a test fixture) fills one in and sets
// Platform::instance before the game scene is created; the services outlive the scene.
struct Platform {
    PreferenceStore* preferences = nullptr;
    TamperResistantClock* clock = nullptr;
    DeviceClock* deviceClock = nullptr;
    Random* random = nullptr;
    Log* log = nullptr;
    Analytics* analytics = nullptr;

    static Platform* instance;
    static Platform& Get() { return *instance; }
};

}  // namespace quorvane
