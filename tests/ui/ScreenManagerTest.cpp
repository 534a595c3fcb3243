/*
 * Drives the screen manager through sequences of opening and closing panels, and checks the
 * current and previous screen, the panels left visible, the banner text and whether the coin and
 * gem counts began. Navigation builds a small scene with the manager's partners wired in, and its
 * Step turns a word into a manager call, a key press or a directly shown panel. Table rows cover
 * the general paths, while the separate tests cover key handling, a turning wheel, pending coins
 * and key lookup. The expected values depend on the order of the steps, because going back looks
 * at where the player came from.
 */
#include "ui/ScreenManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "common/TestPlatform.h"
#include "earnings/EarningsManager.h"
#include "earnings/GemsDisplayManager.h"
#include "engine/Animator.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "rewards/SpinScreen.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"

namespace quorvane {
namespace {

// A scene with the fourteen panels of the table (all hidden), the screen manager, the banner, and the
// counters whose counts a closing reward panel starts.
class Navigation {
  public:
    // The data manager is published first, then components and references are set up, and the
    // scene begins last. The closing frame lets the components get through their first update
    // before a test acts.
    Navigation() {
        DataManager::instance = &dataManager;
        dataManager.data.tiersOwned.assign(Data::SPOT_COUNT, Data::EMPTY_SPOT);
        Element& root = scene.Root();
        earnings = scene.AddComponent<EarningsManager>();
        gems = scene.AddComponent<GemsDisplayManager>();
        spin = scene.AddComponent<SpinScreen>();
        manager = scene.AddComponent<ScreenManager>();
        manager->earningManager = earnings;
        manager->gemsDisplayManager = gems;
        manager->spinScreen = spin;
        // Panels are added in table order because the manager finds a panel by its key's index in
        // the table. The offline panel has an empty key there, so it gets the name "offline" to be
        // recognizable in results.
        for (const auto& entry : ScreenManager::SCREEN_TABLE) {
            auto* panel =
                root.AddChild<Panel>(entry.key.empty() ? std::string("offline") : std::string(entry.key));
            panel->SetActive(false);
            manager->screens.push_back(panel);
        }
        bannerText = root.AddChild<Text>("infoText");
        banner = scene.AddComponent<InfoPanel>();
        banner->infoTxt = bannerText;
        banner->anim = root.AddAnimator();
        banner->anim->AddState("ShowInfo", 2.5f);
        scene.Begin();
        scene.Frame(0.01f);
    }
    // The static pointer refers to a member of this object, so it is cleared before that member is
    // destroyed; the next test sets it again.
    ~Navigation() { DataManager::instance = nullptr; }

    // The player's level (highest tier + 1).
    void SetLevel(int level) { dataManager.data.highestTier = level - 1; }
    Element* PanelOf(std::string_view key) const {
        // The lookup gives no index for the offline panel, and the conditional below avoids
        // reading the empty result by taking the fixed index instead. Other keys must be in the
        // table.
        auto index = ScreenManager::IndexOf(key);
        return manager->screens[key == "offline" ? ScreenManager::OFFLINE_EARNINGS_INDEX : *index];
    }
    // The keys of the panels shown ("offline" for the offline panel).
    std::set<std::string> Shown() const {
        // A set makes the comparison independent of the order in which the panels were opened.
        std::set<std::string> keys;
        for (size_t i = 0; i < manager->screens.size(); ++i) {
            if (manager->screens[i]->IsActiveSelf()) {
                keys.insert(manager->screens[i]->name);
            }
        }
        return keys;
    }
    // Runs one step of a row: "back" is the back operation, "key" the back key, else a screen key.
    void Step(const std::string& step) {
        // A key press is handled by the next frame, so "key" has to run one, while "back" calls
        // the manager directly. "+offline" shows the panel behind the manager's back: no screen is
        // recorded, and the current one stays empty.
        if (step == "back") {
            manager->GoBack();
        } else if (step == "key") {
            scene.input.PressBackKey();
            scene.Frame(0.01f);
        } else if (step == "+offline") {
            PanelOf("offline")->SetActive(true);
        } else {
            manager->GoToScreen(step);
        }
    }
    // Both counters must be running. Closing the offline panel starts the coins alone, so its row
    // in the table expects false here.
    bool CountsStarted() const { return earnings->coinsLerping && gems->gemsLerping; }

