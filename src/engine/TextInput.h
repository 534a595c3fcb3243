#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/Color.h"
#include "engine/DragHandler.h"
#include "engine/Event.h"
#include "engine/Image.h"
#include "engine/TapHandler.h"

namespace quorvane {

// The editing keys a text field takes besides typed text.
enum class TextKey { Backspace, Delete, Left, Right, Home, End, SelectAll };

// A one-line text field. A tap focuses it and puts the cursor where it landed (Input then sends typed text
// and editing keys to it); a second tap soon after selects the whole text; a drag across it selects. The edit
// ends with Enter, a tap elsewhere, or EndEdit, which runs onEndEdit with the text. The cursor and the
// selection are byte offsets into the text, always on character boundaries; the selection runs between the
// anchor and the cursor.
class TextInput : public Image, public TapHandler, public DragHandler {
  public:
    TextInput() { SetHandlers(); }
    explicit TextInput(std::string name) : Image(std::move(name)) { SetHandlers(); }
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
    // Gives the field the keyboard (when interactable), the cursor at the end of the text; the scene's
    // Input sends it typed text.
    void Focus();
    // Puts typed (or pasted) text in place of the selection, at the cursor: control characters and bytes
    // that are not UTF-8 are dropped, and what goes beyond characterLimit is cut off.
    void Type(std::string_view utf8);
    // Removes the selection, else the character before the cursor.
    void Backspace();
    // Ends the edit (if focused): drops the keyboard and runs onEndEdit.
    void EndEdit();
    // Carries out an editing key; `extend` (Shift held) moves the cursor while keeping the anchor.
    void PressKey(TextKey key, bool extend);
    // The selected text ("" when nothing is selected).
    std::string SelectedText() const;
    // Removes the selected text; whether there was any.
    bool DeleteSelection();
    // Where the cursor is (a byte offset on a character boundary of the text as it is now).
    size_t Cursor() const { return Boundary(cursor); }
    // The selection's start and end (equal when nothing is selected).
    size_t SelectionStart() const;
    size_t SelectionEnd() const;
    // Moves the cursor to a byte offset (moved back onto a character boundary); `extend` keeps the anchor.
    void SetCursor(size_t at, bool extend);
    // The game time of the last change of the cursor, from which a drawn cursor blinks.
    double CursorMovedAt() const { return cursorMovedAt; }
    // The character boundary nearest to a point `x` board units right of the field's centre, the text
    // laid out as it is drawn: from the left edge inside the padding, shrunk when too long for the field.
    size_t BoundaryAt(float x) const;
    // Longest time between two taps that select the whole text, seconds of game time.
    static constexpr double DOUBLE_TAP_SECONDS = 0.4;
    // Room between the field's edge and its text, board units.
    float Padding() const { return 0.25f * fontSize; }

    void OnTap(const PointerEvent& event) override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    // Number of code points of a UTF-8 text.
    static int CharacterCount(std::string_view utf8);

  protected:
    TextInput(const TextInput& other)
        : Image(other),
          TapHandler(),
          DragHandler(),
          text(other.text),
          placeholder(other.placeholder),
          characterLimit(other.characterLimit),
          fontSize(other.fontSize),
          textColor(other.textColor),
          interactable(other.interactable) {
        SetHandlers();
    }
    std::unique_ptr<Element> CloneSelf() const override {
        return std::unique_ptr<Element>(new TextInput(*this));
    }

  private:
    friend class Input;
    void SetHandlers() {
        tapHandler = this;
        dragHandler = this;
    }
    // `at` clamped to the text and moved back onto the start of its character.
    size_t Boundary(size_t at) const;
    size_t Previous(size_t at) const;
    size_t Next(size_t at) const;
    // The text's x (board units from the centre) of a screen point.
    float LocalX(Vector2 screen) const;
    void NoteCursorMoved();

    bool focused = false;
    size_t cursor = 0;
    size_t anchor = 0;
    double cursorMovedAt = 0;
    // The game time of the last tap that placed the cursor; negative when the next tap is a first one.
    double lastTapAt = -1;
};

}  // namespace quorvane
