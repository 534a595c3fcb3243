/*
 * Pins the arithmetic behind prices, incomes, boosts and dropped tiers. The doubles are compared
 * exactly, without a tolerance, because the rounding of the single-precision steps is part of the
 * expected result; doing such a step in double precision, or in another order, makes rows fail.
 * The parts build on each other: the income of a piece is summed over the board, and the sum is
 * scaled by the boost multiplier and a constant 1.5.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/Utils.h"

namespace quorvane {
namespace {

// The tier counts from 0, and the second number is how many pieces were bought before, which
// raises the price.
struct PriceCase {
    const char* name;
    int32_t tier;
    int32_t bought;
    double price;  // the exact double
};

class ObjectPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(ObjectPrice, FollowsTierBaseAndPiecesBought) {
    EXPECT_EQ(Utils::GetObjectPrice(GetParam().tier, GetParam().bought), GetParam().price);
}

// Tier 0 starts at 100 and grows by 1.07 a piece, tier 1 starts at 1500 and grows by 1.18. The odd
// tails come from single precision: 1.18 is held as about 1.17999995, so the second tier 1 piece
// costs 1769.99992 instead of 1770. Without pieces bought, tier 3 is 1500 times 3.1 squared, about
// 14415.
INSTANTIATE_TEST_SUITE_P(Economy, ObjectPrice,
                         ::testing::Values(PriceCase{"Tier0None", 0, 0, 100.0},
                                           PriceCase{"Tier0One", 0, 1, 107.00000762939453},
                                           PriceCase{"Tier0Ten", 0, 10, 196.71524047851562},
                                           PriceCase{"Tier0Fifty", 0, 50, 2945.709716796875},
                                           PriceCase{"Tier1None", 1, 0, 1500.0},
                                           PriceCase{"Tier1One", 1, 1, 1769.999921321869},
                                           PriceCase{"Tier1Five", 1, 5, 3431.6357374191284},
                                           // 3.1 is taken in single precision, so not 4650.
                                           PriceCase{"Tier2None", 2, 0, 4649.9998569488525},
                                           PriceCase{"Tier3None", 3, 0, 14414.99948501587},
                                           PriceCase{"Tier10SevenBought", 10, 7, 126334019.31069279},
                                           PriceCase{"LastTier", 46, 0, 1.9380585722643147e+25}),
                         [](const auto& info) { return std::string(info.param.name); });

// Tier 0 is pinned at 100 in the table above, so growth from tier to tier also proves that the
// prices are positive. In the overflow check, 1.07 to the power of 5000 is about 1e147: far beyond
// the largest float, near 3.4e38, but well within a double. Infinity therefore also shows that the
// power is taken in single precision.
TEST(Utils, PricesStayPositiveAndGrowOverEveryTier) {
    for (int32_t tier = 1; tier < 47; ++tier) {
        EXPECT_GT(Utils::GetObjectPrice(tier, 0), Utils::GetObjectPrice(tier - 1, 0)) << "tier " << tier;
    }
    // A count far past any real game overflows the single-precision power: the price is infinite, not
    // negative or wrapped.
    EXPECT_EQ(Utils::GetObjectPrice(0, 5000), std::numeric_limits<double>::infinity());
}

// Samples the first tier, one in the middle and the last. Gem prices are whole numbers and take no
// count of pieces bought.
TEST(Utils, GemPricesComeFromTheTable) {
    EXPECT_EQ(Utils::GetObjectPriceGems(0), 1);
    EXPECT_EQ(Utils::GetObjectPriceGems(18), 50);
    EXPECT_EQ(Utils::GetObjectPriceGems(46), 4670);
}

// The special flag selects the fivefold income of the same tier.
struct IncomeCase {
    const char* name;
    int32_t tier;
    bool special;
    double income;
};

class ObjectIncome : public ::testing::TestWithParam<IncomeCase> {};

TEST_P(ObjectIncome, IsSinglePrecisionWidened) {
    EXPECT_EQ(Utils::GetObjectIncome(GetParam().tier, GetParam().special), GetParam().income);
}

// The income is 5 times 2.1 to the power of the tier, so tier 2 would be 22.05 and comes out as
// 22.0499973 in single precision. The factor 5 of a special piece is rounded to single precision
// as well: 22.049997329711914 times 5 is 110.24998664855957, and the nearest float is the
// 110.24998474121094 of the row.
INSTANTIATE_TEST_SUITE_P(Economy, ObjectIncome,
                         ::testing::Values(IncomeCase{"Tier0", 0, false, 5.0},
                                           IncomeCase{"Tier1", 1, false, 10.5},
                                           IncomeCase{"Tier2", 2, false, 22.049997329711914},
                                           IncomeCase{"SpecialTier0", 0, true, 25.0},
                                           IncomeCase{"SpecialTier2", 2, true, 110.24998474121094},
                                           IncomeCase{"Tier5", 5, false, 204.2050018310547},
                                           IncomeCase{"LastTier", 46, false, 3319377554309120.0},
                                           IncomeCase{"SpecialLastTier", 46, true, 1.6596887503110144e+16}),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr int32_t E = -1;  // an empty spot

// The two vectors run in parallel by spot, though the specials may be shorter. The times are what
// is left of each boost.
struct BoardCase {
    const char* name;
    std::vector<int32_t> tiers;
    std::vector<bool> specials;
    float doubleTime;
    float quintupleTime;
    double perSecond;         // without boosts
    double perSecondBoosted;  // with the boost times of the row
};

class BoardIncome : public ::testing::TestWithParam<BoardCase> {};

// Both functions get the same board, so a row shows what the boosts alone change.
TEST_P(BoardIncome, OfTheseSpotsAndBoostTimes) {
    const BoardCase& c = GetParam();
    EXPECT_EQ(Utils::GetCoinsPerSecond(c.tiers, c.specials), c.perSecond);
    EXPECT_EQ(Utils::GetCoinsPerSecondWithMultiplier(c.tiers, c.specials, c.doubleTime, c.quintupleTime),
              c.perSecondBoosted);
}

const std::vector<bool> NO_SPECIALS(12, false);

INSTANTIATE_TEST_SUITE_P(
    Economy, BoardIncome,
    ::testing::Values(
        BoardCase{"Empty", std::vector<int32_t>(12, E), NO_SPECIALS, 1800, 1800, 0, 0},
        BoardCase{"TwoPieces", {E, E, E, 0, E, E, E, E, E, 1, E, E}, NO_SPECIALS, 0, 0, 23.25, 23.25},
        BoardCase{"TwoPiecesDoubled", {E, E, E, 0, E, E, E, E, E, 1, E, E}, NO_SPECIALS, 100, 0, 23.25, 46.5},
        BoardCase{
            "TwoPiecesFiveFold", {E, E, E, 0, E, E, E, E, E, 1, E, E}, NO_SPECIALS, 0, 1, 23.25, 116.25},
        BoardCase{
            "TwoPiecesBothBoosts", {E, E, E, 0, E, E, E, E, E, 1, E, E}, NO_SPECIALS, 100, 5, 23.25, 232.5},
        BoardCase{
            "BoostOverAtZero", {0, 1, E, E, E, E, E, E, E, E, E, E}, NO_SPECIALS, 0, -0.5f, 23.25, 23.25},
        BoardCase{"SpecialPiece",
                  {E, E, E, 0, E, E, E, E, E, 1, E, E},
                  {false, false, false, true, false, false, false, false, false, false, false, false},
                  0.01f,
                  0,
                  (25.0 + 10.5) * 1.5,
                  (25.0 + 10.5) * 2 * 1.5},
        BoardCase{"SpecialOfAnEmptySpotEarnsNothing",
                  {E, 2, E, E, E, E, E, E, E, E, E, E},
                  {true, false, false, false, false, false, false, false, false, false, false, false},
                  0,
                  0,
                  22.049997329711914 * 1.5,
                  22.049997329711914 * 1.5},
        BoardCase{"SpotsPastTheSpecialsArePlain", {0, 0, 0}, {true}, 0, 0, 35 * 1.5, 35 * 1.5},
        BoardCase{"FullBoardOfTheLastTier", std::vector<int32_t>(12, 46), NO_SPECIALS, 1, 1,
                  3319377554309120.0 * 12 * 1.5, 3319377554309120.0 * 12 * 10 * 1.5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Utils, BoardIncomeIsSummedInSpotOrder) {
    // A special piece of the last tier beside small ones makes the double sum depend on its order; the
    // board is walked from spot 0 to 11.
    const std::vector<int32_t> tiers = {46, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1};
    // The special piece on spot 0 earns about 1.66e16, where neighbouring doubles are 2 apart.
    // Added to it one by one, the small incomes are rounded each time; added up first, they keep
    // their fractions.
    std::vector<bool> specials(12, false);
    double expected = 0;
    // Fills in the flags and sums in the same pass, so the whole board is ready before it is
    // handed to the functions below.
    for (size_t spot = 0; spot < 12; ++spot) {
        specials[spot] = spot % 3 == 0;
        expected += Utils::GetObjectIncome(tiers[spot], specials[spot]);
    }
    double reversed = 0;
    // Compares before it decrements, so the body sees 11 down to 0 and the unsigned index is not
    // used after it wraps.
    for (size_t spot = 12; spot-- > 0;) {
        reversed += Utils::GetObjectIncome(tiers[spot], specials[spot]);
    }
    ASSERT_NE(expected, reversed) << "the tiers no longer tell the two orders apart";
    EXPECT_EQ(Utils::GetCoinsPerSecond(tiers, specials), expected * 1.5);
    // The multiplier is applied to the finished sum, not to each piece, which could round
    // differently.
    EXPECT_EQ(Utils::GetCoinsPerSecondWithMultiplier(tiers, specials, 1, 1), expected * 10 * 1.5);
}

struct MultiplierCase {
    const char* name;
    float doubleTime;
    float quintupleTime;
    int32_t multiplier;
};

class Multiplier : public ::testing::TestWithParam<MultiplierCase> {};

TEST_P(Multiplier, FollowsWhichBoostsRun) {
    const MultiplierCase& c = GetParam();
    EXPECT_EQ(Utils::GetMultiplier(c.doubleTime, c.quintupleTime), c.multiplier);
}

// Any time above zero counts: 1e-45 becomes the smallest positive float and still doubles. This
// rules out a tolerance in the comparison.
INSTANTIATE_TEST_SUITE_P(Economy, Multiplier,
                         ::testing::Values(MultiplierCase{"None", 0, 0, 1},
                                           MultiplierCase{"Double", 180, 0, 2},
                                           MultiplierCase{"Quintuple", 0, 1800, 5},
                                           MultiplierCase{"Both", 1, 1, 10},
                                           MultiplierCase{"DoubleAlmostOver", 0.01f, 0, 2},
                                           MultiplierCase{"SmallestTime", 1e-45f, 0, 2},
                                           MultiplierCase{"NegativeCountsAsNo", -1, -1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// The index is the highest tier reached. From 1 on, the golden tier is one above the normal one;
// at 0 both are 0, so a golden drop does not exceed the highest tier. In the upper range the
// normal tier trails by 11, as in 21 to 10 and 46 to 35.
TEST(Utils, DroppingTiersFollowTheHighestTier) {
    const int32_t normal[22] = {0, 0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 8, 9, 9, 10};
    const int32_t golden[22] = {0, 1, 1, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 9, 10, 10, 11};
    for (int32_t h = 0; h < 22; ++h) {
        EXPECT_EQ(Utils::GetDroppingObjectTier(h), normal[h]) << "h = " << h;
        EXPECT_EQ(Utils::GetDroppingGoldenObjectTier(h), golden[h]) << "h = " << h;
    }
    EXPECT_EQ(Utils::GetDroppingObjectTier(46), 35);
    EXPECT_EQ(Utils::GetDroppingGoldenObjectTier(46), 36);
}

}  // namespace
}  // namespace quorvane
