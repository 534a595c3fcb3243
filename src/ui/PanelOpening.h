#pragma once

#include "engine/Component.h"

namespace quorvane {

class Animator;

// Plays a panel's opening animation each time the panel is shown, whoever shows it. The animation is
// only a look: the panel is open, and takes taps, from the moment it is shown.
class PanelOpening : public Component {
  public:
    // The controller of the panel's window.
    Animator* windowAnimator = nullptr;

    void OnEnable() override;
};

}  // namespace quorvane
