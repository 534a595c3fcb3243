#pragma once

#include "engine/PointerEvent.h"

namespace quorvane {

// Receives taps: a pointer that goes down and comes up on the same handler without moving beyond the
// tap slop and without starting a drag. One tap gives exactly one call.
class TapHandler {
  public:
    virtual ~TapHandler() = default;
    // The element was tapped.
    virtual void OnTap(const PointerEvent& event) = 0;
};

}  // namespace quorvane
