#pragma once

#include "engine/Component.h"

namespace quorvane {

// The spin wheel panel. Navigation reads isStarted so that nothing closes the wheel while it turns.
class SpinScreen : public Component {
  public:
    // True while the wheel turns.
    bool isStarted = false;
};

}  // namespace quorvane
