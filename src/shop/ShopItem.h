#pragma once

#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvane {

class Button;
class Element;
class Image;
class Text;

// How a shop row sells its tier.
enum class ShopRowState {
    // Sold for coins.
    Coins,
    // Sold for gems.
    Gems,
    // Reached (or nearly), but locked: name and picture shown.
    Locked,
    // Not reached: locked, name "???" and the secret picture.
    Secret
};

// One row of the object shop: sells the row's tier for coins or gems, or shows it locked or secret,
// depending on the highest tier reached. Attached to the row element; each time the row becomes visible
// it refreshes its price and its lock.
class ShopItem : public Component {
  public:
    // Roles of the row template's parts, by which a row finds them in its copy.
    static constexpr const char* OBJECT_NAME_TXT = "ObjectNameTxt";
    static constexpr const char* TIER_TXT = "TierTxt";
    static constexpr const char* PRICE_TXT = "PriceTxt";
    static constexpr const char* PRICE_GEMS_TXT = "PriceGemsTxt";
    static constexpr const char* OBJECT_IMAGE = "ObjectImage";
    static constexpr const char* OBJECT_IMAGE_LOCKED = "ObjectImageLocked";
    static constexpr const char* COINS_BTN = "CoinsBtn";
    static constexpr const char* GEMS_BTN = "GemsBtn";
    static constexpr const char* LOCKED_BTN = "LockedBtn";
    static constexpr const char* BUY_BTN = "BuyBtn";
    static constexpr const char* BUY_GEM_BTN = "BuyGemBtn";
    static constexpr const char* UNLOCK_TXT = "UnlockTxt";
    // The name a secret row shows.
    static constexpr const char* SECRET_NAME = "???";

    int32_t tier = 0;
    // The row currently sells for gems.
    bool gemBuyable = false;
    // The object's name ("???" while it is a secret).
    Text* objectNameTxt = nullptr;
    // The level number: tier + 1.
    Text* tierTxt = nullptr;
    // The next coin price.
    Text* priceTxt = nullptr;
    Text* priceGemsTxt = nullptr;
    // The object's picture, and the same picture styled as a secret.
    Image* objectImage = nullptr;
    Image* objectImageLocked = nullptr;
    // On the locked overlay: the level at which the row starts to sell ("Reach level 9").
    Text* unlockTxt = nullptr;
    // The coin buy button, the gem buy button, the locked overlay.
    Element* coinsBtn = nullptr;
    Element* gemsBtn = nullptr;
    Element* lockedBtn = nullptr;
    // The press targets inside coinsBtn and gemsBtn.
    Button* buyBtn = nullptr;
    Button* buyGemBtn = nullptr;
    // Told after each buy through the row, bought or not: other price displays may need a refresh.
    Event<> onBought;
    // Whether the player has the row's price in its currency (as last told through onAffordableChanged).
    bool affordable = true;
    // Told once the row is set up, and whenever the coins or gems come to cover its price or stop
    // covering it; the scene greys the row's buy buttons out while they fall short.
    Event<bool> onAffordableChanged;

    // The state of the row of tier `t` for a highest tier index `highest` in a catalogue of
    // `tierCount` tiers.
    static ShopRowState StateFor(int32_t t, int32_t highest, int32_t tierCount);
    // The player's level at which the row of tier `t` first sells: a tier is sold once the highest tier
    // reached is two above it, and the level is that tier plus 1.
    static int32_t UnlockLevel(int32_t t);
    // What the locked overlay of the row of tier `t` says.
    static std::string UnlockText(int32_t t);

    // Finds the parts left null in the attached element, by their names.
    void Awake() override;
    // The row became visible: refresh its price (when the state exists) and its lock.
    void OnEnable() override;
    // Follows the coins and gems while the row is shown.
    void Update(float deltaTime) override;

    // Makes the row sell `objectTier`: wires its buttons, shows name, level, picture and price.
    void SetUp(int32_t objectTier);
    // Chooses coins, gems or locked, and shown or secret, from the highest tier reached.
    void RefreshLock();
    // Shows the tier's next coin price.
    void RefreshPrice();
    // Buys a piece of the row's tier with its currency, refreshes the coin price, then tells onBought.
    void BuyObject();

    // Compares the balance with the row's price and tells onAffordableChanged of a change.
    void RefreshAffordable();

  private:
    bool setUp = false;
    bool affordableTold = false;
};

}  // namespace quorvane
