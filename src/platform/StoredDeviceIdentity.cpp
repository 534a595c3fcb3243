/*
 * Yields the identifier from memory, else from the preference store, else from 16 fresh bytes that
 * are written back. The bit source is called only when the store holds no well-formed value.
 */
#include "platform/StoredDeviceIdentity.h"

#include <algorithm>
#include <random>

#include "platform/PreferenceStore.h"

namespace quorvane {

StoredDeviceIdentity::StoredDeviceIdentity(PreferenceStore& store, BitSource source)
    : store_(store), source_(source ? std::move(source) : BitSource(&SystemBits)) {}

std::string StoredDeviceIdentity::DeviceIdentifier() {
    if (!id_.empty()) {
        return id_;
    }
    // A malformed value, such as one with upper-case digits, counts as missing and is replaced
    // below.
    if (auto kept = store_.GetString(PREFERENCE_KEY); kept && IsWellFormed(*kept)) {
        id_ = *kept;
        return id_;
    }
    static constexpr char HEX[] = "0123456789abcdef";
    const Bits bits = source_();
    std::string id;
    for (uint8_t b : bits) {
        // High half first: the byte 0x3f becomes "3f", so 16 bytes give the 32 digits IsWellFormed
        // asks for.
        id += HEX[b >> 4];
        id += HEX[b & 0x0F];
    }
    store_.SetString(PREFERENCE_KEY, id);
    store_.Flush();
    id_ = id;
    return id_;
}

bool StoredDeviceIdentity::IsWellFormed(const std::string& id) {
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

StoredDeviceIdentity::Bits StoredDeviceIdentity::SystemBits() {
    // On Linux the random device reads the kernel's generator (getrandom).
    std::random_device device;
    Bits bits{};
    for (size_t i = 0; i < bits.size(); i += 4) {
        // Each 32-bit word fills four bytes, lowest first, so four draws fill the array.
        const uint32_t word = device();
        for (size_t k = 0; k < 4; ++k) {
            bits[i + k] = static_cast<uint8_t>(word >> (8 * k));
        }
    }
    return bits;
}

}  // namespace quorvane
