#pragma once

#include <vector>

#include "content/ObjectInfo.h"
#include "engine/Component.h"

namespace quorvane {

// Owner of the object catalogue: one entry per tier, index = tier.
class ObjectsManager : public Component {
  public:
    // The one catalogue owner; set when it is created.
    static ObjectsManager* instance;

    // The catalogue: index = tier; its length is the number of tiers.
    std::vector<ObjectInfo> objects;

    // Frames per second the game asks the platform for.
    static constexpr int FRAME_RATE = 60;

    ~ObjectsManager() override;

    // Sets instance and asks the platform for 60 frames per second.
    void Awake() override;
};

}  // namespace quorvane
