/*
 * Puts taps, direct presses and holds behind one check, so a hidden or switched-off button neither
 * runs its callbacks nor becomes held.
 */
#include "engine/Button.h"

namespace quorvane {

bool Button::IsInteractable() const {
    return interactable && IsActiveInHierarchy() && IsInteractableInHierarchy();
}

bool Button::Press() {
    if (!IsInteractable()) {
        return false;
    }
    onClick.Invoke();
    return true;
}

void Button::OnTap(const PointerEvent& event) {
    (void)event;
    Press();
}

void Button::OnHold(bool value) {
    held = value && IsInteractable();
}

}  // namespace quorvane
