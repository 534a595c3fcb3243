#include "platform/desktop/DesktopPlatform.h"

#include "platform/desktop/SystemClock.h"
#include "platform/desktop/SystemDeviceClock.h"

namespace quorvane {

namespace {

FileLogOptions LogOptions(const DesktopPlatform::Options& options) {
    FileLogOptions o;
    o.echoToStderr = options.logToStderr;
    return o;
}

// The returned function holds the clock pointer, not `options`, which is gone once the constructor
// returns while the log goes on asking for the time.
FileLog::TimeSource LogTime(const DesktopPlatform::Options& options) {
    if (TamperResistantClock* scripted = options.scriptedClock) {
        return [scripted] { return scripted->Now(); };
    }
    return &SystemClock::LocalNow;
}

DesktopNotifications::Options NotificationOptions(const DesktopPlatform::Options& options) {
    DesktopNotifications::Options o;
    o.deliver = options.deliverNotifications;
    return o;
}

// Tests whether a seed is present, not its value, so a seed of 0 is used as given.
SeededRandom MakeRandom(const DesktopPlatform::Options& options) {
    return options.seed ? SeededRandom(*options.seed) : SeededRandom();
}

}  // namespace

DesktopPlatform::DesktopPlatform(Options options)
    : systemClock_(options.scriptedClock ? nullptr : std::make_unique<SystemClock>()),
      systemDeviceClock_(options.scriptedDeviceClock ? nullptr : std::make_unique<SystemDeviceClock>()),
      clock(options.scriptedClock ? *options.scriptedClock : *systemClock_),
      deviceClock(options.scriptedDeviceClock ? *options.scriptedDeviceClock : *systemDeviceClock_),
      log(options.dataDir, LogOptions(options), LogTime(options)),
      preferences(options.dataDir, &log),
      random(MakeRandom(options)),
      analytics(options.dataDir, [this] { return clock.Now(); }),
      // The ad service's own random numbers follow the run's seed, so that a repeated run loads alike.
      ads(SimulatedAds::Options{.seed = random.Seed()}),
      notifications(options.dataDir, &log, NotificationOptions(options)),
      links(&log),
      device(preferences),
      platform(Platform::Of(*this)),
      previous_(Platform::instance) {
    // The system clock carries on from the anchor saved by the last run, so a clock set back and forth
    // across restarts pays nothing twice.
    if (systemClock_) {
        systemClock_->Restore(preferences);
    }
    platform.leaderboard = options.leaderboard;
    platform.clipboard = &clipboard;
    Platform::instance = &platform;
}

DesktopPlatform::~DesktopPlatform() {
    // Platforms that overlap must end in reverse order of their making, or this brings back a
    // table that is already destroyed.
    Platform::instance = previous_;
}

}  // namespace quorvane
