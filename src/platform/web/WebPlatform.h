#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "online/LeaderboardSettings.h"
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
        // The text of the page's leaderboard settings (lines NAME=value, as in the desktop's settings file);
        // empty when the page has none.
        std::string leaderboardSettings;
        // The leaderboard's address when the settings name none: the page's own origin.
        std::string defaultLeaderboardUrl;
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
    std::optional<LeaderboardSettings> leaderboardSettings;
    // Why the leaderboard is off ("" when it is on); never holds the secret.
    std::string leaderboardProblem;
    Platform platform;

    // The settings from the page's settings text; the address defaults to `defaultUrl`.
    static std::optional<LeaderboardSettings> ParseLeaderboardSettings(const std::string& text,
                                                                       const std::string& defaultUrl,
                                                                       std::string& error);
    // A language tag as a locale name: "de-DE" is "de_DE".
    static std::string LocaleName(const std::string& language);

  private:
    Platform* previous_;
};

}  // namespace quorvane
