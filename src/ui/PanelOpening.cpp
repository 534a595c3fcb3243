/*
 * Plays the opening state on each enable, provided the window's animator has it.
 */
#include "ui/PanelOpening.h"

#include "engine/Animator.h"

namespace quorvane {

void PanelOpening::OnEnable() {
    if (windowAnimator != nullptr && windowAnimator->HasState(OPEN_STATE)) {
        windowAnimator->Play(OPEN_STATE);
    }
}

}  // namespace quorvane
