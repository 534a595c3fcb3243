/*
 * Opens the spin reward panel for one reward and credits that reward in the same call, so the
 * grant does not wait for the panel to close. SetUp first switches to the panel and clears what
 * the last reward left there, the pending amount and the pictures. It then shows the new reward's
 * picture and books the reward through DataManager. Coin rewards are worked out as hours of income
 * and are also given to the earnings manager as pending coins.
 */
#include "rewards/SpinRewardScreen.h"

#include "board/BoardManager.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "state/DataManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

double SpinRewardScreen::CoinsForHours(int hours) {
    // At 10 coins per second, 2 hours give 10 * 60 * 60 * 2 = 72000 coins.
    return BoardManager::GetCoinsPerSecond() * 60 * 60 * hours;
}

void SpinRewardScreen::SetUp(SpinReward rewardType) {
    ScreenManager* navigation = screenManager != nullptr ? screenManager : ScreenManager::instance;
    if (navigation != nullptr) {
        navigation->GoToScreen(SCREEN);
    }
    if (earningsManager != nullptr) {
        earningsManager->ResetPendingAmount();
    }
    // The same panel serves every reward, so the previous picture must go before the new one is
    // shown.
    for (Image* image : {coinsImage, gemsImage, goldenBoxImage, multiplier2Image, multiplier5Image}) {
        if (image != nullptr) {
            image->SetActive(false);
        }
    }
    std::string text;
    switch (rewardType) {
        case SpinReward::Coins2h:
        case SpinReward::Coins6h: {
            SetShown(coinsImage, true);
            const double amount = CoinsForHours(rewardType == SpinReward::Coins2h ? 2 : 6);
            text = "+" + Utils::FormatedNumber(amount);
            if (amountTxt != nullptr) {
                amountTxt->text = text;
            }
            DataManager::AddCoins(amount);
            if (earningsManager != nullptr) {
                earningsManager->SetPendingCoins(amount);
            }
            // Returns past the shared text step below, since the coin cases have already written
            // their amount.
            return;
        }
        case SpinReward::Gems:
            SetShown(gemsImage, true);
            text = "+" + std::to_string(GEMS);
            DataManager::AddGems(GEMS);
            break;
        case SpinReward::GoldenBox:
            SetShown(goldenBoxImage, true);
            text = std::to_string(GOLDEN_BOXES) + " Golden Boxes";
            DataManager::AddGoldenBoxes(GOLDEN_BOXES);
            break;
        case SpinReward::Multiplier2:
            SetShown(multiplier2Image, true);
            text = "2x for 360s";
            DataManager::AddDoubleDuration(DOUBLE_SECONDS);
            break;
        case SpinReward::Multiplier5:
            SetShown(multiplier5Image, true);
            text = "5x for 120s";
            DataManager::AddQuintupleDuration(QUINTUPLE_SECONDS);
            break;
    }
    if (amountTxt != nullptr) {
        amountTxt->text = text;
    }
}

}  // namespace quorvane
