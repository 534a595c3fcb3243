#pragma once

#include <string>

namespace quorvane {

// The device's stable unique text, by which the leaderboard service knows this player.
class DeviceIdentity {
  public:
    virtual ~DeviceIdentity() = default;
    // The same text for every call and every run on this device.
    virtual std::string DeviceIdentifier() = 0;
};

}  // namespace quorvane
