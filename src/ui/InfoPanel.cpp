#include "ui/InfoPanel.h"

#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Text.h"

namespace quorvane {

InfoPanel* InfoPanel::instance = nullptr;

InfoPanel::~InfoPanel() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InfoPanel::Awake() {
    instance = this;
}

void InfoPanel::ShowInfo(const std::string& info) {
    InfoPanel* panel = instance;
    if (panel == nullptr) {
        return;
    }
    if (panel->infoTxt != nullptr) {
        panel->infoTxt->text = info;
    }
    // Played from its start, so a second message gets the banner's full time too.
    if (panel->anim != nullptr) {
        panel->anim->Play(AnimationNames::SHOW_INFO);
    }
}

}  // namespace quorvane
