/*
 * Tells the player why a spin is refused, reading the state without charging or starting anything.
 * A spin already started comes first, then, for the gem spin, too few gems; without a data manager
 * the gem count is not tested.
 */
#include "rewards/SpinRefusals.h"

#include "rewards/SpinScreen.h"
#include "state/DataManager.h"
#include "ui/NoteBanner.h"

namespace quorvane {

std::string SpinRefusals::NeedGemsNote() {
    return "You need " + std::to_string(SpinScreen::GEM_SPIN_PRICE) + " gems for a spin";
}

bool SpinRefusals::Turning() const {
    return spin != nullptr && spin->isStarted;
}

void SpinRefusals::OnGemSpin() {
    if (Turning()) {
        NoteBanner::Show(TURNING_NOTE);
    } else if (DataManager::instance != nullptr && DataManager::GetGems() < SpinScreen::GEM_SPIN_PRICE) {
        NoteBanner::Show(NeedGemsNote());
    }
}

void SpinRefusals::OnAdSpin() {
    if (Turning()) {
        NoteBanner::Show(TURNING_NOTE);
    }
}

void SpinRefusals::OnTap(const PointerEvent& event) {
    (void)event;
    if (Turning()) {
        NoteBanner::Show(TURNING_NOTE);
    }
}

}  // namespace quorvane
