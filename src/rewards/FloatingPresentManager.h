#pragma once

#include "engine/Component.h"

namespace quorvane {

// The present that floats over the board.
class FloatingPresentManager : public Component {
  public:
    // Takes the present off the screen once its reward panel closes; navigation calls it.
    // The present arrives with its own timer; until then there is none to take away.
    void DisablePresent() {}
};

}  // namespace quorvane
