/*
 * Switches two elements in opposite directions; either may be null and is then skipped.
 */
#include "ui/Switch.h"

#include "engine/Element.h"

namespace quorvane {

void Switch::SetButtonState(bool state) {
    if (onImage != nullptr) {
        onImage->SetActive(state);
    }
    if (offImage != nullptr) {
        offImage->SetActive(!state);
    }
}

}  // namespace quorvane
