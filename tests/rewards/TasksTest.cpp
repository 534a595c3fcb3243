// The tasks panel over the real game scene: the rows the state gives, the claims and the alert badge.

#include <gtest/gtest.h>

#include <string>

#include "board/BoardManager.h"
#include "common/GameFixture.h"
#include "content/TvCatalogue.h"
#include "earnings/RewardScreen.h"
#include "economy/Constants.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"
#include "rewards/TasksManager.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// The tasks panel opens from level 9.
constexpr int32_t TASKS_HIGHEST_TIER = 8;

// Puts a test into a game far enough along to have the tasks panel, then reads the panel through
// element names made of a row name, a dot and a part, such as tasks.merge.ClaimBtn. A test shapes
// the state first, opens the panel second and reads or claims third, because the rows take their
// contents from the state when the panel opens.
class TasksFixture : public GameFixture {
  protected:
    // Both per-level lists are sized to the whole catalogue, so level N has its slot at index N -
    // 1. The shape runs last and so wins over these defaults; without one, a test gets zero counts
    // and zero claimed steps.
    void StartWithTasks(const std::function<void(Data&)>& shape = {}) {
        StartWith([&](Data& d) {
            d.highestTier = TASKS_HIGHEST_TIER;
            const size_t tiers = TvCatalogue::Entries().size();
            d.tierAmountGotCount = std::vector<int32_t>(tiers, 0);
            d.tierTaskRedeemed = std::vector<int32_t>(tiers, 0);
            if (shape) {
                shape(d);
            }
        });
    }

    TasksManager& Tasks() { return *game.tasks.tasksManager; }
    ScreenManager& Navigation() { return *game.navigation.screenManager; }
    // The frame after the navigation lets the scene update once before anything is read.
    void OpenTasks() {
        Navigation().GoToScreen("tasks");
        Frame();
    }

    // The names of the list's shown rows, top down.
    std::vector<std::string> RowNames() {
        std::vector<std::string> names;
        // Hidden rows are left out, so the result can be compared with a complete expected list.
        for (Element* row : game.tasks.tasksList->Rows()) {
            if (row->IsActiveSelf()) {
                names.push_back(row->name);
            }
        }
        return names;
    }
    // The row of that name while the list shows it.
    Element* Row(const std::string& name) {
        Element* row = S().Find(name);
        // Only the row's own flag is tested, not those of its parents. Null means either that no
        // element has the name or that the row is hidden.
        return row != nullptr && row->IsActiveSelf() ? row : nullptr;
    }
    // A marker text stands in for an absent element, so a failed comparison names it and the test
    // goes on instead of reading through null.
    std::string TextOf(const std::string& name) {
        auto* t = S().FindAs<Text>(name);
        return t != nullptr ? t->text : "<missing " + name + ">";
    }
    // Unlike Row, this takes the parents into account: a part of a closed panel counts as not
    // shown, so the panel must be open for a true answer.
    bool Shown(const std::string& name) {
        Element* e = S().Find(name);
        return e != nullptr && e->IsActiveInHierarchy();
    }
    // There is no null check here, so the row must exist and have a bar.
    float Fill(const std::string& row) { return S().FindAs<Bar>(row + ".FillBar")->fillAmount; }
    // Reads the badge's own flag, so it can be asked before the tasks panel has been opened.
    bool AlertShown() { return game.shop.featureBadges[LockedFeatures::Id(Feature::Tasks)]->IsActiveSelf(); }
    // A failed ASSERT leaves only this helper, not the test that called it, so the test runs on
    // after a press that was refused.
    void Claim(const std::string& row) {
        auto* button = S().FindAs<Button>(row + ".ClaimBtn");
        ASSERT_NE(button, nullptr) << row;
        ASSERT_TRUE(button->Press()) << row;
        Frame();
    }
};

// One achievement row as the state shapes it: the step claimed for level 4 and for the level looked at,
// that level's count, and what its row shows.
struct AchievementCase {
    const char* name;
    // Steps already claimed, from 0 to 4; at 4 the level is finished and has no row. In a case
    // that looks at level 4 itself it must equal step, since both go to index 3 and step is
    // written last.
    int32_t level4Step;
    int32_t level;
    int32_t step;
    // The raw count in the state, which may pass the target: 60 objects against a target of 20
    // show as "20/20".
    int32_t count;
    const char* info;
    const char* number;
    int32_t reward;
    bool claimable;
};

class AchievementRows : public TasksFixture, public ::testing::WithParamInterface<AchievementCase> {};

