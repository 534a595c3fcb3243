#include "earnings/RewardScreen.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "economy/Utils.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

// The gem amount as the player reads it: cut toward zero, no sign, no grouping.
std::string WholeNumber(double amount) {
    const double whole = std::trunc(amount);
    if (std::isnan(whole)) {
        return "0";
    }
    // Gem amounts are 32-bit counts; anything outside is clamped rather than left to overflow.
    if (whole < INT32_MIN) {
        return std::to_string(INT32_MIN);
    }
    if (whole > INT32_MAX) {
        return std::to_string(INT32_MAX);
    }
    return std::to_string(static_cast<int32_t>(whole));
}

}  // namespace

void RewardScreen::SetUp(RewardType rewardType, double amount) {
    ScreenManager* navigation = screenManager != nullptr ? screenManager : ScreenManager::instance;
    if (navigation != nullptr) {
        navigation->GoToScreen(SCREEN);
    }
    const bool coins = rewardType == RewardType::Coins;
    if (coinsImage != nullptr) {
        coinsImage->SetActive(coins);
    }
    if (gemsImage != nullptr) {
        gemsImage->SetActive(!coins);
    }
    if (amountTxt != nullptr) {
        amountTxt->text =
            coins ? std::string("+").append(Utils::FormatedNumber(amount)) : WholeNumber(amount);
    }
    if (reasonTxt != nullptr) {
        reasonTxt->SetActive(false);
    }
}

void RewardScreen::SetReason(const std::string& reason) {
    if (reasonTxt != nullptr) {
        reasonTxt->text = reason;
        reasonTxt->SetActive(!reason.empty());
    }
}

}  // namespace quorvane
