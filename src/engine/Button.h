#pragma once

#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/TapHandler.h"

namespace quorvane {

// A pressable picture: a tap on it (or on a child without its own tap handler) runs onClick,
// when the button and every group above it are interactable.
class Button : public Image, public TapHandler {
  public:
    Button() { tapHandler = this; }
    explicit Button(std::string name) : Image(std::move(name)) { tapHandler = this; }
    ElementKind Kind() const override { return ElementKind::Button; }

    // The look of a button held down: shrunk a little about its centre and darkened, label and all.
    static constexpr float PRESSED_SCALE = 0.94f;
    static constexpr float PRESSED_SHADE = 0.85f;
    // The look of a button that cannot be pressed now: its picture greyed and half see-through, what lies
    // on it darkened.
    static constexpr float OFF_SHADE = 0.7f;
    static constexpr float OFF_ALPHA = 0.5f;
    static constexpr float OFF_GREY = 0.4f;

    // Callbacks run on each press, in the order added (set by the scene or by the owner of the row).
    Event<> onClick;
    // Whether the button reacts to presses.
    bool interactable = true;

    // Whether a press now would run onClick: interactable, in interactable groups, shown.
    bool IsInteractable() const;
    // Presses the button as a tap would (does nothing when not interactable). True if it ran.
    bool Press();
    void OnTap(const PointerEvent& event) override;
    void OnHold(bool held) override;
    // Whether a pointer holds the button down now (only a button that reacts can be held).
    bool IsHeld() const { return held && IsInteractable(); }

  private:
    bool held = false;

  protected:
    // A copy keeps the looks and the interactable flag; listeners belong to the original.
    Button(const Button& other) : Image(other), TapHandler(), interactable(other.interactable) {
        tapHandler = this;
    }
    std::unique_ptr<Element> CloneSelf() const override {
        return std::unique_ptr<Element>(new Button(*this));
    }
};

}  // namespace quorvane
