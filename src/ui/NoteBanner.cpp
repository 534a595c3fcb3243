/*
 * Puts a note up through a static call and counts it down frame by frame; each Show sets the
 * countdown afresh.
 */
#include "ui/NoteBanner.h"

#include "engine/Element.h"
#include "engine/Text.h"

namespace quorvane {

NoteBanner* NoteBanner::instance = nullptr;

void NoteBanner::Show(const std::string& text) {
    if (instance == nullptr) {
        return;
    }
    if (instance->noteTxt != nullptr) {
        instance->noteTxt->text = text;
    }
    SetShown(instance->note, true);
    instance->secondsLeft_ = SECONDS;
}

void NoteBanner::Awake() {
    instance = this;
}

NoteBanner::~NoteBanner() {
    if (instance == this) {
        instance = nullptr;
    }
}

void NoteBanner::Update(float deltaTime) {
    if (secondsLeft_ <= 0) {
        return;
    }
    secondsLeft_ -= deltaTime;
    if (secondsLeft_ <= 0) {
        // The overshoot of the last frame is dropped, so SecondsLeft gives 0 and later updates
        // return early.
        secondsLeft_ = 0;
        SetShown(note, false);
    }
}

}  // namespace quorvane
