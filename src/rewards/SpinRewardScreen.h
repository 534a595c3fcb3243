#pragma once

#include <array>

#include "engine/Component.h"
#include "rewards/SpinScreen.h"

namespace quorvane {

class EarningsManager;
class Image;
class ScreenManager;
class Text;

// The spin reward panel: announces the wheel's reward and grants it. Its closing is the back operation,
// which returns to the wheel and counts the gems and coins in.
class SpinRewardScreen : public Component {
  public:
    // The screen key of the panel.
    static constexpr const char* SCREEN = "spinreward";
    // The gems, golden boxes and boost seconds of the rewards that are not coins.
    static constexpr int32_t GEMS = 10;
    static constexpr int32_t GOLDEN_BOXES = 6;
    static constexpr float DOUBLE_SECONDS = 360;
    static constexpr float QUINTUPLE_SECONDS = 120;

    // Navigation; when null, the one screen manager of the scene.
    ScreenManager* screenManager = nullptr;
    // Holds the coin counter's pending coins; may be null.
    EarningsManager* earningsManager = nullptr;
    Text* amountTxt = nullptr;
    // The pictures of the rewards; at most one is shown.
    Image* coinsImage = nullptr;
    Image* gemsImage = nullptr;
    Image* goldenBoxImage = nullptr;
    Image* multiplier2Image = nullptr;
    Image* multiplier5Image = nullptr;

    // Opens the panel announcing `rewardType` and grants it.
    void SetUp(SpinReward rewardType);

    // The plain income (no boost) of `hours` hours.
    static double CoinsForHours(int hours);
};

}  // namespace quorvane
