#pragma once

#include <vector>

#include "engine/Component.h"

namespace quorvane {

class Element;

// How the ad buttons look while the ad service has no ad ready: each shows a turning ring in place of its
// ad picture, so that a tap's "not ready" message comes as no surprise. It is only a look: the buttons stay
// on, and a tap while waiting is answered as the feature's rules say.
class AdButtonLooks : public Component {
  public:
    // How fast the ring turns, degrees a second (clockwise).
    static constexpr float RING_DEGREES_PER_SECOND = 300.0f;

    // One ad button's parts: the button, its ad picture and the ring shown instead while waiting.
    struct Look {
        Element* button = nullptr;
        Element* icon = nullptr;
        Element* waiting = nullptr;
    };
    std::vector<Look> looks;

    // Follows the service's readiness for the buttons on screen.
    void Update(float deltaTime) override;
    // Whether the buttons show their waiting look now.
    bool Waiting() const { return waiting_; }

  private:
    bool waiting_ = false;
};

}  // namespace quorvane
