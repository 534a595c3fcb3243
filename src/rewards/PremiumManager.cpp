/*
 * Waits frame by frame for a calm board, then tests the daily bonus and pays it if today's is
 * still due. Update does the waiting and calls CheckDailyBonuses at most once; the date kept by
 * the data manager, not the flag here, is what stops a second payment in a later run on the same
 * day.
 */
#include "rewards/PremiumManager.h"

#include <string>

#include "board/TutorialManager.h"
#include "earnings/RewardScreen.h"
#include "economy/Constants.h"
#include "engine/Element.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void PremiumManager::Update(float deltaTime) {
    if (checked_) {
        return;
    }
    if (PanelOpen() || DataManager::GetTutorialStage() < TutorialManager::FINAL_STAGE) {
        // An interruption starts the wait again: a panel opened after 0.9 seconds of calm means
        // another full second once it closes.
        calmSeconds_ = 0;
        return;
    }
    // A merge announces its object a moment after the drop: the board must stay clear a little while.
    calmSeconds_ += deltaTime;
    if (calmSeconds_ < CALM_SECONDS) {
        return;
    }
    // Set whatever the test finds, so a bonus already paid also ends the waiting.
    checked_ = true;
    CheckDailyBonuses();
}

void PremiumManager::CheckDailyBonuses() {
    if (DataManager::PremiumRedeemedToday()) {
        LogInfo(PAID_LOG);
        return;
    }
    DataManager::SetLastPremiumRedeemed();
    DataManager::AddGems(Constants::PREMIUM_GEMS_DAILY);
    if (rewardScreen != nullptr) {
        rewardScreen->SetUp(RewardType::Gems, Constants::PREMIUM_GEMS_DAILY);
        rewardScreen->SetReason(Reason());
    }
    DataManager::AddGoldenBoxes(Constants::PREMIUM_GOLDEN_BOXES_DAILY);
}

std::string PremiumManager::Reason() {
    return "Your daily bonus! " + std::to_string(Constants::PREMIUM_GOLDEN_BOXES_DAILY) +
           " golden boxes drop onto the board";
}

bool PremiumManager::PanelOpen() const {
    if (screenManager == nullptr) {
        return false;
    }
    for (const Element* screen : screenManager->screens) {
        if (screen != nullptr && screen->IsActiveSelf()) {
            return true;
        }
    }
    return false;
}

}  // namespace quorvane
