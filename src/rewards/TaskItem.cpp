#include "rewards/TaskItem.h"

#include <algorithm>

#include "earnings/RewardScreen.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Text.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "rewards/TasksManager.h"
#include "state/DataManager.h"

namespace quorvane {

void TaskItem::SetUp(const std::string& infoTxt, int32_t currentCompleted, int32_t maxCompleted,
                     int32_t reward, bool isRedeemable, TasksManager* taskMngr, Type typ,
                     RewardScreen* rewardScrn, int32_t itemTier) {
    // std::clamp needs an upper bound no lower than the lower one, hence the inner max. A count of
    // 37 against a target of 30 shows as "30/30" with a full bar.
    const int32_t shown = std::clamp(currentCompleted, 0, std::max(maxCompleted, 0));
    if (infoText != nullptr) {
        infoText->text = infoTxt;
    }
    if (rewardAmountText != nullptr) {
        rewardAmountText->text = std::to_string(reward);
    }
    if (numberCompleted != nullptr) {
        numberCompleted->text = std::to_string(shown) + "/" + std::to_string(maxCompleted);
    }
    if (fillAmountImage != nullptr) {
        fillAmountImage->fillAmount =
            maxCompleted > 0 ? static_cast<float>(shown) / static_cast<float>(maxCompleted) : 0.0f;
    }
    taskManager = taskMngr;
    rewardScreen = rewardScrn;
    tier = itemTier;
    type = typ;
    rewardAmount = reward;
    if (redeemBtn != nullptr) {
        redeemBtn->SetActive(isRedeemable);
    }
    if (redeemGlare != nullptr) {
        redeemGlare->SetActive(isRedeemable);
    }
}

void TaskItem::Claim() {
    // A row's button shows what could be claimed when the list was built; the rule is asked again here, so
    // that a claimed task or step never pays twice.
    if (!TasksManager::IsClaimable(type, tier)) {
        LogInfo(NOTHING_LOG);
        return;
    }
    switch (type) {
        case Type::MergeDaily:
            DataManager::SetTodayMergesRedeemed();
            break;
        case Type::AdsDaily:
            DataManager::SetTodayAdsRedeemed();
            break;
        case Type::Achievement:
            DataManager::IncrementAchievementLevel(tier);
            // The next step counts from nothing: a surplus over this step's target is not carried.
            DataManager::ResetAchievementProgress(tier);
            break;
    }
    DataManager::AddGems(rewardAmount);
    if (rewardScreen != nullptr) {
        rewardScreen->SetUp(RewardType::Gems, rewardAmount);
    }
    if (taskManager != nullptr) {
        taskManager->RefreshTasks();
        taskManager->RefreshAlert();
    }
}

}  // namespace quorvane
