/*
 * Fills the tasks panel from the saved state and decides what can be claimed. The first
 * RefreshTasks makes every row through BuildRows; later calls only show, hide and refill those
 * rows. IsClaimable is the one rule behind the claim buttons, the alert badge and the check a row
 * makes when it is claimed, so the three agree as long as changes are made there. A claim changes
 * the state first and then calls RefreshTasks and RefreshAlert, which read it again.
 */
#include "rewards/TasksManager.h"

#include <string_view>

#include "board/Banner.h"
#include "economy/Constants.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "state/DataManager.h"

namespace quorvane {

namespace {


}  // namespace

void TasksManager::Start() {
    RefreshTasks();
    RefreshAlert();
}

std::string TasksManager::AchievementRowName(int32_t level) {
    return "tasks.level" + std::to_string(level);
}

Element* TasksManager::AddRow(const Element* rowTemplate, const std::string& name) {
    if (rowTemplate == nullptr) {
        return nullptr;
    }
    // The list makes the copy, and a null result is passed up: the callers treat a missing row as
    // one to leave out.
    Element* row = content->AddRow(*rowTemplate);
    if (row == nullptr) {
        return nullptr;
    }
    row->name = name;
    // The template's "TaskItem.ClaimBtn" becomes "tasks.merge.ClaimBtn".
    TemplateRows::NameParts(*row, rowTemplate->name);
    return row;
}

Element* TasksManager::AddBanner(const std::string& name, const std::string& text) {
    Element* row = AddRow(bannerTemplate, name);
    if (row != nullptr) {
        // The banner gets its text part before SetUp is called, since SetUp is what fills it in.
        auto* banner = scene->AddComponent<Banner>(row);
        banner->infoTxt = TemplateRows::FindPart<Text>(*row, BANNER_TXT);
        banner->SetUp(text);
    }
    return row;
}

TaskItem* TasksManager::AddTask(const std::string& name) {
    Element* row = AddRow(taskItemTemplate, name);
    if (row == nullptr) {
        return nullptr;
    }
    auto* item = scene->AddComponent<TaskItem>(row);
    // The parts are looked up in this row's copy, not in the template, so filling one row leaves
    // the others alone.
    item->infoText = TemplateRows::FindPart<Text>(*row, INFO_TXT);
    item->rewardAmountText = TemplateRows::FindPart<Text>(*row, REWARD_TXT);
    item->numberCompleted = TemplateRows::FindPart<Text>(*row, NUMBER_TXT);
    item->fillAmountImage = TemplateRows::FindPart<Bar>(*row, FILL_BAR);
    item->redeemBtn = TemplateRows::FindPart<Button>(*row, CLAIM_BTN);
    item->redeemGlare = TemplateRows::FindPart<Element>(*row, CLAIM_GLARE);
    if (item->redeemBtn != nullptr) {
        // Bound once per row, as rows are made once; binding it in RefreshTasks would add another
        // Claim to the same click at each refresh. The captured pointer requires that the item
        // lives as long as its button.
        item->redeemBtn->onClick.AddListener([item] { item->Claim(); });
    }
    // Told last, when the parts and the click are in place. Listeners have to be added before the
    // first RefreshTasks, because no rows are announced after it.
    onRowCreated.Invoke(item);
    return item;
}

void TasksManager::BuildRows() {
    // The order of the calls below is the order of the rows on the panel; hidden rows keep their
    // places.
    content->RemoveAllRows();
    dailyBanner = AddBanner("tasks.daily", DAILY_BANNER);
    mergeTask = AddTask("tasks.merge");
    adsTask = AddTask("tasks.ads");
    comeBackRow = AddRow(comeBackTemplate, "tasks.comeBack");
    achievementsBanner = AddBanner("tasks.achievements", ACHIEVEMENTS_BANNER);
    for (size_t i = 0; i < Constants::TASKS_LEVELS.size(); ++i) {
        achievementTasks[i] = AddTask(AchievementRowName(Constants::TASKS_LEVELS[i]));
    }
    // Set even if a template was null, so the templates must be assigned before the first refresh:
    // rows that could not be made are not tried again.
    rowsBuilt = true;
}

void TasksManager::ShowTask(TaskItem* item, bool shown) {
    if (item == nullptr) {
        return;
    }
    item->element->SetActive(shown);
    // Hidden rows stay in the scene but are left out of taskItems, which holds what the last
    // refresh showed.
    if (shown) {
        taskItems.push_back(item);
    }
}

void TasksManager::RefreshTasks() {
    // Without the list, the scene or the state there is nothing to fill, and rowsBuilt stays false
    // so that a later call can still build the rows.
    if (content == nullptr || scene == nullptr || DataManager::instance == nullptr) {
        return;
    }
    // The rows are made once and filled again at every rebuild: a list made anew each time the panel opens
    // would leave a trail of hidden rows behind for the rest of the run.
    if (!rowsBuilt) {
        BuildRows();
    }
    // Drops only the pointers; the rows themselves are kept and added again by ShowTask as they
    // are shown.
    taskItems.clear();
    const Data& d = DataManager::instance->data;

    SetShown(dailyBanner, true);
    ShowTask(mergeTask, !d.mergeTaskRedeemed);
    // A claimed daily task is hidden and its old contents are left as they were, since SetUp fills
    // it again before it is next shown.
    if (mergeTask != nullptr && !d.mergeTaskRedeemed) {
        const int32_t merged = DataManager::GetTodayMerged();
        mergeTask->SetUp("Merge " + std::to_string(Constants::TASKS_DAILY_MERGE_REQUIRED) + " times", merged,
                         Constants::TASKS_DAILY_MERGE_REQUIRED, Constants::TASKS_DAILY_MERGE_REWARD,
                         IsClaimable(TaskItem::Type::MergeDaily, 0), this, TaskItem::Type::MergeDaily,
                         rewardScreen, 0);
    }
    ShowTask(adsTask, !d.adsTaskRedeemed);
    if (adsTask != nullptr && !d.adsTaskRedeemed) {
        const int32_t watched = DataManager::GetTodayAdsWatched();
        adsTask->SetUp("Watch " + std::to_string(Constants::TASKS_WATCH_ADS_REQUIRED) + " ads", watched,
                       Constants::TASKS_WATCH_ADS_REQUIRED, Constants::TASKS_DAILY_ADS_REWARD,
                       IsClaimable(TaskItem::Type::AdsDaily, 0), this, TaskItem::Type::AdsDaily, rewardScreen,
                       0);
    }
    // Takes the place of the daily rows only when both are claimed; with one claimed, the other
    // row is still there.
    SetShown(comeBackRow, d.mergeTaskRedeemed && d.adsTaskRedeemed);

    SetShown(achievementsBanner, true);
    // The reward row counts the achievement rows shown so far, not the level's place in the ladder: once a
    // level is finished, every later level is paid from the row below its own.
    size_t rewardRow = 0;
    for (size_t i = 0; i < Constants::TASKS_LEVELS.size(); ++i) {
        const int32_t level = Constants::TASKS_LEVELS[i];
        // Levels are counted from 1 and tier indices from 0: level 4 is looked up as tier 3.
        const int32_t t = level - 1;
        const int32_t step = DataManager::GetTaskTierRedeemed(t);
        // Steps 0 to 3 index the requirement and reward tables; any other value hides the row and
        // keeps those lookups in range.
        const bool open = step >= 0 && step <= 3;
        ShowTask(achievementTasks[i], open);
        if (!open || achievementTasks[i] == nullptr) {
            continue;
        }
        const int32_t required = Constants::TASKS_REQUIRED[static_cast<size_t>(step)];
        const int32_t got = DataManager::GetTimesReceivedTier(t);
        achievementTasks[i]->SetUp(
            "Get " + std::to_string(required) + " Lv." + std::to_string(level) + " TVs", got, required,
            Constants::TASKS_REWARDS[rewardRow][static_cast<size_t>(step)], isAchievementRedeemable(got, t),
            this, TaskItem::Type::Achievement, rewardScreen, t);
        ++rewardRow;
    }
    // Done once at the end, after all rows have been shown or hidden.
    content->Layout();
}

bool TasksManager::isAchievementRedeemable(int32_t merged, int32_t tier) {
    const int32_t step = DataManager::GetTaskTierRedeemed(tier);
    // The same range as in RefreshTasks: an achievement past its last step has no requirement to
    // compare with and cannot be claimed.
    if (step < 0 || step > 3) {
        return false;
    }
    // Reaching the requirement is enough, and a surplus counts too: with 10 required, 9 fails
    // while 10 and 12 pass.
    return merged >= Constants::TASKS_REQUIRED[static_cast<size_t>(step)];
}

bool TasksManager::IsClaimable(TaskItem::Type type, int32_t tier) {
    if (DataManager::instance == nullptr) {
        return false;
    }
    const Data& d = DataManager::instance->data;
    switch (type) {
        case TaskItem::Type::MergeDaily:
            return !d.mergeTaskRedeemed &&
                   DataManager::GetTodayMerged() >= Constants::TASKS_DAILY_MERGE_REQUIRED;
        case TaskItem::Type::AdsDaily:
            return !d.adsTaskRedeemed &&
                   DataManager::GetTodayAdsWatched() >= Constants::TASKS_WATCH_ADS_REQUIRED;
        case TaskItem::Type::Achievement:
            // The count is read fresh from the state, so a claim does not depend on the numbers
            // its row was filled with.
            return isAchievementRedeemable(DataManager::GetTimesReceivedTier(tier), tier);
    }
    return false;
}

bool TasksManager::isAnyAchievementRedeemable() {
    // Stops at the first claimable entry, so "ADS" is logged only when the merge task is not
    // claimable.
    if (IsClaimable(TaskItem::Type::MergeDaily, 0)) {
        LogInfo("DAILY");
        return true;
    }
    if (IsClaimable(TaskItem::Type::AdsDaily, 0)) {
        LogInfo("ADS");
        return true;
    }
    for (const int32_t level : Constants::TASKS_LEVELS) {
        if (IsClaimable(TaskItem::Type::Achievement, level - 1)) {
            return true;
        }
    }
    return false;
}

void TasksManager::RefreshAlert() {
    if (alertPopUp != nullptr) {
        alertPopUp->SetActive(isAnyAchievementRedeemable());
    }
}

}  // namespace quorvane
