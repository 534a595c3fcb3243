/*
 * Checks the tier table in two ways: position, label and picture name must agree, and no two tiers
 * may share a name, label or picture. The range of the count is settled at compile time, the rest
 * when the tests run. Each test calls Entries() itself and shares no state with the other.
 */
#include "content/TvCatalogue.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

namespace quorvane {
namespace {

TEST(TvCatalogueTest, HasBetweenThirtyAndFortySevenTiersInOrder) {
    static_assert(TvCatalogue::COUNT >= 30 && TvCatalogue::COUNT <= 47);
    const std::vector<ObjectInfo> entries = TvCatalogue::Entries();
    // Stops the test here on a mismatch, since the indexing below would read past a shorter list.
    ASSERT_EQ(static_cast<int>(entries.size()), TvCatalogue::COUNT);
    EXPECT_EQ(entries.front().name, "tier_00");
    EXPECT_EQ(entries[7].name, "tier_07");
    // Needs no zero padding: with at least 30 tiers the last index has two digits, as in
    // "tier_29".
    EXPECT_EQ(entries.back().name, "tier_" + std::to_string(TvCatalogue::COUNT - 1));
    for (int tier = 0; tier < TvCatalogue::COUNT; ++tier) {
        EXPECT_EQ(entries[static_cast<size_t>(tier)].objectSprite, TvCatalogue::PictureName(tier));
    }
    EXPECT_EQ(TvCatalogue::PictureName(12), "tv_12");
}

TEST(TvCatalogueTest, EveryTierHasItsOwnShortNameLabelAndPicture) {
    std::set<std::string> names, labels, pictures;
    for (const ObjectInfo& entry : TvCatalogue::Entries()) {
        EXPECT_FALSE(entry.objectName.empty());
        EXPECT_LE(entry.objectName.size(), TvCatalogue::MAX_NAME_LENGTH) << entry.objectName;
        EXPECT_TRUE(names.insert(entry.objectName).second) << "twice: " << entry.objectName;
        EXPECT_TRUE(labels.insert(entry.name).second) << "twice: " << entry.name;
        EXPECT_TRUE(pictures.insert(entry.objectSprite).second) << "twice: " << entry.objectSprite;
        // Every tier is a TV: a name that says "box" reads as the closed boxes that drop onto the board.
        std::string lower = entry.objectName;
        for (char& c : lower) {
            // Without the unsigned cast, a non-ASCII byte could reach tolower as a negative value,
            // which is undefined.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        EXPECT_EQ(lower.find("box"), std::string::npos) << entry.objectName;
    }
}

}  // namespace
}  // namespace quorvane
