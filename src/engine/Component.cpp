#include "engine/Component.h"

#include "engine/Element.h"

namespace quorvane {

void Component::SetEnabled(bool value) {
    enabled = value;
    SyncActivity();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && (element == nullptr || element->IsActiveInHierarchy());
}

void Component::SyncActivity() {
    // Before Awake a component hears nothing; Awake's own activity check tells it once it is awake.
    if (!awake) {
        return;
    }
    bool now = IsActiveAndEnabled();
    if (now == toldActive) {
        return;
    }
    toldActive = now;
    if (now) {
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace quorvane
