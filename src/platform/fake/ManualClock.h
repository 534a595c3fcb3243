#pragma once

#include "platform/Clock.h"

namespace quorvane {

// A clock that shows whatever time the test sets and moves only when told; it serves as the tamper-resistant
// clock and as the device clock (use two when a test needs them to differ).
class ManualClock : public TamperResistantClock, public DeviceClock {
  public:
    ManualClock() = default;
    explicit ManualClock(DateTime start) : now_(start) {}

    DateTime Now() const override { return now_; }
    void OnPlayStart() override { ++playStarts; }
    void OnPlayStop() override { ++playStops; }

    void Set(DateTime now) { now_ = now; }
    // Moves the time on (or back, for a negative amount).
    void Advance(double seconds) { now_ = now_.AddSeconds(seconds); }

    int playStarts = 0;
    int playStops = 0;

  private:
    DateTime now_;
};

}  // namespace quorvane
