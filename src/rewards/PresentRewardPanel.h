#pragma once

#include "engine/Component.h"

namespace quorvane {

// The present reward panel: offers a reward the player gets for gems or an ad. The board uses it to offer
// coins when the player is short of coins for a piece.
class PresentRewardPanel : public Component {
  public:
    // The coins on offer.
    double coinsReward = 0;

    // Opens the panel offering `amount` coins.
    void SetUpCoinsReward(double amount);
};

}  // namespace quorvane
