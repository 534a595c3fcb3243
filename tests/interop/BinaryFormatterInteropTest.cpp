// The saved record against .NET's own BinaryFormatter (Mono): streams we write are read by it with
// every value intact, and streams it writes are read by us with every value intact.

#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/SampleRecords.h"
#include "common/Subprocess.h"
#include "state/Base64.h"
#include "state/DataFormatter.h"

namespace quorvane {
namespace {

namespace fs = std::filesystem;
using test::RunProcess;

// ---- the peer's text form: one "name=value" line per field, values exact ----

std::string Hex(uint64_t bits, int digits) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string s(static_cast<size_t>(digits), '0');
    // Fills from the last digit back, four bits at a time, so leading zeros stay: Hex(0x1f, 4)
    // gives "001f".
    for (int i = digits - 1; i >= 0; --i, bits >>= 4)
        s[static_cast<size_t>(i)] = HEX[bits & 0xF];
    return s;
}

// Two hex digits per byte after "s:" keep line breaks, "=" and NUL bytes in a text from breaking
// the line form: "Az" gives "s:417a". An empty text becomes "null" or a bare "s:", depending on
// the flag, which lets a test tell the peer which of the two to store.
std::string Text(const std::string& s, bool emptyAsNull) {
    if (s.empty() && emptyAsNull)
        return "null";
    std::string out = "s:";
    for (unsigned char c : s)
        out += Hex(c, 2);
    return out;
}

template <class T>
std::string List(const std::vector<T>& items) {
    std::string out = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i)
            out += ",";
        // std::to_string would print a bool as 1 or 0, so bools are spelled out.
        if constexpr (std::is_same_v<T, bool>) {
            out += items[i] ? "true" : "false";
        } else {
            out += std::to_string(items[i]);
        }
    }
    return out + "]";
}

// A missing array prints "null" and an empty one "[]", so a comparison tells them apart.
std::string Array(const std::optional<std::vector<int32_t>>& a) {
    return a ? List(*a) : "null";
}

// The record as the peer prints it. Empty texts are null references on the .NET side when we wrote them;
// a .NET writer may also store them as empty strings.
std::vector<std::pair<std::string, std::string>> PeerFields(const Data& d, bool emptyTextAsNull = true) {
    // Bit patterns instead of decimal text, so the sign of zero and NaN payloads count in a
    // comparison: 1.0 prints as 3ff0000000000000.
    auto dbl = [](double v) { return Hex(std::bit_cast<uint64_t>(v), 16); };
    auto flt = [](float v) { return Hex(std::bit_cast<uint32_t>(v), 8); };
    auto b = [](bool v) { return std::string(v ? "true" : "false"); };
    auto i = [](int32_t v) { return std::to_string(v); };
    auto t = [&](const std::string& s) { return Text(s, emptyTextAsNull); };
    // ExpectSameLines compares by position, so this order has to match the order in which the peer
    // prints its fields.
    return {{"coins", dbl(d.coins)},
            {"gems", i(d.gems)},
            {"highestTier", i(d.highestTier)},
            {"lastOnline", t(d.lastOnline)},
            {"tiersOwned", List(d.tiersOwned)},
            {"specialsOwned", List(d.specialsOwned)},
            {"tiersBought", Array(d.tiersBought)},
            {"boxesOnBoard", List(d.boxesOnBoard)},
            {"pendingGoldenBoxes", i(d.pendingGoldenBoxes)},
            {"goldenBoxesOnBoard", List(d.goldenBoxesOnBoard)},
            {"doubleRewardDuration", flt(d.doubleRewardDuration)},
            {"quintupleRewardDuration", flt(d.quintupleRewardDuration)},
            {"lastDailyRewardRedeemed", t(d.lastDailyRewardRedeemed)},
            {"dailyRewardStreak", i(d.dailyRewardStreak)},
            {"lastSpinRedeemed", t(d.lastSpinRedeemed)},
            {"lastPremiumRedeemed", t(d.lastPremiumRedeemed)},
            {"tutorialStage", i(d.tutorialStage)},
            {"spinsToday", i(d.spinsToday)},
            {"soundOn", b(d.soundOn)},
            {"musicOn", b(d.musicOn)},
            {"unlimitedMoney", b(d.unlimitedMoney)},
            {"mergedToday", i(d.mergedToday)},
            {"mergeTaskRedeemed", b(d.mergeTaskRedeemed)},
            {"watchedAdsToday", i(d.watchedAdsToday)},
            {"adsTaskRedeemed", b(d.adsTaskRedeemed)},
            {"tierAmountGotCount", Array(d.tierAmountGotCount)},
            {"tierTaskRedeemed", Array(d.tierTaskRedeemed)},
            {"earnings", dbl(d.earnings)},
            {"username", t(d.username)}};
}

