/*
 * Writes the highest tier from the state into two labels: the number itself and the name of the
 * matching catalogue entry.
 */
#include "shop/LevelDisplay.h"

#include <string>

#include "board/ObjectsManager.h"
#include "engine/Text.h"
#include "state/DataManager.h"

namespace quorvane {

void LevelDisplay::Start() {
    Refresh();
}

void LevelDisplay::Refresh() {
    const int32_t level = DataManager::GetHighestTier();
    if (levelNumber != nullptr) {
        levelNumber->text = std::to_string(level);
    }
    // The level counts from 1 and the catalogue from 0, so level 5 reads entry 4. Level 0, or a
    // level past the catalogue, leaves the name label as it was.
    const int32_t highest = level - 1;
    if (levelText != nullptr && ObjectsManager::instance != nullptr && highest >= 0 &&
        highest < static_cast<int32_t>(ObjectsManager::instance->objects.size())) {
        levelText->text = ObjectsManager::instance->objects[highest].objectName;
    }
}

}  // namespace quorvane
