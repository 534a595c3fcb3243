#pragma once

namespace quorvane {

struct GameScene;
class Button;
class Image;
class RewardScreen;
class Text;

// The reward announcement and the reward components around it, as the wiring made them.
struct RewardsParts {
    RewardScreen* rewardScreen = nullptr;
    // The reward screen's content: the two pictures, the amount and the confirm button (it goes back).
    Image* rewardCoinsImage = nullptr;
    Image* rewardGemsImage = nullptr;
    Text* rewardAmountTxt = nullptr;
    Button* rewardClaimBtn = nullptr;
};

// Creates the reward screen and the reward components on the game scene's elements, in scene order.
// Runs after the earnings and navigation were wired.
RewardsParts WireRewards(GameScene& g);

}  // namespace quorvane
