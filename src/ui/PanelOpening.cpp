/*
 * Plays the window's opening state on each enable; without an animator or that state nothing is
 * played.
 */
#include "ui/PanelOpening.h"

#include "engine/AnimationNames.h"
#include "engine/Animator.h"

namespace quorvane {

void PanelOpening::OnEnable() {
    if (windowAnimator != nullptr && windowAnimator->HasState(AnimationNames::PANEL_OPEN)) {
        windowAnimator->Play(AnimationNames::PANEL_OPEN);
    }
}

}  // namespace quorvane
