#include "board/BoxOnBoard.h"

#include "board/BoardManager.h"
#include "engine/Animator.h"
#include "engine/Element.h"
#include "engine/Scene.h"

namespace quorvane {

void BoxOnBoard::Update(float deltaTime) {
    if (!startedCountdown) {
        return;
    }
    timer -= deltaTime;
    if (timer < 0) {
        OpenBox();
    }
}

void BoxOnBoard::SetUp(int32_t spot, bool playAnim) {
    timer = secondsBeforeOpening;
    startedCountdown = true;
    spotIndex = spot;
    if (playAnim && anim != nullptr) {
        anim->Play("Entry");
    }
}

void BoxOnBoard::OpenBox() {
    if (!startedCountdown) {
        return;
    }
    startedCountdown = false;
    if (anim != nullptr) {
        anim->Play("OpenShake");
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
