#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class Image;
class ScreenManager;
class Text;

// The kind of reward the reward screen announces.
enum class RewardType { Gems = 0, Coins = 1 };

// The common reward announcement. The reward is already in the state when it shows; the counters hold it
// as pending and count it in when the screen closes through the back operation.
class RewardScreen : public Component {
  public:
    // The screen key of the panel.
    static constexpr const char* SCREEN = "rewardscreen";

    // Navigation; when null, the one screen manager of the scene.
    ScreenManager* screenManager = nullptr;
    Text* amountTxt = nullptr;
    // The pictures of the two kinds; one of them is shown.
    Image* coinsImage = nullptr;
    Image* gemsImage = nullptr;
    // Why the reward came, under the amount; hidden unless the caller says; may be null.
    Text* reasonTxt = nullptr;

    // Opens the screen announcing `amount` of the reward: coins as "+" and the number text, gems as the
    // bare whole number. The reason of an earlier reward is hidden.
    void SetUp(RewardType rewardType, double amount);
    // Says why the reward on screen came (after SetUp).
    void SetReason(const std::string& reason);
};

}  // namespace quorvane
