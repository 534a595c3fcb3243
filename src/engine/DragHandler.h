#pragma once

#include "engine/PointerEvent.h"

namespace quorvane {

// Receives one drag: it starts on the element under the pointer (or its nearest ancestor with a
// handler) once the pointer moves beyond the tap slop, and stays with that handler until release.
// Every OnBeginDrag is followed by OnDrag calls and exactly one OnEndDrag.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    // The drag starts; an OnDrag for the same position follows at once.
    virtual void OnBeginDrag(const PointerEvent& event) = 0;
    // The pointer moved while dragging.
    virtual void OnDrag(const PointerEvent& event) = 0;
    // The pointer was released (or the drag was cancelled) at event.position.
    virtual void OnEndDrag(const PointerEvent& event) = 0;
};

}  // namespace quorvane