    // Members are destroyed in reverse order, so the scene and its components go before the data
    // manager and the platform.
    TestPlatform platform;
    DataManager dataManager;
    Scene scene;
    EarningsManager* earnings = nullptr;
    GemsDisplayManager* gems = nullptr;
    SpinScreen* spin = nullptr;
    ScreenManager* manager = nullptr;
    InfoPanel* banner = nullptr;
    Text* bannerText = nullptr;
};

// One row: the level and steps to run, then the state expected after the last step. The info text
// stays on the label once shown, so a refusal in an early step is still expected at the end.
struct NavigationCase {
    const char* name;
    int level;
    std::vector<std::string> steps;
    const char* current;
    const char* previous;
    std::set<std::string> shown;
    bool countsStarted;
    const char* info;
};

class NavigationPairs : public ::testing::TestWithParam<NavigationCase> {};

// Each row gets a fresh Navigation, so no counter, banner text or recorded screen carries over
// from another row.
TEST_P(NavigationPairs, EndsOnTheExpectedScreens) {
    const NavigationCase& c = GetParam();
    Navigation n;
    n.SetLevel(c.level);
    for (const std::string& step : c.steps) {
        n.Step(step);
    }
    EXPECT_EQ(n.manager->currentScreen, c.current);
    EXPECT_EQ(n.manager->previousScreen, c.previous);
    EXPECT_EQ(n.Shown(), c.shown);
    EXPECT_EQ(n.CountsStarted(), c.countsStarted);
    EXPECT_EQ(n.bannerText->text, c.info);
}

// Rows for locked features come in pairs on either side of the limit: the wheel at levels 5 and 6,
// the daily reward at 7 and 8, the tasks at 8 and 9. A current screen of "main" does not mean that
// no panel is visible: after "shop", "presentreward", "back" the shop still shows. In the "spin",
// "spinreward", "back" row the previous screen is "spin" when back runs, so the player returns to
// the wheel and the reward becomes the previous screen.
INSTANTIATE_TEST_SUITE_P(
    Navigation, NavigationPairs,
    ::testing::Values(
        NavigationCase{"Shop", 1, {"shop"}, "shop", "", {"shop"}, false, ""},
        // Opening a panel leaves the others open.
        NavigationCase{
            "ShopThenSettings", 1, {"shop", "settings"}, "settings", "shop", {"shop", "settings"}, false, ""},
        NavigationCase{"BackFromShopHidesIt", 1, {"shop", "back"}, "main", "shop", {}, false, ""},
        // A refused feature is still recorded as the screen on top.
        NavigationCase{"SpinLockedAtLevel5", 5, {"spin"}, "spin", "", {}, false, "Get Lv.6 TV to unlock"},
        NavigationCase{"BackAfterTheLockedSpin",
                       5,
                       {"shop", "spin", "back"},
                       "main",
                       "spin",
                       {},
                       false,
                       "Get Lv.6 TV to unlock"},
        NavigationCase{"SpinAtLevel6HidesTheShop", 6, {"shop", "spin"}, "spin", "shop", {"spin"}, false, ""},
        NavigationCase{
            "DailyLockedAtLevel7", 7, {"dailyreward"}, "dailyreward", "", {}, false, "Get Lv.8 TV to unlock"},
        NavigationCase{"DailyAtLevel8", 8, {"dailyreward"}, "dailyreward", "", {"dailyreward"}, false, ""},
        NavigationCase{"TasksLockedAtLevel8", 8, {"tasks"}, "tasks", "", {}, false, "Get Lv.9 TV to unlock"},
        NavigationCase{"TasksAtLevel9", 9, {"tasks"}, "tasks", "", {"tasks"}, false, ""},
        NavigationCase{"SpinRewardBackReturnsToTheWheel",
                       6,
                       {"spin", "spinreward", "back"},
                       "spin",
                       "spinreward",
                       {"spin"},
                       true,
                       ""},
        NavigationCase{"TaskRewardBackReturnsToTheTasks",
                       9,
                       {"tasks", "rewardscreen", "back"},
                       "tasks",
                       "rewardscreen",
                       {"tasks"},
                       true,
                       ""},
        NavigationCase{"RewardScreenReplacesTheOfflineAndDailyPanels",
                       8,
                       {"+offline", "dailyreward", "rewardscreen"},
                       "rewardscreen",
                       "dailyreward",
                       {"rewardscreen"},
                       false,
                       ""},
        NavigationCase{"RewardScreenBackGoesToMainAndKeepsTheShop",
                       1,
                       {"shop", "rewardscreen", "back"},
                       "main",
                       "rewardscreen",
                       {"shop"},
                       true,
                       ""},
        NavigationCase{"PresentRewardBackKeepsTheShop",
                       1,
                       {"shop", "presentreward", "back"},
                       "main",
                       "presentreward",
                       {"shop"},
                       true,
                       ""},
        // Case 1 needs the wheel before the reward: a spin reward from elsewhere closes like any panel.
        NavigationCase{"SpinRewardFromElsewhere",
                       1,
                       {"shop", "spinreward", "back"},
                       "main",
                       "spinreward",
                       {},
                       false,
                       ""},
        // A key outside the table is recorded and nothing else happens.
        NavigationCase{
            "UnknownKey", 1, {"shop", "featureunlock"}, "featureunlock", "shop", {"shop"}, false, ""},
        NavigationCase{"MainIsTheBackOperation", 1, {"shop", "main"}, "main", "shop", {}, false, ""},
        NavigationCase{"TheBackKeyIsTheBackOperation", 1, {"shop", "key"}, "main", "shop", {}, false, ""},
        NavigationCase{"BackAtStart", 1, {"back"}, "main", "", {}, false, ""},
        // Closing the offline panel counts its coins in (the gems are not held by it).
        NavigationCase{"OfflinePanelBack", 1, {"+offline", "back"}, "main", "", {}, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScreenManager, TheBackKeyRunsTheBackOperationOncePerPress) {
    Navigation n;
    n.Step("shop");
    n.Step("settings");
    // One press is followed by three frames, so a press that stayed set beyond its own frame would
    // run the operation again.
    n.scene.input.PressBackKey();
    n.scene.Frame(0.01f);
    n.scene.Frame(0.01f);
    n.scene.Frame(0.01f);
    // Once: previous is the settings screen; twice would have made it "main".
    EXPECT_EQ(n.manager->currentScreen, "main");
    EXPECT_EQ(n.manager->previousScreen, "settings");
}

TEST(ScreenManager, NothingMovesWhileTheWheelTurns) {
    Navigation n;
    n.SetLevel(6);
    n.Step("spin");
    // Set by hand to stand for a turning wheel, without running a real spin.
    n.spin->isStarted = true;
    // The five steps take in opening a panel, both spellings of going back, the key, and the
    // wheel's own reward. None may change the screens.
    for (const char* step : {"shop", "main", "back", "key", "spinreward"}) {
        n.Step(step);
        EXPECT_EQ(n.manager->currentScreen, "spin") << step;
        EXPECT_EQ(n.manager->previousScreen, "") << step;
        EXPECT_EQ(n.Shown(), std::set<std::string>{"spin"}) << step;
    }
    int refusals = 0;
    for (const LogLine& line : n.platform.log.lines) {
        // Adds 1 for each matching line that is not a warning. One refusal is expected for each of
        // the five steps, so the count also shows that none was dropped silently.
        refusals += line.text == "Cannot go back while spinning!" && !line.warning;
    }
    EXPECT_EQ(refusals, 5);
    EXPECT_EQ(n.bannerText->text, "") << "the refusal is not shown to the player";

    // The wheel lands and announces its reward; back returns to the wheel with both counts.
    n.Step("spinreward");
    // The same reward was refused one step earlier and left "spin" as the current screen. With the
    // wheel stopped it is accepted, "spin" becomes the previous screen, and that is what leads
    // back to the wheel.
    n.spin->isStarted = false;
    n.Step("spinreward");
    n.Step("back");
    EXPECT_EQ(n.manager->currentScreen, "spin");
    EXPECT_TRUE(n.CountsStarted());
}

TEST(ScreenManager, ClosingTheOfflinePanelCountsItsCoinsIn) {
    Navigation n;
    n.Step("+offline");
    // The coins are set as pending while the panel is open; closing it starts the count from that
    // amount, and the gems stay out of it.
    n.earnings->SetPendingCoins(945);
    n.Step("back");
    EXPECT_TRUE(n.earnings->coinsLerping);
    EXPECT_FALSE(n.gems->gemsLerping);
    EXPECT_DOUBLE_EQ(n.earnings->startAmount, 945);
}

TEST(ScreenManager, ClosingAnyOtherPanelHoldsTheCoinsBack) {
    Navigation n;
    // The same pending amount as in the test above, but closed through the settings panel, which
    // must not release it.
    n.earnings->SetPendingCoins(945);
    n.Step("settings");
    n.Step("back");
    EXPECT_FALSE(n.earnings->coinsLerping);
}

TEST(ScreenManager, TheTableKnowsEveryKeyAndNothingElse) {
    // The numbers are positions in the table and in the manager's list of panels, so both have to
    // keep the same order. With fourteen panels, 13 is the last.
    EXPECT_EQ(ScreenManager::IndexOf("shop"), 0);
    EXPECT_EQ(ScreenManager::IndexOf("leaderboard"), 13);
    EXPECT_EQ(ScreenManager::IndexOf("newfeature"), 12);
    // An empty key is refused although the offline entry has one, so that panel is reached by its
    // own index. "main" is refused because it names the back operation and has no panel.
    EXPECT_FALSE(ScreenManager::IndexOf(""));
    EXPECT_FALSE(ScreenManager::IndexOf("featureunlock"));
    EXPECT_FALSE(ScreenManager::IndexOf("main"));
    EXPECT_EQ(ScreenManager::LockedMessage(6), "Get Lv.6 TV to unlock");
}

TEST(ScreenManager, FindsTheScenesComponentsForTheReferencesLeftOpen) {
    Navigation n;
    EXPECT_EQ(n.manager->earningManager, n.earnings);
    EXPECT_EQ(n.manager->gemsDisplayManager, n.gems);
    EXPECT_EQ(n.manager->spinScreen, n.spin);
    // The fixture adds no component for this reference, so it stays null, and the navigation tests
    // above run without it.
    EXPECT_EQ(n.manager->taskManager, nullptr);
    EXPECT_EQ(ScreenManager::instance, n.manager);
}

}  // namespace
}  // namespace quorvane
