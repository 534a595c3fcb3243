#pragma once

#include "platform/DateTime.h"

namespace quorvane {

// Local time that moving the system clock during play cannot change.
class TamperResistantClock {
  public:
    virtual ~TamperResistantClock() = default;
    virtual DateTime Now() const = 0;
    // The game comes to the foreground (start or return).
    virtual void OnPlayStart() = 0;
    // The game goes to the background or quits.
    virtual void OnPlayStop() = 0;
};

// The plain device clock, local time; used only for notification times.
class DeviceClock {
  public:
    virtual ~DeviceClock() = default;
    virtual DateTime Now() const = 0;
};

}  // namespace quorvane
