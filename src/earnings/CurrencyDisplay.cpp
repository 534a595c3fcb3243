/*
 * Fills the coin, income and badge texts from the saved state. The coin figure is the balance less
 * what EarningsManager still holds back, so it climbs as that pending amount falls to 0. Start
 * writes the coin text alone; Update rewrites everything.
 */
#include "earnings/CurrencyDisplay.h"

#include <string>

#include "board/BoardManager.h"
#include "earnings/EarningsManager.h"
#include "economy/Utils.h"
#include "engine/Element.h"
#include "engine/Text.h"
#include "state/DataManager.h"

namespace quorvane {

double CurrencyDisplay::ShownCoins() const {
    // Held-back coins are already in the balance: with 1000 stored and 300 pending the counter
    // reads 700.
    const double pending = earningManager != nullptr ? earningManager->pendingAmount : 0.0;
    return DataManager::GetCoins() - pending;
}

void CurrencyDisplay::Start() {
    if (numberTxt != nullptr) {
        numberTxt->text = Utils::FormatedNumber(ShownCoins());
    }
}

void CurrencyDisplay::Update(float deltaTime) {
    (void)deltaTime;
    if (numberTxt != nullptr) {
        numberTxt->text =
            DataManager::instance->data.unlimitedMoney ? "UNLIMITED" : Utils::FormatedNumber(ShownCoins());
    }
    // A counter without an income text stops here and never touches a badge.
    if (coinsPerSecondsTxt == nullptr) {
        return;
    }
    const float doubleDuration = DataManager::GetDoubleDuration();
    const float quintupleDuration = DataManager::GetQuintupleDuration();
    coinsPerSecondsTxt->text = Utils::FormatedNumber(BoardManager::GetCoinsPerSecondWithMultiplier(
                                   doubleDuration, quintupleDuration)) +
                               "/s";
    const int multiplier = Utils::GetMultiplier(doubleDuration, quintupleDuration);
    Element* badge = multiplierBadge != nullptr ? multiplierBadge : multiplierTxt;
    // A multiplier of 1 hides the badge; 2 shows "x2".
    if (multiplier < 2) {
        if (badge != nullptr) {
            badge->SetActive(false);
        }
        return;
    }
    if (badge != nullptr) {
        badge->SetActive(true);
    }
    if (multiplierTxt != nullptr) {
        multiplierTxt->text = std::string("x").append(std::to_string(multiplier));
    }
}

}  // namespace quorvane
