/*
 * Tests the daily rewards through the whole game: each test sets the clock, the streak and the
 * stamp of the last claim, starts the game, presses buttons or ends an ad, and then reads the
 * saved data, the tiles and the reward screen. The streak is the number of days claimed in the
 * current week, 0 to 6, and so also the index of the next tile to pay. The looks of the seven
 * tiles are packed into a short string, so a whole week is compared at once.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "common/GameFixture.h"
#include "earnings/RewardScreen.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "rewards/DailyCountdown.h"
#include "rewards/DailyIcon.h"
#include "rewards/DailyRewardItem.h"
#include "rewards/DailyRewardsPanel.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// A stamp of the given date of 2025, at noon.
std::string Stamp(int month, int day) {
    char text[32];
    // The day comes before the month in the text although the month is the first argument:
    // Stamp(5, 10) gives "10/05/2025 12:00:00".
    std::snprintf(text, sizeof text, "%02d/%02d/2025 12:00:00", day, month);
    return text;
}

class DailyRewards : public GameFixture {
  protected:
    DailyRewardsPanel& Panel() { return *game.daily.dailyRewardsPanel; }

    // The tiles' looks, day 1 first: C claimed, R claimable, W waiting, ? anything else.
    std::string Looks() {
        std::string looks;
        // Each tile adds exactly one letter, and a mixed state adds a question mark, which no
        // expected string contains, so a half-updated tile fails the comparison.
        for (const DailyRewardItem* item : game.daily.items) {
            const bool on = item->claimButton->interactable;
            const std::string& bg = item->background->picture;
            // Only the claimable tile carries the claim sign.
            if (item->claimSign->IsActiveSelf() != on) {
                looks += '?';
            } else if (item->group->alpha == 0.5f && !on && bg == item->normalBg) {
                // Claimed and waiting tiles share the normal background and a dead button; only
                // the alpha, 0.5 against 1, tells them apart. Both values are exact as floats, so
                // comparing with == is sound.
                looks += 'C';
            } else if (item->group->alpha == 1 && on && bg == item->redeemableBg) {
                looks += 'R';
            } else if (item->group->alpha == 1 && !on && bg == item->normalBg) {
                looks += 'W';
            } else {
                looks += '?';
            }
        }
        return looks;
    }
    bool DoubleActive() {
        const Group* g = game.daily.doubleAdGroup;
        // Asking for the state also checks that the fading agrees with it: full when the button
        // can be pressed, half when it cannot.
        EXPECT_FLOAT_EQ(g->alpha, g->interactable ? 1.0f : 0.5f);
        return g->interactable;
    }
    bool BadgeShown() { return game.shop.featureBadges[LockedFeatures::Id(Feature::Daily)]->IsActiveSelf(); }
    bool RewardShown() { return game.ScreenByKey(RewardScreen::SCREEN)->IsActiveSelf(); }
    void StartOn(int month, int day, int32_t streak, const std::string& last) {
        // The clock is set before the game starts, so the start already sees this date. The hour
        // is 10 while Stamp writes noon: a claim stamped today lies two hours ahead and must still
        // count as today's, because dates are compared and not elapsed time.
        platform.SetNow(2025, month, day, 10);
        StartWith([&](Data& d) {
            d.dailyRewardStreak = streak;
            d.lastDailyRewardRedeemed = last;
        });
    }
};

// The date is today's, the streak and the stamp are what the save holds, and the looks are those
// expected straight after the start.
struct LooksCase {
    const char* name;
    int month, day;
    int32_t streak;
    std::string last;
    const char* looks;
};

class DailyLooks : public DailyRewards, public ::testing::WithParamInterface<LooksCase> {};

// The tiles, the badge and the double button follow the streak and whether the last claim fell on
// today's calendar date; an empty or unreadable stamp was never.
TEST_P(DailyLooks, FollowTheStreakAndTodaysClaim) {
    const LooksCase& c = GetParam();
    StartOn(c.month, c.day, c.streak, c.last);
    EXPECT_EQ(Looks(), c.looks);
    // Taken from the expected looks, not from the tiles, so the badge and the double button are
    // checked independently of what the panel shows.
    const bool claimable = std::string(c.looks).find('R') != std::string::npos;
    EXPECT_EQ(BadgeShown(), claimable);
    EXPECT_EQ(DoubleActive(), claimable);
}

// With no claim today, a streak of 3 gives three claimed tiles, one claimable and three waiting.
// With a claim today no tile is claimable, so a streak of 4 gives four claimed and three waiting.
// A streak of 0 is read by the stamp: claimed today it is a finished week, otherwise a new one.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyLooks,
    ::testing::Values(LooksCase{"NewPlayer", 5, 10, 0, "", "RWWWWWW"},
                      // Calendar dates: an empty stamp is no claim on any day, the 1st included.
                      LooksCase{"NewPlayerOnTheFirst", 5, 1, 0, "", "RWWWWWW"},
                      LooksCase{"UnreadableStamp", 5, 1, 2, "01/05/20xx", "CCRWWWW"},
                      LooksCase{"DayFourWaits", 5, 11, 3, Stamp(5, 10), "CCCRWWW"},
                      LooksCase{"DayFourClaimedToday", 5, 10, 4, Stamp(5, 10), "CCCCWWW"},
                      LooksCase{"MissedDaysKeepTheStreak", 5, 20, 3, Stamp(5, 10), "CCCRWWW"},
                      LooksCase{"SameDayNumberAMonthOn", 4, 5, 2, Stamp(3, 5), "CCRWWWW"},
                      LooksCase{"SameDayNumberAYearOn", 3, 5, 2, "05/03/2024 12:00:00", "CCRWWWW"},
                      LooksCase{"WeekDoneToday", 5, 10, 0, Stamp(5, 10), "CCCCCCC"},
                      LooksCase{"WeekDoneYesterday", 5, 11, 0, Stamp(5, 10), "RWWWWWW"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClaimCase {
    const char* name;
    int32_t streak;
    // The tile pressed (0 to 6): any tile pays the streak's day.
    int tile;
    int32_t gems;
    const char* looksAfter;
};

class DailyClaim : public DailyRewards, public ::testing::WithParamInterface<ClaimCase> {};

TEST_P(DailyClaim, PaysTheStreakDayAndMovesTheCycleOn) {
    const ClaimCase& c = GetParam();
    // The last claim is ten days old, so a reward is due in every case, whatever the streak.
    StartOn(5, 20, c.streak, Stamp(5, 10));
    const int32_t gems = D().gems;
    game.daily.tileButtons[static_cast<size_t>(c.tile)]->onClick.Invoke();

    EXPECT_EQ(D().gems, gems + c.gems);
    // The seventh claim wraps: (6 + 1) % 7 is 0, and with today's stamp that shows as a whole
    // claimed week.
    EXPECT_EQ(D().dailyRewardStreak, (c.streak + 1) % 7);
    EXPECT_EQ(D().lastDailyRewardRedeemed, platform.clock.Now().ToStamp());
    EXPECT_TRUE(RewardShown());
    EXPECT_EQ(game.rewards.rewardAmountTxt->text, std::to_string(c.gems));
    // The day named is the one just paid, counted from the streak before the claim, so day 7 is
    // named although the streak is already back at 0.
    EXPECT_EQ(game.rewards.rewardReasonTxt->text,
              "Day " + std::to_string(c.streak + 1) + " of your daily rewards");
    EXPECT_TRUE(game.rewards.rewardReasonTxt->IsActiveSelf());
    EXPECT_EQ(Looks(), c.looksAfter);
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(DoubleActive());
    // This line is logged for a doubled claim only.
    EXPECT_FALSE(platform.log.Contains(DailyRewardsPanel::DOUBLE_LOG));
}

// In the second case the last tile is pressed with a streak of 3: day 4's 10 gems are paid and the
// fourth tile turns claimed, not the seventh.
INSTANTIATE_TEST_SUITE_P(Streaks, DailyClaim,
                         ::testing::Values(ClaimCase{"DayOne", 0, 0, 5, "CWWWWWW"},
                                           ClaimCase{"DayFourFromTheLastTile", 3, 6, 10, "CCCCWWW"},
                                           ClaimCase{"DayFive", 4, 4, 15, "CCCCCWW"},
                                           ClaimCase{"DaySevenWraps", 6, 6, 20, "CCCCCCC"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new player on the 10th claims day 1, and nothing more the same day; the next claim, days later,
// pays day 2.
TEST_F(DailyRewards, OneClaimADayAndMissedDaysNeitherResetNorSkip) {
    StartOn(5, 10, 0, "");
    game.daily.tileButtons[0]->onClick.Invoke();
    EXPECT_EQ(D().dailyRewardStreak, 1);
    // No tile may stay open after a claim, since pressing any of them would pay the streak's day.
    for (const Button* tile : game.daily.tileButtons) {
        EXPECT_FALSE(tile->interactable);
    }

    platform.clock.Advance(5 * 86400.0);
    // The clock has jumped without a frame being run, so the panel and the icon are refreshed by
    // hand before their looks are read.
    Panel().Refresh();
    game.daily.dailyIcon->Refresh();
    EXPECT_EQ(Looks(), "CRWWWWW");
    EXPECT_TRUE(BadgeShown());
    const int32_t gems = D().gems;
    game.daily.tileButtons[1]->onClick.Invoke();
    // Five days have passed but the streak moved by one claim only, so day 2 is paid and not day
    // 6.
    EXPECT_EQ(D().gems, gems + 10);
}

// Once today is claimed the panel counts down to the next day's reward, in whole minutes rounded up; while
// today's reward waits it says nothing of the time.
TEST_F(DailyRewards, OnceClaimedThePanelCountsDownToTomorrow) {
    platform.SetNow(2025, 5, 20, 10);
    StartWith([](Data& d) {
        d.highestTier = 9;
        d.dailyRewardStreak = 2;
        d.lastDailyRewardRedeemed = Stamp(5, 19);
    });
    game.dailyBtn->onClick.Invoke();
    Frame();
    EXPECT_FALSE(game.daily.countdownTxt->IsActiveSelf());
    // With a streak of 2 the third tile is the claimable one.
    game.daily.tileButtons[2]->onClick.Invoke();
    // The claim brought up the reward screen; it is closed and the panel opened again, so that the
    // countdown can be seen as a player would see it.
    game.rewards.rewardClaimBtn->onClick.Invoke();
    game.dailyBtn->onClick.Invoke();
    Frame();
    EXPECT_TRUE(game.daily.countdownTxt->IsActiveInHierarchy());
    // From 10:00 to midnight is 14 hours.
    EXPECT_EQ(game.daily.countdownTxt->text, "Next reward in 14h 0m");
    // This leaves 59.5 seconds to midnight, which round up to one minute; the hours are left out
    // once there are none.
    platform.clock.Advance(14 * 3600.0 - 59.5);
    Frame();
    EXPECT_EQ(game.daily.countdownTxt->text, "Next reward in 1m");
    EXPECT_EQ(DailyCountdown::CountdownText(3600), "Next reward in 1h 0m");
    // The rounding comes before the split into hours: 3599.5 seconds become 60 minutes and read as
    // 1h 0m, not as 60m.
    EXPECT_EQ(DailyCountdown::CountdownText(3599.5), "Next reward in 1h 0m");
}

struct AdCase {
    const char* name;
    AdResult result;
};

class DailyAd : public DailyRewards, public ::testing::WithParamInterface<AdCase> {};

// A finished ad claims the day twice over, then counts for the daily ad task; a skipped or failed one
// changes nothing but the failed one's message.
TEST_P(DailyAd, DoublesOnlyAFinishedAd) {
    const AdCase& c = GetParam();
    StartOn(5, 20, 6, Stamp(5, 19));
    const int32_t gems = D().gems;
    // Without a ready ad the press would only show the failure message and no ad would be there to
    // finish.
    platform.ads.SetReady(true);
    game.daily.doubleAdBtn->onClick.Invoke();
    ASSERT_EQ(platform.ads.Showing(), std::optional<std::string>("dailyRewardDouble"));
    ASSERT_TRUE(platform.ads.Finish(c.result));

    const bool finished = c.result == AdResult::Finished;
    // Day 7 pays 20 gems, so doubled it pays 40.
    EXPECT_EQ(D().gems, gems + (finished ? 40 : 0));
    // The doubled claim is still a single step of the cycle, from 6 round to 0; an ad that was not
    // finished leaves day 7 claimable.
    EXPECT_EQ(D().dailyRewardStreak, finished ? 0 : 6);
    EXPECT_EQ(D().watchedAdsToday, finished ? 1 : 0);
    EXPECT_EQ(platform.log.Contains(DailyRewardsPanel::DOUBLE_LOG), finished);
    EXPECT_EQ(RewardShown(), finished);
    if (finished) {
        EXPECT_EQ(game.rewards.rewardReasonTxt->text, "Day 7 of your daily rewards, doubled");
    }
    EXPECT_EQ(Looks(), finished ? "CCCCCCC" : "CCCCCCR");
    EXPECT_EQ(game.infoText->text, c.result == AdResult::Failed ? "Failed to load the ad" : "");
}

INSTANTIATE_TEST_SUITE_P(Results, DailyAd,
                         ::testing::Values(AdCase{"Finished", AdResult::Finished},
                                           AdCase{"Skipped", AdResult::Skipped},
                                           AdCase{"Failed", AdResult::Failed}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DailyRewards, WithNoAdReadyTheDoubleButtonSaysSoAndGrantsNothing) {
    StartOn(5, 20, 2, Stamp(5, 19));
    const int32_t gems = D().gems;
    // No ad has been made ready here, so the press must end before anything is shown, with the day
    // still unclaimed.
    game.daily.doubleAdBtn->onClick.Invoke();
    EXPECT_EQ(game.infoText->text, "Failed to load the ad");
    EXPECT_EQ(platform.ads.Count("show"), 0);
    EXPECT_EQ(D().gems, gems);
    EXPECT_EQ(D().dailyRewardStreak, 2);
}

// The panel hears the ad service's reports once; another placement's finished ad grants it nothing.
TEST_F(DailyRewards, IsRegisteredOnceAndIgnoresOtherPlacements) {
    StartOn(5, 20, 2, Stamp(5, 19));
    int registered = 0;
    for (AdListener* l : platform.ads.Listeners()) {
        // The list holds AdListener pointers, so the panel is converted to that base before the
        // addresses are compared.
        registered += l == static_cast<AdListener*>(&Panel()) ? 1 : 0;
    }
    EXPECT_EQ(registered, 1);
    const int32_t gems = D().gems;
    // Today's reward is still due at this point, so only the other placement's name can keep the
    // panel from paying it.
    Panel().OnAdFinished("doubleReward", AdResult::Finished);
    EXPECT_EQ(D().gems, gems);
    EXPECT_EQ(D().dailyRewardStreak, 2);
}

}  // namespace
}  // namespace quorvane::test
