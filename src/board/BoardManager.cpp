/*
 * Runs the board's spots: boxes drop on a timer and open into pieces, and pieces are moved,
 * swapped, merged, bought or deleted. The record holds the state in parallel lists indexed by spot
 * (tiers, special flags, boxes, golden boxes); operations change those lists first and then make
 * the views follow. Awake binds the lists and Start collects the views, so both must have run
 * before a spot is touched. Sounds, reveals and announcements come later, as delayed sequences,
 * and the steps that set a piece up again read the lists at that moment.
 */
#include "board/BoardManager.h"

#include <algorithm>
#include <utility>

#include "board/BoxOnBoard.h"
#include "board/HelpingHand.h"
#include "board/ObjectOnBoard.h"
#include "board/ObjectsManager.h"
#include "board/TutorialManager.h"
#include "economy/Constants.h"
#include "economy/Utils.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "platform/Analytics.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "rewards/PresentRewardPanel.h"
#include "rewards/TasksManager.h"
#include "shop/LevelDisplay.h"
#include "shop/LockedFeatures.h"
#include "shop/MainBuyButton.h"
#include "shop/NewObjectScreen.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"
#include "ui/NoteBanner.h"
#include "ui/ScreenManager.h"
#include "ui/SoundManager.h"

namespace quorvane {

BoardManager* BoardManager::instance = nullptr;

namespace {

constexpr float BOX_SOUND_DELAY_SECONDS = 0.35f;
constexpr float MERGE_IMAGES_SECONDS = 0.5f;
constexpr float MERGE_REVEAL_SECONDS = 0.3f;
constexpr float ANNOUNCEMENT_DELAY_SECONDS = 0.5f;
// In a swap the dropped piece reaches its new spot in this time, while the piece it displaces
// takes SETTLE_SECONDS, twice as long, to travel back.
constexpr float SWAP_TARGET_SECONDS = 0.1f;
constexpr float SETTLE_SECONDS = 0.2f;

Data& Record() {
    return DataManager::instance->data;
}

static_assert(Data::EMPTY_SPOT == Utils::EMPTY_SPOT, "the income formulas read the record's empty spots");

// A formula of the board's spots applied to the board as the game has it; before the board has bound
// its lists there is nothing on it to earn.
template <typename Formula>
double OnTheBoard(Formula formula) {
    const BoardManager* board = BoardManager::instance;
    if (board == nullptr || board->tiersOnBoard == nullptr) {
        return 0.0;
    }
    // Stands in while no special flags are bound; static, so that it is built once and not on each
    // call.
    static const std::vector<bool> noSpecials;
    return formula(*board->tiersOnBoard,
                   board->specialsOnBoard != nullptr ? *board->specialsOnBoard : noSpecials);
}

}  // namespace

BoardManager::~BoardManager() {
    // If another board's Awake has already taken over the pointer, destroying this one must not
    // clear it.
    if (instance == this) {
        instance = nullptr;
    }
}

int32_t BoardManager::TierCount() {
    // Without the objects manager the default count serves, so ChangePosition can still tell which
    // tier is the top one.
    if (ObjectsManager::instance == nullptr) {
        return Data::DEFAULT_TIER_COUNT;
    }
    return static_cast<int32_t>(ObjectsManager::instance->objects.size());
}

double BoardManager::GetObjectPrice(int32_t tier) {
    return Utils::GetObjectPrice(tier, DataManager::GetTimesBoughtTier(tier));
}

double BoardManager::GetCoinsPerSecond() {
    return OnTheBoard([](const std::vector<int32_t>& tiers, const std::vector<bool>& specials) {
        return Utils::GetCoinsPerSecond(tiers, specials);
    });
}

double BoardManager::GetCoinsPerSecondWithMultiplier(float doubleDuration, float quintupleDuration) {
    return OnTheBoard([=](const std::vector<int32_t>& tiers, const std::vector<bool>& specials) {
        return Utils::GetCoinsPerSecondWithMultiplier(tiers, specials, doubleDuration, quintupleDuration);
    });
}

void BoardManager::Awake() {
    instance = this;
    autoDropBoxTimer = Constants::BOX_DROPPING_RATE;
    // Bound by address, not copied: a write through these pointers changes the record itself, and
    // nothing has to be copied back.
    tiersOnBoard = &Record().tiersOwned;
    specialsOnBoard = &Record().specialsOwned;
}

void BoardManager::Start() {
    // Splits each spot into parallel lists, so that index i means the same spot in the views and
    // in the record. The lists are appended to, so a second run would double them.
    for (const BoardSpot& s : spots) {
        objectsOnBoard.push_back(s.piece);
        animators.push_back(s.elements.animator);
        boxObjects.push_back(s.box);
        goldenBoxObjects.push_back(s.goldenBox);
        parkingSpots.push_back(s.elements.spot);
    }
    RefreshBoard();
}

// Makes each view match the record. The loop runs over the views but indexes the record's lists,
// which must be at least as long. Boxes are set up with false here, and with true where they have
// just been dropped.
void BoardManager::RefreshBoard() {
    Data& d = Record();
    for (size_t i = 0; i < objectsOnBoard.size(); ++i) {
        const auto spot = static_cast<int32_t>(i);
        if ((*tiersOnBoard)[i] == Data::EMPTY_SPOT) {
            objectsOnBoard[i]->DisableObject();
        } else {
            objectsOnBoard[i]->SetUp((*tiersOnBoard)[i], (*specialsOnBoard)[i]);
        }
        if (d.boxesOnBoard[i] == Data::EMPTY_SPOT) {
            SetShown(boxObjects[i], false);
        } else {
            SetShown(boxObjects[i], true);
            boxObjects[i]->SetUp(spot, false);
        }
        if (d.goldenBoxesOnBoard[i] == Data::EMPTY_SPOT) {
            SetShown(goldenBoxObjects[i], false);
        } else {
            SetShown(goldenBoxObjects[i], true);
            goldenBoxObjects[i]->SetUp(spot, false);
        }
    }
}

void BoardManager::Update(float deltaTime) {
    autoDropBoxTimer -= deltaTime;
    if (autoDropBoxTimer < 0) {
        if (DataManager::GetTutorialStage() >= TutorialManager::FINAL_STAGE) {
            SpawnNewBox();
        }
        // Time missed while the board was full or the tutorial ran is not made up.
        autoDropBoxTimer = Constants::BOX_DROPPING_RATE;
    }

    Data& d = Record();
    // At most one golden box lands per frame: with three pending and two free spots, two land in
    // successive frames and the third stays pending until a spot clears. The test for an empty
    // spot also ensures that the random pick below is a real index. The tutorial does not hold
    // these boxes back.
    if (d.pendingGoldenBoxes > 0 && GetEmptySpot() != NO_SPOT) {
        d.pendingGoldenBoxes -= 1;
        const int32_t spot = GetRandomEmptySpot();
        d.goldenBoxesOnBoard[static_cast<size_t>(spot)] = Utils::GetDroppingGoldenObjectTier(d.highestTier);
        SetShown(goldenBoxObjects[static_cast<size_t>(spot)], true);
        goldenBoxObjects[static_cast<size_t>(spot)]->SetUp(spot, true);
    }
}

// A spot is free only when all three lists are empty there: a closed box takes up its spot
// although no piece stands on it. The index is not checked, so NO_SPOT must not be passed in.
bool BoardManager::IsFree(int32_t spot) const {
    const Data& d = DataManager::instance->data;
    const auto i = static_cast<size_t>(spot);
    return (*tiersOnBoard)[i] == Data::EMPTY_SPOT && d.boxesOnBoard[i] == Data::EMPTY_SPOT &&
           d.goldenBoxesOnBoard[i] == Data::EMPTY_SPOT;
}

// Gives the lowest free index. It serves both as the test for room and as the place for a bought
// piece, while boxes take a random free spot.
int32_t BoardManager::GetEmptySpot() const {
    for (size_t i = 0; i < tiersOnBoard->size(); ++i) {
        if (IsFree(static_cast<int32_t>(i))) {
            return static_cast<int32_t>(i);
        }
    }
    return NO_SPOT;
}

int32_t BoardManager::GetRandomEmptySpot() const {
    std::vector<int32_t> free;
    for (size_t i = 0; i < tiersOnBoard->size(); ++i) {
        if (IsFree(static_cast<int32_t>(i))) {
            free.push_back(static_cast<int32_t>(i));
        }
    }
    if (free.empty()) {
        return NO_SPOT;
    }
    // The upper bound is excluded, so with three free spots the pick is 0, 1 or 2, a valid index.
    // An empty list has to be turned away first.
    const int32_t pick = Platform::Get().random->Range(0, static_cast<int32_t>(free.size()));
    return free[static_cast<size_t>(pick)];
}

void BoardManager::SpawnNewBox() {
    if (GetEmptySpot() == NO_SPOT) {
        return;
    }
    const int32_t spot = GetRandomEmptySpot();
    // The tier is settled as the box drops, from the highest tier at that time. A box left closed
    // while the player advances still opens into the tier stored here.
    Record().boxesOnBoard[static_cast<size_t>(spot)] = Utils::GetDroppingObjectTier(Record().highestTier);
    SetShown(boxObjects[static_cast<size_t>(spot)], true);
    boxObjects[static_cast<size_t>(spot)]->SetUp(spot, true);
    PlayBoxSound();
}

void BoardManager::PlayBoxSound() {
    scene->Sequence(this)
        .Wait(BOX_SOUND_DELAY_SECONDS)
        .Then([] {
            // Looked up when the delay ends, not when the box drops, so a sound manager that has
            // gone by then is simply skipped.
            if (SoundManager::instance != nullptr) {
                SoundManager::instance->PlayBoxDrop();
            }
        })
        .Start();
}

// Turns a box into a piece by moving its tier between lists: a box entry of 3 becomes EMPTY_SPOT
// and the spot's tier becomes 3. An ordinary box is looked for first and anything else is taken as
// golden, so a spot with neither ends at the emptiness test.
void BoardManager::OpenBox(int32_t spot) {
    Data& d = Record();
    const auto i = static_cast<size_t>(spot);
    std::vector<int32_t>* source = nullptr;
    BoxOnBoard* view = nullptr;
    if (d.boxesOnBoard[i] != Data::EMPTY_SPOT) {
        source = &d.boxesOnBoard;
        view = boxObjects[i];
    } else {
        source = &d.goldenBoxesOnBoard;
        view = goldenBoxObjects[i];
    }
    // Exactly one opening per box: a spot whose box is already open holds nothing to open.
    if ((*source)[i] == Data::EMPTY_SPOT) {
        return;
    }
    (*tiersOnBoard)[i] = (*source)[i];
    (*source)[i] = Data::EMPTY_SPOT;
    SetShown(view, false);
    ObjectOnBoard* piece = objectsOnBoard[i];
    piece->PlaceAtRest();
    piece->SetUp((*tiersOnBoard)[i], (*specialsOnBoard)[i]);
    if (piece->imageSprite != nullptr) {
        piece->imageSprite->picture = ObjectOnBoard::CataloguePicture((*tiersOnBoard)[i]);
    }
    if (animators[i] != nullptr) {
        animators[i]->SetTrigger(AnimationNames::ENTRY);
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayBoxSound();
    }
}

// Decides what a drop does. True means that the piece was moved or swapped; false covers refusals
// and also a merge, so false does not mean that the board is unchanged. The order of the tests
// matters, as each relies on the cases ruled out before it.
bool BoardManager::ChangePosition(int32_t oldPos, int32_t newPos) {
    const Data& d = Record();
    const auto from = static_cast<size_t>(oldPos);
    const auto to = static_cast<size_t>(newPos);
    // A spot that no longer holds a piece has nothing to drop.
    if ((*tiersOnBoard)[from] == Data::EMPTY_SPOT) {
        return false;
    }
    if (IsFree(newPos)) {
        // Before the final tutorial stage a piece cannot be put on a free spot, but drops onto
        // another piece go on to the tests below, so merging still works.
        if (DataManager::GetTutorialStage() < TutorialManager::FINAL_STAGE) {
            return false;
        }
        Move(oldPos, newPos);
        return true;
    }
    if (objectsOnBoard[to]->isBeingDragged) {
        return false;
    }
    // Without this test a piece dropped on its own spot would match itself in tier and rise a tier
    // with no partner.
    if (oldPos == newPos) {
        return false;
    }
    // A merge result takes no drops until its reveal ends, about 0.8 seconds after the merge.
    if (objectsOnBoard[to]->isBeingMerged) {
        return false;
    }
    // The spot is not free, so once boxes are ruled out it surely holds a piece, which the tier
    // comparisons below count on.
    if (d.boxesOnBoard[to] != Data::EMPTY_SPOT || d.goldenBoxesOnBoard[to] != Data::EMPTY_SPOT) {
        return false;
    }
    // The top tier has nothing to become: with 40 tiers, numbered 0 to 39, two pieces of 38 merge
    // into 39, but two of 39 do not.
    if ((*tiersOnBoard)[to] == (*tiersOnBoard)[from] && (*tiersOnBoard)[to] != TierCount() - 1) {
        Merge(oldPos, newPos);
        return false;
    }
    // Twins of the top tier only swap: without a word the drop would seem to have failed.
    if ((*tiersOnBoard)[to] == (*tiersOnBoard)[from]) {
        NoteBanner::Show(TOP_TIER_NOTE);
    }
    Swap(oldPos, newPos);
    return true;
}

void BoardManager::Move(int32_t oldPos, int32_t newPos) {
    const auto from = static_cast<size_t>(oldPos);
    const auto to = static_cast<size_t>(newPos);
    (*tiersOnBoard)[to] = (*tiersOnBoard)[from];
    (*tiersOnBoard)[from] = Data::EMPTY_SPOT;
    (*specialsOnBoard)[to] = (*specialsOnBoard)[from];
    (*specialsOnBoard)[from] = false;
    ObjectOnBoard* source = objectsOnBoard[from];
    ObjectOnBoard* target = objectsOnBoard[to];
    source->DisableObject();
    target->SetUp((*tiersOnBoard)[to], (*specialsOnBoard)[to]);
    // Views stay with their spots and only the contents change hands. The target's view is first
    // put where the source's view is, then slides to its own resting place, so it looks like one
    // piece travelling.
    target->element->SetWorldPosition(source->Position());
    scene->tweens.Move(target->element, target->RestingPosition(), SETTLE_SECONDS);
}

void BoardManager::Swap(int32_t oldPos, int32_t newPos) {
    const auto from = static_cast<size_t>(oldPos);
    const auto to = static_cast<size_t>(newPos);
    std::swap((*tiersOnBoard)[from], (*tiersOnBoard)[to]);
    // Elements of a vector<bool> are proxies, which std::swap is not guaranteed to accept, so the
    // flags go through a plain bool.
    const bool special = (*specialsOnBoard)[from];
    (*specialsOnBoard)[from] = (*specialsOnBoard)[to];
    (*specialsOnBoard)[to] = special;
    ObjectOnBoard* source = objectsOnBoard[from];
    ObjectOnBoard* target = objectsOnBoard[to];
    target->SetUp((*tiersOnBoard)[to], (*specialsOnBoard)[to]);
    source->SetUp((*tiersOnBoard)[from], (*specialsOnBoard)[from]);
    // Kept before the target's view is moved, because the source's view has to start from there.
    const Vector3 p = target->Position();
    target->element->SetWorldPosition(source->Position());
    scene->tweens.Move(target->element, target->RestingPosition(), SWAP_TARGET_SECONDS);
    source->element->SetWorldPosition(p);
    scene->tweens.Move(source->element, source->RestingPosition(), SETTLE_SECONDS);
}

void BoardManager::Merge(int32_t oldPos, int32_t newPos) {
    const auto from = static_cast<size_t>(oldPos);
    const auto to = static_cast<size_t>(newPos);
    // Both spots hold this tier, and it is below the top one, as ChangePosition has checked, so t
    // + 1 exists. Two pieces of 4 leave one of 5 on the target and an empty source. The result
    // inherits the special flag only if both pieces had it.
    const int32_t t = (*tiersOnBoard)[to];
    (*tiersOnBoard)[from] = Data::EMPTY_SPOT;
    (*tiersOnBoard)[to] = t + 1;
    (*specialsOnBoard)[to] = (*specialsOnBoard)[to] && (*specialsOnBoard)[from];
    (*specialsOnBoard)[from] = false;
    objectsOnBoard[from]->DisableObject();

    ObjectOnBoard* target = objectsOnBoard[to];
    target->SetUp(t + 1, (*specialsOnBoard)[to]);
    target->SetOnlyTransparent(t);
    target->SetMergeImages(t + 1);
    // Makes ChangePosition refuse drops onto this piece until the last step of EnableImage clears
    // the flag.
    target->isBeingMerged = true;
    target->secondsSinceEarning = 0;
    EnableImage(newPos);

    if (helpingHand != nullptr) {
        helpingHand->RefreshBoardObjects();
    }
    if (tutorialManager != nullptr) {
        tutorialManager->GoToNextStage();
    }
    DataManager::IncrementTodayMerges();
    // Counted under the tier produced, so two pieces of 4 count for 5. The counters are raised
    // before the task alert is refreshed, so that this merge is included.
    DataManager::IncrementLevelMerge(t + 1);
    if (TasksManager::instance != nullptr) {
        TasksManager::instance->RefreshAlert();
    }

    Data& d = Record();
    // Only the first merge to reach a tier takes this branch. It announces the new tier and makes
    // no draw for a special piece; that is left to later merges.
    if (d.highestTier < t + 1) {
        d.highestTier = t + 1;
        ShowNewObject(t + 1);
        if (mainBuyBtn != nullptr) {
            mainBuyBtn->RefreshButton();
        }
        if (lockedFeatures != nullptr) {
            lockedFeatures->CheckNewHighest(t + 1);
        }
        if (Analytics* analytics = Platform::Get().analytics) {
            // Tiers count from 0 and the reported level from 1, so tier 5 is sent as 6.
            analytics->CustomEvent("level_complete", "level_index", d.highestTier + 1);
        }
    } else {
        // Whole numbers 0..99: exactly [0, 100), so "below 1" is one merge in a hundred. The draw is made
        // on every such merge, before the tutorial test.
        const int32_t draw = Platform::Get().random->Range(0, 100);
        if (static_cast<float>(draw) < Constants::SPECIAL_PHONE_CHANCE &&
            DataManager::GetTutorialStage() >= TutorialManager::FINAL_STAGE) {
            (*specialsOnBoard)[to] = true;
            // The record has the flag at once, but the view shows it only when a delayed step sets
            // the piece up again.
            ShowNewSpecial(t + 1, newPos);
        }
    }
}

// Plays the merge in three steps: the merge images show at once; after 0.5 seconds they give way
// to the finished piece, with sound and particles, drawn at the reveal order; 0.3 seconds later
// the draw order goes back and the piece accepts drops again.
void BoardManager::EnableImage(int32_t pos) {
    ObjectOnBoard* piece = objectsOnBoard[static_cast<size_t>(pos)];
    scene->Sequence(this)
        .Then([piece] { piece->EnableMergeImages(true); })
        .Wait(MERGE_IMAGES_SECONDS)
        .Then([this, piece, pos] {
            if (SoundManager::instance != nullptr) {
                SoundManager::instance->PlayMergeSound();
            }
            piece->EnableMergeImages(false);
            piece->SetDrawOrder(ObjectOnBoard::ORDER_REVEAL);
            const auto i = static_cast<size_t>(pos);
            // Read from the lists now instead of being captured at the start, because Merge draws
            // for the special flag after it has started this sequence.
            piece->SetUp((*tiersOnBoard)[i], (*specialsOnBoard)[i]);
            if (piece->mergeParticles != nullptr) {
                piece->mergeParticles->Play();
            }
        })
        .Wait(MERGE_REVEAL_SECONDS)
        .Then([piece] {
            // A piece picked up during its reveal stays on top of the others until it is let go.
            if (!piece->isBeingDragged) {
                piece->SetDrawOrder(ObjectOnBoard::ORDER_REST);
            }
            piece->isBeingMerged = false;
        })
        .Start();
}

// The tier is captured at the merge, not read from the record later, so quick merges reaching 5
// and then 6 each announce their own tier.
void BoardManager::ShowNewObject(int32_t tier) {
    scene->Sequence(this)
        .Wait(ANNOUNCEMENT_DELAY_SECONDS)
        .Then([this, tier] {
            // The level pill names the new TV only as its announcement opens, not before.
            if (levelDisplay != nullptr) {
                levelDisplay->Refresh();
            }
            if (newObjectScreen != nullptr) {
                newObjectScreen->SetUp(tier);
            }
        })
        .Start();
}

void BoardManager::ShowNewSpecial(int32_t tier, int32_t newPos) {
    scene->Sequence(this)
        .Wait(ANNOUNCEMENT_DELAY_SECONDS)
        .Then([this, tier, newPos] {
            if (specialPhoneScreen != nullptr) {
                // The screen names the tier that won the flag, while the view below is set from
                // whatever the spot holds by now.
                specialPhoneScreen->SetUpSpecial(tier);
            }
            const auto i = static_cast<size_t>(newPos);
            // The piece may have been moved away meanwhile; an empty spot stays empty.
            if ((*tiersOnBoard)[i] != Data::EMPTY_SPOT) {
                objectsOnBoard[i]->SetUp((*tiersOnBoard)[i], (*specialsOnBoard)[i]);
            }
        })
        .Start();
}

// The special flag has to go with the piece: OpenBox and BuyNewObject keep the flag they find on a
// spot, so one left behind would make the next piece there special.
void BoardManager::DeleteObject(int32_t spot) {
    const auto i = static_cast<size_t>(spot);
    (*tiersOnBoard)[i] = Data::EMPTY_SPOT;
    (*specialsOnBoard)[i] = false;
    objectsOnBoard[i]->DisableObject();
}

void BoardManager::HoverDeleteTarget(bool over) {
    const bool before = deleteTargetHovers > 0;
    // Counts hovers, so that entering a second target before leaving the first does not end the
    // hover: enter, enter, leave gives 1, 2, 1, and listeners are told once. The floor at 0 keeps
    // a stray leave from cancelling out the next enter.
    deleteTargetHovers = std::max(0, deleteTargetHovers + (over ? 1 : -1));
    if ((deleteTargetHovers > 0) != before) {
        onDeleteTargetHovered.Invoke(deleteTargetHovers > 0);
    }
}

void BoardManager::OfferCoins(double amount) {
    if (rewardPanel != nullptr) {
        rewardPanel->SetUpCoinsReward(amount);
        return;
    }
    // Without a panel the amount is stored before the screen is asked for, so that it is already
    // in place when the screen opens.
    pendingCoinsOffer = amount;
    if (screenManager != nullptr) {
        screenManager->GoToScreen("presentreward");
    }
}

// Checks the means to pay first, then the room, and only then takes payment, so a refused purchase
// costs nothing. A balance equal to the price is enough. Too few gems end the call silently, while
// too few coins lead to an offer, even on a full board.
void BoardManager::BuyNewObject(int32_t tier, bool buyingWithGems) {
    if (buyingWithGems) {
        if (Utils::GetObjectPriceGems(tier) > DataManager::GetGems()) {
            return;
        }
    } else if (GetObjectPrice(tier) > DataManager::GetCoins()) {
        // Low tiers are offered a multiple of the price; from COINS_OFFER_INCOME_TIER on, the
        // offer is a stretch of the board's present income, whatever the piece costs.
        const double amount = tier < COINS_OFFER_INCOME_TIER
                                  ? GetObjectPrice(tier) * COINS_OFFER_PRICE_FACTOR
                                  : GetCoinsPerSecond() * COINS_OFFER_INCOME_SECONDS;
        OfferCoins(amount);
        return;
    }
    if (GetEmptySpot() == NO_SPOT) {
        InfoPanel::ShowInfo("No empty spots");
        return;
    }
    if (buyingWithGems) {
        DataManager::AddGems(-Utils::GetObjectPriceGems(tier));
    } else {
        // The price depends on the times bought, so it is charged before this purchase is counted;
        // the amount taken is the one compared with the balance above.
        DataManager::AddCoins(-GetObjectPrice(tier));
    }
    int32_t& bought = (*Record().tiersBought)[static_cast<size_t>(tier)];
    bought = DataManager::SaturatedSum(bought, 1);
    // A purchase counts for its tier in the same counter as a merge that produces it, but not as
    // one of today's merges.
    DataManager::IncrementLevelMerge(tier);
    const int32_t spot = GetEmptySpot();
    const auto i = static_cast<size_t>(spot);
    (*tiersOnBoard)[i] = tier;
    ObjectOnBoard* piece = objectsOnBoard[i];
    piece->PlaceAtRest();
    piece->SetUp(tier, (*specialsOnBoard)[i]);
    if (animators[i] != nullptr) {
        animators[i]->Play(AnimationNames::ENTRY);
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayBuySound();
    }
    // Comes last, so that listeners find the payment, the record and the piece's view already up
    // to date.
    onObjectBought.Invoke(spot);
}

}  // namespace quorvane
