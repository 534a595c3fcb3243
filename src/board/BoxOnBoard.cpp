/*
 * Runs a box from arming to opening. SetUp starts the countdown, and Update or a tap leads to
 * OpenBox, which plays the shake and queues the delayed call to the board. startedCountdown gates
 * all of it: Update and OpenBox do nothing while it is false.
 */
#include "board/BoxOnBoard.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/BoardManager.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Element.h"
#include "engine/Scene.h"
#include "engine/Text.h"

namespace quorvane {

void BoxOnBoard::Update(float deltaTime) {
    if (!startedCountdown) {
        return;
    }
    timer -= deltaTime;
    if (timer < 0) {
        OpenBox();
        return;
    }
    ShowCountdown();
}

void BoxOnBoard::ShowCountdown() {
    if (countdown != nullptr) {
        countdown->SetActive(startedCountdown);
    }
    if (countdownTxt != nullptr && startedCountdown) {
        // With 9.2 seconds left the badge reads 10. At exactly 0 the box is still closed, since
        // Update opens it only below zero, so the floor of 1 keeps "0" from showing.
        const int seconds = std::max(1, static_cast<int>(std::ceil(timer)));
        std::string shown = std::to_string(seconds);
        // Only a change is written: the text is redrawn once a second, not every frame.
        if (countdownTxt->text != shown) {
            countdownTxt->text = std::move(shown);
        }
    }
}

void BoxOnBoard::SetUp(int32_t spot, bool playAnim) {
    timer = secondsBeforeOpening;
    startedCountdown = true;
    spotIndex = spot;
    if (playAnim && anim != nullptr) {
        anim->Play(AnimationNames::ENTRY);
    }
    ShowCountdown();
}

void BoxOnBoard::OpenBox() {
    if (!startedCountdown) {
        return;
    }
    // Cleared before the shake, so a second tap meanwhile stops at the guard above.
    startedCountdown = false;
    ShowCountdown();
    if (anim != nullptr) {
        anim->Play(AnimationNames::OPEN_SHAKE);
    }
    OpenBoxDelay();
}

void BoxOnBoard::OpenBoxDelay() {
    scene->Sequence(this)
        .Wait(OPEN_DELAY_SECONDS)
        .Then([this] {
            if (BoardManager::instance != nullptr) {
                BoardManager::instance->OpenBox(spotIndex);
            }
        })
        .Start();
}

}  // namespace quorvane
