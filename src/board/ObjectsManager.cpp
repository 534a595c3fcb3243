/*
 * Publishes the tier catalogue through instance, which a destroyed owner clears only while it
 * still points to that owner.
 */
#include "board/ObjectsManager.h"

#include "engine/Scene.h"

namespace quorvane {

ObjectsManager* ObjectsManager::instance = nullptr;

ObjectsManager::~ObjectsManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void ObjectsManager::Awake() {
    instance = this;
    if (scene != nullptr) {
        scene->targetFrameRate = FRAME_RATE;
    }
}

}  // namespace quorvane