std::string Lines(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields)
        out += name + "=" + value + "\n";
    return out;
}

// ---- the peer program ----

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry in PATH stands for the current directory.
        fs::path candidate = fs::path(dir.empty() ? "." : dir) / name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return "";
}

// Compiles the peer once per version of its source; parallel test processes share the result.
class Peer {
  public:
    // The peer is looked up and compiled on the first call, then shared by all tests of the
    // process. Run is useful only while `problem` is empty, which SetUp checks before each test.
    static Peer& Get() {
        static Peer peer;
        return peer;
    }

    std::string problem;  // why the peer cannot run; empty when it can
    // Set together with `problem` when mono or mcs is not found. It turns the failure into a skip.
    bool missingRuntime = false;

    test::ProcessResult Run(const std::vector<std::string>& args, const std::string& input) const {
        // --debug uses the symbols that the compile made with -debug, so a .NET stack trace in the
        // error output carries line numbers.
        std::vector<std::string> argv{mono_, "--debug", exe_};
        argv.insert(argv.end(), args.begin(), args.end());
        test::ProcessOptions options;
        options.input = input;
        return RunProcess(argv, options);
    }

  private:
    Peer() {
        mono_ = FindOnPath("mono");
        std::string mcs = FindOnPath("mcs");
        if (mono_.empty() || mcs.empty()) {
            problem = "mono and mcs are not installed (scripts/install-deps installs them)";
            missingRuntime = true;
            return;
        }
        // Without the variable the tests have to run from the root of the source tree.
        const char* sourceDir = std::getenv("QUORVANE_SOURCE_DIR");
        fs::path source = fs::path(sourceDir ? sourceDir : ".") / "tests/interop/peer/DataPeer.cs";
        std::ifstream in(source, std::ios::binary);
        std::string code((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A file that cannot be opened yields no characters, so a missing source ends here just
        // like an empty one.
        if (code.empty()) {
            problem = "cannot read " + source.string();
            return;
        }
        // The hash of the source names the cache folder: an edited peer gets a new folder and is
        // compiled again, an unchanged one is reused. Bytes are taken as unsigned so that those
        // above 0x7f do not spread their sign into the upper bits.
        uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : code)
            hash = (hash ^ c) * 1099511628211ull;
        fs::path cache = test::BinDir().empty() ? fs::temp_directory_path() / "quorvane-interop-peer"
                                                : fs::path(test::BinDir()) / "interop-peer";
        fs::path dir = cache / Hex(hash, 16);
        exe_ = (dir / "DataPeer.exe").string();
        // The folder gets this name only through the rename below, after a successful compile, so
        // a program found here is complete.
        if (fs::exists(exe_))
            return;

        fs::create_directories(cache);
        // Each process compiles in a folder named by its own id, so parallel ones do not write
        // over each other. It lies in the same cache as the target because a rename works only
        // within one file system. Leftovers of an earlier process with the same id are removed
        // first.
        fs::path building = cache / ("building-" + std::to_string(getpid()));
        fs::remove_all(building);
        fs::create_directories(building);
        auto r = RunProcess({mcs, "-nologo", "-warnaserror", "-debug",
                             "-out:" + (building / "DataPeer.exe").string(), source.string()});
        if (r.exitCode != 0) {
            problem = "mcs failed: " + r.out + r.err;
            return;
        }
        // Whoever renames first wins; a loser's copy is the same program.
        std::error_code ignored;
        // Renaming onto a folder that already has files fails, which is the loser's normal case,
        // so the error is dropped and the check for exe_ below decides. The remove_all clears a
        // loser's copy; after a won rename it finds nothing.
        fs::rename(building, dir, ignored);
        fs::remove_all(building, ignored);
        if (!fs::exists(exe_))
            problem = "the compiled peer went missing: " + exe_;
    }

    std::string mono_;
    std::string exe_;
};

// Common base of the tests that need the peer. MonoReads and MonoWrites are opposite directions of
// the same program: Base64 in and text out, or text in and Base64 out.
class BinaryFormatterInterop : public testing::Test {
  protected:
    void SetUp() override {
        // Only a machine without Mono skips; a peer that does not build is a failure.
        if (Peer::Get().missingRuntime)
            GTEST_SKIP() << Peer::Get().problem;
        // A missing runtime sets `problem` too, so the skip has to be tested before this.
        if (!Peer::Get().problem.empty())
            GTEST_FAIL() << Peer::Get().problem;
    }

