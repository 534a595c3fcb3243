#include "ui/AdButtonLooks.h"

#include <cmath>

#include "engine/Element.h"
#include "platform/Ads.h"
#include "platform/Platform.h"

namespace quorvane {

void AdButtonLooks::Update(float deltaTime) {
    const Ads* ads = Platform::instance != nullptr ? Platform::instance->ads : nullptr;
    waiting_ = ads == nullptr || !ads->IsReadyForLooks();
    for (const Look& look : looks) {
        // A button off the screen changes nothing, so that the board at rest stays still.
        if (look.button == nullptr || !look.button->IsActiveInHierarchy()) {
            continue;
        }
        SetShown(look.icon, !waiting_);
        SetShown(look.waiting, waiting_);
        if (waiting_ && look.waiting != nullptr) {
            look.waiting->rotation =
                std::fmod(look.waiting->rotation - RING_DEGREES_PER_SECOND * deltaTime, 360.0f);
        }
    }
}

}  // namespace quorvane
