#include "board/ObjectsManager.h"

namespace quorvane {

ObjectsManager* ObjectsManager::instance = nullptr;

void ObjectsManager::Awake() { instance = this; }

}  // namespace quorvane
