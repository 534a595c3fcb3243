#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvane {

class Image;
class Text;

// The main buy button of the game screen: one tap buys a piece of the best tier sold for coins
// (four tiers below the highest reached), showing that tier's picture and next coin price.
class MainBuyButton : public Component {
  public:
    // The picture of the tier it buys.
    Image* objectImage = nullptr;
    // The coin price of the next piece of that tier.
    Text* price = nullptr;
    // The tier it buys.
    int32_t maxUnlockedTier = 0;
    // Whether the player has the coins for the next piece (as last told through onAffordableChanged).
    bool affordable = true;
    // Told when the button starts, and whenever the coins come to cover the price or stop covering it;
    // the scene greys the button out while they fall short.
    Event<bool> onAffordableChanged;

    // Shows the button's tier, price and picture.
    void Start() override;
    // Follows the coins as they arrive or go.
    void Update(float deltaTime) override;

    // The best coin tier for a highest tier index `highest` in a catalogue of `tierCount` tiers.
    static int32_t BestCoinTier(int32_t highest, int32_t tierCount);

    // Recomputes the tier from the state and shows its price and picture.
    void RefreshButton();
    // Buys a piece of the button's tier with coins, then refreshes the button.
    void BuyObject();
    // Compares the coins with the button's price and tells onAffordableChanged of a change.
    void RefreshAffordable();

  private:
    bool affordableTold = false;
};

}  // namespace quorvane
