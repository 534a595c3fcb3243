#pragma once

#include <cstdint>

#include "engine/Component.h"

namespace quorvane {

class Text;

// One gem counter: registers with the gem display manager while it is visible.
class GemTextUpdater : public Component {
  public:
    Text* gemsTxt = nullptr;

    ~GemTextUpdater() override;

    // Registers and shows the full gem count.
    void OnEnable() override;
    // Leaves the list of visible counters.
    void OnDisable() override;

    // Shows `amount` as a plain whole number, or "UNLIMITED" while money is unlimited.
    void Refresh(int32_t amount);
    // Shows the full gem count.
    void Refresh();
};

}  // namespace quorvane