    // Mono reads the Base64 of a stream and prints the record.
    std::string MonoReads(const std::string& base64) {
        // EXPECT because ASSERT cannot be used in a function that returns a value. After a failed
        // run the caller goes on with whatever output there was.
        auto r = Peer::Get().Run({"read"}, base64);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        return r.out;
    }

    // Mono writes the record given in text form; the Base64 of its stream.
    std::string MonoWrites(const std::string& lines) {
        auto r = Peer::Get().Run({"write"}, lines);
        EXPECT_EQ(r.exitCode, 0) << r.err;
        std::string out = r.out;
        // The line break that ends the printed output is not part of the Base64, whether it is
        // "\n" or "\r\n".
        while (!out.empty() && (out.back() == '\n' || out.back() == '\r'))
            out.pop_back();
        return out;
    }

    DataFormatter formatter;
};

// Line by line, so a difference names its field.
void ExpectSameLines(const std::string& actual, const std::string& expected) {
    std::istringstream a(actual), e(expected);
    std::string la, le;
    int line = 0;
    while (true) {
        bool moreA = static_cast<bool>(std::getline(a, la));
        bool moreE = static_cast<bool>(std::getline(e, le));
        ++line;
        if (!moreA && !moreE)
            break;
        EXPECT_EQ(la, le) << "line " << line;
        // Once one side has ended, going on would report each remaining line of the other as one
        // more difference.
        if (!moreA || !moreE)
            break;
    }
}

// One parameter of the suite. The name becomes part of the test's name, so it has to be unique and
// made of letters and digits.
struct Record {
    const char* name;
    Data data;
};
// Google Test finds this overload through the argument's namespace. Without it a failure would
// describe the parameter by its raw bytes.
void PrintTo(const Record& r, std::ostream* os) {
    *os << r.name;
}

// Takes bit patterns because a chosen NaN payload or the smallest subnormal is hard to write as a
// literal: 0x7FF0000000000000 becomes infinity, and 1 the smallest positive double. The other
// fields stay those of the mid-game record.
Data WithNumbers(uint64_t coinsBits, uint64_t earningsBits, uint32_t doubleBits, uint32_t quintupleBits) {
    Data d = test::MidGameRecord();
    d.coins = std::bit_cast<double>(coinsBits);
    d.earnings = std::bit_cast<double>(earningsBits);
    d.doubleRewardDuration = std::bit_cast<float>(doubleBits);
    d.quintupleRewardDuration = std::bit_cast<float>(quintupleBits);
    return d;
}

Data WithName(std::string name) {
    Data d = test::MidGameRecord();
    d.username = std::move(name);
    d.lastOnline = "05/03/2024 17:04:09";
    return d;
}

Data WithListLengths() {
    // Lists whose lengths do not match a List's growth steps, and larger arrays.
    Data d = test::MidGameRecord();
    d.tiersOwned = {};
    d.specialsOwned = {true, true, false, true, false};
    // A .NET List grows its storage to 4, 8, 16 and so on, so 17 items, like the 5 above, are one
    // past a step and leave unused slots behind them.
    d.boxesOnBoard = std::vector<int32_t>(17, 3);
    d.goldenBoxesOnBoard = {7};
    d.tiersBought = std::vector<int32_t>(1000, 42);
    // A missing array and an empty one in the same record: they print as "null" and "[]", so a
    // mix-up of the two shows.
    d.tierAmountGotCount = std::nullopt;
    d.tierTaskRedeemed = std::vector<int32_t>{};
    return d;
}

const std::vector<Record>& Records() {
    // In ControlCharacters the NUL is added as a char, since a text literal turned into a
    // std::string would end at it. The number cases use both signs, so a lost sign bit shows as
    // well.
    static const std::vector<Record> records = {
        {"NewGame", Data()},
        {"MidGame", test::MidGameRecord()},
        {"Blank", Data::Blank()},
        {"Extremes", test::ExtremeRecord()},
        {"NonAsciiName", WithName("Zoë Ñandú – 名前 – Имя – 🎮👾")},
        {"LongName", WithName(test::LongName())},
        {"ControlCharacters", WithName(std::string("tab\tnew\nline nul:") + '\0' + " del:\x7f")},
        {"ListLengths", WithListLengths()},
        {"LargestNumbers", WithNumbers(0x7FEFFFFFFFFFFFFF, 0xFFEFFFFFFFFFFFFF, 0x7F7FFFFF, 0xFF7FFFFF)},
        {"SmallestNumbers", WithNumbers(1, 0x8000000000000001, 1, 0x80000001)},
        {"NegativeZeroAndInfinities",
         WithNumbers(0x8000000000000000, 0x7FF0000000000000, 0x80000000, 0xFF800000)},
        // The platform's own NaN has the sign bit set; payloads must pass through untouched.
        {"NaNPayloads", WithNumbers(0xFFF8000000000000, 0x7FF8000000000123, 0xFFC00000, 0x7FC00042)},
    };
    return records;
}

class InteropRecords : public BinaryFormatterInterop, public testing::WithParamInterface<Record> {};

TEST_P(InteropRecords, BinaryFormatterReadsOurStream) {
    const Data& data = GetParam().data;
    std::string base64 = Base64::Encode(formatter.Serialize(data));
    // The expected text comes straight from the record and not from our own reader, so an error
    // that our writer and reader share cannot hide.
    ExpectSameLines(MonoReads(base64), Lines(PeerFields(data)));
}

TEST_P(InteropRecords, WeReadBinaryFormattersStream) {
    const Data& data = GetParam().data;
    // The peer gets the same record twice, with empty texts first as "null" and then as a bare
    // "s:". Both streams have to read back as the same empty texts, which is why the expected side
    // below is the same for both rounds.
    for (bool emptyTextAsNull : {true, false}) {
        SCOPED_TRACE(emptyTextAsNull ? "empty texts as null" : "empty texts as empty strings");
        std::string base64 = MonoWrites(Lines(PeerFields(data, emptyTextAsNull)));
        auto bytes = Base64::Decode(base64);
        // Only the start of the Base64 is shown, as a whole stream would flood the output.
        ASSERT_TRUE(bytes.has_value()) << base64.substr(0, 100);
        auto read = formatter.Deserialize(*bytes);
        ASSERT_TRUE(read.ok) << read.error;
        // Compared in the exact text form: doubles and floats bit for bit, NaN payloads included.
        ExpectSameLines(Lines(PeerFields(read.data)), Lines(PeerFields(data)));
    }
}

INSTANTIATE_TEST_SUITE_P(Records, InteropRecords, testing::ValuesIn(Records()),
                         [](const testing::TestParamInfo<Record>& info) { return info.param.name; });

TEST_F(BinaryFormatterInterop, WeReadAForeignRecordWithNullLists) {
    // A .NET record whose lists were never created: the fields stay empty, nothing is made up.
    auto fields = PeerFields(test::MidGameRecord());
    // Overwrites the printed values in place before the peer sees them. The two other arrays keep
    // their mid-game text.
    for (auto& [name, value] : fields) {
        if (name == "tiersOwned" || name == "specialsOwned" || name == "boxesOnBoard" ||
            name == "goldenBoxesOnBoard" || name == "tiersBought") {
            value = "null";
        }
    }
    auto bytes = Base64::Decode(MonoWrites(Lines(fields)));
    ASSERT_TRUE(bytes.has_value());
    auto read = formatter.Deserialize(*bytes);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_TRUE(read.data.tiersOwned.empty());
    EXPECT_TRUE(read.data.specialsOwned.empty());
    EXPECT_TRUE(read.data.boxesOnBoard.empty());
    EXPECT_TRUE(read.data.goldenBoxesOnBoard.empty());
    // A null list reads as an empty vector, but a null array stays apart from an empty one as an
    // absent value.
    EXPECT_FALSE(read.data.tiersBought.has_value());
    // The first and the last field of the text form: a null in between that threw the reader off
    // its place would likely show in one of them.
    EXPECT_EQ(read.data.coins, test::MidGameRecord().coins);
    EXPECT_EQ(read.data.username, test::MidGameRecord().username);
}

TEST_F(BinaryFormatterInterop, ARecordSurvivesARoundTripThroughBothSides) {
    // Ours -> .NET -> ours -> .NET: nothing drifts on the way.
    Data data = test::ExtremeRecord();
    std::string first = MonoReads(Base64::Encode(formatter.Serialize(data)));
    // The text the peer printed goes back in as its input, so its read and write modes have to
    // share one form.
    auto bytes = Base64::Decode(MonoWrites(first));
    ASSERT_TRUE(bytes.has_value());
    auto read = formatter.Deserialize(*bytes);
    ASSERT_TRUE(read.ok) << read.error;
    ExpectSameLines(MonoReads(Base64::Encode(formatter.Serialize(read.data))), first);
}

}  // namespace
}  // namespace quorvane
