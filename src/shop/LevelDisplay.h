#pragma once

#include "engine/Component.h"

namespace quorvane {

class Text;

// The player's level (highest tier index + 1) and the name of the best object reached.
class LevelDisplay : public Component {
  public:
    Text* levelNumber = nullptr;
    // The name of the highest tier's object.
    Text* levelText = nullptr;

    // Shows the level at start.
    void Start() override;
    // Shows the level and the best object's name from the state.
    void Refresh();
};

}  // namespace quorvane
