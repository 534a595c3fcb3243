/*
 * Shows the piece on one spot, pays its income and turns a drag into a board action. Update pays
 * on a timer, taking the tier from the board's list and the special bonus from the view's own
 * flag. In a drag, OnBeginDrag fixes the grab offset, OnDrag moves the piece and reports hovering
 * over the delete target, and OnEndDrag asks the board to move, swap or merge, with deletion tried
 * last. The piece's view belongs to its spot, so it has to end up back there even when its piece
 * has been merged away.
 */
#include "board/ObjectOnBoard.h"

#include <algorithm>
#include <cmath>

#include "board/BoardManager.h"
#include "board/ObjectsManager.h"
#include "economy/Constants.h"
#include "economy/Utils.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/ParticleEffect.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "state/DataManager.h"
#include "ui/SoundManager.h"

namespace quorvane {

const int ObjectOnBoard::Speed = Animator::StringToHash(AnimationNames::SPEED);

namespace {

// Distance on the board plane; depth plays no part in where a piece is dropped.
float PlanarDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The income multiplier of the boosts running now.
int32_t RunningMultiplier() {
    return Utils::GetMultiplier(DataManager::GetDoubleDuration(), DataManager::GetQuintupleDuration());
}

}  // namespace

void ObjectOnBoard::Awake() {
    cam = &scene->camera;
    tier = Data::EMPTY_SPOT;
}

void ObjectOnBoard::Start() {
    const float m = static_cast<float>(RunningMultiplier());
    // A random starting point within one payout interval spreads the pieces' payouts over time
    // instead of letting them all pay in the same frame.
    secondsSinceEarning = Platform::Get().random->Range(0.0f, Constants::EARNINGS_RATE / m);
}

// The pay for one interval at normal speed: including EARNINGS_RATE turns an income per second
// into an amount per payout. Running boosts are left out on purpose, because Update already
// applies them by shortening the interval; multiplying here too would count them twice.
double ObjectOnBoard::PopAmount(int32_t tierPar, bool special) {
    const float perPop = Constants::EARNINGS_BASE * Constants::EARNINGS_RATE *
                         Utils::PowF(Constants::EARNINGS_MULTIPLIER, static_cast<float>(tierPar));
    double amount = static_cast<double>(perPop);
    if (special) {
        amount *= static_cast<double>(Constants::SPECIAL_PHONE_MULTIPLIER);
    }
    return amount * static_cast<double>(Constants::PREMIUM_EARNINGS_MULTIPLIER);
}

std::string ObjectOnBoard::CataloguePicture(int32_t tierPar) {
    const ObjectsManager* catalogue = ObjectsManager::instance;
    // A tier outside the catalogue gives an empty picture name; SetMergeImages can ask for tier -1
    // when it is passed tier 0.
    if (catalogue == nullptr || tierPar < 0 || tierPar >= static_cast<int32_t>(catalogue->objects.size())) {
        return "";
    }
    return catalogue->objects[static_cast<size_t>(tierPar)].objectSprite;
}

void ObjectOnBoard::Update(float deltaTime) {
    secondsSinceEarning += deltaTime;
    const int32_t m = RunningMultiplier();
    // A boost pays more often, not more at a time: with a multiplier of 2 the interval is halved.
    if (!(secondsSinceEarning > Constants::EARNINGS_RATE / static_cast<float>(m))) {
        return;
    }
    // Set to zero rather than reduced by the interval, so a long frame pays at most once.
    secondsSinceEarning = 0;
    // The board's list decides what is paid, not what the view happens to show.
    const BoardManager* board = BoardManager::instance;
    const int32_t t =
        board != nullptr && board->tiersOnBoard != nullptr ? (*board->tiersOnBoard)[objectPos] : tier;
    // An empty spot pays nothing, but its timer has already restarted.
    if (t < 0) {
        return;
    }
    const double amount = PopAmount(t, isSpecial);
    DataManager::AddCoins(amount);
    const std::string popText = std::string("+").append(Utils::FormatedNumber(amount));
    if (earningTxt != nullptr) {
        earningTxt->text = popText;
    }
    if (anim != nullptr) {
        anim->Play(AnimationNames::COINS_POP);
        // Integer division sets the pop's speed from the boost: 1 gives 0, raised to 1; 5 gives 2;
        // 10 gives 5, capped at 3.
        anim->SetFloat(Speed, static_cast<float>(std::clamp(m / 2, 1, 3)));
    }
    if (coinParticles != nullptr) {
        coinParticles->Play();
    }
    if (SoundManager::instance != nullptr) {
        SoundManager::instance->PlayCoinCollectSound();
    }
}

// A piece disabled while over the delete target still reports leaving it, which keeps the board's
// count of hovering pieces balanced.
void ObjectOnBoard::OnDisable() {
    SetOverDeleteTarget(false);
}

void ObjectOnBoard::SetUp(int32_t tierPar, bool special) {
    SetShown(element, true);
    if (tierTxt != nullptr) {
        SetShown(tierTxt->Parent(), true);
    }
    const std::string picture = CataloguePicture(tierPar);
    if (imageSprite != nullptr) {
        imageSprite->picture = picture;
    }
    if (transparentImage != nullptr) {
        transparentImage->SetActive(true);
        transparentImage->picture = picture;
    }
    if (tierTxt != nullptr) {
        // Tiers count from 0 but the badge from 1, so tier 4 reads "5".
        tierTxt->text = std::to_string(tierPar + 1);
    }
    tier = tierPar;
    isSpecial = special;
    SetShown(specialGlare, special);
    if (roundImage != nullptr) {
        roundImage->picture = special ? roundGold : roundDefault;
        roundImage->color = special ? roundGoldTint : roundDefaultTint;
    }
}

void ObjectOnBoard::DisableObject() {
    SetShown(element, false);
    SetShown(transparentImage, false);
    if (tierTxt != nullptr) {
        SetShown(tierTxt->Parent(), false);
    }
    isSpecial = false;
    // Also stops Update from paying for a hidden piece when it has no board list and falls back on
    // this field.
    tier = Data::EMPTY_SPOT;
}

// Changes visibility only; pictures, tier and isSpecial stay as they were, so they must already be
// right.
void ObjectOnBoard::EnableObject() {
    SetShown(element, true);
    SetShown(transparentImage, true);
    if (tierTxt != nullptr) {
        SetShown(tierTxt->Parent(), true);
    }
}

// Leaves tier and isSpecial untouched: only the picture and what is visible change.
void ObjectOnBoard::SetOnlyTransparent(int32_t tierPar) {
    if (transparentImage != nullptr) {
        transparentImage->picture = CataloguePicture(tierPar);
    }
    SetShown(element, false);
    SetShown(transparentImage, true);
}

void ObjectOnBoard::SetMergeImages(int32_t tierPar) {
    // Both merge images show the tier below the one passed in: for 5, two pictures of tier 4.
    const std::string picture = CataloguePicture(tierPar - 1);
    if (merge1 != nullptr) {
        merge1->picture = picture;
    }
    if (merge2 != nullptr) {
        merge2->picture = picture;
    }
    if (anim != nullptr) {
        anim->Play(AnimationNames::MERGE);
    }
}

void ObjectOnBoard::EnableMergeImages(bool enable) {
    Element* group = merge1 != nullptr ? merge1->Parent() : (merge2 != nullptr ? merge2->Parent() : nullptr);
    SetShown(group, enable);
}

void ObjectOnBoard::SetDrawOrder(int order) {
    if (canvas != nullptr) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
    }
    // The badge sorts on its own, so it must change together with the canvas or it would stay
    // behind at the old order.
    if (Element* badge = tierTxt != nullptr ? tierTxt->Parent() : nullptr) {
        badge->overrideSorting = true;
        badge->sortingOrder = order + BADGE_LIFT;
    }
}

