#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/TapHandler.h"

namespace quorvane {

class SpinScreen;

// Says why the wheel ignores a tap, on the note banner: a gem spin with too few gems, or a tap on the
// wheel or a spin button while it turns. The wheel's rules refuse these taps without a message; this only
// explains, and changes nothing. Its calls come before the wheel's own, so that they see the wheel as the
// tap found it.
class SpinRefusals : public Component, public TapHandler {
  public:
    static constexpr const char* TURNING_NOTE = "The wheel is turning...";

    // The wheel whose refusals it explains; may be null.
    SpinScreen* spin = nullptr;

    // The note of a gem spin with fewer gems than a spin costs.
    static std::string NeedGemsNote();

    // A tap on the spin-for-gems button.
    void OnGemSpin();
    // A tap on the spin-for-ad button.
    void OnAdSpin();
    // A tap on the wheel itself.
    void OnTap(const PointerEvent& event) override;

  private:
    bool Turning() const;
};

}  // namespace quorvane
