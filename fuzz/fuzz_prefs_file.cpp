// Feeds arbitrary bytes as the body of a player's preference file (its checksum made right, so that the
// bytes reach everything behind it) through what the game does at start: the file's parser, Base64, the
// save record's reader and the load's repair. Whatever comes out must keep the record's rules, and saving
// it and loading it again must give the very same record.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/Platform.h"
#include "platform/SeededRandom.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "platform/fake/ManualClock.h"
#include "platform/fake/MemoryLog.h"
#include "platform/fake/MemoryPreferenceStore.h"
#include "state/Data.h"
#include "state/DataManager.h"

namespace {

using quorvane::Data;
using quorvane::DataManager;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

// The file the body makes once it ends with a right checksum.
std::string Sealed(const std::string& body) {
    std::string file = body + "END ";
    static constexpr char HEX[] = "0123456789abcdef";
    const uint32_t crc = quorvane::FilePreferenceStore::Crc32(file);
    for (int shift = 28; shift >= 0; shift -= 4) {
        file += HEX[(crc >> shift) & 0xF];
    }
    return file + "\n";
}

bool IsTier(int32_t tier, int n) {
    return tier >= -1 && tier < n;
}

// The rules a record keeps once loaded, whatever was stored.
void CheckLoaded(const Data& d, int n) {
    for (const size_t size :
         {d.tiersOwned.size(), d.specialsOwned.size(), d.boxesOnBoard.size(), d.goldenBoxesOnBoard.size()}) {
        Require(size == Data::SPOT_COUNT);
    }
    for (size_t i = 0; i < Data::SPOT_COUNT; ++i) {
        Require(IsTier(d.tiersOwned[i], n) && IsTier(d.boxesOnBoard[i], n) &&
                IsTier(d.goldenBoxesOnBoard[i], n));
        Require(d.tiersOwned[i] != -1 || !d.specialsOwned[i]);
    }
    for (const auto* array : {&d.tiersBought, &d.tierAmountGotCount, &d.tierTaskRedeemed}) {
        Require(array->has_value() && static_cast<int>((*array)->size()) == n);
        for (const int32_t count : **array) {
            Require(count >= 0);
        }
    }
    Require(d.highestTier >= 0 && d.highestTier < n);
    Require(d.dailyRewardStreak >= 0 && d.dailyRewardStreak <= 6);
    Require(d.spinsToday >= 0 && d.spinsToday <= 3);
    Require(d.pendingGoldenBoxes >= 0 && d.mergedToday >= 0 && d.watchedAdsToday >= 0 &&
            d.tutorialStage >= 0);
    Require(std::isfinite(d.coins) && std::isfinite(d.earnings));
    for (const float boost : {d.doubleRewardDuration, d.quintupleRewardDuration}) {
        Require(std::isfinite(boost) && boost >= 0);
    }
    Require(!d.username.empty());
    Require(DataManager::OutOfLimits(d).empty());
}

// Loads what the store holds, as the game does at start.
Data Load(quorvane::MemoryPreferenceStore& store, int32_t tierCount) {
    quorvane::ManualClock clock(*quorvane::DateTime::FromCivil(2025, 3, 5, 12, 0, 0));
    quorvane::SeededRandom random(7);
    quorvane::MemoryLog log;
    quorvane::Platform platform;
    platform.preferences = &store;
    platform.clock = &clock;
    platform.deviceClock = &clock;
    platform.random = &random;
    platform.log = &log;
    quorvane::Platform::instance = &platform;
    DataManager manager;
    manager.tierCount = tierCount;
    manager.Awake();
    Data loaded = manager.data;
    manager.Save();
    quorvane::Platform::instance = nullptr;
    return loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string body(reinterpret_cast<const char*>(data), size);
    auto values = quorvane::FilePreferenceStore::Decode(Sealed(body));
    if (!values) {
        return 0;
    }
    Require(quorvane::FilePreferenceStore::Decode(quorvane::FilePreferenceStore::Encode(*values)) == values);

    const int32_t tierCount = Data::DEFAULT_TIER_COUNT;
    quorvane::MemoryPreferenceStore store(*values);
    const Data first = Load(store, tierCount);
    CheckLoaded(first, Data::DEFAULT_TIER_COUNT);
    // Load saved what it loaded: the next start finds the same record.
    quorvane::MemoryPreferenceStore again(store.Stored());
    Require(Load(again, tierCount) == first);
    return 0;
}
