#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvane {

class Element;
class EarningsManager;
class FloatingPresentManager;
class GemsDisplayManager;
class SpinScreen;
class TasksManager;

// The row of a screen in a panel table, found by its key or, for a row without one, by its panel name;
// -1 when no row has it. Evaluated at compile time for the rows navigation names.
template <typename Table>
constexpr int ScreenRow(const Table& table, std::string_view keyOrPanel) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if ((!table[i].key.empty() && table[i].key == keyOrPanel) || table[i].panelName == keyOrPanel) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Navigation between the panels laid over the board: opens a panel by its screen key, keeps the key of
// the screen on top and of the one before, refuses locked features, and runs the back operation (the
// back key and the key "main").
class ScreenManager : public Component {
  public:
    // One row of the panel table: the key that opens it ("" when only its owner shows it), the index
    // into FEATURES_LEVEL_REQUIRED of its level lock (-1 for none), and the name and title the scene
    // gives its panel.
    struct ScreenEntry {
        std::string_view key;
        int lockFeature = -1;
        std::string_view panelName;
        std::string_view title;
    };
    // The panels in navigation order; the scene builds one panel per row, and `screens` holds them in
    // the same order.
    static constexpr std::array<ScreenEntry, 14> SCREEN_TABLE = {{
        {"shop", -1, "shopPanel", "SHOP"},
        {"", -1, "offlineEarningsPanel", "WELCOME BACK"},  // shown by its owner
        {"settings", -1, "settingsPanel", "SETTINGS"},
        {"spin", 0, "spinPanel", "SPIN THE WHEEL"},
        {"doublereward", -1, "doubleRewardPanel", "BOOST INCOME"},
        {"dailyreward", 1, "dailyRewardPanel", "DAILY REWARDS"},
        {"rewardscreen", -1, "rewardScreen", "REWARD"},
        {"newobject", -1, "newObjectPanel", "NEW TV!"},
        {"spinreward", -1, "spinRewardPanel", "YOU WON!"},
        {"presentreward", -1, "presentRewardPanel", "A PRESENT!"},
        {"newspecial", -1, "newSpecialPanel", "SPECIAL TV!"},
        {"tasks", 2, "tasksPanel", "TASKS"},
        {"newfeature", -1, "newFeaturePanel", "NEW FEATURE"},
        {"leaderboard", -1, "leaderboardPanel", "LEADERBOARD"},
    }};
    // Rows of the panels navigation treats specially, looked up in the table by their keys.
    static constexpr int SHOP_INDEX = ScreenRow(SCREEN_TABLE, "shop");
    static constexpr int OFFLINE_EARNINGS_INDEX = ScreenRow(SCREEN_TABLE, "offlineEarningsPanel");
    static constexpr int SPIN_INDEX = ScreenRow(SCREEN_TABLE, "spin");
    static constexpr int DAILY_REWARD_INDEX = ScreenRow(SCREEN_TABLE, "dailyreward");
    static constexpr int REWARD_SCREEN_INDEX = ScreenRow(SCREEN_TABLE, "rewardscreen");
    static constexpr int TASKS_INDEX = ScreenRow(SCREEN_TABLE, "tasks");

    // The one screen manager of the game scene; set when it is created.
    static ScreenManager* instance;

    // Key of the screen on top; empty at start, where it behaves as "main".
    std::string currentScreen;
    // Key of the screen that was on top before currentScreen.
    std::string previousScreen;
    // The panels navigation shows and hides, in the order of SCREEN_TABLE (the shop first).
    std::vector<Element*> screens;
    // The references below are set by the scene; each may be null, and what would be done through it
    // is then skipped.
    // The spin wheel: navigation waits while it turns (no wheel: it never turns).
    SpinScreen* spinScreen = nullptr;
    // Counts pending gems in when a reward panel closes.
    GemsDisplayManager* gemsDisplayManager = nullptr;
    // Counts pending coins in when a reward panel closes.
    EarningsManager* earningManager = nullptr;
    // Told when the present reward panel closes.
    FloatingPresentManager* presentManager = nullptr;
    // Refreshed when the tasks panel opens.
    TasksManager* taskManager = nullptr;
    // Told with a panel's index in SCREEN_TABLE each time an open panel is closed.
    Event<int> onScreenClosed;

    ~ScreenManager() override;

    // Sets instance (the created notice).
    void Awake() override;
    // Runs the back operation once for each press of the back key.
    void Update(float deltaTime) override;

    // Opens the screen with the given key ("main" goes back).
    void GoToScreen(const std::string& screen);
    // The back operation: closes the panels and returns to a previous panel where one waits.
    void GoBack();

    // The row of the panel table for a key, or nothing for "" and keys outside the table.
    static std::optional<int> IndexOf(std::string_view key);
    // The message that refuses a feature locked below `level`.
    static std::string LockedMessage(int level);

  private:
    bool WheelTurning() const;
    void ShowScreen(int index);
    void HideScreen(int index);
    void StartCounts();
};

}  // namespace quorvane
