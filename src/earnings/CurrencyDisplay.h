#pragma once

#include "engine/Component.h"

namespace quorvane {

class EarningsManager;
class Element;
class Text;

// A coin counter: the coins less those held back, and on the main counter the income per second and the
// multiplier badge of the running boosts.
class CurrencyDisplay : public Component {
  public:
    // The coin counter.
    Text* numberTxt = nullptr;
    // Income per second; only the main counter has it (may be null).
    Text* coinsPerSecondsTxt = nullptr;
    // The multiplier badge's text; required where coinsPerSecondsTxt is set.
    Text* multiplierTxt = nullptr;
    // What is shown and hidden as the badge (the badge's backdrop); null hides multiplierTxt itself.
    Element* multiplierBadge = nullptr;
    // Holds the coins not yet shown; may be null (then every coin is shown).
    EarningsManager* earningManager = nullptr;

    // Shows the coin count.
    void Start() override;
    // Rewrites the texts.
    void Update(float deltaTime) override;

  private:
    double ShownCoins() const;
};

}  // namespace quorvane
