/*
 * Checks DataFormatter against hand-built bytes and against itself. One test spells out a small
 * record with NrbfBuilder and demands the same bytes from Serialize. The parameterized test sends
 * sample records through Serialize and Deserialize, then once more by way of Base64 text. The byte
 * test pins the format, which a round trip alone can't do, since a writer and a reader that share
 * a mistake would still agree. The records come from small maker functions that the case table
 * points to.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "NrbfTestBuilder.h"
#include "common/SampleRecords.h"
#include "state/Base64.h"
#include "state/DataFormatter.h"

namespace quorvane {
namespace {

using test::MemberSpec;
using test::NrbfBuilder;
namespace pt = test::pt;

// The record's members as the platform's formatter declares them, in declaration order.
std::vector<MemberSpec> DataMembers() {
    // Values in the stream carry no names and are matched to members by this order alone, so a
    // swap here breaks the byte test below. The board lists are declared as system classes, the
    // per-tier arrays as plain primitive arrays.
    return {
        MemberSpec::Primitive("coins", pt::DOUBLE),
        MemberSpec::Primitive("gems", pt::INT32),
        MemberSpec::Primitive("highestTier", pt::INT32),
        MemberSpec::String("lastOnline"),
        MemberSpec::SystemClass("tiersOwned", test::INT_LIST),
        MemberSpec::SystemClass("specialsOwned", test::BOOL_LIST),
        MemberSpec::PrimitiveArray("tiersBought", pt::INT32),
        MemberSpec::SystemClass("boxesOnBoard", test::INT_LIST),
        MemberSpec::Primitive("pendingGoldenBoxes", pt::INT32),
        MemberSpec::SystemClass("goldenBoxesOnBoard", test::INT_LIST),
        MemberSpec::Primitive("doubleRewardDuration", pt::SINGLE),
        MemberSpec::Primitive("quintupleRewardDuration", pt::SINGLE),
        MemberSpec::String("lastDailyRewardRedeemed"),
        MemberSpec::Primitive("dailyRewardStreak", pt::INT32),
        MemberSpec::String("lastSpinRedeemed"),
        MemberSpec::String("lastPremiumRedeemed"),
        MemberSpec::Primitive("tutorialStage", pt::INT32),
        MemberSpec::Primitive("spinsToday", pt::INT32),
        MemberSpec::Primitive("soundOn", pt::BOOLEAN),
        MemberSpec::Primitive("musicOn", pt::BOOLEAN),
        MemberSpec::Primitive("unlimitedMoney", pt::BOOLEAN),
        MemberSpec::Primitive("mergedToday", pt::INT32),
        MemberSpec::Primitive("mergeTaskRedeemed", pt::BOOLEAN),
        MemberSpec::Primitive("watchedAdsToday", pt::INT32),
        MemberSpec::Primitive("adsTaskRedeemed", pt::BOOLEAN),
        MemberSpec::PrimitiveArray("tierAmountGotCount", pt::INT32),
        MemberSpec::PrimitiveArray("tierTaskRedeemed", pt::INT32),
        MemberSpec::Primitive("earnings", pt::DOUBLE),
        MemberSpec::String("username"),
    };
}

// The exact records and object ids the platform's formatter writes: ids in the order objects are first
// referenced, strings in place, lists and arrays after the record, a list's items array after the lists,
// the second list of a type as a ClassWithId, capacity equal to the count.
TEST(DataFormatterWriterTest, WritesTheRecordsAndIdsOfThePlatformFormatter) {
    // Blank leaves the members not assigned below at zero, empty or absent, which the expected
    // bytes rely on.
    Data d = Data::Blank();
    d.coins = 1.5;
    d.gems = 2;
    d.lastOnline = "A";
    d.tiersOwned = {1, -1};
    d.specialsOwned = {true};
    d.tiersBought = std::vector<int32_t>{5};
    d.goldenBoxesOnBoard = {7};
    d.doubleRewardDuration = 0.5f;
    d.soundOn = true;
    d.tierTaskRedeemed = std::vector<int32_t>{};
    d.earnings = -3;
    d.username = "Zo\xC3\xAB";

    NrbfBuilder b;
    b.Header(1, -1).Library(2).ClassWithMembersAndTypes(1, "Data", DataMembers(), 2);
    // The root takes id 1 and its library id 2. Text is written in place and takes the next id, 3
    // for "A", while lists and arrays leave just a reference here and follow after the record.
    b.F64(1.5).I32(2).I32(0).String(3, "A").Ref(4).Ref(5).Ref(6).Ref(7).I32(0).Ref(8);
    // An empty text goes out as a null, as the three redeemed stamps do here.
    b.F32(0.5f).F32(0).Null().I32(0).Null().Null().I32(0).I32(0);
    b.Bool(true).Bool(false).Bool(false).I32(0).Bool(false).I32(0).Bool(false);
    // The absent tierAmountGotCount becomes a null, but the empty tierTaskRedeemed gets reference
    // 9 and a zero-length array, so a reader can tell the two apart.
    b.Null().Ref(9).F64(-3).String(10, "Zo\xC3\xAB");
    b.List(4, true, 11, 2);
    b.List(5, false, 12, 1);
    b.Int32Array(6, {5});
    // An empty list still owns an items array, here id 13. The last argument, 4, points to the
    // earlier list whose class description is reused.
    b.List(7, true, 13, 0, 4);
    b.List(8, true, 14, 1, 4);
    b.Int32Array(9, {});
    b.Int32Array(11, {1, -1});
    b.BoolArray(12, {true});
    b.Int32Array(13, {});
    b.Int32Array(14, {7});
    b.End();

    EXPECT_EQ(DataFormatter().Serialize(d), b.bytes);
}

struct RoundTripCase {
    const char* name;
    // A function pointer, so the record is built inside the test that uses it.
    Data (*make)();
    friend void PrintTo(const RoundTripCase& c, std::ostream* os) { *os << c.name; }
};

// Data's constructor has no address to put in the case table, so it needs this wrapper.
Data NewGame() {
    return Data();
}
Data Blank() {
    return Data::Blank();
}
Data MidGame() {
    return test::MidGameRecord();
}

Data LongNames() {
    Data d = test::MidGameRecord();
    std::string name;
    // The piece is 17 bytes long, so the loop ends after 1177 rounds at 20009 bytes, past the
    // 16383 that two 7-bit groups can hold.
    while (name.size() < 20000) {
        name += "\xF0\x9F\x98\x80 Zo\xC3\xAB \xE2\x82\xAC \xE4\xB8\xAD";  // 4-, 2-, 3-byte characters
    }
    d.username = name;                           // a length of three 7-bit groups
    d.lastOnline = std::string(200, 'x');        // two groups
    d.lastSpinRedeemed = std::string(127, 'y');  // the largest single group
    d.lastPremiumRedeemed = std::string(128, 'z');
    return d;
}

Data ExtremeValues() {
    Data d = test::MidGameRecord();
    d.coins = std::numeric_limits<double>::quiet_NaN();
    d.earnings = std::numeric_limits<double>::max();
    d.gems = INT32_MIN;
    d.highestTier = INT32_MAX;
    d.pendingGoldenBoxes = -1;
    d.doubleRewardDuration = std::numeric_limits<float>::denorm_min();
    d.quintupleRewardDuration = -std::numeric_limits<float>::infinity();
    // Indexes 0 and 11 need a sample record with at least twelve spots, and the write to
    // tiersBought needs that array to be present.
    d.tiersOwned[0] = INT32_MIN;
    d.tiersOwned[11] = INT32_MAX;
    (*d.tiersBought)[0] = INT32_MIN;
    d.unlimitedMoney = true;
    return d;
}

Data MoreExtremeValues() {
    Data d = Data::Blank();
    // Negative zero equals zero under == and differs from it just in the sign bit.
    d.coins = -0.0;
    d.earnings = std::numeric_limits<double>::infinity();
    d.doubleRewardDuration = std::numeric_limits<float>::quiet_NaN();
    d.quintupleRewardDuration = -0.0f;
    d.tiersBought = std::vector<int32_t>{};  // present but empty, unlike absent
    d.tierAmountGotCount = std::vector<int32_t>(100000, -1);
    d.specialsOwned = std::vector<bool>(12, true);
    return d;
}

class DataFormatterRoundTripTest : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(DataFormatterRoundTripTest, ReadsBackWhatItWrote) {
    const Data original = GetParam().make();
    DataFormatter formatter;
    std::vector<uint8_t> bytes = formatter.Serialize(original);

    DataFormatter::ReadResult read = formatter.Deserialize(bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(test::Differences(read.data, original), "");
    // Writing the record again must give the same bytes, which also catches a difference the field
    // comparison doesn't report.
    EXPECT_EQ(formatter.Serialize(read.data), bytes);

    std::string text = Base64::Encode(bytes);
    auto decoded = Base64::Decode(text);
    // A failed decode has to stop the test here, because the optional is dereferenced next.
    ASSERT_TRUE(decoded.has_value());
    DataFormatter::ReadResult viaText = formatter.Deserialize(*decoded);
    ASSERT_TRUE(viaText.ok) << viaText.error;
    EXPECT_EQ(test::Differences(viaText.data, original), "");
}

// The lambda turns the case name into the test name, so names must be unique within this table.
INSTANTIATE_TEST_SUITE_P(Records, DataFormatterRoundTripTest,
                         ::testing::Values(RoundTripCase{"NewGame", NewGame}, RoundTripCase{"Blank", Blank},
                                           RoundTripCase{"MidGame", MidGame},
                                           RoundTripCase{"LongNonAsciiNames", LongNames},
                                           RoundTripCase{"ExtremeValues", ExtremeValues},
                                           RoundTripCase{"MoreExtremeValues", MoreExtremeValues}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvane
