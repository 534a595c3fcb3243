/*
 * Reads the claim state afresh on each Refresh, so whoever records a claim must call it again.
 */
#include "rewards/DailyIcon.h"

#include "engine/Element.h"
#include "rewards/DailyRewardsPanel.h"

namespace quorvane {

void DailyIcon::Start() {
    Refresh();
}

void DailyIcon::Refresh() {
    if (freeIcon != nullptr) {
        freeIcon->SetActive(!DailyRewardsPanel::ClaimedToday());
    }
}

}  // namespace quorvane
