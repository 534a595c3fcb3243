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
    // A pointer went down on the element (true), or the press ended without a tap to come: it came up,
    // left the element, moved beyond the tap slop or was cancelled (false). Every true is followed by
    // exactly one false, before the tap it may end in.
    virtual void OnHold(bool held) { (void)held; }
};

}  // namespace quorvane
