#pragma once

namespace quorvane {

struct GameScene;
class Bar;
class Button;
class DoubleRewardBtn;
class DoubleRewardPanel;
class Image;
class PremiumManager;
class RewardScreen;
class Text;

// The reward announcement and the reward components around it, as the wiring made them.
struct RewardsParts {
    RewardScreen* rewardScreen = nullptr;
    DoubleRewardPanel* doubleRewardPanel = nullptr;
    DoubleRewardBtn* doubleRewardBtn = nullptr;
    PremiumManager* premiumManager = nullptr;

    // The reward screen's content: the two pictures, the amount and the confirm button (it goes back).
    Image* rewardCoinsImage = nullptr;
    Image* rewardGemsImage = nullptr;
    Text* rewardAmountTxt = nullptr;
    Text* rewardReasonTxt = nullptr;
    Button* rewardClaimBtn = nullptr;
    // The boost panel's content: the bar of the time left against the cap, the time left, the gem and the
    // ad button.
    Bar* boostBarFill = nullptr;
    Text* boostTimeLeftTxt = nullptr;
    Button* boostGemBtn = nullptr;
    Button* boostAdBtn = nullptr;
    // The boost button's countdown, in the rocket's place.
    Text* boostBtnTimeLeftTxt = nullptr;
};

// Creates the reward screen, the boost panel and button and the daily bonus on the game scene's elements,
// in scene order. Runs after the earnings and navigation were wired.
RewardsParts WireRewards(GameScene& g);

}  // namespace quorvane
