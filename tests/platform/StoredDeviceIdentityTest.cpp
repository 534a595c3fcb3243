/*
 * Checks how a device identifier comes into being: it is drawn from random bits once, written to
 * the preference store, and read back by later objects on the same store. A kept value that fails
 * the format check gives way to a new identifier, which is stored in its place.
 */
#include <gtest/gtest.h>

#include "platform/StoredDeviceIdentity.h"
#include "platform/fake/MemoryPreferenceStore.h"

namespace quorvane {
namespace {

// Steps by 17 (0x11) and wraps at 256: from 0xF0 the bytes run f0, 01, 12 and on to ef, so the
// second byte shows whether a leading zero is printed.
StoredDeviceIdentity::Bits Counting(uint8_t first) {
    StoredDeviceIdentity::Bits bits{};
    for (size_t i = 0; i < bits.size(); ++i) {
        bits[i] = static_cast<uint8_t>(first + i * 17);
    }
    return bits;
}

TEST(StoredDeviceIdentityTest, MadeOnceFromRandomBitsThenKeptAcrossRuns) {
    MemoryPreferenceStore store;
    int drawn = 0;
    auto source = [&drawn] {
        ++drawn;
        return Counting(0xF0);
    };
    std::string id;
    {
        StoredDeviceIdentity first(store, source);
        id = first.DeviceIdentifier();
        EXPECT_EQ(first.DeviceIdentifier(), id);
    }
    EXPECT_EQ(id, "f00112233445566778899aabbccddeef") << "every bit is written, leading zeros kept";
    EXPECT_EQ(store.GetString(StoredDeviceIdentity::PREFERENCE_KEY), id);
    StoredDeviceIdentity next(store, source);
    EXPECT_EQ(next.DeviceIdentifier(), id);
    EXPECT_EQ(drawn, 1);
}

TEST(StoredDeviceIdentityTest, AKeptValueThatIsNotAnIdentifierIsReplaced) {
    // The upper-case entry has the right length and digits, so it fails on letter case alone.
    for (const char* kept :
         {"", "short", "F00112233445566778899AABBCCDDEEF", "../../f00112233445566778899aabbccdd"}) {
        MemoryPreferenceStore store;
        store.SetString(StoredDeviceIdentity::PREFERENCE_KEY, kept);
        StoredDeviceIdentity identity(store, [] { return Counting(1); });
        const std::string id = identity.DeviceIdentifier();
        EXPECT_TRUE(StoredDeviceIdentity::IsWellFormed(id)) << kept;
        EXPECT_NE(id, kept);
        EXPECT_EQ(store.GetString(StoredDeviceIdentity::PREFERENCE_KEY), id);
    }
}

TEST(StoredDeviceIdentityTest, TwoDevicesGetDifferentIdentifiers) {
    MemoryPreferenceStore a;
    MemoryPreferenceStore b;
    EXPECT_NE(StoredDeviceIdentity(a).DeviceIdentifier(), StoredDeviceIdentity(b).DeviceIdentifier());
}

}  // namespace
}  // namespace quorvane