// The four steps ask for 5, 10, 20 and 50 objects. Level 7 pays 2, 3, 3, 4 while level 4 is open
// and 2, 2, 3, 3 after it, which is what level 4 itself pays. Level 27 moves the same way, from 5,
// 6, 6, 7 to 5, 5, 6, 6. The case name becomes part of the test's name, so it must be unique in
// the table and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, AchievementRows,
    ::testing::Values(
        AchievementCase{"Level4First", 0, 4, 0, 4, "Get 5 Lv.4 TVs", "4/5", 2, false},
        AchievementCase{"Level4FirstDone", 0, 4, 0, 5, "Get 5 Lv.4 TVs", "5/5", 2, true},
        AchievementCase{"Level4Second", 1, 4, 1, 0, "Get 10 Lv.4 TVs", "0/10", 2, false},
        AchievementCase{"Level4Last", 3, 4, 3, 49, "Get 50 Lv.4 TVs", "49/50", 3, false},
        AchievementCase{"Level4Surplus", 2, 4, 2, 60, "Get 20 Lv.4 TVs", "20/20", 3, true},
        // While level 4 has a row, level 7 is paid from its own reward row...
        AchievementCase{"Level7Step1", 0, 7, 0, 0, "Get 5 Lv.7 TVs", "0/5", 2, false},
        AchievementCase{"Level7Step2", 0, 7, 1, 0, "Get 10 Lv.7 TVs", "0/10", 3, false},
        AchievementCase{"Level7Step3", 0, 7, 2, 0, "Get 20 Lv.7 TVs", "0/20", 3, false},
        AchievementCase{"Level7Step4", 0, 7, 3, 50, "Get 50 Lv.7 TVs", "50/50", 4, true},
        // ...and once level 4 is finished, from the one below.
        AchievementCase{"Level7Step1AfterLevel4", 4, 7, 0, 0, "Get 5 Lv.7 TVs", "0/5", 2, false},
        AchievementCase{"Level7Step2AfterLevel4", 4, 7, 1, 0, "Get 10 Lv.7 TVs", "0/10", 2, false},
        AchievementCase{"Level7Step3AfterLevel4", 4, 7, 2, 0, "Get 20 Lv.7 TVs", "0/20", 3, false},
        AchievementCase{"Level7Step4AfterLevel4", 4, 7, 3, 0, "Get 50 Lv.7 TVs", "0/50", 3, false},
        AchievementCase{"Level27Step1", 0, 27, 0, 0, "Get 5 Lv.27 TVs", "0/5", 5, false},
        AchievementCase{"Level27Step2", 0, 27, 1, 0, "Get 10 Lv.27 TVs", "0/10", 6, false},
        AchievementCase{"Level27Step3", 0, 27, 2, 0, "Get 20 Lv.27 TVs", "0/20", 6, false},
        AchievementCase{"Level27Step4", 0, 27, 3, 0, "Get 50 Lv.27 TVs", "0/50", 7, false},
        AchievementCase{"Level27Step1AfterLevel4", 4, 27, 0, 0, "Get 5 Lv.27 TVs", "0/5", 5, false},
        AchievementCase{"Level27Step2AfterLevel4", 4, 27, 1, 0, "Get 10 Lv.27 TVs", "0/10", 5, false},
        AchievementCase{"Level27Step3AfterLevel4", 4, 27, 2, 0, "Get 20 Lv.27 TVs", "0/20", 6, false},
        AchievementCase{"Level27Step4AfterLevel4", 4, 27, 3, 0, "Get 50 Lv.27 TVs", "0/50", 6, false}),
    [](const ::testing::TestParamInfo<AchievementCase>& info) { return std::string(info.param.name); });

TEST_P(AchievementRows, ShowTheStepItsProgressAndItsReward) {
    const AchievementCase& c = GetParam();
    // Levels count from 1 and the lists from 0. Level7Step4 therefore writes step 3 and count 50
    // at index 6, which meets the fourth target of 50 and makes the row claimable.
    StartWithTasks([&](Data& d) {
        (*d.tierTaskRedeemed)[3] = c.level4Step;
        (*d.tierTaskRedeemed)[static_cast<size_t>(c.level - 1)] = c.step;
        (*d.tierAmountGotCount)[static_cast<size_t>(c.level - 1)] = c.count;
    });
    OpenTasks();
    const std::string row = TasksManager::AchievementRowName(c.level);
    ASSERT_NE(Row(row), nullptr);
    EXPECT_EQ(TextOf(row + ".InfoTxt"), c.info);
    EXPECT_EQ(TextOf(row + ".NumberTxt"), c.number);
    EXPECT_EQ(TextOf(row + ".RewardTxt"), std::to_string(c.reward));
    EXPECT_EQ(Shown(row + ".ClaimBtn"), c.claimable);
    EXPECT_EQ(Shown(row + ".ClaimGlare"), c.claimable);
    // Level 4 keeps its row until its fourth step is claimed, whichever level the case looks at.
    EXPECT_EQ(Row(TasksManager::AchievementRowName(4)) != nullptr, c.level4Step < 4);
    // The state leaves nothing else to claim, so the badge follows this one row.
    EXPECT_EQ(AlertShown(), c.claimable);
}