Vector3 ObjectOnBoard::Position() const {
    return element != nullptr ? element->WorldPosition() : Vector3{};
}

// The holder stays put while the piece itself is dragged, so its position is where the piece
// belongs.
Vector3 ObjectOnBoard::RestingPosition() const {
    const Element* holder = element != nullptr ? element->Parent() : nullptr;
    return holder != nullptr ? holder->WorldPosition() : Position();
}

void ObjectOnBoard::PlaceAtRest() {
    if (element == nullptr) {
        return;
    }
    // A slide still running would carry the piece away from the place set below.
    scene->tweens.Kill(element);
    element->SetWorldPosition(RestingPosition());
}

Vector3 ObjectOnBoard::PointerBoardPosition(const PointerEvent& event) const {
    return Utils::VectorFormated(cam->ScreenToWorld(event.position));
}

void ObjectOnBoard::OnBeginDrag(const PointerEvent& event) {
    // A slide still under way would pull the piece away from the finger.
    scene->tweens.Kill(element);
    SetDrawOrder(ORDER_DRAGGED);
    isBeingDragged = true;
    // The drag begins only once the finger has moved past the tap slop: measured from where it went
    // down, the piece keeps exactly the point where it was grabbed.
    PointerEvent press = event;
    press.position = event.pressPosition;
    // With the piece at x 3 and the press at x 2.5 the offset is 0.5, which OnDrag adds to each
    // pointer position. Its depth is zeroed so that the piece takes the pointer's own.
    offset = Position() - PointerBoardPosition(press);
    offset.z = 0;
}

