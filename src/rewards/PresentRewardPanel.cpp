#include "rewards/PresentRewardPanel.h"

#include "ui/ScreenManager.h"

namespace quorvane {

void PresentRewardPanel::SetUpCoinsReward(double amount) {
    if (ScreenManager::instance != nullptr) {
        ScreenManager::instance->GoToScreen("presentreward");
    }
    coinsReward = amount;
}

}  // namespace quorvane
