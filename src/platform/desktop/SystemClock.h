#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Clock.h"

namespace quorvane {

class PreferenceStore;

// The real tamper-resistant clock. It reads the system's wall clock once, at its anchor, and from then on
// counts on the boot clock (CLOCK_BOOTTIME: it runs on through suspend and no user can set it), so moving
// the system clock while the game runs, is away or is closed changes nothing. The anchor is kept in the
// preference store with the boot's identity: a later start in the same boot carries on from it, whatever
// the wall clock says; only after a reboot is the wall clock read again. The local time is worked out from
// that instant with the system's time zone, so a change of zone or of summer time shows as it should.
class SystemClock : public TamperResistantClock {
  public:
    // Where the clock reads the time; each can be replaced for tests.
    struct Sources {
        // The wall clock: microseconds since 1970-01-01 00:00:00 UTC.
        std::function<int64_t()> wallMicros;
        // The boot clock in microseconds (any origin within a boot).
        std::function<int64_t()> bootMicros;
        // The identity of the running boot; empty when it cannot be known (nothing is then carried over).
        std::function<std::string()> bootId;
        // The local date-time of an instant given as microseconds since 1970 (UTC).
        std::function<DateTime(int64_t)> toLocal;
    };

    // The preference key of the stored anchor.
    static constexpr const char* ANCHOR_KEY = "clock.anchor";

    // The system's clocks, its boot identity and its time zone.
    SystemClock();
    // Other sources; the anchor is read at once from the wall clock.
    explicit SystemClock(Sources sources);

    // Carries the anchor of an earlier run on, if it was made in this boot, and stores the anchor in force
    // (written to the disk with the next save).
    void Restore(PreferenceStore& store);

    DateTime Now() const override;
    // The boot clock already counted the time away: nothing is read again.
    void OnPlayStart() override;
    void OnPlayStop() override;

    // Whether the game is in the foreground (between a play start and a play stop).
    bool Playing() const { return playing_; }

    // The system's local time now (localtime_r), to the microsecond.
    static DateTime LocalNow();
    // The local date-time of microseconds since 1970 (UTC), in the system's time zone.
    static DateTime LocalTime(int64_t unixMicros);
    // CLOCK_REALTIME in microseconds since 1970.
    static int64_t WallMicros();
    // CLOCK_BOOTTIME in microseconds.
    static int64_t BootMicros();
    // /proc/sys/kernel/random/boot_id, or empty.
    static std::string BootId();

    // The anchor as stored: the boot's identity, the boot clock and the wall instant it stands for.
    static std::string AnchorText(const std::string& bootId, int64_t bootMicros, int64_t unixMicros);

  private:
    int64_t UnixNow() const;

    Sources sources_;
    int64_t anchorUnix_ = 0;
    int64_t anchorBoot_ = 0;
    bool playing_ = true;
};

}  // namespace quorvane
