#pragma once

#include <cstdint>
#include <functional>

#include "platform/Clock.h"

namespace quorvane {

// The real tamper-resistant clock: the system's local time read when play starts, then carried forward by a
// monotonic clock, so moving the system clock while the game runs changes nothing.
class SystemClock : public TamperResistantClock {
  public:
    // Reads the current local wall time.
    using WallSource = std::function<DateTime()>;
    // Reads a monotonic clock in microseconds (any origin).
    using SteadySource = std::function<int64_t()>;

    // The system's local time and std::chrono::steady_clock.
    SystemClock();
    // Other sources, for tests; the anchor is read at once.
    SystemClock(WallSource wall, SteadySource steady);

    DateTime Now() const override;
    // Re-reads the wall clock: time changed while the game was away counts from here on.
    void OnPlayStart() override;
    void OnPlayStop() override;

    // Whether the game is in the foreground (between a play start and a play stop).
    bool Playing() const { return playing_; }

    // The system's local time now (localtime_r), to the microsecond.
    static DateTime LocalNow();
    // std::chrono::steady_clock in microseconds.
    static int64_t SteadyMicros();

  private:
    void Anchor();

    WallSource wall_;
    SteadySource steady_;
    DateTime anchorWall_;
    int64_t anchorSteady_ = 0;
    bool playing_ = true;
};

}  // namespace quorvane
