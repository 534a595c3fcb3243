#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "platform/SimulatedAds.h"
#include "platform/StoredDeviceIdentity.h"
#include "platform/desktop/CurlHttpClient.h"
#include "platform/desktop/DesktopLinkHandler.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/LocaleNumberRegion.h"
#include "platform/desktop/SdlClipboard.h"

namespace quorvane {

struct LeaderboardSettings;
class SystemClock;
class SystemDeviceClock;

// The real platform services of one run, keeping their files in the data dir, installed as
// Platform::instance for the life of the object; the platform installed before comes back after it.
class DesktopPlatform {
  public:
    struct Options {
        // Folder of the preference store, the log and the analytics file.
        std::string dataDir;
        // Seed of the random numbers, so that a run can be repeated; drawn from the system when unset.
        std::optional<uint32_t> seed;
        // Copy every log line to stderr.
        bool logToStderr = true;
        // Clocks that stand for the system's (a scripted run), kept alive by the caller for the life of
        // the platform; null: the system's. A scripted tamper-resistant clock also times the log lines,
        // which otherwise show the system's local time. The analytics lines show the tamper-resistant
        // clock's time either way.
        TamperResistantClock* scriptedClock = nullptr;
        DeviceClock* scriptedDeviceClock = nullptr;
        // Hand the reminders to the user's service manager, so that the desktop shows them at their time;
        // off (tests, scripted runs), the schedule is only kept in the data dir.
        bool deliverNotifications = false;
        // The leaderboard's address, secret and suffix, kept alive by the caller for the life of the
        // platform; null: the leaderboard is off.
        const LeaderboardSettings* leaderboard = nullptr;
    };

    explicit DesktopPlatform(Options options);
    ~DesktopPlatform();
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

  private:
    // The system's clocks where no scripted ones stand for them; made before the services that read them.
    std::unique_ptr<SystemClock> systemClock_;
    std::unique_ptr<SystemDeviceClock> systemDeviceClock_;

  public:
    // The clocks in use, the system's or the scripted ones.
    TamperResistantClock& clock;
    DeviceClock& deviceClock;
    FileLog log;
    FilePreferenceStore preferences;
    SeededRandom random;
    JsonLinesAnalytics analytics;
    // The environment's locale, read once here.
    LocaleNumberRegion numberRegion;
    // Our own rewarded-ad service: the app moves it on between frames and the game draws its ads.
    SimulatedAds ads;
    DesktopNotifications notifications;
    // The desktop's own link handler.
    DesktopLinkHandler links;
    SdlClipboard clipboard;
    CurlHttpClient http;
    // Made at the first start and kept in the preferences.
    StoredDeviceIdentity device;
    // The table Platform::instance points at.
    Platform platform;

  private:
    Platform* previous_;
};

}  // namespace quorvane
