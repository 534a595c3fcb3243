#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "platform/Ads.h"
#include "ui/RewardedAdListener.h"

namespace quorvane {

class EarningsManager;
class FloatingPresentManager;
class Image;
class ScreenManager;
class Text;

// The kind of reward the present reward panel offers.
enum class PresentReward { Coins = 0, GoldenBoxes = 1 };

// The present reward panel: offers a reward the player gets for gems or an ad. The floating present opens
// it with a random offer; the board uses it to offer coins when the player is short of coins for a piece.
// Leaving it, with or without the reward, takes the floating present away and restarts its countdown.
class PresentRewardPanel : public Component, public RewardedAdListener {
  public:
    // The panel's rewarded-ad placement.
    static constexpr const char* placementID = "presentReward";
    // The screen key of the panel.
    static constexpr const char* SCREEN = "presentreward";
    // The message when the gems are short.
    static constexpr const char* NOT_ENOUGH_GEMS = "Not enough gems";
    // The text of the golden box offer.
    static constexpr const char* GOLDEN_BOXES_TEXT = "3 Golden Boxes";
    // The price of the offer in gems, the boxes of the box offer, and the income seconds of the coin offer.
    static constexpr int32_t GEMS_PRICE = 5;
    static constexpr int32_t GOLDEN_BOXES = 3;
    static constexpr double COINS_SECONDS = 350;
    // The debug line of a purchase or claim refused because the offer was taken already.
    static constexpr const char* TAKEN_LOG = "The present's offer is already taken";

    PresentRewardPanel() : RewardedAdListener(AdPlacement::PRESENT_REWARD) {}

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

    // Registers for the ad service's reports (once per run).
    void Start() override;

    // Opens the panel with a random offer, each with chance one half: 350 seconds of plain income as coins,
    // or 3 golden boxes. The tap on the floating present calls it.
    void SetUpRandom();
    // Opens the panel offering `amount` coins.
    void SetUpCoinsReward(double amount);
    // The gem button: 5 gems for the offer, or "Not enough gems" and the panel stays; nothing once the
    // offer is taken.
    void BuyWithGems();
    // The ad button: shows the panel's ad if one is ready.
    void BuyWithAdWatch();
    // Grants the offer and leaves the panel by the back operation; an offer is granted once.
    void ClaimReward();

  protected:
    // The offer, for a finished ad.
    bool GrantAdReward() override;

  private:
    // Goes to the panel and holds the coin counter's count back.
    void Open();
    void ShowOffer(PresentReward reward, double coins);
    ScreenManager* Navigation() const;
    // Whether the offer on show can still be taken; logs the refusal when not.
    bool OfferOpen() const;
    // Grants the offer unless it was taken already; whether it did.
    bool TakeOffer();

    // The offer shown last is still waiting for its gems or its ad.
    bool offerOpen_ = false;
};

}  // namespace quorvane
