#pragma once

#include "platform/Clock.h"

namespace quorvane {

// The real device clock: the system's local time as it reads right now.
class SystemDeviceClock : public DeviceClock {
  public:
    DateTime Now() const override;
};

}  // namespace quorvane
