#pragma once

#include "engine/Component.h"

namespace quorvane {

class Element;

// An on/off switch of the settings panel: two pictures, of which exactly one is shown.
class Switch : public Component {
  public:
    Element* onImage = nullptr;
    Element* offImage = nullptr;

    // Shows onImage when `state` is true, else offImage.
    void SetButtonState(bool state);
};

}  // namespace quorvane