// The daily merge row by today's merges: the progress shown never passes the target.
struct MergeCase {
    const char* name;
    int32_t merged;
    const char* number;
    // The capped count over the target: 29 merges fill 29/30 of the bar, and 45 are cut to 30 and
    // fill it exactly.
    float fill;
    bool claimable;
};

class MergeRows : public TasksFixture, public ::testing::WithParamInterface<MergeCase> {};

// The cases with 29 and 30 merges lie on either side of the target, so a comparison that is off by
// one fails in one of them.
INSTANTIATE_TEST_SUITE_P(Table, MergeRows,
                         ::testing::Values(MergeCase{"None", 0, "0/30", 0.0f, false},
                                           MergeCase{"OneShort", 29, "29/30", 29.0f / 30.0f, false},
                                           MergeCase{"AtTarget", 30, "30/30", 1.0f, true},
                                           MergeCase{"BeyondTarget", 45, "30/30", 1.0f, true}),
                         [](const ::testing::TestParamInfo<MergeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_P(MergeRows, ShowProgressUpToTheTargetAndTheClaimButtonAtIt) {
    const MergeCase& c = GetParam();
    StartWithTasks([&](Data& d) { d.mergedToday = c.merged; });
    OpenTasks();
    EXPECT_EQ(TextOf("tasks.merge.InfoTxt"), "Merge 30 times");
    EXPECT_EQ(TextOf("tasks.merge.NumberTxt"), c.number);
    EXPECT_EQ(TextOf("tasks.merge.RewardTxt"), "5");
    EXPECT_FLOAT_EQ(Fill("tasks.merge"), c.fill);
    EXPECT_EQ(Shown("tasks.merge.ClaimBtn"), c.claimable);
    EXPECT_EQ(Shown("tasks.merge.ClaimGlare"), c.claimable);
    EXPECT_EQ(AlertShown(), c.claimable);
    // The log names the merge task as DAILY, and only when it can be claimed.
    EXPECT_EQ(platform.log.Contains("DAILY"), c.claimable);
}

TEST_F(TasksFixture, TheListHoldsBothSectionsInOrder) {
    StartWithTasks();
    OpenTasks();
    // The whole list is compared, so an extra row or a changed order fails as well as an absent
    // row.
    EXPECT_EQ(RowNames(),
              (std::vector<std::string>{"tasks.daily", "tasks.merge", "tasks.ads", "tasks.achievements",
                                        "tasks.level4", "tasks.level7", "tasks.level11", "tasks.level15",
                                        "tasks.level19", "tasks.level23", "tasks.level27"}));
    EXPECT_EQ(TextOf("tasks.daily.BannerTxt"), "DAILY TASKS");
    EXPECT_EQ(TextOf("tasks.achievements.BannerTxt"), "ACHIEVEMENTS");
    EXPECT_EQ(TextOf("tasks.ads.InfoTxt"), "Watch 3 ads");
    EXPECT_FALSE(AlertShown());
}

TEST_F(TasksFixture, BothDailyTasksClaimedLeaveTheBannerAndTheComeBackRow) {
    StartWithTasks([](Data& d) {
        // Both counts are past their targets, so it is the redeemed flags alone that take the two
        // rows away and keep the badge off.
        d.mergedToday = 40;
        d.mergeTaskRedeemed = true;
        d.watchedAdsToday = 5;
        d.adsTaskRedeemed = true;
    });
    OpenTasks();
    const std::vector<std::string> rows = RowNames();
    // Stops the test before the indexing below could run past a shorter list.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "tasks.daily");
    EXPECT_EQ(rows[1], "tasks.comeBack");
    EXPECT_EQ(rows[2], "tasks.achievements");
    EXPECT_FALSE(AlertShown());
}

TEST_F(TasksFixture, ThreeFinishedAdsMakeTheAdsRowClaimable) {
    StartWithTasks([](Data& d) { d.watchedAdsToday = 3; });
    // Asked before the panel opens: starting the game is enough to raise the badge.
    EXPECT_TRUE(AlertShown());
    EXPECT_TRUE(platform.log.Contains("ADS"));
    EXPECT_FALSE(platform.log.Contains("DAILY"));
    OpenTasks();
    EXPECT_EQ(TextOf("tasks.ads.NumberTxt"), "3/3");
    EXPECT_TRUE(Shown("tasks.ads.ClaimBtn"));
    EXPECT_FALSE(Shown("tasks.merge.ClaimBtn"));
}

TEST_F(TasksFixture, ClaimingTheMergeTaskPaysThroughTheRewardScreenAndReturnsToTheTasks) {
    StartWithTasks([](Data& d) {
        d.mergedToday = 45;
        d.gems = 10;
    });
    EXPECT_TRUE(AlertShown());
    OpenTasks();
    Claim("tasks.merge");
    // The 5 gems are added to the 10 at the claim itself, while the reward screen is still open.
    EXPECT_EQ(D().gems, 15);
    EXPECT_TRUE(D().mergeTaskRedeemed);
    EXPECT_EQ(Row("tasks.merge"), nullptr);
    EXPECT_NE(Row("tasks.ads"), nullptr);
    EXPECT_FALSE(AlertShown());
    EXPECT_EQ(Navigation().currentScreen, "rewardscreen");
    EXPECT_TRUE(game.ScreenByKey("rewardscreen")->IsActiveSelf());
    // RS

    Navigation().GoBack();
    Frame();
    EXPECT_EQ(Navigation().currentScreen, "tasks");
    EXPECT_TRUE(game.ScreenByKey("tasks")->IsActiveSelf());
    EXPECT_FALSE(game.ScreenByKey("rewardscreen")->IsActiveSelf());
}

TEST_F(TasksFixture, AnAchievementClaimCountsTheNextStepFromNothingAndTheFourthFinishesTheLevel) {
    StartWithTasks([](Data& d) {
        (*d.tierAmountGotCount)[3] = 60;
        d.gems = 0;
    });
    OpenTasks();
    Claim("tasks.level4");
    EXPECT_EQ(D().gems, 2);
    EXPECT_EQ((*D().tierTaskRedeemed)[3], 1);
    // The surplus of 55 over the first target of 5 is dropped. Carried over, it would meet the
    // next target of 10 at once, and the badge would stay on.
    EXPECT_EQ((*D().tierAmountGotCount)[3], 0);
    EXPECT_EQ(TextOf("tasks.level4.InfoTxt"), "Get 10 Lv.4 TVs");
    EXPECT_EQ(TextOf("tasks.level4.NumberTxt"), "0/10");
    EXPECT_FALSE(Shown("tasks.level4.ClaimBtn"));
    EXPECT_FALSE(AlertShown());

    // The next three steps, each with just enough objects: 2 + 3 + 3 gems more.
    for (int32_t required : {10, 20, 50}) {
        // The previous claim left the reward screen open, so each round first steps back from it.
        Navigation().GoBack();
        (*D().tierAmountGotCount)[3] = required;
        // The count was written straight into the state and no merge ran, so the badge has to be
        // refreshed by hand.
        Tasks().RefreshAlert();
        EXPECT_TRUE(AlertShown());
        OpenTasks();
        Claim("tasks.level4");
    }
    EXPECT_EQ(D().gems, 2 + 2 + 3 + 3);
    EXPECT_EQ((*D().tierTaskRedeemed)[3], 4);
    EXPECT_EQ(Row("tasks.level4"), nullptr);
    // Level 7 is now paid from the first reward row.
    EXPECT_EQ(TextOf("tasks.level7.RewardTxt"), "2");
    (*D().tierAmountGotCount)[3] = 500;
    // A finished level offers nothing more, however large its count grows.
    EXPECT_FALSE(TasksManager::isAnyAchievementRedeemable());
}

TEST_F(TasksFixture, TheListIsRebuiltWhenThePanelOpensAndTheAlertAfterEveryMerge) {
    StartWithTasks([](Data& d) {
        d.mergedToday = 29;
        // Equal values on spots 0 and 1 turn the move from one to the other into a merge, which
        // takes today's count from 29 to 30.
        d.tiersOwned[0] = 2;
        d.tiersOwned[1] = 2;
    });
    OpenTasks();
    EXPECT_EQ(TextOf("tasks.merge.NumberTxt"), "29/30");
    EXPECT_FALSE(AlertShown());

    game.board.boardManager->ChangePosition(0, 1);
    EXPECT_EQ(D().mergedToday, 30);
    EXPECT_TRUE(AlertShown());
    // The open list shows the new progress only when it opens again.
    EXPECT_EQ(TextOf("tasks.merge.NumberTxt"), "29/30");
    Navigation().GoBack();
    OpenTasks();
    EXPECT_EQ(TextOf("tasks.merge.NumberTxt"), "30/30");
    EXPECT_TRUE(Shown("tasks.merge.ClaimBtn"));
}

}  // namespace
}  // namespace quorvane::test
