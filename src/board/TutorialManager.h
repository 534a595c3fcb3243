#pragma once

#include <vector>

#include "engine/Component.h"

namespace quorvane {

class Element;
class HelpingHand;

// The tutorial of a new game: stage 0 and 1 the buy step, 2 the merge step, FINAL_STAGE over. The stage
// lives in the record, so the tutorial runs once per game. While it runs, the components of
// scriptsToDisable are switched off.
class TutorialManager : public Component {
  public:
    // Components switched off during the tutorial and on when it ends (never the hint hand).
    std::vector<Component*> scriptsToDisable;
    HelpingHand* helpingHand = nullptr;
    // The buy step's overlay.
    Element* buyStage = nullptr;
    // The merge step's overlay.
    Element* mergeStage = nullptr;

    // The stage from which the tutorial is over.
    static constexpr int FINAL_STAGE = 3;

    // In the buy step: switches the listed components off and shows the overlay.
    void Start() override;

    // Advances the tutorial by one stage (nothing from FINAL_STAGE on).
    void GoToNextStage();
    // Shows the overlay of the current stage.
    void RefreshStage();
    // Switches the components of scriptsToDisable on or off.
    void SetActiveScripts(bool active);
    // The buy step's own control: a piece bought while the buy step runs moves the tutorial on, so that
    // two pieces bought lead to the merge step.
    void OnObjectBought();
};

}  // namespace quorvane
