/*
 * Shows a hint hand gliding between two pieces of equal tier. One timer, ShowHandCooldown, times
 * both the long wait and the repeat of the glide. When it falls below zero, Update replays the
 * glide over the stored pair or, if the pair no longer matches, has RefreshBoardObjects pick
 * another and wait again.
 */
#include "board/HelpingHand.h"

#include "board/BoardManager.h"
#include "board/ObjectOnBoard.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "state/Data.h"

namespace quorvane {

void HelpingHand::Update(float deltaTime) {
    ShowHandCooldown -= deltaTime;
    if (!(ShowHandCooldown < 0)) {
        return;
    }
    if (boardObject1 != nullptr && boardObject2 != nullptr && boardObject1->tier != Data::EMPTY_SPOT &&
        boardObject2->tier != Data::EMPTY_SPOT && boardObject1->tier == boardObject2->tier) {
        ShowHandCooldown = CYCLE_SECONDS;
        if (helpingHand != nullptr) {
            helpingHand->SetActive(true);
            // Any glide still running is stopped before the hand jumps back to the first piece, or
            // it would keep moving the hand.
            scene->tweens.Kill(helpingHand);
            if (boardObject1->helpingHandSpot != nullptr && boardObject2->helpingHandSpot != nullptr) {
                helpingHand->SetWorldPosition(boardObject1->helpingHandSpot->WorldPosition());
                scene->tweens.Move(helpingHand, boardObject2->helpingHandSpot->WorldPosition(),
                                   GLIDE_SECONDS);
            }
        }
        return;
    }
    RefreshBoardObjects();
}

std::pair<ObjectOnBoard*, ObjectOnBoard*> HelpingHand::GetSameBoardObject() const {
    const BoardManager* board = boardManager != nullptr ? boardManager : BoardManager::instance;
    if (board == nullptr) {
        return {nullptr, nullptr};
    }
    const auto& views = board->objectsOnBoard;
    for (ObjectOnBoard* a : views) {
        if (a == nullptr || a->tier == Data::EMPTY_SPOT || a->isSpecial) {
            continue;
        }
        // Tiers 3, 1, 1, 3 pair spot 0 with spot 3, although spots 1 and 2 lie closer together.
        for (ObjectOnBoard* b : views) {
            if (b != nullptr && b != a && b->tier == a->tier && !b->isSpecial) {
                return {a, b};
            }
        }
    }
    return {nullptr, nullptr};
}

void HelpingHand::HideHand() {
    if (helpingHand != nullptr) {
        scene->tweens.Kill(helpingHand);
        helpingHand->SetActive(false);
    }
}

void HelpingHand::RefreshBoardObjects() {
    const auto [a, b] = GetSameBoardObject();
    boardObject1 = a;
    boardObject2 = b;
    ShowHandCooldown = WAIT_SECONDS;
    HideHand();
}

void HelpingHand::SetTutorialHand() {
    RefreshBoardObjects();
    // Replaces the wait just set by the refresh; the next frame's deltaTime takes it below zero.
    ShowHandCooldown = 0;
}

}  // namespace quorvane
