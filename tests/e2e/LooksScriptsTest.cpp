// What the screen tells a player beyond the rules: buttons that answer a touch, a wheel that reads at rest,
// panels that say why. Each test checks a rule of the screenshots or of the texts on screen, not a golden
// image.

#include <gtest/gtest.h>

#include <string>

#include "board/TutorialManager.h"
#include "content/TvCatalogue.h"
#include "e2e/GameRun.h"

namespace quorvane::test {
namespace {

// Where two screenshots differ: how many pixels, and the sums of their channels there in each.
struct Difference {
    int pixels = 0;
    long before = 0;
    long after = 0;
};

Difference Compare(const Screenshot& before, const Screenshot& after) {
    Difference d;
    for (int y = 0; y < before.height; ++y) {
        for (int x = 0; x < before.width; ++x) {
            const Screenshot::Rgb a = before.At(x, y), b = after.At(x, y);
            if (a.r != b.r || a.g != b.g || a.b != b.b) {
                ++d.pixels;
                d.before += a.Sum();
                d.after += b.Sum();
            }
        }
    }
    return d;
}

// A finger held on a button changes its pixels, darker, and only while held: the release is the tap.
TEST(LooksScripts, AHeldButtonLooksPressedUntilReleased) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "start\nwait 1\n"
              "screenshot buy0.png\npress mainBuyBtn\nscreenshot buy1.png\nrelease\nwait 0.5\n"
              "screenshot ranks0.png\npress leaderboardBtn\nscreenshot ranks1.png\nrelease\nwait 0.5\n"
              "expect-visible leaderboardPanel\nback\nwait 1\n"
              "screenshot shop0.png\npress shopBtn\nscreenshot shop1.png\nrelease\nwait 0.5\n"
              "expect-visible shopPanel\ndump d.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    for (const char* button : {"buy", "ranks", "shop"}) {
        const Difference d = Compare(LoadScreenshot(dir / (std::string(button) + "0.png")),
                                     LoadScreenshot(dir / (std::string(button) + "1.png")));
        EXPECT_GT(d.pixels, 2000) << button;
        EXPECT_LT(d.after, d.before * 95 / 100) << button << ": held, it is darker";
    }
    // The release over the buy button was its tap: a piece was bought.
    int pieces = 0;
    const nlohmann::json dump = Dump(dir, "d.json");
    for (const auto& tier : dump["data"]["tiersOwned"]) {
        pieces += tier.get<int>() >= 0;
    }
    EXPECT_EQ(pieces, 1);
}

// Five hours away pay three: the welcome-back panel says where the earnings stopped, beside the time away.
TEST(LooksScripts, AWelcomeBackAfterFiveHoursSaysWhereEarningsStopped) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "clock 2025-02-10 09:00:00\nstart\ntap mainBuyBtn\naway 18000\n"
              "expect-visible offlineEarningsPanel\n"
              "expect-text offlineAwayTxt You were away 5h 0m\n"
              "expect-text offlineCapTxt Earnings stop at 3h away: come back sooner for more\n"
              "wait 0.5\nscreenshot away.png\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectGameScreenshot(dir / "away.png");
}

// An ad button looks waiting until an ad is ready (the first one loads for two seconds after start), and
// asking for that look is no call of the ad service's that the dump lists. A skipped ad gives nothing and
// says nothing (the ad itself said, under its skip control, that a skip gives no reward).
TEST(LooksScripts, AnAdButtonWaitsUntilAnAdIsReadyAndASkipGivesNothingSilently) {
    TempDir dir;
    WriteFile(dir / "s.qs",
              "start\ntap boostBtn\nwait 0.3\n"
              "expect-visible boostAdBtn.waiting\nexpect-hidden boostAdBtn.icon\nscreenshot waiting.png\n"
              "ads ready\nwait 0.1\nexpect-hidden boostAdBtn.waiting\nexpect-visible boostAdBtn.icon\n"
              "tap boostAdBtn\nads skip\n"
              "expect-hidden noteBanner\ndump skipped.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json dump = Dump(dir, "skipped.json");
    EXPECT_EQ(Count(dump["ads"], nlohmann::json{{"operation", "isReady"}, {"placement", ""}}), 1)
        << "only the tap asked";
    EXPECT_TRUE(dump["info"].is_null());
    EXPECT_EQ(dump["data"]["doubleRewardDuration"], 0);
}

// Two pieces of the top tier dropped on each other only swap; the note says there is no higher tier.
TEST(LooksScripts, TwinsOfTheTopTierSayTheyCannotMerge) {
    TempDir dir;
    const int top = static_cast<int>(TvCatalogue::Entries().size()) - 1;
    SaveEditedRecord(dir, [top](nlohmann::json& record) {
        record["highestTier"] = top;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["lastPremiumRedeemed"] = "01/03/2025 10:00:00";
        record["pendingGoldenBoxes"] = 0;
        for (int i = 0; i < 12; ++i) {
            record["tiersOwned"][i] = i < 2 ? top : -1;
            record["boxesOnBoard"][i] = -1;
            record["goldenBoxesOnBoard"][i] = -1;
        }
    });
    WriteFile(dir / "s.qs",
              "clock 2025-03-01 10:00:05\nstart\nwait 0.5\nexpect-hidden noteBanner\ndrag 0 1\nwait 0.3\n"
              "expect-text noteBanner.text Top tier reached: these two cannot merge\n"
              "screenshot top.png\ndump top.json\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectGameScreenshot(dir / "top.png");
    const nlohmann::json dump = Dump(dir, "top.json");
    EXPECT_EQ(dump["data"]["tiersOwned"][0], top);
    EXPECT_EQ(dump["data"]["tiersOwned"][1], top);
}

// The streak's claimable day carries the claim sign; once claimed, the panel counts down to the next day.
TEST(LooksScripts, TheStreakMarksTodaysTileAndThenCountsDownToTomorrow) {
    TempDir dir;
    SaveEditedRecord(dir, [](nlohmann::json& record) {
        record["highestTier"] = 8;
        record["tutorialStage"] = TutorialManager::FINAL_STAGE;
        record["lastPremiumRedeemed"] = "02/03/2025 10:00:00";
        record["lastDailyRewardRedeemed"] = "01/03/2025 10:00:00";
        record["dailyRewardStreak"] = 1;
        record["pendingGoldenBoxes"] = 0;
    });
    WriteFile(dir / "s.qs",
              "clock 2025-03-02 21:30:00\nstart\nwait 0.5\ntap dailyBtn\nwait 0.5\n"
              "expect-visible dailyTile2.claimSign\nexpect-hidden dailyTile1.claimSign\n"
              "expect-hidden dailyTile3.claimSign\nexpect-hidden dailyNextTxt\nscreenshot claimable.png\n"
              "tap dailyTile2.claimSign\nwait 0.5\n"
              "expect-text rewardReasonTxt Day 2 of your daily rewards\ntap rewardClaimBtn\nwait 0.5\n"
              "tap dailyBtn\nwait 0.5\nexpect-hidden dailyTile2.claimSign\n"
              "expect-text dailyNextTxt Next reward in 2h 30m\nscreenshot claimed.png\nquit\n");
    RunResult r = RunScript(dir.Path(), "s.qs");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ExpectGameScreenshot(dir / "claimed.png");
}

}  // namespace
}  // namespace quorvane::test
