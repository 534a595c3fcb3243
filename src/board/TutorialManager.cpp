/*
 * Steps the tutorial along by the stage number held in DataManager, which is read afresh and not
 * copied here. A purchase goes from OnObjectBought to GoToNextStage, which moves the record on and
 * then brings overlays, hand and components into line with it. Start does the same for a game
 * resumed partway.
 */
#include "board/TutorialManager.h"

#include "board/HelpingHand.h"
#include "engine/Element.h"
#include "state/DataManager.h"

namespace quorvane {

void TutorialManager::Start() {
    const int32_t stage = DataManager::GetTutorialStage();
    if (stage == 0 || stage == 1) {
        SetActiveScripts(false);
        RefreshStage();
    } else if (stage == 2) {
        // A game restarted in the merge step shows that step at once, as a game that reached it does;
        // the components keep what the scene gave them.
        RefreshStage();
        if (helpingHand != nullptr) {
            helpingHand->SetTutorialHand();
        }
    }
}

void TutorialManager::RefreshStage() {
    // Hiding both first leaves at most one overlay showing, and none at FINAL_STAGE.
    if (buyStage != nullptr) {
        buyStage->SetActive(false);
    }
    if (mergeStage != nullptr) {
        mergeStage->SetActive(false);
    }
    const int32_t stage = DataManager::GetTutorialStage();
    if ((stage == 0 || stage == 1) && buyStage != nullptr) {
        buyStage->SetActive(true);
    } else if (stage == 2 && mergeStage != nullptr) {
        mergeStage->SetActive(true);
    }
}

void TutorialManager::GoToNextStage() {
    if (DataManager::GetTutorialStage() >= FINAL_STAGE) {
        return;
    }
    // Must come before RefreshStage, which reads the stage back to choose the overlay.
    DataManager::GoToNextTutorialStage();
    RefreshStage();
    const int32_t stage = DataManager::GetTutorialStage();
    if (stage == 2 && helpingHand != nullptr) {
        helpingHand->SetTutorialHand();
    }
    if (stage == FINAL_STAGE) {
        SetActiveScripts(true);
    }
}

void TutorialManager::SetActiveScripts(bool active) {
    for (Component* c : scriptsToDisable) {
        if (c != nullptr) {
            c->SetEnabled(active);
        }
    }
}

void TutorialManager::OnObjectBought() {
    // Purchases take the stage 0 to 1 to 2 and no further, so buying cannot skip the merge step.
    if (DataManager::GetTutorialStage() < 2) {
        GoToNextStage();
    }
}

}  // namespace quorvane
