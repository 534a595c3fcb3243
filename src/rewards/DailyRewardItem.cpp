/*
 * Turns a tile's state into its visible parts: three setters each hand a fixed opacity, claimable
 * flag and background to one private function, which sets them all, so no trace of the previous
 * look stays.
 */
#include "rewards/DailyRewardItem.h"

#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"

namespace quorvane {

void DailyRewardItem::SetRedeemed() {
    SetLook(REDEEMED_ALPHA, false, normalBg);
}

void DailyRewardItem::SetRedeemable() {
    SetLook(1, true, redeemableBg);
}

void DailyRewardItem::SetNormal() {
    SetLook(1, false, normalBg);
}

void DailyRewardItem::SetLook(float alpha, bool claimable, const std::string& bg) {
    if (group != nullptr) {
        group->alpha = alpha;
    }
    if (claimButton != nullptr) {
        claimButton->interactable = claimable;
    }
    if (background != nullptr) {
        background->picture = bg;
    }
    SetShown(claimSign, claimable);
}

}  // namespace quorvane
