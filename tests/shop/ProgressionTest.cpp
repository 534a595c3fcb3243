/*
 * Checks what the player gains by reaching higher tiers: which tier the main buy button sells, the
 * level display, the feature unlocks with their badges and padlocks, and the announcements. A
 * merge that makes a new highest tier updates the record and the button at once, while the level
 * display waits for the new object's announcement. A feature unlock is first flagged as pending
 * and opens its own screen only after that announcement is closed. Some tests play this path frame
 * by frame; others write the record directly and then call the refresh themselves. Tier indices
 * start at 0, so the level shown is the index plus 1.
 */
#include <array>
#include <string>

#include "economy/Constants.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "shop/ShopFixture.h"

namespace quorvane::test {
namespace {

// One row of the table: the highest tier reached, and the tier and price the button must then
// show.
struct MainBuyCase {
    const char* name;
    int32_t highest;
    // The tier the button buys.
    int32_t tier;
    // Its price with two of that tier bought.
    const char* price;
};

class MainBuyTier : public ShopFixture, public ::testing::WithParamInterface<MainBuyCase> {};

// Four tiers below the highest reached, never below tier 0. Prices: tier 0 is 100 × 1.07^2, the others
// 1500 × 3.1^(tier - 1) × 1.18^2, in single precision.
INSTANTIATE_TEST_SUITE_P(
    Table, MainBuyTier,
    ::testing::Values(MainBuyCase{"NewGame", 0, 0, "114"}, MainBuyCase{"Level4", 3, 0, "114"},
                      MainBuyCase{"Level5", 4, 0, "114"}, MainBuyCase{"Level6", 5, 1, "2,089"},
                      MainBuyCase{"Level8", 7, 3, "20.07K"}, MainBuyCase{"Level13", 12, 8, "5.75M"},
                      MainBuyCase{"EndOfCatalogue", 39, 35, "106.21bb"}),
    [](const ::testing::TestParamInfo<MainBuyCase>& info) { return std::string(info.param.name); });

// The record is changed after the start, so the button has to be refreshed by hand. At highest
// tier 5 it sells tier 1, and with two bought the price is 1500 × 1.18^2 = 2088.6, shown as
// "2,089".
TEST_P(MainBuyTier, ShowsTheBestCoinTiersPictureAndPrice) {
    StartAt(0);
    const int32_t tier = GetParam().tier;
    D().highestTier = GetParam().highest;
    Bought(tier) = 2;
    MainBuy().RefreshButton();
    EXPECT_EQ(MainBuy().maxUnlockedTier, tier);
    EXPECT_EQ(MainBuy().objectImage->picture, Object(tier).objectSprite);
    EXPECT_EQ(MainBuy().price->text, GetParam().price);
}

TEST(MainBuyButtonTier, NeverPassesTheCatalogue) {
    // Four below 50 is 46, past a catalogue of 30, so the last index, 29, is taken.
    EXPECT_EQ(MainBuyButton::BestCoinTier(50, 30), 29);
    EXPECT_EQ(MainBuyButton::BestCoinTier(-1, 30), 0);
}

TEST_F(ShopFixture, MainBuyButtonBuysWithCoinsAndShowsTheNextPrice) {
    StartAt(5);
    EXPECT_EQ(MainBuy().price->text, "1,500");
    MainBuy().BuyObject();
    EXPECT_EQ(Bought(1), 1);
    // Despite its name, tiersOwned holds the tier lying on each board spot: spot 0 now holds a
    // piece of tier 1.
    EXPECT_EQ(D().tiersOwned[0], 1);
    EXPECT_DOUBLE_EQ(D().coins, 10000 - 1500);
    // Each buy multiplies the price by 1.18: 1500, then 1770, then 2088.6.
    EXPECT_EQ(MainBuy().price->text, "1,770");
    // The scene's button press goes the same way.
    ASSERT_TRUE(game.mainBuyBtn->Press());
    EXPECT_EQ(D().tiersOwned[1], 1);
    EXPECT_EQ(MainBuy().price->text, "2,089");
}

// Two pieces of tier 4 merge into one of tier 5, which moves the main button from tier 0 to tier 1
// without a refresh by the test.
TEST_F(ShopFixture, MainBuyButtonFollowsANewHighestTierFromAMerge) {
    StartWith([](Data& d) {
        d.highestTier = 4;
        d.tiersOwned[0] = 4;
        d.tiersOwned[1] = 4;
    });
    EXPECT_EQ(MainBuy().maxUnlockedTier, 0);
    BoardManager::instance->ChangePosition(0, 1);
    EXPECT_EQ(D().highestTier, 5);
    EXPECT_EQ(MainBuy().maxUnlockedTier, 1);
    EXPECT_EQ(MainBuy().price->text, "1,500");
    // The level pill keeps the new TV's name back until its announcement opens.
    EXPECT_EQ(TextOf("levelNumber"), "5");
    EXPECT_EQ(TextOf("levelText"), Object(4).objectName);
    while (!PanelShown("newobject")) {
        Frame();
        // Asked again after the frame, because the frame that opens the announcement may already
        // change the name.
        if (!PanelShown("newobject")) {
            ASSERT_EQ(TextOf("levelText"), Object(4).objectName);
        }
        // Ends the loop with a failure if the announcement never opens.
        ASSERT_LT(S().time, 5.0) << "no announcement";
    }
    EXPECT_EQ(TextOf("levelNumber"), "6");
    EXPECT_EQ(TextOf("levelText"), Object(5).objectName);
}

TEST_F(ShopFixture, LevelDisplayShowsLevelAndBestObject) {
    StartAt(0);
    EXPECT_EQ(TextOf("levelNumber"), "1");
    EXPECT_EQ(TextOf("levelText"), Object(0).objectName);
    D().highestTier = 7;
    // Writing the record directly does not go through a merge, so the display is refreshed by
    // hand.
    S().FindComponent<LevelDisplay>()->Refresh();
    EXPECT_EQ(TextOf("levelNumber"), "8");
    EXPECT_EQ(TextOf("levelText"), Object(7).objectName);
}

struct UnlockCase {
    const char* name;
    // The new highest tier index.
    int32_t highest;
    // The feature it unlocks, -1 for none.
    int feature;
    // Read only for rows that unlock a feature; the test returns earlier for the others.
    const char* text;
};

class UnlockLevels : public ShopFixture, public ::testing::WithParamInterface<UnlockCase> {};

// Level 6 opens the wheel, 8 the daily rewards, 9 the tasks; the levels between open nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, UnlockLevels,
    ::testing::Values(UnlockCase{"Level5", 4, -1, ""}, UnlockCase{"Level6Spin", 5, 0, "SPIN UNLOCKED"},
                      UnlockCase{"Level7", 6, -1, ""}, UnlockCase{"Level8Daily", 7, 1, "DAILY UNLOCKED"},
                      UnlockCase{"Level9Tasks", 8, 2, "TASK UNLOCKED"}, UnlockCase{"Level10", 9, -1, ""},
                      UnlockCase{"Level21", 20, -1, ""}),
    [](const ::testing::TestParamInfo<UnlockCase>& info) { return std::string(info.param.name); });

// CheckNewHighest only sets the pending flag; CheckUnlockedScreen clears it and opens the
// announcement.
TEST_P(UnlockLevels, FlagOnlyTheExactLevelAndAnnounceIt) {
    StartAt(0);
    LockedFeatures& locked = Locked();
    locked.CheckNewHighest(GetParam().highest);
    for (int i = 0; i < LockedFeatures::FEATURE_COUNT; ++i) {
        // A feature of -1 equals no index, so for those levels no flag may be set.
        EXPECT_EQ(locked.pendingScreens[i], i == GetParam().feature) << "feature " << i;
    }

    // A known starting screen lets the test prove that a level without an unlock leaves it alone.
    Screens().currentScreen = "main";
    locked.CheckUnlockedScreen();
    EXPECT_FALSE(locked.HasPendingScreen());
    if (GetParam().feature < 0) {
        EXPECT_FALSE(PanelShown("newfeature"));
        EXPECT_EQ(Screens().currentScreen, "main");
        return;
    }
    EXPECT_TRUE(PanelShown("newfeature"));
    EXPECT_EQ(Screens().currentScreen, "featureunlock");
    EXPECT_EQ(TextOf("newFeature.info"), GetParam().text);
    NewFeatureUnlockedScreen& screen = *S().FindComponent<NewFeatureUnlockedScreen>();
    for (int i = 0; i < LockedFeatures::FEATURE_COUNT; ++i) {
        EXPECT_EQ(screen.featureIcons[static_cast<size_t>(i)]->IsActiveSelf(), i == GetParam().feature)
            << "icon " << i;
    }
}

// Tier 5 flags the wheel and tier 8 the tasks. One call then opens both announcements in turn, and
// the later one replaces the text and icon of the first.
TEST_F(ShopFixture, SeveralWaitingUnlocksLeaveTheLastOnScreen) {
    StartAt(0);
    LockedFeatures& locked = Locked();
    locked.CheckNewHighest(5);
    locked.CheckNewHighest(8);
    locked.CheckUnlockedScreen();
    EXPECT_FALSE(locked.HasPendingScreen());
    EXPECT_EQ(TextOf("newFeature.info"), "TASK UNLOCKED");
    auto& screen = *S().FindComponent<NewFeatureUnlockedScreen>();
    EXPECT_FALSE(screen.featureIcons[0]->IsActiveSelf());
    EXPECT_TRUE(screen.featureIcons[2]->IsActiveSelf());
    EXPECT_EQ(Screens().currentScreen, "featureunlock");
    // The second announcement was opened from the first, so the previous screen is the same one.
    EXPECT_EQ(Screens().previousScreen, "featureunlock");
}

// Valid features are 0 to 2. Setting up 3 after 0 keeps the text of 0 but switches off its icon
// too.
TEST_F(ShopFixture, AnUnknownFeatureLeavesTheTextButHidesTheIcons) {
    StartAt(0);
    auto& screen = *S().FindComponent<NewFeatureUnlockedScreen>();
    screen.SetUp(0);
    screen.SetUp(3);
    EXPECT_EQ(TextOf("newFeature.info"), "SPIN UNLOCKED");
    for (Element* icon : screen.featureIcons) {
        EXPECT_FALSE(icon->IsActiveSelf());
    }
    EXPECT_TRUE(PanelShown("newfeature"));
}

struct BadgeCase {
    const char* name;
    int32_t highest;
    // Expected badge opacity for the wheel, daily rewards and tasks, in that order: 1 when open, 0
    // when locked.
    std::array<float, 3> alpha;
};

class BadgeOpacity : public ShopFixture, public ::testing::WithParamInterface<BadgeCase> {};

INSTANTIATE_TEST_SUITE_P(
    Table, BadgeOpacity,
    ::testing::Values(BadgeCase{"NewGame", 0, {0, 0, 0}}, BadgeCase{"Level5", 4, {0, 0, 0}},
                      BadgeCase{"Level6", 5, {1, 0, 0}}, BadgeCase{"Level8", 7, {1, 1, 0}},
                      BadgeCase{"Level9", 8, {1, 1, 1}}, BadgeCase{"Level16", 15, {1, 1, 1}}),
    [](const ::testing::TestParamInfo<BadgeCase>& info) { return std::string(info.param.name); });

// The features are already open when the game starts, so the badges must be right without any
// announcement being closed.
TEST_P(BadgeOpacity, BadgesShowOnceTheirFeatureIsOpenAtStart) {
    StartAt(GetParam().highest);
    const char* buttons[3] = {"spinBtn", "dailyBtn", "tasksBtn"};
    for (int i = 0; i < 3; ++i) {
        const std::string button = buttons[i];
        // The exact comparison works because the table holds only 0 and 1.
        const bool open = GetParam().alpha[i] == 1;
        EXPECT_FLOAT_EQ(dynamic_cast<Group&>(Named(button + ".badge")).alpha, GetParam().alpha[i]) << button;
        // A locked feature's button shows a padlock and the level it opens at, until that level.
        EXPECT_EQ(Shown(button + ".lock"), !open) << button;
        // The level text is checked even when the padlock is hidden, since reading it does not
        // depend on visibility.
        EXPECT_EQ(TextOf(button + ".lock.level"),
                  "Lv." + std::to_string(Constants::FEATURES_LEVEL_REQUIRED[static_cast<size_t>(i)]));
    }
}

TEST_F(ShopFixture, AnnouncementsShowTheObjectUnderTheirKeys) {
    StartAt(3);
    Screens().currentScreen = "main";
    Announcement("newobject").SetUp(3);
    EXPECT_EQ(Screens().currentScreen, "newobject");
    EXPECT_TRUE(PanelShown("newobject"));
    EXPECT_EQ(dynamic_cast<Image&>(Named("newObject.image")).picture, Object(3).objectSprite);
    EXPECT_EQ(TextOf("newObject.name"), Object(3).objectName);

    Announcement("newspecial").SetUpSpecial(2);
    EXPECT_EQ(Screens().currentScreen, "newspecial");
    // Opening the second announcement over the first records the first as the previous screen.
    EXPECT_EQ(Screens().previousScreen, "newobject");
    EXPECT_TRUE(PanelShown("newspecial"));
    EXPECT_EQ(dynamic_cast<Image&>(Named("newSpecial.image")).picture, Object(2).objectSprite);
}

// Follows one unlock from the merge to the badge. The padlock goes at the merge, while the badge
// lights only once the unlock has been announced.
TEST_F(ShopFixture, ClosingTheNewObjectAnnouncementAnnouncesTheUnlockAndLightsItsBadge) {
    StartWith([](Data& d) {
        d.highestTier = 4;
        d.tiersOwned[0] = 4;
        d.tiersOwned[1] = 4;
    });
    auto& spinBadge = dynamic_cast<Group&>(Named("spinBtn.badge"));
    EXPECT_FLOAT_EQ(spinBadge.alpha, 0);
    EXPECT_TRUE(Shown("spinBtn.lock"));
    BoardManager::instance->ChangePosition(0, 1);
    EXPECT_TRUE(Locked().pendingScreens[0]);
    EXPECT_FALSE(Shown("spinBtn.lock")) << "the wheel opens with the level, before its announcement";
    EXPECT_TRUE(Shown("dailyBtn.lock"));
    // Gives the new object's announcement enough frames to open by itself.
    for (int i = 0; i < 40; ++i) {
        Frame();
    }
    ASSERT_TRUE(PanelShown("newobject"));
    // The unlock stays pending while the new object's announcement is open, so the two do not
    // cover each other.
    EXPECT_FALSE(PanelShown("newfeature"));

    ASSERT_TRUE(dynamic_cast<Button&>(Named("newObject.ok")).Press());
    EXPECT_FALSE(PanelShown("newobject"));
    // The unlock's announcement is expected one frame after the close, not during the button
    // press.
    Frame();
    EXPECT_TRUE(PanelShown("newfeature"));
    EXPECT_EQ(TextOf("newFeature.info"), "SPIN UNLOCKED");
    EXPECT_EQ(Screens().currentScreen, "featureunlock");
    EXPECT_FLOAT_EQ(spinBadge.alpha, 1);

    // Closing it goes back to the board; nothing is announced twice.
    Screens().GoBack();
    // A further frame would reopen the announcement if its pending flag had not been cleared.
    Frame();
    EXPECT_FALSE(PanelShown("newfeature"));
    EXPECT_EQ(Screens().currentScreen, "main");
}

TEST_F(ShopFixture, ClosingAnAnnouncementWithNothingWaitingOpensNothing) {
    StartAt(1);
    Announcement("newobject").SetUp(1);
    Screens().GoBack();
    Frame();
    // A second frame catches an announcement that would open late.
    Frame();
    EXPECT_FALSE(PanelShown("newfeature"));
    EXPECT_EQ(Screens().currentScreen, "main");
}

}  // namespace
}  // namespace quorvane::test
