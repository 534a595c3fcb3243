#pragma once

#include <vector>

#include "board/ObjectInfo.h"

namespace quorvane {

// Owner of the object catalogue: one entry per tier, index = tier.
class ObjectsManager {
public:
    static ObjectsManager* instance;

    std::vector<ObjectInfo> objects;

    // Sets instance.
    void Awake();
};

}  // namespace quorvane
