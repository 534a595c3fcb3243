/*
 * Pays the daily gems and keeps the tiles, the double button and the badge in step with the saved
 * streak and claim date. The plain claim, the doubled claim and the finished ad all go through
 * Redeem, which refuses a second claim on the same day. The looks are worked out afresh from the
 * saved data, so the panel keeps no claim state of its own.
 */
#include "rewards/DailyRewardsPanel.h"

#include <string>

#include "earnings/RewardScreen.h"
#include "economy/Constants.h"
#include "engine/Group.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "rewards/DailyIcon.h"
#include "rewards/DailyRewardItem.h"
#include "state/DataManager.h"

namespace quorvane {

bool DailyRewardsPanel::ClaimedToday() {
    return DataManager::instance != nullptr &&
           DataManager::IsToday(DataManager::instance->data.lastDailyRewardRedeemed);
}

void DailyRewardsPanel::Start() {
    RegisterForAds();
    Refresh();
}

void DailyRewardsPanel::RedeemItem() {
    Redeem(1);
}

void DailyRewardsPanel::RedeemItemDouble() {
    Redeem(2);
}

void DailyRewardsPanel::OnClickAdButton() {
    RequestAd();
}

bool DailyRewardsPanel::GrantAdReward() {
    return Redeem(2);
}

bool DailyRewardsPanel::Redeem(int32_t multiplier) {
    if (DataManager::instance == nullptr) {
        return false;
    }
    // The tiles' buttons are only a look: a claim while the doubled claim's ad plays, or a second call,
    // must not pay or move the cycle again.
    if (ClaimedToday()) {
        LogInfo(CLAIMED_LOG);
        return false;
    }
    // Read before SetLastDaily records the claim, so the amount and the day number both belong to
    // the day being claimed: a streak of 2, doubled, pays twice the third entry and reads "Day 3".
    const int32_t streak = DataManager::instance->data.dailyRewardStreak;
    const int32_t amount = multiplier * Constants::DAILY_REWARDS_GEMS.at(static_cast<size_t>(streak));
    DataManager::AddGems(amount);
    if (multiplier > 1) {
        LogInfo(DOUBLE_LOG);
    }
    if (rewardScreen != nullptr) {
        rewardScreen->SetUp(RewardType::Gems, amount);
        rewardScreen->SetReason("Day " + std::to_string(streak + 1) + " of your daily rewards" +
                                (multiplier > 1 ? ", doubled" : ""));
    }
    DataManager::SetLastDaily();
    // Must follow SetLastDaily, since ClaimedToday looks at the saved date.
    Refresh();
    if (dailyIcon != nullptr) {
        dailyIcon->Refresh();
    }
    return true;
}

void DailyRewardsPanel::Refresh() {
    if (DataManager::instance == nullptr) {
        return;
    }
    const int32_t streak = DataManager::instance->data.dailyRewardStreak;
    const bool today = ClaimedToday();
    for (int i = 0; i < DAYS; ++i) {
        DailyRewardItem* item = rewardItems[static_cast<size_t>(i)];
        if (item == nullptr) {
            continue;
        }
        // With the streak back at 0 and today claimed, the cycle has just ended, so all seven
        // tiles fade. With a streak of 3 claimed today, tiles 0 to 2 fade and the rest wait.
        if ((streak == 0 && today) || i < streak) {
            item->SetRedeemed();
        } else if (i == streak && !today) {
            item->SetRedeemable();
        } else {
            item->SetNormal();
        }
    }
    if (doubleAdBtn != nullptr) {
        doubleAdBtn->alpha = today ? DIMMED_ALPHA : 1;
        doubleAdBtn->interactable = !today;
    }
}

}  // namespace quorvane
