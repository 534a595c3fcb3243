#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "board/SpotElements.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Vector3.h"

namespace quorvane {

class Animator;
class BoxOnBoard;
class Element;
class HelpingHand;
class LevelDisplay;
class LockedFeatures;
class MainBuyButton;
class NewObjectScreen;
class ObjectOnBoard;
class PresentRewardPanel;
class ScreenManager;
class TutorialManager;

// One spot as the scene hands it to the board: its elements and the views the scene attached to them.
struct BoardSpot {
    SpotElements elements;
    ObjectOnBoard* piece = nullptr;
    BoxOnBoard* box = nullptr;
    BoxOnBoard* goldenBox = nullptr;
};

// The board controller: twelve spots, each holding at most a piece, a closed box or a closed golden box.
// It works on the record's own board lists, so every change on the board is a change of the saved state.
// Each frame it runs the automatic box drop and drops at most one pending golden box; it moves, swaps,
// merges, deletes and buys pieces.
//
// The scene sets every reference to another part of the game; one may be null (a test's smaller scene):
// what would be done through it is then skipped and the board's own steps still run.
class BoardManager : public Component {
  public:
    // The one board; set when it is created.
    static BoardManager* instance;

    ScreenManager* screenManager = nullptr;
    // The present reward panel, through which the board offers coins when the player is short of them.
    PresentRewardPanel* rewardPanel = nullptr;
    LevelDisplay* levelDisplay = nullptr;
    MainBuyButton* mainBuyBtn = nullptr;
    // The announcement of a new highest tier.
    NewObjectScreen* newObjectScreen = nullptr;
    // The announcement of a new special piece.
    NewObjectScreen* specialPhoneScreen = nullptr;
    HelpingHand* helpingHand = nullptr;
    TutorialManager* tutorialManager = nullptr;
    LockedFeatures* lockedFeatures = nullptr;
    // Its children are the spots, in spot order.
    Element* boardLayout = nullptr;
    // The spots the scene built, in spot order; the lists below are bound from them when the board starts.
    std::vector<BoardSpot> spots;
    // Each spot's anchor, in spot order.
    std::vector<Element*> parkingSpots;
    // The delete target.
    Element* deleteBtn = nullptr;
    // Per spot: the piece view, the box view, the golden box view and the holder's animation controller.
    std::vector<ObjectOnBoard*> objectsOnBoard;
    std::vector<BoxOnBoard*> boxObjects;
    std::vector<BoxOnBoard*> goldenBoxObjects;
    std::vector<Animator*> animators;
    // The record's tiersOwned: tier of the piece on each spot, Data::EMPTY_SPOT where there is none.
    std::vector<int32_t>* tiersOnBoard = nullptr;
    // The record's specialsOwned: whether the piece on each spot is special.
    std::vector<bool>* specialsOnBoard = nullptr;
    // Seconds until the next automatic box drop attempt.
    float autoDropBoxTimer = 0;

    // The coins last offered while no present reward panel exists to offer them (then the board opens
    // the "presentreward" screen itself and keeps the amount here).
    std::optional<double> pendingCoinsOffer;
    // Told of every piece bought, with its spot, after it is placed; the scene hangs controls of its own
    // on it (the tutorial's buy step).
    Event<int32_t> onObjectBought;
    // Told when the first dragged piece comes over the delete target (true) and when the last one leaves
    // it (false), so that the scene can show the target ready to take it.
    Event<bool> onDeleteTargetHovered;
    // Told of every piece dropped on the delete target, with its spot and where it was let go (world),
    // after the board removed it; the scene shows it going into the target.
    Event<int32_t, Vector3> onDroppedInBin;

    // Tier from which the coins offer is worth a fixed time of income instead of the price.
    static constexpr int32_t COINS_OFFER_INCOME_TIER = 15;
    // Seconds of income offered from that tier on.
    static constexpr double COINS_OFFER_INCOME_SECONDS = 450;
    // Factor on the price offered below that tier.
    static constexpr double COINS_OFFER_PRICE_FACTOR = 1.1;
    // What the spot searches return when every spot is taken.
    static constexpr int32_t NO_SPOT = -1;
    // The note of a drop of a top-tier piece on its twin, which has no next tier to merge into.
    static constexpr const char* TOP_TIER_NOTE = "Top tier reached: these two cannot merge";

    ~BoardManager() override;

    // Sets instance, the drop timer and the record's lists.
    void Awake() override;
    // Binds the views of the spots the scene handed over and rebuilds them from the record.
    void Start() override;
    // The automatic drop, then at most one pending golden box.
    void Update(float deltaTime) override;

    // Rebuilds every piece, box and golden box view from the record; boxes restart their full countdown.
    void RefreshBoard();

    // Drops one normal box on a random free spot, if there is one.
    void SpawnNewBox();
    // The lowest free spot, or NO_SPOT.
    int32_t GetEmptySpot() const;
    // A random free spot, or NO_SPOT.
    int32_t GetRandomEmptySpot() const;
    // Whether a spot holds neither piece nor box nor golden box.
    bool IsFree(int32_t spot) const;
    // Turns the box on `spot` into a piece; a spot without a box is left alone.
    void OpenBox(int32_t spot);
    // The drop sound of a normal box, a little after it lands.
    void PlayBoxSound();

    // The piece on `oldPos` was released over `newPos`: move, swap, merge or nothing. True for a move or
    // a swap.
    bool ChangePosition(int32_t oldPos, int32_t newPos);
    // Removes the piece on `spot`.
    void DeleteObject(int32_t spot);
    // A dragged piece came over the delete target (true) or left it (false).
    void HoverDeleteTarget(bool over);
    // The second half of a merge on `pos`: the merge images, then the new piece.
    void EnableImage(int32_t pos);
    // Announces a new highest tier half a second after its merge.
    void ShowNewObject(int32_t tier);
    // Announces a new special piece half a second after its merge.
    void ShowNewSpecial(int32_t tier, int32_t newPos);

    // Buys a piece of `tier` with gems or coins onto the lowest free spot.
    void BuyNewObject(int32_t tier, bool buyingWithGems);

    // Number of tiers of the catalogue.
    static int32_t TierCount();
    // Coin price of the next piece of `tier`, for the pieces of it the record says were bought.
    static double GetObjectPrice(int32_t tier);
    // Income per second of the pieces on the board, without boosts; 0 while there is no board or before
    // it has bound its lists.
    static double GetCoinsPerSecond();
    // Income per second of the pieces on the board as if these boost times were running.
    static double GetCoinsPerSecondWithMultiplier(float doubleDuration, float quintupleDuration);

  private:
    void Move(int32_t oldPos, int32_t newPos);
    void Swap(int32_t oldPos, int32_t newPos);
    void Merge(int32_t oldPos, int32_t newPos);
    void OfferCoins(double amount);
    // Dragged pieces over the delete target now.
    int32_t deleteTargetHovers = 0;
};

}  // namespace quorvane
