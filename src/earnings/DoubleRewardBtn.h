#pragma once

#include "engine/Component.h"

namespace quorvane {

class Element;
class Text;

// The boost button of the game screen: the double-income time left while it runs, a rocket otherwise.
class DoubleRewardBtn : public Component {
  public:
    Text* timeLeftTxt = nullptr;
    // Shown while no double income runs.
    Element* rocketImg = nullptr;

    void Update(float deltaTime) override;
};

}  // namespace quorvane
