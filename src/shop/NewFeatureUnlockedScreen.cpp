/*
 * Fills one shared panel with the icon and line of the feature being announced. SetUp hides the
 * listed icons before showing the chosen one, so the icon of an earlier announcement does not
 * linger.
 */
#include "shop/NewFeatureUnlockedScreen.h"

#include <cstddef>

#include "engine/Element.h"
#include "engine/Text.h"

namespace quorvane {

void NewFeatureUnlockedScreen::Awake() {
    if (panel == nullptr) {
        panel = element;
    }
}

// The texts are string literals, so the returned pointer stays valid and the caller frees nothing.
const char* NewFeatureUnlockedScreen::InfoText(int id) {
    switch (id) {
        case 0:
            return "SPIN UNLOCKED";
        case 1:
            return "DAILY UNLOCKED";
        case 2:
            return "TASK UNLOCKED";
        default:
            return nullptr;
    }
}

void NewFeatureUnlockedScreen::SetUp(int id) {
    if (panel != nullptr) {
        panel->SetActive(true);
    }
    for (Element* icon : featureIcons) {
        if (icon != nullptr) {
            icon->SetActive(false);
        }
    }
    // The sign is tested before the cast, since -1 would become a huge unsigned index. An id
    // without an icon simply leaves them all hidden.
    if (id >= 0 && static_cast<std::size_t>(id) < featureIcons.size() && featureIcons[id] != nullptr) {
        featureIcons[id]->SetActive(true);
    }
    if (const char* info = InfoText(id); info != nullptr && infoTxt != nullptr) {
        infoTxt->text = info;
    }
}

}  // namespace quorvane
