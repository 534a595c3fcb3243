#pragma once

#include "engine/Component.h"

namespace quorvane {

class EarningsManager;
class FloatingPresentManager;
class Image;
class ScreenManager;
class Text;

// The kind of reward the present reward panel offers.
enum class PresentReward { Coins = 0, GoldenBoxes = 1 };

// The present reward panel: offers a reward the player gets for gems or an ad. The board uses it to offer
// coins when the player is short of coins for a piece.
class PresentRewardPanel : public Component {
  public:
    // The panel's rewarded-ad placement.
    static constexpr const char* placementID = "presentReward";
    // The screen key of the panel.
    static constexpr const char* SCREEN = "presentreward";

    // Navigation; when null, the one screen manager of the scene.
    ScreenManager* screenManager = nullptr;
    // The floating present; may be null.
    FloatingPresentManager* presentManager = nullptr;
    // Holds the coin counter's pending coins; may be null.
    EarningsManager* earningsManager = nullptr;
    Text* amountTxt = nullptr;
    // The pictures of the two kinds; one of them is shown.
    Image* coinsImage = nullptr;
    Image* goldenBoxImage = nullptr;
    PresentReward currentReward = PresentReward::Coins;
    // The coins on offer when the kind is Coins.
    double coinsReward = 0;

    // Opens the panel offering `amount` coins.
    void SetUpCoinsReward(double amount);
};

}  // namespace quorvane
