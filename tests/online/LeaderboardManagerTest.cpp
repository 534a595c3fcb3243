/*
 * Runs the game against a fake HTTP client and checks the leaderboard: what it sends, when it
 * sends it, and how each kind of answer changes the panel. A test adjusts the settings, starts the
 * game, runs frames until a request has left, then answers or fails that request by its index and
 * runs more frames before it reads the views. Requests leave about a minute apart in game time, so
 * a test that needs another one first runs 60 more seconds. The parameterised suites send tables
 * of earnings, broken bodies, addresses and names along the same path.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "common/GameFixture.h"
#include "common/RandomSecret.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"
#include "engine/Utf8.h"
#include "online/LeaderboardKey.h"
#include "online/LeaderboardManager.h"
#include "online/LeaderboardSettings.h"
#include "online/PlayerName.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

using Json = nlohmann::json;

// Builds a well-formed answer body: Answer(120, 3) lists P1 to P3 with 100K, 99K and 98K and gives
// the player rank 120. The ranking is a number and the earnings are text, the types that
// RankingText and EarnedNumber below break. The player's rank doesn't depend on the list, so it
// may lie far beyond the listed rows.
std::string Answer(int ranking, int listed) {
    Json list = Json::array();
    for (int i = 0; i < listed; ++i) {
        list.push_back({{"name", "P" + std::to_string(i + 1)}, {"earned", std::to_string(100 - i) + "K"}});
    }
    return Json{{"leaderboard", list},
                {"player", {{"name", "Tester"}, {"ranking", ranking}, {"earned", "1.2K"}}}}
        .dump();
}

class LeaderboardManagerTest : public GameFixture {
  protected:
    LeaderboardSettings settings;
    FakeHttpClient& http = platform.http;

    // The platform gets a pointer to settings, so a test can still change a field, or the pointer
    // itself, before it starts the game. The secret comes from RandomSecret() and not from a
    // literal, so expected keys have to be computed with settings.secret.
    LeaderboardManagerTest() {
        settings.secret = RandomSecret();
        settings.suffix = "qrvx";
        settings.url = "https://ranks.example/";
        platform.platform.leaderboard = &settings;
    }

    // Dereferences the running instance, so it may be used only after StartWith has built the
    // scene.
    LeaderboardManager& M() { return *LeaderboardManager::instance; }

    // Runs frames for `seconds` of game time, delivering answers between them as the app does.
    void Run(double seconds) {
        // Sixty frames make a second, and adding 0.5 rounds to the nearest frame where a plain
        // cast would cut: 0.2 s gives 12 frames. Poll comes before Frame, so an answer queued
        // before Run is delivered ahead of its first frame.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            http.Poll();
            Frame();
        }
    }

    // Twelve frames are enough for the first request to leave. The check at the end makes sure
    // that request 0 exists before a test reads or answers it.
    void StartWithEarnings(double earnings) {
        StartWith([earnings](Data& d) { d.earnings = earnings; });
        Run(0.2);
        ASSERT_EQ(http.requests.size(), 1u);
    }

    void OpenPanel() {
        ScreenManager::instance->GoToScreen("leaderboard");
        Frame();
    }

    // Joins the three texts of each row with blanks, as in "1 P1 100K". The texts are looked up by
    // the row's own name plus a suffix, so renaming those children breaks this helper.
    std::vector<std::string> RowTexts() {
        std::vector<std::string> out;
        for (Element* row : game.leaderboard.leaderboardList->Rows()) {
            out.push_back(row->FindAs<Text>(row->name + ".position")->text + " " +
                          row->FindAs<Text>(row->name + ".name")->text + " " +
                          row->FindAs<Text>(row->name + ".earned")->text);
        }
        return out;
    }
};

struct EarnedCase {
    const char* name;
    double earnings;
    double sent;
    // The digit where the length of the earnings text goes in the signed message.
    const char* length;
};

class LeaderboardRequestTest : public LeaderboardManagerTest,
                               public ::testing::WithParamInterface<EarnedCase> {};

TEST_P(LeaderboardRequestTest, BodyCarriesRoundedEarningsAndKeySignsTheirTextLength) {
    const EarnedCase& c = GetParam();
    StartWithEarnings(c.earnings);
    const auto& request = http.requests[0];
    EXPECT_EQ(request.url, "https://ranks.example/leaderboard/2/" + platform.device.id + "/");
    // nlohmann's default object sorts its members by name, so the parsed body can't tell the order
    // on the wire. That is why the last two checks search the raw text instead.
    const Json body = Json::parse(request.body);
    ASSERT_EQ(body.size(), 3u);
    EXPECT_EQ(body["name"], "Tester");
    EXPECT_EQ(body["earned"].get<double>(), c.sent);
    // The signed message is name, device identifier, length of the earnings text and suffix,
    // joined without separators. The expected key comes from the same Encode the project provides,
    // so this test pins down the message and the secret, not the encoding itself.
    const std::string message = "Tester" + platform.device.id + c.length + "qrvx";
    EXPECT_EQ(body["key"], LeaderboardKey::Encode(message, settings.secret));
    // The member order of the wire record: name, earned, key.
    EXPECT_LT(request.body.find("\"name\""), request.body.find("\"earned\""));
    EXPECT_LT(request.body.find("\"earned\""), request.body.find("\"key\""));
}

// Earnings are rounded to one decimal, and the lengths fit a text that always shows that decimal:
// 0 counts as "0.0" (3), 9.96 becomes "10.0" (4), and 1e17 has 18 digits plus ".0" (20). Ties go
// to the even digit: 0.25 gives 0.2 and 0.35 gives 0.4. As a double 0.35 lies slightly below its
// decimal value, so rounding its exact value would give 0.3; multiplied by ten it becomes 3.5,
// which rounds to 4.
INSTANTIATE_TEST_SUITE_P(Earnings, LeaderboardRequestTest,
                         ::testing::Values(EarnedCase{"Zero", 0, 0, "3"},
                                           EarnedCase{"TwoDecimals", 1234.56, 1234.6, "6"},
                                           EarnedCase{"RoundsToTen", 9.96, 10.0, "4"},
                                           EarnedCase{"TieGoesDownToEven", 0.25, 0.2, "3"},
                                           EarnedCase{"TieGoesUpToEven", 0.35, 0.4, "3"},
                                           EarnedCase{"HugeUnchanged", 1e17, 1e17, "20"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first request leaves within 0.1 s. After 59.6 s in total there is still just one, and after
// 60.6 s there are two, which brackets the one-minute interval. Nothing is answered here, so both
// requests are still in flight at the end.
TEST_F(LeaderboardManagerTest, StartsLoadingAndSendsEveryMinuteAnsweredOrNot) {
    StartWith();
    EXPECT_TRUE(M().loadingView->IsActiveSelf());
    EXPECT_FALSE(M().listView->IsActiveSelf());
    EXPECT_FALSE(M().errorView->IsActiveSelf());
    EXPECT_TRUE(http.requests.empty());
    Run(0.1);
    EXPECT_EQ(http.requests.size(), 1u);
    Run(59.5);
    EXPECT_EQ(http.requests.size(), 1u);
    Run(1);
    EXPECT_EQ(http.requests.size(), 2u) << "the second request leaves though the first is unanswered";
    EXPECT_EQ(http.InFlight(), 2);
}

// Row numbers come from the place in the list, since the answer carries no rank for listed
// players. The player's own row is filled from the separate player member, which is why it can
// show 120 beside a list of three.
TEST_F(LeaderboardManagerTest, AnswerWhileOpenNumbersRowsAndShowsOwnRow) {
    StartWithEarnings(1200);
    OpenPanel();
    http.Answer(0, Answer(120, 3));
    Run(0.1);
    EXPECT_TRUE(M().listView->IsActiveInHierarchy());
    EXPECT_FALSE(M().loadingView->IsActiveSelf());
    EXPECT_EQ(RowTexts(), (std::vector<std::string>{"1 P1 100K", "2 P2 99K", "3 P3 98K"}));
    EXPECT_EQ(M().ownPlayerItem.positionTxt->text, "120");
    EXPECT_EQ(M().ownPlayerItem.nameTxt->text, "Tester");
    EXPECT_EQ(M().ownPlayerItem.earnedTxt->text, "1.2K");
    EXPECT_EQ(M().positionTxt->text, "120");
    EXPECT_EQ(M().startingPosition, 120);
    EXPECT_EQ(M().passedPlayersText->text, "") << "the first answer shown only fixes the start";
}

// The message is the first shown rank minus the latest one, not the change since the previous
// answer: 120 - 100 = 20, then 120 - 125 = -5. Counting from the previous answer would give -25 in
// the last step. Each Run(60) also brings the next request, which the following Answer needs.
TEST_F(LeaderboardManagerTest, ClimbingMessageCountsFromFirstAnswerShown) {
    StartWithEarnings(1200);
    OpenPanel();
    http.Answer(0, Answer(120, 1));
    Run(60);
    http.Answer(1, Answer(100, 1));
    Run(60);
    EXPECT_EQ(M().passedPlayersText->text, "You passed 20 players this session");
    http.Answer(2, Answer(125, 1));
    Run(0.1);
    EXPECT_EQ(M().passedPlayersText->text, "You passed -5 players this session");
}

// An answer that arrives behind a closed panel is stored but doesn't touch startingPosition, which
// stays 0 until something is shown. Opening the panel builds the rows from the stored answer, with
// no new request answered.
TEST_F(LeaderboardManagerTest, AnswerWhilePanelClosedIsKeptAndShownWhenItOpens) {
    StartWithEarnings(1200);
    http.Answer(0, Answer(7, 2));
    Run(0.1);
    ASSERT_TRUE(M().currentLeaderboard.has_value());
    EXPECT_TRUE(RowTexts().empty()) << "rows are built only while the panel is open";
    EXPECT_EQ(M().startingPosition, 0);
    OpenPanel();
    EXPECT_EQ(RowTexts().size(), 2u);
    EXPECT_EQ(M().positionTxt->text, "7");
}

TEST_F(LeaderboardManagerTest, FailureShowsErrorViewThenNextMinuteRecovers) {
    StartWithEarnings(5);
    OpenPanel();
    http.Fail(0, "Couldn't connect to server", "no answer", 0);
    Run(0.1);
    EXPECT_TRUE(M().errorView->IsActiveInHierarchy());
    EXPECT_FALSE(M().listView->IsActiveSelf());
    EXPECT_FALSE(M().loadingView->IsActiveSelf());
    // A failure logs two lines, the error first and the body after it, so they are read from the
    // end of the log. Lines logged earlier in the game don't matter.
    const auto& lines = platform.log.lines;
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2].text, "Error Couldn't connect to server");
    EXPECT_EQ(lines.back().text, "Error no answer");
    Frame();
    // About a third of a second has passed since the request left, yet the text still says 60, so
    // the remaining seconds are not cut down to a whole number. Thirty seconds later some 29.7 s
    // remain and the text says 30.
    EXPECT_EQ(M().nextTryTxt->text, "Next try in 60 s");
    Run(30);
    EXPECT_EQ(M().nextTryTxt->text, "Next try in 30 s");
    Run(30);
    // The minute is counted from the request that failed, so the retry has left by now and the
    // loading view has replaced the error.
    ASSERT_EQ(http.requests.size(), 2u);
    EXPECT_TRUE(M().loadingView->IsActiveInHierarchy());
    http.Answer(1, Answer(3, 1));
    Run(0.1);
    EXPECT_TRUE(M().listView->IsActiveInHierarchy());
    EXPECT_FALSE(M().errorView->IsActiveSelf());
}

struct BadAnswer {
    const char* name;
    const char* body;
};

class LeaderboardBadAnswerTest : public LeaderboardManagerTest,
                                 public ::testing::WithParamInterface<BadAnswer> {};

// A good answer with rank 4 comes first, so that there is something to lose. The broken one must
// then switch the view and log its whole body, while currentLeaderboard still holds rank 4; a
// parser that filled the stored answer in place would fail here.
TEST_P(LeaderboardBadAnswerTest, ShowsErrorViewAndKeepsLastGoodAnswer) {
    StartWithEarnings(5);
    OpenPanel();
    http.Answer(0, Answer(4, 2));
    Run(60);
    http.Answer(1, GetParam().body);
    Run(0.1);
    EXPECT_TRUE(M().errorView->IsActiveInHierarchy());
    EXPECT_FALSE(M().listView->IsActiveSelf());
    EXPECT_EQ(M().currentLeaderboard->player.ranking, 4);
    EXPECT_EQ(platform.log.lines.back().text, std::string("Error ") + GetParam().body);
}

// One wrong member spoils the whole answer, even a single row in the list. 4294967296 is 2^32 and
// would become 0 if it were cut to 32 bits, and 1.5 would become 1, so both must be refused and
// not converted.
INSTANTIATE_TEST_SUITE_P(
    Answers, LeaderboardBadAnswerTest,
    ::testing::Values(
        BadAnswer{"NotJson", "<html>busy</html>"}, BadAnswer{"NotAnObject", "[1,2]"},
        BadAnswer{"NoPlayer", R"({"leaderboard":[]})"},
        BadAnswer{"NoList", R"({"player":{"name":"a","ranking":1,"earned":"1"}})"},
        BadAnswer{"ListNotArray", R"({"leaderboard":{},"player":{"name":"a","ranking":1,"earned":"1"}})"},
        BadAnswer{
            "EarnedNumber",
            R"({"leaderboard":[{"name":"a","earned":5}],"player":{"name":"a","ranking":1,"earned":"1"}})"},
        BadAnswer{"RankingText", R"({"leaderboard":[],"player":{"name":"a","ranking":"1","earned":"1"}})"},
        BadAnswer{"RankingTooBig",
                  R"({"leaderboard":[],"player":{"name":"a","ranking":4294967296,"earned":"1"}})"},
        BadAnswer{"RankingFraction",
                  R"({"leaderboard":[],"player":{"name":"a","ranking":1.5,"earned":"1"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

struct AddressCase {
    const char* name;
    const char* setting;
    // Where the device's scores go, before the device identifier.
    const char* sentTo;
};

class LeaderboardAddressTest : public LeaderboardManagerTest,
                               public ::testing::WithParamInterface<AddressCase> {};

TEST_P(LeaderboardAddressTest, TheBaseAddressAndTheScoresAddressBothReachTheScores) {
    settings.url = GetParam().setting;
    StartWithEarnings(5);
    EXPECT_EQ(http.requests[0].url, GetParam().sentTo + platform.device.id + "/");
}

// The scores path is added unless the setting already ends in it, with or without the last slash.
// It has to match as whole path segments: "myleaderboard/2" merely ends in the same letters and so
// still gets the path added, as does "leaderboard/3/".
INSTANTIATE_TEST_SUITE_P(
    Addresses, LeaderboardAddressTest,
    ::testing::Values(AddressCase{"Base", "https://ranks.example", "https://ranks.example/leaderboard/2/"},
                      AddressCase{"BaseWithSlash", "https://ranks.example/",
                                  "https://ranks.example/leaderboard/2/"},
                      AddressCase{"ScoresAddress", "https://ranks.example/leaderboard/2/",
                                  "https://ranks.example/leaderboard/2/"},
                      AddressCase{"ScoresAddressWithoutSlash", "https://ranks.example/leaderboard/2",
                                  "https://ranks.example/leaderboard/2/"},
                      AddressCase{"BaseUnderAPath", "https://ranks.example/games/quorvane/",
                                  "https://ranks.example/games/quorvane/leaderboard/2/"},
                      AddressCase{"ScoresAddressUnderAPath", "https://ranks.example/games/leaderboard/2/",
                                  "https://ranks.example/games/leaderboard/2/"},
                      AddressCase{"AnotherVersionIsABase", "https://ranks.example/leaderboard/3/",
                                  "https://ranks.example/leaderboard/3/leaderboard/2/"},
                      AddressCase{"PathEndingAlike", "https://ranks.example/myleaderboard/2",
                                  "https://ranks.example/myleaderboard/2/leaderboard/2/"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whether a text holds a control character or a byte that is not UTF-8.
bool HoldsControlOrBadBytes(const std::string& text) {
    // The loop moves on by the length of each decoded character. A length of 0 marks bytes that
    // can't be decoded and has to end the loop, since adding it would leave the position where it
    // is for ever.
    for (size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const size_t len = Utf8::Decode(text, at, code);
        if (len == 0 || Utf8::IsControl(code)) {
            return true;
        }
        at += len;
    }
    return false;
}

struct HostileName {
    const char* name;
    std::string text;
    // What the row shows of it.
    std::string shown;
};

class LeaderboardHostileNameTest : public LeaderboardManagerTest,
                                   public ::testing::WithParamInterface<HostileName> {};

TEST_P(LeaderboardHostileNameTest, RowsKeepOnlyWhatOneLineOf32CharactersShows) {
    StartWithEarnings(5);
    OpenPanel();
    const std::string& text = GetParam().text;
    // The extra braces make a list with one object in it. dump() throws on text that is not valid
    // UTF-8, so the hostile texts have to be valid themselves; bad bytes could arise only from a
    // cut in the wrong place.
    http.Answer(0, Json{{"leaderboard", {{{"name", text}, {"earned", text}}}},
                        {"player", {{"name", text}, {"ranking", 1}, {"earned", text}}}}
                       .dump());
    Run(0.1);
    ASSERT_TRUE(M().listView->IsActiveInHierarchy());
    const std::string& shown = GetParam().shown;
    EXPECT_EQ(RowTexts(), std::vector<std::string>{"1 " + shown + " " + shown});
    for (const Text* t : {M().ownPlayerItem.nameTxt, M().ownPlayerItem.earnedTxt}) {
        EXPECT_EQ(t->text, shown);
    }
    // The stored answer is checked as well as the labels, so the clean-up has to happen before the
    // names are kept and not just when they are drawn.
    for (const LeaderboardPlayer& p : M().currentLeaderboard->leaderboard) {
        EXPECT_LE(Utf8::CharacterCount(p.name), PlayerName::MAX_CHARACTERS);
        EXPECT_FALSE(HoldsControlOrBadBytes(p.name) || HoldsControlOrBadBytes(p.earned));
    }
}

std::string Repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// Each control or invisible character becomes one blank, and the result is cut to 32 characters,
// not bytes. So "A" and 15000 line breaks give "A" and 31 blanks. With 31 letters and two accented
// ones, the first accented letter is the 32nd character but takes bytes 32 and 33, so a cut after
// 32 bytes would split it. The printable part of a terminal command, such as "[31m", stays as
// ordinary text.
INSTANTIATE_TEST_SUITE_P(
    Names, LeaderboardHostileNameTest,
    ::testing::Values(
        HostileName{"ManyLineBreaks", "A" + std::string(15000, '\n') + "B", "A" + std::string(31, ' ')},
        HostileName{"ManyLetters", std::string(60000, 'w'), std::string(32, 'w')},
        HostileName{"CutFallsInsideACharacter", std::string(31, 'a') + "\u00e9\u00e9",
                    std::string(31, 'a') + "\u00e9"},
        HostileName{"WideCharactersCountAsOne", Repeated("\U0001F3AE", 40), Repeated("\U0001F3AE", 32)},
        HostileName{"TerminalCommands", "\x1b[31mred\x07\u0085", " [31mred  "},
        HostileName{"InvisibleAndDirection", "a\u200Bb\u202Ec\uFEFF", "a b c "}),
    [](const auto& info) { return std::string(info.param.name); });

// The pointer has to be cleared before StartWith, because the fixture's constructor has already
// set it. The 0.2 s are the time in which StartWithEarnings sees its first request, so an empty
// list here means that none was sent.
TEST_F(LeaderboardManagerTest, WithoutSettingsNothingIsSentAndErrorShows) {
    platform.platform.leaderboard = nullptr;
    StartWith();
    Run(0.2);
    EXPECT_TRUE(http.requests.empty());
    EXPECT_TRUE(M().errorView->IsActiveSelf());
}

}  // namespace
}  // namespace quorvane::test
