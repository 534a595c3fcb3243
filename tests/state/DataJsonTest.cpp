/*
 * Holds DataJson to three promises: a record survives ToJson and FromJson unchanged, the text has
 * one exact form, and bad input is refused with an error that names the problem. Round trips are
 * compared by ExpectSameRecord, which looks at floating fields bit by bit. The refusal table
 * either gives a whole input text or swaps one field of a valid record, so a single thing is wrong
 * at a time. The remaining tests cover what the tables can't express, such as invalid UTF-8 and
 * numbers too large for a double.
 */
#include "state/DataJson.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "common/SampleRecords.h"

namespace quorvane {
namespace {

// JSON has no literals for NaN and the infinities, so DataJson writes them as quoted words. These
// constants feed the cases for that.
constexpr double NAN_D = std::numeric_limits<double>::quiet_NaN();
constexpr double INF_D = std::numeric_limits<double>::infinity();
constexpr float NAN_F = std::numeric_limits<float>::quiet_NaN();
constexpr float INF_F = std::numeric_limits<float>::infinity();

// Same bits, except that any NaN matches any NaN (JSON keeps no NaN payload).
bool SameDouble(double a, double b) {
    // Plain == won't do: it calls -0.0 and 0.0 equal, which would hide a lost sign, and it calls
    // NaN unequal to itself.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
bool SameFloat(float a, float b) {
    // bit_cast needs both types to have the same size, hence the 32-bit integer here.
    return (std::isnan(a) && std::isnan(b)) || std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}

// Compares the four floating fields first and by bits, then the rest through Data's own ==.
void ExpectSameRecord(const Data& a, const Data& b) {
    EXPECT_TRUE(SameDouble(a.coins, b.coins)) << a.coins << " vs " << b.coins;
    EXPECT_TRUE(SameDouble(a.earnings, b.earnings)) << a.earnings << " vs " << b.earnings;
    EXPECT_TRUE(SameFloat(a.doubleRewardDuration, b.doubleRewardDuration));
    EXPECT_TRUE(SameFloat(a.quintupleRewardDuration, b.quintupleRewardDuration));
    // With the floating fields equal bit for bit, the rest compares as plain values.
    Data x = a, y = b;
    // Zeroed in both copies because a NaN in one of these fields would make == fail even for
    // identical records.
    x.coins = y.coins = 0;
    x.earnings = y.earnings = 0;
    x.doubleRewardDuration = y.doubleRewardDuration = 0;
    x.quintupleRewardDuration = y.quintupleRewardDuration = 0;
    EXPECT_TRUE(x == y);
}

// Gathers values that a text format easily loses: NaN, the sign of zero, infinities, the ends of
// the int32 range, an array that is present but empty, and text that needs escaping.
Data Extremes() {
    Data d = Data::Blank();
    d.coins = NAN_D;
    d.earnings = -0.0;
    d.doubleRewardDuration = INF_F;
    d.quintupleRewardDuration = -INF_F;
    d.gems = std::numeric_limits<int32_t>::min();
    d.highestTier = std::numeric_limits<int32_t>::max();
    d.tiersOwned = {std::numeric_limits<int32_t>::min(), -1, 0, std::numeric_limits<int32_t>::max()};
    d.tierAmountGotCount = std::vector<int32_t>{};
    // The NUL is added as a char because a string literal converted to std::string ends at its
    // first NUL, which would drop the rest of the text.
    d.username = std::string("quote\" back\\slash \b\f\n\r\t \x01\x1f nul:") + '\0' + " end";
    d.lastOnline = "Zoë 名前 🎮";
    return d;
}

struct RoundTripCase {
    const char* name;
    Data data;
};
// GoogleTest finds this by argument lookup and prints the case name in failures; without it the
// raw bytes of the struct would be shown.
void PrintTo(const RoundTripCase& c, std::ostream* os) {
    *os << c.name;
}

class DataJsonRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(DataJsonRoundTrip, ReadsBackTheSameRecord) {
    const Data& original = GetParam().data;
    std::string text = DataJson::ToJson(original);
    auto back = DataJson::FromJson(text);
    ASSERT_TRUE(back.ok) << back.error << "\n" << text;
    ExpectSameRecord(original, back.data);
    // The text must be stable too: reading it and writing it again changes no character.
    EXPECT_EQ(DataJson::ToJson(back.data), text);
}

// Puts the four floating fields on top of a new-game record, so those cases differ from NewGame in
// nothing else.
Data WithNumbers(double coins, double earnings, float dbl, float quint) {
    Data d;
    d.coins = coins;
    d.earnings = earnings;
    d.doubleRewardDuration = dbl;
    d.quintupleRewardDuration = quint;
    return d;
}

// Several literals are rounded before DataJson sees them: 16777217.0f becomes 16777216, and
// 9007199254740993.0 becomes 9007199254740992, as each lies one past the range where its type
// holds every integer. 0.1 + 0.2 needs 17 digits, 0.30000000000000004, to read back the same.
// 12345678901234567890 is too large for a signed 64-bit integer, so whole-number coins can't be
// passed through one.
INSTANTIATE_TEST_SUITE_P(
    Records, DataJsonRoundTrip,
    testing::Values(RoundTripCase{"NewGame", Data()}, RoundTripCase{"Blank", Data::Blank()},
                    RoundTripCase{"MidGame", test::MidGameRecord()}, RoundTripCase{"Extremes", Extremes()},
                    RoundTripCase{"LargestAndSmallest",
                                  WithNumbers(std::numeric_limits<double>::max(),
                                              std::numeric_limits<double>::denorm_min(),
                                              std::numeric_limits<float>::max(),
                                              std::numeric_limits<float>::denorm_min())},
                    RoundTripCase{"NegativeInfinityAndNaNFloat", WithNumbers(-INF_D, INF_D, NAN_F, -0.0f)},
                    RoundTripCase{"HardDecimals", WithNumbers(0.1 + 0.2, 1e23, 1.0f / 3.0f, 16777217.0f)},
                    RoundTripCase{"BigIntegralCoins", WithNumbers(12345678901234567890.0, 9007199254740993.0,
                                                                  -1e-45f, 3.4028234e38f)}),
    [](const testing::TestParamInfo<RoundTripCase>& info) { return info.param.name; });

TEST(DataJsonTest, WritesEveryFieldInDeclarationOrderWithExactNumberForms) {
    Data d;
    // The float is widened to a double and written with the digits that identify that double, so
    // 0.1f appears as 0.10000000149011612 and not as 0.1.
    d.quintupleRewardDuration = 0.1f;
    d.earnings = -0.0;
    d.coins = NAN_D;
    d.doubleRewardDuration = -INF_F;
    d.tierTaskRedeemed = std::vector<int32_t>{1, -2};
    d.lastOnline = "a\"b";
    // The whole text is compared, so field order, two-space indent, lists on one line and the
    // final newline are all part of the contract. An absent array is written as null, while lists
    // are written out item by item.
    EXPECT_EQ(
        DataJson::ToJson(d),
        "{\n"
        "  \"coins\": \"NaN\",\n"
        "  \"gems\": 20,\n"
        "  \"highestTier\": 0,\n"
        "  \"lastOnline\": \"a\\\"b\",\n"
        "  \"tiersOwned\": [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1],\n"
        "  \"specialsOwned\": [false, false, false, false, false, false, false, false, false, false, "
        "false, false],\n"
        "  \"tiersBought\": [0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
        "0, 0, 0, 0],\n"
        "  \"boxesOnBoard\": [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1],\n"
        "  \"pendingGoldenBoxes\": 0,\n"
        "  \"goldenBoxesOnBoard\": [-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1],\n"
        "  \"doubleRewardDuration\": \"-Infinity\",\n"
        "  \"quintupleRewardDuration\": 0.10000000149011612,\n"
        "  \"lastDailyRewardRedeemed\": \"\",\n"
        "  \"dailyRewardStreak\": 0,\n"
        "  \"lastSpinRedeemed\": \"\",\n"
        "  \"lastPremiumRedeemed\": \"\",\n"
        "  \"tutorialStage\": 0,\n"
        "  \"spinsToday\": 0,\n"
        "  \"soundOn\": true,\n"
        "  \"musicOn\": true,\n"
        "  \"unlimitedMoney\": false,\n"
        "  \"mergedToday\": 0,\n"
        "  \"mergeTaskRedeemed\": false,\n"
        "  \"watchedAdsToday\": 0,\n"
        "  \"adsTaskRedeemed\": false,\n"
        "  \"tierAmountGotCount\": null,\n"
        "  \"tierTaskRedeemed\": [1, -2],\n"
        "  \"earnings\": -0.0,\n"
        "  \"username\": \"\"\n"
        "}\n");
}

TEST(DataJsonTest, OutputIsStandardJsonEvenForBytesThatAreNotUtf8) {
    Data d;
    // Holds seven bytes that belong to no valid sequence: FF and a lone C3, the overlong pair C0
    // AF, and the three bytes of an encoded surrogate. The C3 A9 before them is a proper character
    // and must stay.
    d.username = "ok \xC3\xA9 bad \xFF\xC3 overlong \xC0\xAF surrogate \xED\xA0\x80 end";
    d.coins = 1e300;
    std::string text = DataJson::ToJson(d);
    auto parsed = nlohmann::json::parse(text);  // throws on malformed JSON or UTF-8
    // Each of the seven bad bytes turns into its own U+FFFD, the bytes EF BF BD, so such a text
    // can be written but does not read back as it was.
    EXPECT_EQ(parsed["username"],
              "ok \xC3\xA9 bad \xEF\xBF\xBD\xEF\xBF\xBD overlong \xEF\xBF\xBD\xEF\xBF\xBD surrogate "
              "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD end");
    EXPECT_EQ(parsed["coins"].get<double>(), 1e300);
}

TEST(DataJsonTest, ReadsFieldsInAnyOrderAndRoundsLooseNumbersToTheFieldsType) {
    nlohmann::json j = nlohmann::json::parse(DataJson::ToJson(Data()));
    nlohmann::json reordered = nlohmann::json::object();
    // The default json object sorts its keys whatever the insertion order, so the dump starts with
    // adsTaskRedeemed where ToJson starts with coins.
    for (auto it = j.rbegin(); it != j.rend(); ++it)
        reordered[it.key()] = *it;  // sorted keys
    // An integer token is accepted for a double field.
    reordered["coins"] = 5;
    // Read as the double 0.1 and then rounded to the nearest float, which is 0.1f.
    reordered["quintupleRewardDuration"] = 0.1;
    reordered["doubleRewardDuration"] = 3.4028235e38;  // just above the largest float, still rounds to it
    reordered["tiersOwned"] = nlohmann::json::array({1, 2, 3});  // stored lists keep their own length
    auto back = DataJson::FromJson(reordered.dump());
    ASSERT_TRUE(back.ok) << back.error;
    EXPECT_EQ(back.data.coins, 5.0);
    EXPECT_EQ(back.data.quintupleRewardDuration, 0.1f);
    EXPECT_EQ(back.data.doubleRewardDuration, std::numeric_limits<float>::max());
    EXPECT_EQ(back.data.tiersOwned, (std::vector<int32_t>{1, 2, 3}));
}

// One refused input. The "-" marker can't be mistaken for a value, because a lone minus sign is
// not valid JSON.
struct BadJsonCase {
    const char* name;
    std::string field;     // field to replace ("" = use text as the whole input)
    std::string value;     // JSON text of the new value, or the whole input; "-" removes the field
    std::string expected;  // part of the error
};
void PrintTo(const BadJsonCase& c, std::ostream* os) {
    *os << c.name;
}

class DataJsonRefuses : public testing::TestWithParam<BadJsonCase> {};

// Builds the bad text from the case, then checks that the error contains the expected part, which
// leaves the rest of the wording free to change.
TEST_P(DataJsonRefuses, WithAReasonNamingTheProblem) {
    const BadJsonCase& c = GetParam();
    std::string text;
    if (c.field.empty()) {
        text = c.value;
    } else {
        // ordered_json keeps the fields in the order ToJson wrote them, so the swapped field is
        // the one difference from a valid record.
        nlohmann::ordered_json j = nlohmann::ordered_json::parse(DataJson::ToJson(test::MidGameRecord()));
        if (c.value == "-") {
            j.erase(c.field);
        } else {
            // The value must itself parse as JSON, or this line throws before DataJson is reached.
            // Malformed input therefore goes in as a whole text with an empty field name.
            j[c.field] = nlohmann::ordered_json::parse(c.value);
        }
        text = j.dump();
    }
    auto result = DataJson::FromJson(text);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(c.expected), std::string::npos) << result.error;
}

// Cuts the record at its closing brace and puts the extra text before a new one; the extra brings
// its own comma. Adding a duplicate field needs this, since a parsed json object holds a key just
// once.
std::string GoodWithExtra(const std::string& extra) {
    std::string good = DataJson::ToJson(Data());
    return good.substr(0, good.rfind('}')) + extra + "}";
}

// The integer cases sit one step outside int32: 2147483648 and -2147483649. 4294967296 is 2 to the
// 32nd and would turn into 0 if cut to 32 bits. Nesting is limited to the root object and one
// array inside it, so [[1]] in a field is refused like the 100000 brackets. Special numbers are
// case-sensitive: "NaN" is read, "nan" is not. Null is good for an absent per-tier array but not
// for a board list such as boxesOnBoard.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataJsonRefuses,
    testing::Values(
        BadJsonCase{"Empty", "", "", "not valid JSON"},
        BadJsonCase{"NotJson", "", "coins=5", "not valid JSON"},
        BadJsonCase{"TrailingText", "", DataJson::ToJson(Data()) + "{}", "not valid JSON"},
        BadJsonCase{"Truncated", "", DataJson::ToJson(Data()).substr(0, 200), "not valid JSON"},
        BadJsonCase{"ArrayRoot", "", "[1,2]", "must be a JSON object, not an array"},
        BadJsonCase{"NumberRoot", "", "42", "must be a JSON object, not a number"},
        BadJsonCase{"DeepNesting", "", std::string(100000, '[') + std::string(100000, ']'),
                    "nested too deeply"},
        BadJsonCase{"NestedArrayInField", "tiersOwned", "[[1]]", "nested too deeply"},
        BadJsonCase{"MissingField", "earnings", "-", "missing field \"earnings\""},
        BadJsonCase{"UnknownField", "", GoodWithExtra(",\"coin\": 1"), "unknown field \"coin\""},
        BadJsonCase{"DuplicateField", "", GoodWithExtra(",\"gems\": 1"), "field \"gems\" appears twice"},
        BadJsonCase{"IntTooBig", "gems", "2147483648", "\"gems\" must be an integer"},
        BadJsonCase{"IntTooSmall", "spinsToday", "-2147483649", "\"spinsToday\" must be an integer"},
        BadJsonCase{"IntNotWhole", "tutorialStage", "1.5", "\"tutorialStage\" must be an integer"},
        BadJsonCase{"IntAsText", "mergedToday", "\"3\"", "\"mergedToday\" must be an integer"},
        BadJsonCase{"DoubleAsBool", "coins", "true", "\"coins\" must be a number"},
        BadJsonCase{"UnknownSpecialNumber", "earnings", "\"nan\"", "\"earnings\" must be a number"},
        BadJsonCase{"FloatOutOfRange", "doubleRewardDuration", "1e39",
                    "\"doubleRewardDuration\" must be within the range of a 32-bit float"},
        BadJsonCase{"TextAsNull", "username", "null", "\"username\" must be a string"},
        BadJsonCase{"BoolAsNumber", "soundOn", "1", "\"soundOn\" must be true or false"},
        BadJsonCase{"SpotListAsNull", "boxesOnBoard", "null", "\"boxesOnBoard\" must be an array"},
        BadJsonCase{"BadListItem", "tiersOwned", "[1, 2, \"x\"]", "\"tiersOwned\"[2] must be an integer"},
        BadJsonCase{"BadBoolItem", "specialsOwned", "[true, 0]",
                    "\"specialsOwned\"[1] must be true or false"},
        BadJsonCase{"BadTierArray", "tierTaskRedeemed", "{}", "\"tierTaskRedeemed\" must be an array"},
        BadJsonCase{"BadTierItem", "tiersBought", "[4294967296]", "\"tiersBought\"[0] must be an integer"}),
    [](const testing::TestParamInfo<BadJsonCase>& info) { return info.param.name; });

TEST(DataJsonTest, RefusesNumbersBeyondADouble) {
    std::string text = DataJson::ToJson(Data());
    // Coins is the first field and a new game holds 10000 there, so the first match is the coins
    // value. 1e400 lies beyond the largest double, about 1.8e308.
    text.replace(text.find("10000"), 5, "1e400");
    auto result = DataJson::FromJson(text);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("1e400"), std::string::npos) << result.error;
}

TEST(DataJsonTest, RefusesMalformedUtf8InTexts) {
    std::string text = DataJson::ToJson(Data());
    // The byte FF occurs in no valid UTF-8. The writer replaces such bytes with U+FFFD, but the
    // reader refuses the whole text.
    text.replace(text.find("\"username\": \"\""), 15, "\"username\": \"\xFF\"");
    EXPECT_FALSE(DataJson::FromJson(text).ok);
}

}  // namespace
}  // namespace quorvane
