#pragma once

#include <string>

#include "platform/DeviceIdentity.h"

namespace quorvane {

// A device identifier the test chooses.
class FixedDeviceIdentity : public DeviceIdentity {
  public:
    std::string DeviceIdentifier() override { return id; }
    std::string id = "0123456789abcdef0123456789abcdef";
};

}  // namespace quorvane
