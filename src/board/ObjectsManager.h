#pragma once

#include <vector>

#include "board/ObjectInfo.h"
#include "engine/Component.h"

namespace quorvane {

// Owner of the object catalogue: one entry per tier, index = tier.
class ObjectsManager : public Component {
  public:
    static ObjectsManager* instance;

    std::vector<ObjectInfo> objects;

    static constexpr int FRAME_RATE = 60;

    ~ObjectsManager() override;

    // Sets instance and asks the platform for 60 frames per second.
    void Awake() override;
};

}  // namespace quorvane
