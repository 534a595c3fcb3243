#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "platform/SimulatedAds.h"
#include "platform/StoredDeviceIdentity.h"
#include "platform/desktop/DesktopNotifications.h"
#include "platform/desktop/FileLog.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "platform/desktop/JsonLinesAnalytics.h"
#include "platform/desktop/LocaleNumberRegion.h"
#include "platform/desktop/SystemClock.h"
#include "platform/desktop/SystemDeviceClock.h"
#include "platform/web/PersistedPreferenceStore.h"
#include "platform/web/WebHttpClient.h"
#include "platform/web/WebLinkHandler.h"

namespace quorvane {

class WebStorage;
struct LeaderboardSettings;

// The platform services of the game in the browser, installed as Platform::instance for the life of the
// object. The files of the data folder (the preferences, the log, the analytics, the reminders' schedule)
// are those of the desktop, in a folder the browser keeps (WebStorage); the rest is the browser's own.
class WebPlatform {
  public:
    struct Options {
        // The data folder, read back from the browser's storage already.
        WebStorage* storage = nullptr;
        // The player's language tag ("de-DE"): the separators of on-screen numbers.
        std::string language;
        // The leaderboard's settings, kept alive by the caller for the platform's life; null when the page
        // has none (the leaderboard is off).
        const LeaderboardSettings* leaderboard = nullptr;
    };

    explicit WebPlatform(Options options);
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    SystemClock clock;
    SystemDeviceClock deviceClock;
    FileLog log;
    FilePreferenceStore files;
    // The preferences: the desktop's file store, sent to the browser's storage after every save.
    PersistedPreferenceStore preferences;
    SeededRandom random;
    JsonLinesAnalytics analytics;
    LocaleNumberRegion numberRegion;
    SimulatedAds ads;
    // Reminders are kept in the schedule as on the desktop; nothing delivers them while the page is closed.
    DesktopNotifications notifications;
    WebLinkHandler links;
    WebHttpClient http;
    StoredDeviceIdentity device;
    Platform platform;

    // A language tag as a locale name: "de-DE" is "de_DE".
    static std::string LocaleName(const std::string& language);

  private:
    Platform* previous_;
};

}  // namespace quorvane
