#pragma once

#include <string>

#include "engine/Component.h"
#include "platform/Ads.h"
#include "ui/RewardedAdListener.h"

namespace quorvane {

class EarningsManager;
class RewardScreen;
class ScreenManager;
class Text;

// The panel that welcomes the player back with the coins earned while away, and offers three times as
// much again for a rewarded ad.
class OfflineEarningPanel : public Component, public RewardedAdListener {
  public:
    // The message when no ad is ready.
    static constexpr const char* AD_NOT_READY = "Ad is not loading. Wait...";

    OfflineEarningPanel() : RewardedAdListener(AdPlacement::OFFLINE_EARNINGS_MULTIPLY) {}

    // The coins earned offline, as passed to SetUp.
    double earnedAmount = 0;
    // The amount taken without an ad.
    Text* amountTxt = nullptr;
    // The extra amount an ad adds.
    Text* watchAdAmountTxt = nullptr;
    // How long the player was away ("You were away 2h 0m"); may be null.
    Text* awayTxt = nullptr;
    // Shown after an absence beyond the offline cap: that earnings stopped there; may be null.
    Text* capTxt = nullptr;
    // Holds the coins the counter does not show yet.
    EarningsManager* earningManager = nullptr;
    // Announces the ad reward; may be null.
    RewardScreen* rewardScreen = nullptr;
    // Navigation, which closes the panel; may be null.
    ScreenManager* screenManager = nullptr;

    // Forgets the pending coins whenever the panel is shown: its owner sets them right after.
    void OnEnable() override;
    // Registers for the ad service's reports (once per run).
    void Start() override;

    // Shows the amount earned offline, and the three times as much an ad would add.
    void SetUp(double amount);
    // Shows how long the player was away.
    void ShowAway(double seconds);
    // "You were away " and the absence in whole hours and minutes ("2h 0m"), or in minutes alone when
    // it is shorter than an hour ("5m").
    static std::string AwayText(double seconds);
    // The note of an absence beyond the cap, "Earnings stop at 3h away: come back sooner for more".
    static std::string CapText();
    // Takes the coins without an ad: the panel closes and the coins count in.
    void Collect();
    // The ad button: shows the panel's ad if one is ready.
    void OnClickAdButton();

  protected:
    // Three times the offline amount on top, announced on the reward screen; the counter counts the
    // offline amount and the ad's coins in together when the reward screen closes.
    bool GrantAdReward() override;
};

}  // namespace quorvane
