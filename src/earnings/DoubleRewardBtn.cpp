/*
 * Polls the remaining double-income time on each update and toggles two optional elements in
 * opposition, so the label and the rocket are never both left active.
 */
#include "earnings/DoubleRewardBtn.h"

#include "economy/Utils.h"
#include "engine/Text.h"
#include "state/DataManager.h"

namespace quorvane {

void DoubleRewardBtn::Update(float deltaTime) {
    (void)deltaTime;
    const float left = DataManager::GetDoubleDuration();
    const bool running = left > 0;
    if (timeLeftTxt != nullptr) {
        timeLeftTxt->SetActive(running);
        if (running) {
            timeLeftTxt->text = Utils::FormatedTime(left);
        }
    }
    if (rocketImg != nullptr) {
        rocketImg->SetActive(!running);
    }
}

}  // namespace quorvane
