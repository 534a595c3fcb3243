/*
 * Runs the built quorvane-save program as a child process and checks its exit code, output and
 * error text. The expected text is worked out in the test itself with Serializer, DataJson and
 * FilePreferenceStore, so the program must agree with those classes. The fixture gives each test a
 * temporary folder with a private home; Run starts the program there, and Ok adds the checks for a
 * run that must succeed. Two parameterized suites send tables through one body each: ways to find
 * the data dir, and input that must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "common/SampleRecords.h"
#include "common/Subprocess.h"
#include "common/TempDir.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "state/Base64.h"
#include "state/DataFormatter.h"
#include "state/DataJson.h"
#include "state/Serializer.h"

namespace quorvane {
namespace {

using quorvane::TempDir;
using test::ProcessResult;

// The exact text expected in the store, without the newline that the tool adds when it prints.
std::string StreamText(const Data& data) {
    return Serializer::Encode(data);
}

// Runs the tool with a private home and none of the data dir variables, plus `env`.
class SaveToolTest : public testing::Test {
  protected:
    void SetUp() override {
        // With an empty path the tool would be looked for in the root folder. A fatal failure in
        // SetUp also keeps the test body from running.
        if (test::BinDir().empty())
            GTEST_FAIL() << "cannot find the directory of the built programs";
        tool_ = test::BinDir() + "/quorvane-save";
        ASSERT_TRUE(std::filesystem::exists(tool_)) << tool_;
        std::filesystem::create_directory(home_);
    }

    ProcessResult Run(std::vector<std::string> args, const std::string& input = "",
                      std::map<std::string, std::string> env = {}) {
        // The program's path comes first in the argument list, so tests pass only what follows it.
        args.insert(args.begin(), tool_);
        // emplace does nothing when the key exists, so a HOME given by the test wins over the
        // private one.
        env.emplace("HOME", home_);
        test::ProcessOptions options;
        options.input = input;
        options.env = std::move(env);
        // Values from the surrounding shell would lead the tool away from the temporary folder.
        // The data dir cases set these same variables through env and count on that taking effect.
        options.unsetEnv = {"QUORVANE_DATA_DIR", "XDG_DATA_HOME"};
        return test::RunProcess(args, options);
    }

    // A command that worked: exit 0 and nothing on stderr.
    std::string Ok(std::vector<std::string> args, const std::string& input = "",
                   std::map<std::string, std::string> env = {}) {
        ProcessResult r = Run(std::move(args), input, std::move(env));
        // EXPECT, because ASSERT cannot be used in a function that returns a value. After a
        // failure the caller still gets the output and goes on.
        EXPECT_EQ(r.exitCode, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return r.out;
    }

    // Must stay above home_, since members are initialized in the order of declaration and home_
    // is built from it.
    TempDir temp_;
    std::string home_ = temp_ / "home";
    std::string tool_;
};

TEST_F(SaveToolTest, EncodeWritesWhatTheGameStoresAndDecodeReadsItBack) {
    for (const Data& data : {Data(), test::MidGameRecord(), test::ExtremeRecord()}) {
        std::string json = DataJson::ToJson(data);
        std::string stored = Ok({"encode"}, json);
        // The newline belongs to the printed output, not to the stored text. The next line feeds
        // it back as it is, so decode has to cope with it.
        EXPECT_EQ(stored, StreamText(data) + "\n");
        EXPECT_EQ(Ok({"decode"}, stored), json);
    }
}

TEST_F(SaveToolTest, DecodeToleratesSpaceAroundTheText) {
    Data data = test::MidGameRecord();
    EXPECT_EQ(Ok({"decode"}, " \n\t" + StreamText(data) + "\r\n\n"), DataJson::ToJson(data));
}

TEST_F(SaveToolTest, DecodePrintsTheRecordAsStoredBeforeAnyRepair) {
    Data data = Data::Blank();  // no per-tier arrays, no name: the game would fill these in at load
    data.coins = 1.5;
    std::string out = Ok({"decode"}, StreamText(data));
    // null shows that an absent array stays apart from an empty or filled one in the output.
    EXPECT_NE(out.find("\"tiersBought\": null"), std::string::npos) << out;
    EXPECT_NE(out.find("\"username\": \"\""), std::string::npos) << out;
}

TEST_F(SaveToolTest, HelpPrintsTheUsage) {
    std::string out = Ok({"--help"});
    for (const char* word : {"usage: quorvane-save", "decode", "encode", "show", "import", "--data-dir"}) {
        EXPECT_NE(out.find(word), std::string::npos) << word;
    }
}

TEST_F(SaveToolTest, ImportStoresTheSaveAndKeepsThePreviousContentAsBackup) {
    const std::string dir = temp_ / "data";
    Data first = test::MidGameRecord();
    Data second = test::ExtremeRecord();
    {
        // Keys other than the save are left as they are.
        FilePreferenceStore store(dir, nullptr);
        std::filesystem::create_directories(dir);
        store.SetString("other", "kept");
        // The tool is another process and sees only what is on disk, so the key must be written
        // out before it runs.
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(Ok({"import", "--data-dir", dir}, DataJson::ToJson(first)), "");
    EXPECT_EQ(Ok({"show", "--data-dir", dir}), DataJson::ToJson(first));
    // The second import finds a save in place, so this is the one that must move the first record
    // to the backup. The calls also cover the ways to give the option: as two words, with an
    // equals sign, and before the command.
    EXPECT_EQ(Ok({"import", "--data-dir=" + dir}, DataJson::ToJson(second)), "");
    EXPECT_EQ(Ok({"--data-dir", dir, "show"}), DataJson::ToJson(second));

    // Opened after the tool has finished, to read what the other process wrote.
    FilePreferenceStore store(dir, nullptr);
    EXPECT_EQ(store.GetString("save"), StreamText(second));
    EXPECT_EQ(store.GetBackupString("save"), StreamText(first));
    EXPECT_EQ(store.GetString("other"), "kept");
    auto loaded = Serializer::Decode(*store.GetString("save"));
    ASSERT_TRUE(loaded.ok) << loaded.error;
    EXPECT_EQ(DataJson::ToJson(loaded.data), DataJson::ToJson(second));
}

// One row of the table: the environment and options to run with, and the folder where the save
// must land.
struct DirCase {
    const char* name;
    std::map<std::string, std::string> env;  // values may name "<tmp>", replaced by the test's temp dir
    std::vector<std::string> extraArgs;
    std::string expectedDir;  // under <tmp>
};
// GoogleTest finds this by its name and argument type; without it, a failure would print the raw
// bytes of the row.
void PrintTo(const DirCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveToolDataDir : public SaveToolTest, public testing::WithParamInterface<DirCase> {};

TEST_P(SaveToolDataDir, FindsTheDataDirAsTheGameDoes) {
    // The table is built before a fixture and its temporary folder exist, so rows hold a
    // placeholder that is filled in here. Only the first one in a string is replaced; 5 is its
    // length.
    auto expand = [&](std::string s) {
        if (auto at = s.find("<tmp>"); at != std::string::npos)
            s.replace(at, 5, temp_.Path());
        return s;
    };
    std::map<std::string, std::string> env;
    for (const auto& [name, value] : GetParam().env)
        env[name] = expand(value);
    // Both commands get the same extra arguments, so that show looks where import wrote.
    std::vector<std::string> importArgs{"import"}, showArgs{"show"};
    for (const auto& a : GetParam().extraArgs) {
        importArgs.push_back(expand(a));
        showArgs.push_back(expand(a));
    }
    Data data = test::MidGameRecord();
    Ok(importArgs, DataJson::ToJson(data), env);
    EXPECT_EQ(Ok(showArgs, "", env), DataJson::ToJson(data));
    // Looks into the expected folder directly. Otherwise import and show could agree on a wrong
    // folder and still pass.
    FilePreferenceStore store(expand(GetParam().expectedDir), nullptr);
    EXPECT_EQ(store.GetString("save"), StreamText(data));
}

// The rows spell out the precedence: the option, then QUORVANE_DATA_DIR, both taken as they are,
// then XDG_DATA_HOME with quorvane added, then .local/share/quorvane under the home. An empty
// variable counts as unset. The last argument makes the row's name part of the test's name, so
// names must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Sources, SaveToolDataDir,
    testing::Values(
        DirCase{"Home", {}, {}, "<tmp>/home/.local/share/quorvane"},
        DirCase{"Xdg", {{"XDG_DATA_HOME", "<tmp>/xdg"}}, {}, "<tmp>/xdg/quorvane"},
        DirCase{"EmptyXdgIsUnset", {{"XDG_DATA_HOME", ""}}, {}, "<tmp>/home/.local/share/quorvane"},
        DirCase{"Variable",
                {{"QUORVANE_DATA_DIR", "<tmp>/var"}, {"XDG_DATA_HOME", "<tmp>/xdg"}},
                {},
                "<tmp>/var"},
        DirCase{"EmptyVariableIsUnset",
                {{"QUORVANE_DATA_DIR", ""}, {"XDG_DATA_HOME", "<tmp>/xdg"}},
                {},
                "<tmp>/xdg/quorvane"},
        DirCase{
            "OptionWins", {{"QUORVANE_DATA_DIR", "<tmp>/var"}}, {"--data-dir", "<tmp>/opt"}, "<tmp>/opt"}),
    [](const testing::TestParamInfo<DirCase>& info) { return info.param.name; });

// ---- bad input: one "error: " line, exit 1, nothing on stdout ----

std::string Stream(const Data& data) {
    // The bytes before Base64, so that a test can cut or change them and still hand the tool valid
    // Base64.
    auto bytes = DataFormatter().Serialize(data);
    return std::string(bytes.begin(), bytes.end());
}

std::string AsBase64(const std::string& bytes) {
    return Base64::Encode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// A whole, well-formed stream whose root class is not the record.
std::string OtherClassStream() {
    std::string bytes = Stream(Data());
    // The class name is stored as a length byte and its letters. The new name is just as long, so
    // the rest of the stream stays valid. The literal is split after \x04 because D and a are hex
    // digits and would be read as part of the escape, and 5 counts the length byte and four
    // letters.
    auto at =
        bytes.find(std::string("\x04"
                               "Data",
                               5));
    if (at != std::string::npos)
        bytes.replace(at, 5,
                      std::string("\x04"
                                  "Date",
                                  5));
    return AsBase64(bytes);
}

// A new game's JSON with one scalar field set to the given JSON text.
std::string JsonWith(const std::string& field, const std::string& value) {
    std::string json = DataJson::ToJson(Data());
    // The field must be in the JSON, or replace throws on the missing position. The value is taken
    // to end at the first comma or newline, which is why arrays do not work here. For gems and the
    // text "many" in quotes, the value 20 is replaced and the comma after it stays.
    auto at = json.find("\"" + field + "\": ");
    auto end = json.find_first_of(",\n", at);
    json.replace(at, end - at, "\"" + field + "\": " + value);
    return json;
}

// A new game's JSON, changed by `change`.
std::string JsonOf(void (*change)(Data&)) {
    // change is a plain function pointer, so only lambdas without captures fit. Unlike JsonWith,
    // this can alter arrays.
    Data d;
    change(d);
    return DataJson::ToJson(d);
}

struct BadCase {
    const char* name;
    std::vector<std::string> args;  // "<dir>" is the test's data dir
    std::string input;
    std::string expected;  // part of the error line
};
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveToolRefuses : public SaveToolTest, public testing::WithParamInterface<BadCase> {};

TEST_P(SaveToolRefuses, WithOneErrorLineAndNoOutput) {
    // Nothing creates this folder, so the last check of the test shows whether the tool wrote to
    // it.
    const std::string dir = temp_ / "data";
    {
        // The data dir holds a save that is not a record, for the show cases.
        std::filesystem::create_directories(temp_ / "garbage");
        FilePreferenceStore store(temp_ / "garbage", nullptr);
        store.SetString("save", "bm90IGEgc2F2ZQ==");
        // Written to disk before the tool runs, so that show finds a save and fails on its content
        // rather than on its absence.
        ASSERT_TRUE(store.Flush());
    }
    std::vector<std::string> args;
    // Taken by value, because the placeholders are replaced in the copy and the shared table must
    // not change.
    for (std::string a : GetParam().args) {
        if (a == "<dir>")
            a = dir;
        if (a == "<garbage>")
            a = temp_ / "garbage";
        args.push_back(a);
    }
    ProcessResult r = Run(args, GetParam().input);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    // ASSERT, because with an empty text the size() - 1 below would wrap around.
    ASSERT_TRUE(r.err.starts_with("error: ")) << r.err;
    // The first newline must also be the last character, which means exactly one finished line.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find(GetParam().expected), std::string::npos) << r.err;
    // Leaves out the final newline. Bytes from 0x80 up fail whether char is signed or not: as
    // negative numbers they are below 0x20, otherwise they are above 0x7F.
    for (char c : r.err.substr(0, r.err.size() - 1)) {
        EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "not printable in: " << r.err;
    }
    // A refused import leaves the data dir as it was.
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs"));
}

// Many rows sit just past a limit: 2147483648 is one more than an int32_t holds, 30 letters and
// three accented ones make 33 characters, and 13 spots and 48 tiers are one too many. The
// truncated streams are cut before Base64 encoding, so the failure comes from reading the record
// and not from the encoding; the one without an end lacks just its last byte. The wrapped Base64
// row shows that a line break inside the text is refused, although space around it is accepted.
INSTANTIATE_TEST_SUITE_P(
    Cases, SaveToolRefuses,
    testing::Values(
        BadCase{"NoCommand", {}, "", "no command"},
        BadCase{"UnknownCommand", {"frobnicate"}, "", "unknown command \"frobnicate\""},
        BadCase{"ExtraArgument", {"decode", "more"}, "", "unexpected argument \"more\""},
        BadCase{"DirForDecode", {"decode", "--data-dir", "<dir>"}, "", "decode takes no --data-dir"},
        BadCase{"DirWithoutFolder", {"show", "--data-dir"}, "", "--data-dir needs a folder"},
        BadCase{"DecodeEmpty", {"decode"}, " \n", "the input is empty"},
        BadCase{"DecodeNotBase64", {"decode"}, "not base64!", "not Base64"},
        BadCase{"DecodeWrappedBase64", {"decode"}, "AAEAAAD/\n////AQAAAA==", "not Base64"},
        BadCase{"DecodeNotAStream", {"decode"}, AsBase64("hello, this is no stream"), "not a saved record"},
        BadCase{"DecodeTruncated",
                {"decode"},
                AsBase64(Stream(test::MidGameRecord()).substr(0, 300)),
                "not a saved record"},
        BadCase{"DecodeNoEnd",
                {"decode"},
                AsBase64(Stream(test::MidGameRecord()).substr(0, Stream(test::MidGameRecord()).size() - 1)),
                "not a saved record"},
        BadCase{"DecodeOtherClass", {"decode"}, OtherClassStream(), "not a saved record"},
        BadCase{"EncodeEmpty", {"encode"}, "", "the input is empty"},
        BadCase{"EncodeNotJson", {"encode"}, "coins = 5", "not valid JSON"},
        // A bad byte of the input is named, not copied into the message.
        BadCase{"EncodeBadUtf8", {"encode"}, "{\"username\": \"\xff\x01", "\\xFF"},
        BadCase{"EncodeBase64Instead", {"encode"}, "AAEAAAD/////AQAAAA==", "not valid JSON"},
        BadCase{"EncodeWrongType", {"encode"}, JsonWith("gems", "\"many\""), "\"gems\" must be an integer"},
        BadCase{
            "EncodeIntOutOfRange", {"encode"}, JsonWith("tutorialStage", "2147483648"), "\"tutorialStage\""},
        BadCase{"EncodeNotAnObject", {"encode"}, "[]", "must be a JSON object"},
        BadCase{"ImportBadJson", {"import", "--data-dir", "<dir>"}, JsonWith("soundOn", "1"), "\"soundOn\""},
        BadCase{"ImportEmpty", {"import", "--data-dir", "<dir>"}, "", "the input is empty"},
        // What the game's load would cut is refused, so that what is imported loads as it was given.
        BadCase{"ImportHugeName",
                {"import", "--data-dir", "<dir>"},
                JsonWith("username", "\"" + std::string(4 << 20, 'n') + "\""),
                "the username is longer than 32 characters"},
        BadCase{"ImportNameOneTooLong",
                {"import", "--data-dir", "<dir>"},
                JsonWith("username", "\"" + std::string(30, 'n') + "\u00e9\u00e9\u00e9\""),
                "longer than 32 characters"},
        BadCase{"ImportTooManySpots",
                {"import", "--data-dir", "<dir>"},
                JsonOf([](Data& d) { d.boxesOnBoard.assign(13, -1); }),
                "more than 12 spots"},
        BadCase{"ImportTooManyTiers",
                {"import", "--data-dir", "<dir>"},
                JsonOf([](Data& d) { d.tierTaskRedeemed = std::vector<int32_t>(48, 0); }),
                "tierTaskRedeemed holds more than 47 tiers"},
        BadCase{"ShowNoSave", {"show", "--data-dir", "<dir>"}, "", "there is no save in"},
        BadCase{"ShowNotARecord", {"show", "--data-dir", "<garbage>"}, "", "is not a saved record"}),
    [](const testing::TestParamInfo<BadCase>& info) { return info.param.name; });

TEST_F(SaveToolTest, ImportTakesANameAtTheLimitAsItIs) {
    const std::string dir = temp_ / "data";
    Data d;
    // The limit counts characters, not bytes: 29 letters and three characters of 2, 3 and 4 bytes
    // make 32 characters in 38 bytes. The last one takes two units in UTF-16, so counting those
    // would give 33 and refuse the name.
    d.username = std::string(29, 'n') + "\xC3\xA9\xE5\x90\x8D\xF0\x9F\x8E\xAE";  // 32 characters
    Ok({"import", "--data-dir", dir}, DataJson::ToJson(d));
    EXPECT_EQ(Ok({"show", "--data-dir", dir}), DataJson::ToJson(d));
}

TEST_F(SaveToolTest, ImportIntoAFolderThatCannotBeMadeFails) {
    std::string file = temp_ / "file";
    // A regular file stands where the parent folder would have to be, so the folder cannot be made
    // whatever the user's rights. The unnamed stream closes at the end of this statement, before
    // the tool runs.
    std::ofstream(file) << "x";
    ProcessResult r = Run({"import", "--data-dir", file + "/sub"}, DataJson::ToJson(Data()));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("error: ")) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

}  // namespace
}  // namespace quorvane
