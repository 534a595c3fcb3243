#pragma once

#include "engine/Component.h"
#include "platform/Ads.h"
#include "ui/RewardedAdListener.h"

namespace quorvane {

class Bar;
class Button;
class Text;

// The income boost panel: buys double-income time with gems or earns it with a rewarded ad, and shows the
// time left against the cap.
class DoubleRewardPanel : public Component, public RewardedAdListener {
  public:
    // The screen key of the panel.
    static constexpr const char* SCREEN = "doublereward";
    // The message when the gems are short.
    static constexpr const char* NOT_ENOUGH_GEMS = "Not enough gems";

    DoubleRewardPanel() : RewardedAdListener(AdPlacement::DOUBLE_REWARD) {}

    // The time left against the cap, from 0 to 1.
    Bar* barFill = nullptr;
    Text* timeLeftText = nullptr;
    Button* adButton = nullptr;

    // Registers for the ad service's reports (once per run).
    void Start() override;
    // Shows the double-income time left while the panel is shown.
    void Update(float deltaTime) override;

    // The gem button: 180 seconds of double income for 5 gems. The gems are taken even at the cap.
    void AddDoubleRewardTime();
    // The ad button: shows the panel's ad if one is ready.
    void OnClickAdButton();

  protected:
    // 180 seconds of double income.
    bool GrantAdReward() override;

  private:
    void ShowTimeLeft();
};

}  // namespace quorvane
