#pragma once

#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/TapHandler.h"

namespace quorvane {

// A one-line text field. A tap focuses it (Input then sends typed text to it); the edit ends with
// Enter, a tap elsewhere, or EndEdit, which runs onEndEdit with the text.
class TextInput : public Image, public TapHandler {
  public:
    TextInput() { tapHandler = this; }
    explicit TextInput(std::string name) : Image(std::move(name)) { tapHandler = this; }
    ElementKind Kind() const override { return ElementKind::TextInput; }

    // The text, UTF-8; at most characterLimit characters when typed (0 = no limit).
    std::string text;
    // Shown, greyed, while the text is empty.
    std::string placeholder;
    // Most characters (code points) typing may leave; 0 for no limit.
    int characterLimit = 0;
    // Line height and colour of the text, board units.
    float fontSize = 0.4f;
    Color textColor = Color::Black();
    // Whether the field reacts to taps and typing.
    bool interactable = true;
    // Runs when an edit ends, with the final text.
    Event<const std::string&> onEndEdit;

    // Whether the field has the keyboard.
    bool IsFocused() const { return focused; }
    // Gives the field the keyboard (when interactable); the scene's Input sends it typed text.
    void Focus();
    // Adds typed text at the end: control characters and bytes that are not UTF-8 are dropped, and
    // what goes beyond characterLimit is cut off.
    void Type(std::string_view utf8);
    // Removes the last character.
    void Backspace();
    // Ends the edit (if focused): drops the keyboard and runs onEndEdit.
    void EndEdit();
    void OnTap(const PointerEvent& event) override;

    // Number of code points of a UTF-8 text.
    static int CharacterCount(std::string_view utf8);

  protected:
    TextInput(const TextInput& other)
        : Image(other),
          TapHandler(),
          text(other.text),
          placeholder(other.placeholder),
          characterLimit(other.characterLimit),
          fontSize(other.fontSize),
          textColor(other.textColor),
          interactable(other.interactable) {
        tapHandler = this;
    }
    std::unique_ptr<Element> CloneSelf() const override {
        return std::unique_ptr<Element>(new TextInput(*this));
    }

  private:
    friend class Input;
    bool focused = false;
};

}  // namespace quorvane
