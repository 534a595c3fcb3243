#include "platform/web/WebPlatform.h"

#include <map>
#include <sstream>

#include "platform/web/WebStorage.h"

namespace quorvane {

namespace {

FileLogOptions LogOptions() {
    FileLogOptions o;
    // stderr is the browser's console.
    o.echoToStderr = true;
    // The browser's storage is small: a shorter log than the desktop's.
    o.maxFileBytes = 256 * 1024;
    return o;
}

DesktopNotifications::Options NotificationOptions() {
    DesktopNotifications::Options o;
    o.deliver = false;
    o.deliveryPossible = false;
    return o;
}

SimulatedAds::Options AdOptions(const SeededRandom& random) {
    SimulatedAds::Options o;
    o.seed = random.Seed();
    return o;
}

}  // namespace

WebPlatform::WebPlatform(Options options)
    : log(options.storage->Folder(), LogOptions(), &SystemClock::LocalNow),
      files(options.storage->Folder(), &log),
      preferences(files, [storage = options.storage] { storage->Persist(); }),
      analytics(options.storage->Folder(), [this] { return clock.Now(); }),
      numberRegion(LocaleName(options.language)),
      ads(AdOptions(random)),
      notifications(options.storage->Folder(), &log, NotificationOptions()),
      links(&log),
      device(preferences),
      platform(Platform::Of(*this)),
      previous_(Platform::instance) {
    // Within the page's life the monotonic clock carries the time on; the anchor kept in the
    // preferences is the desktop's.
    clock.Restore(preferences);
    if (const std::string problem = options.storage->Problem(); !problem.empty())
        log.Warning(problem);
    log.Info("Reminders are not delivered in the browser: they are kept in the schedule only");
    leaderboardSettings = ParseLeaderboardSettings(options.leaderboardSettings, options.defaultLeaderboardUrl,
                                                   leaderboardProblem);
    if (leaderboardSettings)
        platform.leaderboard = &*leaderboardSettings;
    else
        log.Info("The leaderboard is off: " + leaderboardProblem);
    Platform::instance = &platform;
}

WebPlatform::~WebPlatform() {
    Platform::instance = previous_;
}

std::optional<LeaderboardSettings> WebPlatform::ParseLeaderboardSettings(const std::string& text,
                                                                         const std::string& defaultUrl,
                                                                         std::string& error) {
    std::map<std::string, std::string> values;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const size_t eq = line.find('=');
        if (line.empty() || line[0] == '#' || eq == std::string::npos)
            continue;
        values[line.substr(0, eq)] = line.substr(eq + 1);
    }
    // Files named by a setting are the desktop's; a page has only its own text.
    values.erase(LeaderboardSettings::SECRET_FILE_VARIABLE);
    values.erase(LeaderboardSettings::SUFFIX_FILE_VARIABLE);
    if (values.count(LeaderboardSettings::URL_VARIABLE) == 0 ||
        values[LeaderboardSettings::URL_VARIABLE].empty())
        values[LeaderboardSettings::URL_VARIABLE] = defaultUrl;
    return LeaderboardSettings::Load(error, [&values](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end() || it->second.empty())
            return std::nullopt;
        return it->second;
    });
}

std::string WebPlatform::LocaleName(const std::string& language) {
    std::string name = language;
    for (char& c : name) {
        if (c == '-')
            c = '_';
    }
    return name;
}

}  // namespace quorvane
