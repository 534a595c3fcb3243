#pragma once

namespace quorvane {

class PreferenceStore;
class TamperResistantClock;
class DeviceClock;
class Random;
class Log;
class Analytics;
class NumberRegion;
class Ads;
class NotificationService;
class LinkHandler;
class Clipboard;
class HttpClient;
class DeviceIdentity;
struct LeaderboardSettings;

// The platform services the game reaches. The app (or a test fixture) fills one in and sets
// Platform::instance before the game scene is created; the services outlive the scene.
struct Platform {
    PreferenceStore* preferences = nullptr;
    TamperResistantClock* clock = nullptr;
    DeviceClock* deviceClock = nullptr;
    Random* random = nullptr;
    Log* log = nullptr;
    Analytics* analytics = nullptr;
    // The separators of on-screen numbers; English when unset.
    NumberRegion* numberRegion = nullptr;
    // The rewarded-ad service.
    Ads* ads = nullptr;
    // Local reminders delivered at their time.
    NotificationService* notifications = nullptr;
    // Opens web and mail links with the system's handler.
    LinkHandler* links = nullptr;
    // The system's clipboard, for copy and paste in text fields; null where there is none.
    Clipboard* clipboard = nullptr;
    HttpClient* http = nullptr;
    DeviceIdentity* device = nullptr;
    // The leaderboard's address, secret and suffix; null when they are not set up.
    const LeaderboardSettings* leaderboard = nullptr;

    static Platform* instance;
    static Platform& Get() { return *instance; }

    // The table of a set of services held in members named like the table's.
    template <typename Services>
    static Platform Of(Services& services) {
        Platform p;
        p.preferences = &services.preferences;
        p.clock = &services.clock;
        p.deviceClock = &services.deviceClock;
        p.random = &services.random;
        p.log = &services.log;
        p.analytics = &services.analytics;
        p.numberRegion = &services.numberRegion;
        p.ads = &services.ads;
        p.notifications = &services.notifications;
        p.links = &services.links;
        p.http = &services.http;
        p.device = &services.device;
        return p;
    }
};

}  // namespace quorvane
