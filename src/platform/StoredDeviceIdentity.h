#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/DeviceIdentity.h"

namespace quorvane {

class PreferenceStore;

// A device identifier made of 128 random bits the first time it is asked for, then kept in the
// preference store, so that it stays the same across runs. It is never derived from the machine.
class StoredDeviceIdentity : public DeviceIdentity {
  public:
    // The preference key the identifier is kept under.
    static constexpr const char* PREFERENCE_KEY = "deviceId";
    using Bits = std::array<uint8_t, 16>;
    // Where the 128 bits of a new identifier come from.
    using BitSource = std::function<Bits()>;

    // `store` outlives this object. Without a source, the system's random device.
    explicit StoredDeviceIdentity(PreferenceStore& store, BitSource source = {});

    // The kept identifier (32 lower-case hexadecimal digits); made, kept and flushed on first use.
    std::string DeviceIdentifier() override;

    // Whether a text is an identifier this class makes.
    static bool IsWellFormed(const std::string& id);
    // 128 bits from the system's random device.
    static Bits SystemBits();

  private:
    PreferenceStore& store_;
    BitSource source_;
    std::string id_;
};

}  // namespace quorvane
