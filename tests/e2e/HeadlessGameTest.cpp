// The real game binary, driven headlessly by scripts.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/GameRun.h"
#include "platform/desktop/FilePreferenceStore.h"
#include "state/Data.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// The scripts of tests/e2e/scripts that a test of this folder runs through RunShipped, which makes the
// checks every shipped script gets: those are left to that test, so that no script runs twice.
std::set<std::string> ScriptsRunByTheirTests() {
    // Takes only a name written out as a literal ending in .qs, with one blank after the comma.
    // The call with GetParam() below therefore does not count, and neither does this pattern's own
    // text, where a backslash follows the function's name. The source is searched as plain text,
    // so a matching call inside a comment also takes its script out of the shared suite.
    static const std::regex call(R"re(RunShipped\(\w+, "([^"]+\.qs)"\))re");
    std::set<std::string> scripts;
    // Only files directly in the folder are read: a call in a subfolder or in a header is not
    // seen, and its script would run in the shared suite as well.
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/tests/e2e")) {
        if (entry.path().extension() != ".cpp") {
            continue;
        }
        const std::string source = ReadFile(entry.path().string());
        for (auto m = std::sregex_iterator(source.begin(), source.end(), call); m != std::sregex_iterator();
             ++m) {
            scripts.insert((*m)[1].str());
        }
    }
    return scripts;
}

// The shipped scripts no test of their own runs.
std::vector<std::string> ScriptFiles() {
    const std::set<std::string> taken = ScriptsRunByTheirTests();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() + "/tests/e2e/scripts")) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".qs" && !taken.count(name)) {
            files.push_back(name);
        }
    }
    // A directory is listed in no set order; sorting keeps the order of the tests the same from
    // one machine to the next.
    std::sort(files.begin(), files.end());
    return files;
}

// Every shipped script runs to its end in a fresh folder, and what it writes is sound: here those that no
// test of their own runs.
class ShippedScript : public ::testing::TestWithParam<std::string> {};

