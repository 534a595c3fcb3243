#pragma once

#include <array>
#include <cstdint>

#include "engine/Component.h"
#include "platform/Ads.h"
#include "ui/RewardedAdListener.h"

namespace quorvane {

class DailyIcon;
class DailyRewardItem;
class Group;
class RewardScreen;

// The daily reward panel: a cycle of seven days of gems, one claim a calendar day, each claim moving the
// cycle on by one day (after the seventh it starts again), missed days neither resetting nor skipping it.
// A rewarded ad doubles the day's gems.
class DailyRewardsPanel : public Component, public RewardedAdListener {
  public:
    // The screen key of the panel.
    static constexpr const char* SCREEN = "dailyreward";
    // The debug line of a doubled claim, before the reward screen opens.
    static constexpr const char* DOUBLE_LOG = "Setting up reward screen";
    // The debug line of a claim refused because today's reward was claimed already.
    static constexpr const char* CLAIMED_LOG = "The daily reward is already claimed today";
    // Opacity of the double button once today is claimed.
    static constexpr float DIMMED_ALPHA = 0.5f;
    static constexpr int DAYS = 7;

    DailyRewardsPanel() : RewardedAdListener(AdPlacement::DAILY_REWARD_DOUBLE) {}

    // The seven tiles, day 1 first.
    std::array<DailyRewardItem*, DAYS> rewardItems{};
    // The double-by-ad button's group.
    Group* doubleAdBtn = nullptr;
    RewardScreen* rewardScreen = nullptr;
    DailyIcon* dailyIcon = nullptr;

    // Whether today's reward was claimed: the last claim fell on the clock's calendar date (never for a
    // player who has not claimed yet).
    static bool ClaimedToday();

    // Registers for the ad service's reports (once per run) and sets the looks.
    void Start() override;

    // Claims today's reward at the plain amount, whichever tile was pressed; nothing once today is claimed.
    void RedeemItem();
    // The double button: shows the panel's ad if one is ready.
    void OnClickAdButton();
    // Claims today's reward at twice the amount; nothing once today is claimed.
    void RedeemItemDouble();
    // Sets the tiles' looks and the double button from the streak and today's claim.
    void Refresh();

  protected:
    bool GrantAdReward() override;

  private:
    // Pays today's claim unless it was taken already; whether it paid.
    bool Redeem(int32_t multiplier);
};

}  // namespace quorvane
