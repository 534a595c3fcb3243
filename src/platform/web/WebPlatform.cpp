#include "platform/web/WebPlatform.h"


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

}  // namespace

WebPlatform::WebPlatform(Options options)
    : log(options.storage->Folder(), LogOptions(), &SystemClock::LocalNow),
      files(options.storage->Folder(), &log),
      preferences(files, [storage = options.storage] { storage->Persist(); }),
      analytics(options.storage->Folder(), [this] { return clock.Now(); }),
      numberRegion(LocaleName(options.language)),
      ads(SimulatedAds::Options{.seed = random.Seed()}),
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
    platform.leaderboard = options.leaderboard;
    Platform::instance = &platform;
}

WebPlatform::~WebPlatform() {
    Platform::instance = previous_;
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
