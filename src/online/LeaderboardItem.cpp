/*
 * Writes one ranking entry into three text elements, skipping those that are null, so a row may
 * lack some of them.
 */
#include "online/LeaderboardItem.h"

#include "engine/Text.h"

namespace quorvane {

void LeaderboardItem::SetUp(int32_t position, const std::string& nickname, const std::string& earned) {
    if (positionTxt != nullptr) {
        positionTxt->text = std::to_string(position);
    }
    if (nameTxt != nullptr) {
        nameTxt->text = nickname;
    }
    if (earnedTxt != nullptr) {
        earnedTxt->text = earned;
    }
}

}  // namespace quorvane
