/*
 * Moves between panels by string keys: GoToScreen turns a key into a row of SCREEN_TABLE and shows
 * the element at the same index of screens, while GoBack hides the panels and decides from
 * previousScreen and currentScreen where to land. Both refuse while the wheel turns. The two keys
 * record what was asked for, not what is visible, so a key outside the table is stored as well.
 */
#include "ui/ScreenManager.h"

#include "earnings/EarningsManager.h"
#include "earnings/GemsDisplayManager.h"
#include "economy/Constants.h"
#include "engine/Element.h"
#include "engine/Input.h"
#include "platform/Log.h"
#include "rewards/FloatingPresentManager.h"
#include "rewards/SpinScreen.h"
#include "rewards/TasksManager.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"

namespace quorvane {

ScreenManager* ScreenManager::instance = nullptr;

namespace {

// Every key and panel name names one row only, so that a lookup finds the row it means.
constexpr bool EveryNameOnce() {
    const auto& table = ScreenManager::SCREEN_TABLE;
    for (std::size_t i = 0; i < table.size(); ++i) {
        // ScreenRow returns the first match, so a name used in rows 3 and 8 gives 3 for i = 8 and
        // the build stops. Keys and panel names share one search, so a key equal to another row's
        // panel name is caught too.
        if (ScreenRow(table, table[i].panelName) != static_cast<int>(i)) {
            return false;
        }
        if (!table[i].key.empty() && ScreenRow(table, table[i].key) != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(EveryNameOnce());
// The panels navigation treats specially are in the table; the shop comes first, as the back
// operation's walk over the others assumes.
static_assert(ScreenManager::SHOP_INDEX == 0);
// ScreenRow gives -1 for a name it can't find, so a value above 0 shows both that the row exists
// and that it is not the shop's.
static_assert(ScreenManager::OFFLINE_EARNINGS_INDEX > 0 && ScreenManager::SPIN_INDEX > 0 &&
              ScreenManager::DAILY_REWARD_INDEX > 0 && ScreenManager::REWARD_SCREEN_INDEX > 0 &&
              ScreenManager::TASKS_INDEX > 0);

}  // namespace

ScreenManager::~ScreenManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ScreenManager::Awake() {
    instance = this;
}

void ScreenManager::Update(float deltaTime) {
    (void)deltaTime;
    if (Input::GetBackKeyDown()) {
        GoBack();
    }
}

std::optional<int> ScreenManager::IndexOf(std::string_view key) {
    if (key.empty()) {
        return std::nullopt;
    }
    for (int i = 0; i < static_cast<int>(SCREEN_TABLE.size()); ++i) {
        if (SCREEN_TABLE[i].key == key) {
            return i;
        }
    }
    return std::nullopt;
}

std::string ScreenManager::LockedMessage(int level) {
    return "Get Lv." + std::to_string(level) + " TV to unlock";
}

bool ScreenManager::WheelTurning() const {
    return currentScreen == "spin" && spinScreen != nullptr && spinScreen->isStarted;
}

void ScreenManager::ShowScreen(int index) {
    // The list may be shorter than the table or hold nulls; only the upper end is tested, so
    // callers must pass an index of 0 or more.
    if (index < static_cast<int>(screens.size()) && screens[index] != nullptr) {
        screens[index]->SetActive(true);
    }
}

void ScreenManager::HideScreen(int index) {
    // Only a panel that is open is closed and reported, so GoBack can run this over every row
    // without false close events.
    if (index < static_cast<int>(screens.size()) && screens[index] != nullptr &&
        screens[index]->IsActiveSelf()) {
        screens[index]->SetActive(false);
        onScreenClosed.Invoke(index);
    }
}

void ScreenManager::StartCounts() {
    if (gemsDisplayManager != nullptr) {
        gemsDisplayManager->StartLerping();
    }
    if (earningManager != nullptr) {
        earningManager->LerpCoins();
    }
}

void ScreenManager::GoToScreen(const std::string& screen) {
    if (WheelTurning()) {
        LogInfo("Cannot go back while spinning!");
        return;
    }
    // Handled before the keys are recorded, because GoBack chooses its way from the pair as it
    // stands.
    if (screen == "main") {
        GoBack();
        return;
    }
    // Recorded before the lock test: a refused feature still counts as the screen on top.
    previousScreen = currentScreen;
    currentScreen = screen;

    const std::optional<int> found = IndexOf(screen);
    if (!found) {
        return;
    }
    const int index = *found;
    // A row with -1 skips the lock; "tasks" has 2, so its level comes from
    // FEATURES_LEVEL_REQUIRED[2].
    if (const int feature = SCREEN_TABLE[index].lockFeature; feature >= 0) {
        const int required = Constants::FEATURES_LEVEL_REQUIRED[feature];
        if (DataManager::GetHighestTier() < required) {
            InfoPanel::ShowInfo(LockedMessage(required));
            return;
        }
    }
    // Only these rows need more than being shown; the others open over whatever is already there.
    switch (index) {
        case SPIN_INDEX:
            ShowScreen(SPIN_INDEX);
            HideScreen(SHOP_INDEX);
            break;
        case REWARD_SCREEN_INDEX:
            HideScreen(DAILY_REWARD_INDEX);
            HideScreen(OFFLINE_EARNINGS_INDEX);
            ShowScreen(REWARD_SCREEN_INDEX);
            break;
        case TASKS_INDEX:
            ShowScreen(TASKS_INDEX);
            if (taskManager != nullptr) {
                taskManager->RefreshTasks();
            }
            break;
        default:
            ShowScreen(index);
            break;
    }
}

void ScreenManager::GoBack() {
    if (WheelTurning()) {
        LogInfo("Cannot go back while spinning!");
        return;
    }
    // The offline panel's coins are held back until it closes, however it is closed.
    const bool offlineOpen = OFFLINE_EARNINGS_INDEX < static_cast<int>(screens.size()) &&
                             screens[OFFLINE_EARNINGS_INDEX] != nullptr &&
                             screens[OFFLINE_EARNINGS_INDEX]->IsActiveSelf();
    // Starts after the shop, so a shop left open stays open when a reward closes; in this method
    // only the last branch hides it. The offline panel's state had to be read earlier, since this
    // loop hides that panel.
    for (int i = SHOP_INDEX + 1; i < static_cast<int>(screens.size()); ++i) {
        HideScreen(i);
    }

    if (previousScreen == "spin" && currentScreen == "spinreward") {
        // The loop has hidden the wheel's panel as well, so it is shown again. The keys end as
        // "spinreward" before and "spin" on top, so the next back falls to the last branch and
        // reaches "main".
        StartCounts();
        ShowScreen(SPIN_INDEX);
        previousScreen = "spinreward";
        currentScreen = "spin";
    } else if (currentScreen == "rewardscreen" && previousScreen == "tasks") {
        // This case has to stand before the plain "rewardscreen" one, which would match too and
        // end at "main" instead of the tasks.
        StartCounts();
        ShowScreen(TASKS_INDEX);
        previousScreen = "rewardscreen";
        currentScreen = "tasks";
    } else if (currentScreen == "rewardscreen") {
        StartCounts();
        previousScreen = "rewardscreen";
        currentScreen = "main";
    } else if (currentScreen == "presentreward") {
        StartCounts();
        if (presentManager != nullptr) {
            presentManager->DisablePresent();
        }
        previousScreen = "presentreward";
        currentScreen = "main";
    } else {
        if (offlineOpen && earningManager != nullptr) {
            earningManager->LerpCoins();
        }
        previousScreen = currentScreen;
        currentScreen = "main";
        HideScreen(SHOP_INDEX);
    }
}

}  // namespace quorvane