void ObjectOnBoard::OnDrag(const PointerEvent& event) {
    const Vector3 pointer = PointerBoardPosition(event);
    element->SetWorldPosition(pointer + offset);
    const BoardManager* board = BoardManager::instance;
    SetOverDeleteTarget(board != nullptr && OverDeleteTarget(*board, pointer));
}

// Measures from the pointer, not from the piece's centre. Dragging and releasing share this test,
// so the target reacts at the same distance at which it would take the piece.
bool ObjectOnBoard::OverDeleteTarget(const BoardManager& board, Vector3 pointer) {
    return board.deleteBtn != nullptr &&
           PlanarDistance(board.deleteBtn->WorldPosition(), pointer) < DELETE_DISTANCE;
}

void ObjectOnBoard::SetOverDeleteTarget(bool over) {
    // Passes on changes only, since OnDrag calls this on every movement and the board counts
    // pieces entering and leaving.
    if (over == overDeleteTarget) {
        return;
    }
    overDeleteTarget = over;
    if (BoardManager::instance != nullptr) {
        BoardManager::instance->HoverDeleteTarget(over);
    }
}

void ObjectOnBoard::OnEndDrag(const PointerEvent& event) {
    SetDrawOrder(ORDER_REST);
    isBeingDragged = false;
    SetOverDeleteTarget(false);
    const Vector3 pointer = PointerBoardPosition(event);
    BoardManager* board = BoardManager::instance;
    bool placed = false;  // moved or swapped
    bool merged = false;
    if (board != nullptr && board->tiersOnBoard != nullptr) {
        // A reference to the live list, so the check after ChangePosition sees what that call did;
        // a copy would never show a merge.
        const std::vector<int32_t>& tiers = *board->tiersOnBoard;
        for (size_t spot = 0; spot < board->parkingSpots.size(); ++spot) {
            // More than one anchor can be in reach. They are tried in spot order, not by distance,
            // and a spot where nothing happened passes the drop on to the next.
            if (PlanarDistance(board->parkingSpots[spot]->WorldPosition(), pointer) >= DistanceToMove) {
                continue;
            }
            if (board->ChangePosition(objectPos, static_cast<int32_t>(spot))) {
                placed = true;
                break;
            }
            // After a merge the source spot is empty: nothing further may be done with a piece that is gone.
            if (tiers[static_cast<size_t>(objectPos)] == Data::EMPTY_SPOT) {
                merged = true;
                break;
            }
        }
        // Once the drop moved, swapped or merged the piece, the source spot no longer holds it: a delete
        // now would remove whatever lies there instead.
        if (!placed && !merged && OverDeleteTarget(*board, pointer)) {
            board->DeleteObject(objectPos);
            board->onDroppedInBin.Invoke(objectPos, Position());
            // A deleted piece has nothing to slide back, so the step below is skipped.
            return;
        }
    }
    // Also runs after a merge: the piece is gone, but its view must return to its spot to show the
    // next one.
    if (!placed) {
        scene->tweens.Move(element, RestingPosition(), SLIDE_BACK_SECONDS);
    }
}

}  // namespace quorvane
