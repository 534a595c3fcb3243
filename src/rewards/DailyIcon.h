#pragma once

#include "engine/Component.h"

namespace quorvane {

class Element;

// The badge on the daily button, shown while today's daily reward waits to be claimed.
class DailyIcon : public Component {
  public:
    Element* freeIcon = nullptr;

    void Start() override;
    // Shows the badge exactly when today's reward is not yet claimed.
    void Refresh();
};

}  // namespace quorvane
