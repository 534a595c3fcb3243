/*
 * Announces one catalogue entry by going to a screen key and then filling in the picture and name.
 * Both public entry points share Show and differ only in the key.
 */
#include "shop/NewObjectScreen.h"

#include "board/ObjectsManager.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "ui/ScreenManager.h"

namespace quorvane {

void NewObjectScreen::OnDisable() {
    onClosed.Invoke();
}

void NewObjectScreen::SetUp(int32_t tier) {
    Show(NEW_OBJECT_SCREEN, tier);
}

void NewObjectScreen::SetUpSpecial(int32_t tier) {
    Show(NEW_SPECIAL_SCREEN, tier);
}

void NewObjectScreen::Show(const char* screen, int32_t tier) {
    // Navigation comes before the tier check, so a tier outside the catalogue still requests the
    // screen but leaves the earlier picture and name in place.
    if (screenManager != nullptr) {
        screenManager->GoToScreen(screen);
    }
    if (ObjectsManager::instance == nullptr || tier < 0 ||
        tier >= static_cast<int32_t>(ObjectsManager::instance->objects.size())) {
        return;
    }
    const ObjectInfo& info = ObjectsManager::instance->objects[tier];
    if (objectImage != nullptr) {
        objectImage->picture = info.objectSprite;
    }
    if (objectNameTxt != nullptr) {
        objectNameTxt->text = info.objectName;
    }
}

}  // namespace quorvane