TEST_P(ShippedScript, RunsAndWritesSoundArtifacts) {
    // The folder belongs to this one script, so no save left by another script can change how it
    // runs.
    TempDir dir;
    RunShipped(dir, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scripts, ShippedScript, ::testing::ValuesIn(ScriptFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             // ScriptFiles lets through only names ending in .qs, so the last
                             // three characters can go. gtest takes only letters, digits and
                             // underscores in a test name: "a-b.qs" becomes "a_b". Two scripts
                             // that differ only in such characters would end up with the same
                             // name, which gtest refuses.
                             std::string name = info.param.substr(0, info.param.size() - 3);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(HeadlessGame, StartScreenshotQuitLeavesASaveTheSaveToolReads) {
    TempDir dir;
    RunShipped(dir, "start_screenshot_quit.qs");

    // What the finished run left on disk is read in two ways: here through the store class, to see
    // that the key is there, and below through the save tool, to see what the record holds.
    FilePreferenceStore store(dir / "data", nullptr);
    auto save = store.GetString("save");
    // Fatal, because the next check dereferences the value.
    ASSERT_TRUE(save.has_value()) << "no save after quit";
    EXPECT_FALSE(save->empty());

    RunResult show = RunIn(dir.Path(), {BinDir() + "/quorvane-save", "show", "--data-dir", dir / "data"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    Json record = Json::parse(show.out);
    // Quit came half a second (and the first frame) after ten o'clock.
    EXPECT_EQ(record["lastOnline"], "01/03/2025 10:00:00");
    EXPECT_EQ(record["coins"], 10000);
    // A new game's board: one entry for each spot, and every one of them empty.
    EXPECT_EQ(record["tiersOwned"], Json(std::vector<int>(Data::SPOT_COUNT, Data::EMPTY_SPOT)));
}

// The clocks follow `clock`, the frames and `away`: the quit stamp tells the time the game saw.
struct ClockCase {
    // Becomes the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    // A string and not a pointer, because one case joins its text from Repeated and a pointer into
    // that temporary would dangle.
    std::string script;
    // Day first, unlike the clock command, which puts the year first, and cut to whole seconds.
    const char* lastOnline;
};

std::string Repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += line;
    }
    return out;
}

// gtest finds this function through the type's namespace, so it has to stay in the same one. A
// failing test is then reported with the case's name in place of its raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockTime : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockTime, QuitStampShowsTheScriptTime) {
    TempDir dir;
    WriteFile(dir / "s.qs", GetParam().script);
    // The stamp is read from the save, which a run writes when it quits, so the script of each
    // case has to end with quit: without it there would be no record to show.
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    RunResult show = RunIn(dir.Path(), {BinDir() + "/quorvane-save", "show", "--data-dir", dir / "data"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    EXPECT_EQ(Json::parse(show.out)["lastOnline"], GetParam().lastOnline);
}

// Frames run at 60 a second. In ShortWaitsAddUp the last wait of 57 frames is what tells the two
// sums apart: 1 + 60 + 57 = 118 frames are 1.97 s and read as 00:00:01, while rounding every short
// wait up to 2 frames would give 1 + 80 + 57 = 138 frames, or 2.3 s, and read as 00:00:02. The
// 7200 seconds of away are two hours, from 08:00 to 10:00.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClockTime,
    ::testing::Values(
        ClockCase{"SetBeforeStart", "clock 2024-12-31 23:59:58\nstart\nquit\n", "31/12/2024 23:59:58"},
        // 1 start frame + 120 frames of waiting: past midnight into the new year.
        ClockCase{"AdvancesWithFrames", "clock 2024-12-31 23:59:58\nstart\nwait 2\nquit\n",
                  "01/01/2025 00:00:00"},
        // Forty waits of 1.5 frames add up to 60 frames, not to forty rounded ones (80): 1.97 s in all.
        ClockCase{"ShortWaitsAddUp",
                  "clock 2025-01-01 00:00:00\nstart\n" + Repeated("wait 0.025\n", 40) + "wait 0.95\nquit\n",
                  "01/01/2025 00:00:01"},
        ClockCase{"AwayMovesTheClocks", "clock 2025-06-15 08:00:00\nstart\naway 7200\nquit\n",
                  "15/06/2025 10:00:00"},
        ClockCase{"SetAfterStart", "start\nclock 2026-02-03 04:05:06\nquit\n", "03/02/2026 04:05:06"},
        // A script saved with a byte order mark and Windows line ends reads as any other.
        ClockCase{"ByteOrderMarkAndCrLf",
                  "\xEF\xBB\xBF"
                  "clock 2025-03-04 05:06:07\r\nstart\r\nquit\r\n",
                  "04/03/2025 05:06:07"}),
    [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(HeadlessGame, SecondRunLoadsTheSavedGame) {
    TempDir dir;
    // The first run has to quit, since that is what writes the save; the second may end without
    // it, as only its dump is read.
    WriteFile(dir / "first.qs", "start\ndump first.json\nquit\n");
    WriteFile(dir / "second.qs", "start\ndump second.json\n");
    ASSERT_EQ(RunScript(dir.Path(), "first.qs", {"--seed", "7"}).exitCode, 0);
    // Another seed would name a new player differently: the same name comes from the save.
    RunResult r = RunScript(dir.Path(), "second.qs", {"--seed", "8"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::string first = Json::parse(ReadFile(dir / "first.json"))["data"]["username"];
    const std::string second = Json::parse(ReadFile(dir / "second.json"))["data"]["username"];
    // rfind from position 0 can match only at the very start, so this asks for a prefix and not
    // for the text somewhere in the name.
    EXPECT_EQ(first.rfind("Player_", 0), 0u) << first;
    EXPECT_EQ(second, first);
}

TEST(HeadlessGame, ScriptWithoutQuitSavesNothing) {
    TempDir dir;
    WriteFile(dir / "s.qs", "start\nwait 1\n");
    // Running out of lines is a normal end with status 0, but it is not a quit: the game ends
    // without storing its record, even after a second of play.
    ASSERT_EQ(RunScript(dir.Path(), "s.qs").exitCode, 0);
    FilePreferenceStore store(dir / "data", nullptr);
    EXPECT_FALSE(store.HasKey("save"));
}

TEST(HeadlessGame, TapsGoThroughThePointerPathToButtons) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "start\ntap spot4.background\ndump before.json\ntap shopBtn\ndump after.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The sounds list grows over the whole run, so the second dump would still hold a click made
    // by the tap on the spot. The single click expected there belongs to shopBtn alone.
    auto clicks = [](const Json& dump) {
        return std::count(dump["sounds"].begin(), dump["sounds"].end(), Json("click"));
    };
    Json before = Json::parse(ReadFile(dir / "before.json"));
    Json after = Json::parse(ReadFile(dir / "after.json"));
    EXPECT_EQ(clicks(before), 0) << "a spot is not a button";
    EXPECT_EQ(clicks(after), 1);
}

// A tap reaches the topmost thing under the finger: an open panel keeps it from the board's buttons.
TEST(HeadlessGame, AnOpenPanelTakesTheTapsMeantForTheBoard) {
    TempDir dir;
    // The first tap on mainBuyBtn is no script error although the panel lies over the button: it
    // lands on whatever is on top at that point and the script goes on. After back has closed the
    // panel, the same tap buys a piece.
    WriteFile(dir / "s.qs",
              "start\ntap settingsBtn\ntap mainBuyBtn\ndump covered.json\n"
              "back\ntap mainBuyBtn\ndump open.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    Json covered = Json::parse(ReadFile(dir / "covered.json"));
    EXPECT_EQ(covered["sounds"], Json({"click"})) << "only the settings button was pressed";
    EXPECT_EQ(covered["data"]["tiersOwned"], Json(std::vector<int>(Data::SPOT_COUNT, Data::EMPTY_SPOT)));
    EXPECT_EQ(covered["currentScreen"], "settings");
    Json open = Json::parse(ReadFile(dir / "open.json"));
    // The list still begins with the click of covered.json; the click and the buy after it are
    // what came since.
    EXPECT_EQ(open["sounds"], Json({"click", "click", "buy"}));
    // Tier 0 is the first tier and so a real piece; a spot without one holds EMPTY_SPOT.
    EXPECT_EQ(open["data"]["tiersOwned"][0], 0);
}

TEST(HeadlessGame, DragsMoveRealPiecesOntoSpotsAndTheDeleteTarget) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "start\ntap mainBuyBtn\ntap mainBuyBtn\ntap mainBuyBtn\ndump bought.json\n"
              "drag 0 1\nwait 1\ndump merged.json\n"
              // The new tier's announcement lies over the board until it is closed.
              "back\ndrag-delete 2\nwait 1\ndump deleted.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto tiers = [&](const char* file) { return Json::parse(ReadFile(dir / file))["data"]["tiersOwned"]; };
    // This one list is edited in step with the script: three pieces on spots 0 to 2, then spot 0
    // empty and spot 1 raised to tier 1, then spot 2 empty. Each dump is compared with the whole
    // board, so a piece that turns up on a wrong spot fails the test too.
    std::vector<int> expected(Data::SPOT_COUNT, Data::EMPTY_SPOT);
    expected[0] = expected[1] = expected[2] = 0;
    // Fatal, as the later boards mean nothing unless these three pieces were bought.
    ASSERT_EQ(tiers("bought.json"), Json(expected));
    // Two pieces of the first tier make one of the second on the spot they were dropped on.
    expected[0] = Data::EMPTY_SPOT;
    expected[1] = 1;
    EXPECT_EQ(tiers("merged.json"), Json(expected));
    expected[2] = Data::EMPTY_SPOT;
    EXPECT_EQ(tiers("deleted.json"), Json(expected));
}

TEST(HeadlessGame, DumpCarriesTheRecordAndTheNavigationState) {
    TempDir dir;
    WriteFile(dir / "s.qs", "start\ndump d.json\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "s.qs").exitCode, 0);
    Json d = Json::parse(ReadFile(dir / "d.json"));
    EXPECT_EQ(d["data"]["gems"], 20);
    // Written as a number, so that a change of SPOT_COUNT shows up here; the board comparisons in
    // the other tests follow the constant.
    EXPECT_EQ(d["data"]["tiersOwned"].size(), 12u);
    // The empty name stands for the bare board; with the settings open the same field reads
    // "settings".
    EXPECT_EQ(d["currentScreen"], "");
    EXPECT_EQ(d["previousScreen"], "");
    // The key is present with a null value, so ExpectDump, which asks only for the key, accepts
    // such a dump.
    EXPECT_TRUE(d["info"].is_null());
}

// The dump lists the calls made to the ad service: the game starts it once, when the scene starts.
TEST(HeadlessGame, DumpListsTheCallsMadeToTheAdService) {
    TempDir dir;
    // Three seconds of frames after the start give a second initialize time to show up in the
    // list.
    WriteFile(dir / "s.qs", "start\nwait 3\ndump after.json\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "s.qs").exitCode, 0);
    Json calls = Json::parse(ReadFile(dir / "after.json"))["ads"];
    ASSERT_TRUE(calls.is_array());
    int initializes = 0;
    for (const Json& call : calls) {
        EXPECT_TRUE(call.contains("operation") && call.contains("placement")) << call;
        initializes += call["operation"] == "initialize";
    }
    EXPECT_EQ(initializes, 1);
}

// The dump's record is the record as the save tool prints it: same fields, in the same order, same values
// (the quit stamps the time of leaving, after the dump).
TEST(HeadlessGame, DumpedRecordReadsAsTheSaveToolPrintsIt) {
    TempDir dir;
    // The wait gives the bought piece time to pay. quit follows the dump with no wait between
    // them, as further frames could change the coins and set the two records apart.
    WriteFile(dir / "s.qs", "start\ntap mainBuyBtn\nwait 4\ndump d.json\nquit\n");
    ASSERT_EQ(RunScript(dir.Path(), "s.qs").exitCode, 0);
    RunResult show = RunIn(dir.Path(), {BinDir() + "/quorvane-save", "show", "--data-dir", dir / "data"});
    ASSERT_EQ(show.exitCode, 0) << show.err;
    // ordered_json keeps the fields in the order they were read and compares that order too; plain
    // json sorts them by name and would hide a difference.
    nlohmann::ordered_json dumped = nlohmann::ordered_json::parse(ReadFile(dir / "d.json"))["data"];
    nlohmann::ordered_json saved = nlohmann::ordered_json::parse(show.out);
    // erase says nothing about a field that is missing, so the saved record is checked for it
    // first.
    ASSERT_TRUE(saved.contains("lastOnline"));
    dumped.erase("lastOnline");
    saved.erase("lastOnline");
    EXPECT_EQ(dumped, saved);
    // A new game has 10000 coins and the purchase leaves 9900, so whatever lies above that was
    // earned by the piece.
    EXPECT_GT(saved["coins"].get<double>(), 9900) << "the bought piece has paid a pop";
}

// A script that cannot run to its end: exit status 1 and one line on stderr naming the line and the cause.
struct FailureCase {
    const char* name;
    const char* script;
    const char* expected;  // the stderr line starts with this
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

class FailingScript : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailingScript, ExitsWithOneLineNamingTheCause) {
    TempDir dir;
    WriteFile(dir / "s.qs", GetParam().script);
    RunResult r = RunScript(dir.Path(), "s.qs");
    EXPECT_EQ(r.exitCode, 1);
    // Fatal, because back() on an empty string is undefined.
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.back(), '\n');
    // The last character is checked to be a line end, so a single line end in all means a single
    // line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Only the start is compared, because some expected texts stop before the system's own
    // wording, as "cannot write .: " does.
    EXPECT_EQ(r.err.rfind(GetParam().expected, 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailingScript,
    ::testing::Values(
        FailureCase{"UnknownCommand", "start\n# fine\n\njump 3\n", "line 4: unknown command \"jump\""},
        FailureCase{"UnknownCommandStopsBeforeAnything", "start\nquit\nfly\n",
                    "line 3: unknown command \"fly\""},
        FailureCase{"WaitNotANumber", "start\nwait soon\n",
                    "line 2: wait: \"soon\" is not a number of seconds"},
        FailureCase{"WaitNegative", "start\nwait -1\n", "line 2: wait: \"-1\" is not a number of seconds"},
        FailureCase{"WaitTwoArguments", "start\nwait 1 2\n",
                    "line 2: wait takes a number of seconds, got \"1 2\""},
        FailureCase{"StartWithArgument", "start now\n", "line 1: start takes no argument, got \"now\""},
        FailureCase{"BadClock", "clock 2025-02-30 10:00:00\n",
                    "line 1: clock: \"2025-02-30 10:00:00\" is not a time"},
        FailureCase{"DragSpotOutOfRange", "start\ndrag 3 12\n",
                    "line 2: drag: \"12\" is not a spot (0 to 11)"},
        FailureCase{"DragOntoItself", "start\ndrag 3 3\n",
                    "line 2: drag: a piece cannot be dragged onto its own spot"},
        FailureCase{"TapBeforeStart", "clock 2025-01-01 00:00:00\ntap shopBtn\n",
                    "line 2: tap needs the game"},
        FailureCase{"DumpBeforeStart", "dump d.json\n", "line 1: dump needs the game"},
        FailureCase{"StartTwice", "start\nwait 1\nstart\n", "line 3: start: the game has already started"},
        FailureCase{"NoSuchElement", "start\ntap noSuchButton\n",
                    "line 2: no element is named \"noSuchButton\""},
        FailureCase{"TapHiddenElement", "start\ntap shopPanel.close\n",
                    "line 2: tap shopPanel.close: the button is not shown on screen"},
        FailureCase{"ExpectTextShowsActual", "start\nexpect-text shopBtn.label STORE\n",
                    "line 2: expect-text shopBtn.label: expected \"STORE\", shows \"SHOP\""},
        FailureCase{"ExpectTextKeepsBlanks", "start\nexpect-text shopBtn.label SHOP \n",
                    "line 2: expect-text shopBtn.label: expected \"SHOP \", shows \"SHOP\""},
        FailureCase{"ExpectTextOnNonText", "start\nexpect-text shopBtn SHOP\n",
                    "line 2: expect-text shopBtn: the element is a button, not a text"},
        FailureCase{"ExpectTextHidden", "start\nexpect-text shopPanel.title SHOP\n",
                    "line 2: expect-text shopPanel.title: the text is not shown on screen"},
        FailureCase{"ExpectVisibleOnHidden", "start\nexpect-visible shopPanel\n",
                    "line 2: expect-visible shopPanel: the element is not shown on screen"},
        FailureCase{"ExpectHiddenOnVisible", "start\nexpect-hidden boardLayout\n",
                    "line 2: expect-hidden boardLayout: the element is shown on screen"},
        FailureCase{"BannerHiddenUntilShown", "start\nexpect-visible infoText\n",
                    "line 2: expect-visible infoText: the element is not shown on screen"},
        FailureCase{"DragFromEmptySpot", "start\ndrag 0 1\n", "line 2: drag: there is no piece on spot 0"},
        FailureCase{"DragDeleteFromEmptySpot", "start\ndrag-delete 5\n",
                    "line 2: drag-delete: there is no piece on spot 5"},
        FailureCase{"PressOffTheScreen", "start\npress 540 1921\n",
                    "line 2: press: \"1921\" is not a y on the screen (0 to 1920 pixels)"},
        FailureCase{"PressWithOneCoordinate", "start\npress 540\n", "line 2: no element is named \"540\""},
        FailureCase{"PressWithThreeWords", "start\npress 540 10 10\n",
                    "line 2: press takes an element name or a point X Y on the screen, got \"540 10 10\""},
        FailureCase{"MoveWithoutPress", "start\nmove 10 10\n",
                    "line 2: move: no finger is held down: press first"},
        FailureCase{"ReleaseWithoutPress", "start\nrelease\n",
                    "line 2: release: no finger is held down: press first"},
        FailureCase{"TapWhileHeld", "start\npress 10 10\ntap shopBtn\n",
                    "line 3: tap: the finger is held down by press: release it first"},
        FailureCase{"TypeIntoNonInput", "start\ntype coinText hello\n",
                    "line 2: type coinText: the element is a text, not a text input"},
        FailureCase{"ScreenshotIntoMissingFolder", "start\nscreenshot no/such/folder/s.png\n",
                    "line 2: screenshot: cannot write no/such/folder/s.png: No such file or directory"},
        FailureCase{"ScreenshotOntoAFolder", "start\nscreenshot .\n", "line 2: screenshot: cannot write .: "},
        FailureCase{"AdsWithoutWhat", "start\nads\n",
                    "line 2: ads takes one of ready, unready, finish, skip, fail"},
        FailureCase{"AdsUnknownWhat", "start\nads later\n",
                    "line 2: ads: \"later\" is not one of ready, unready, finish, skip, fail"},
        FailureCase{"AdsFinishWithoutAnAd", "ads ready\nstart\nads finish\n",
                    "line 3: ads finish: no ad is showing"},
        FailureCase{"AdsSkipBeforeStart", "ads skip\n", "line 1: ads needs the game"},
        FailureCase{"DumpIntoMissingFolder", "start\ndump no/such/folder/d.json\n",
                    "line 2: dump: cannot write no/such/folder/d.json: No such file or directory"},
        FailureCase{"DumpOntoAFolder", "start\ndump .\n", "line 2: dump: cannot write .: "},
        // Names are checked against the started game before the first line runs, whichever command has them.
        FailureCase{"MisspeltNameInALaterLine",
                    "start\nwait 1\nexpect-hidden shopPanel\nexpect-visible shopBtnn\n",
                    "line 4: no element is named \"shopBtnn\""},
        FailureCase{"MisspeltShopRowBeforeStart",
                    "clock 2025-01-01 00:00:00\ntap ShopItem_40.BuyBtn\nstart\n",
                    "line 2: no element is named \"ShopItem_40.BuyBtn\""},
        FailureCase{"MisspeltNameOfATypeLine", "start\ntype nameInputt Ann\n",
                    "line 2: no element is named \"nameInputt\""},
        FailureCase{"LeaderboardRowZero", "start\nexpect-text leaderboard.row0.position 1\n",
                    "line 2: no element is named \"leaderboard.row0.position\""},
        FailureCase{"LeaderboardRowPartMisspelt", "start\nexpect-text leaderboard.row1.place 1\n",
                    "line 2: no element is named \"leaderboard.row1.place\""},
        FailureCase{"LoadingScreenName", "start\nexpect-text loaderPercentTxt 100%\n",
                    "line 2: \"loaderPercentTxt\" is on the loading screen, which start passes at once"},
        FailureCase{"ReleaseWithArgument", "start\nrelease now\n",
                    "line 2: release takes no argument, got \"now\""},
        FailureCase{"TapWhileAFingerIsHeld", "start\npress shopBtn\ntap shopBtn\n",
                    "line 3: tap: the finger is held down by press: release it first"},
        FailureCase{"PressHiddenElement", "start\npress shopPanel.close\n",
                    "line 2: press shopPanel.close: the button is not shown on screen"},
        FailureCase{"ScrollZeroRows", "start\nscroll shopList 0\n",
                    "line 2: scroll: \"0\" is not a number of rows"},
        FailureCase{"ScrollNotAWholeNumber", "start\nscroll shopList 1.5\n",
                    "line 2: scroll: \"1.5\" is not a number of rows"},
        FailureCase{"ScrollWithoutRows", "start\nscroll shopList\n",
                    "line 2: scroll takes an element name and a number of rows"},
        FailureCase{"ScrollSomethingElse", "start\nscroll boardLayout 2\n",
                    "line 2: scroll boardLayout: the element is an element, not a scroll list"},
        FailureCase{"ScrollAClosedList", "start\nscroll shopList 2\n",
                    "line 2: scroll shopList: the scroll list is not shown on screen"},
        // The list moves by whole rows: three rows down, the third row lies just above the view.
        FailureCase{
            "ScrolledRowIsOutOfReach",
            "start\ntap shopBtn\nwait 0.3\ntap ShopItem_2.BuyBtn\nscroll shopList 3\ntap ShopItem_3.TierTxt\n"
            "tap ShopItem_2.BuyBtn\n",
            "line 7: tap ShopItem_2.BuyBtn: the button is not shown on screen"},
        // A stray carriage return inside a line cannot split the one line of the failure.
        FailureCase{"ControlCharactersAreEscaped", "start\ntap bad\rname\n",
                    "line 2: no element is named \"bad\\rname\""}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

// A headless command line that cannot run says so in one line and exits with 1, as a failing script does.
TEST(HeadlessGame, BadHeadlessArgumentsFailWithOneLine) {
    // The lists break the command line in different ways: no script at all, an option at the end
    // without its value, an unknown option, and a seed that is not a number.
    const std::vector<std::vector<std::string>> cases = {
        {"--headless"},
        {"--headless", "--script"},
        {"--headless", "--script", "s.qs", "--data-dir"},
        {"--headless", "--script", "s.qs", "--bogus"},
        {"--headless", "--script", "s.qs", "--seed", "many"},
    };
    for (const auto& args : cases) {
        TempDir dir;
        // The script itself can run to its end, so the failure has to come from the arguments.
        WriteFile(dir / "s.qs", "start\nquit\n");
        // Put together by hand, as RunScript would add --headless, --script and --data-dir by
        // itself and so repair some of the cases.
        std::vector<std::string> argv = {BinDir() + "/quorvane"};
        argv.insert(argv.end(), args.begin(), args.end());
        RunResult r = RunIn(dir.Path(), argv);
        // The last word is different in each list, so it is enough to tell which one failed.
        SCOPED_TRACE(args.back());
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

TEST(HeadlessGame, MissingScriptFileFails) {
    TempDir dir;
    RunResult r = RunScript(dir.Path(), "missing.qs");
    EXPECT_EQ(r.exitCode, 1);
    // No line of a script has been reached, so the message has no line number in front, and it
    // gives the path just as it was passed.
    EXPECT_EQ(r.err, "cannot read missing.qs: No such file or directory\n");
}

// A misspelt name fails the script before its first line runs: no screenshot, no dump, no save, no log.
TEST(HeadlessGame, AMisspeltNameStopsTheScriptBeforeAnythingRuns) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "clock 2025-03-01 10:00:00\nstart\nscreenshot s.png\ndump d.json\ntap mainBuyBtn\nquit\n"
              "expect-text coinTxt 9900\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "line 7: no element is named \"coinTxt\"\n");
    // The last two lie in the data dir, which shows that the names are checked before the game
    // stores or logs anything there.
    for (const char* file : {"s.png", "d.json", "data/prefs", "data/quorvane.log"}) {
        EXPECT_FALSE(std::filesystem::exists(dir / file)) << file;
    }
}

// What the game logs while it is being set up (a damaged preference file, here) carries the time the
// script's first line sees: its clock when that comes first, else the runner's own start time.
TEST(HeadlessGame, SetUpLogLinesCarryTheScriptsFirstTime) {
    // The expected stamps stop before the last digit of the seconds, so a line logged anywhere
    // from second 0 to second 9 passes.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"clock 2025-03-01 10:00:00\nstart\nquit\n", "2025-03-01 10:00:0"},
        {"start\nclock 2025-03-01 10:00:00\nquit\n", "2025-01-06 12:00:0"},
    };
    for (const auto& [script, stamp] : cases) {
        SCOPED_TRACE(script);
        TempDir dir;
        // No run has made the data dir yet, and the damaged file has to lie in it before the game
        // starts.
        std::filesystem::create_directories(dir / "data");
        WriteFile(dir / "data/prefs", "not a preference file");
        WriteFile(dir / "s.qs", script);
        RunResult r = RunScript(dir.Path(), "s.qs");
        // A damaged preference file is logged but does not stop the game: the run still ends with
        // status 0.
        ASSERT_EQ(r.exitCode, 0) << r.err;
        std::istringstream log(ReadFile(dir / "data/quorvane.log"));
        std::string first;
        // Only the first line is looked at, since it comes from the setting up; later lines may
        // carry another time, as the second script moves the clock after start.
        ASSERT_TRUE(std::getline(log, first));
        EXPECT_NE(first.find("damaged"), std::string::npos) << first;
        EXPECT_EQ(first.rfind(stamp, 0), 0u) << first;
    }
}

}  // namespace
}  // namespace quorvane::test
