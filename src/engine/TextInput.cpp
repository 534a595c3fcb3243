/*
 * Edits a UTF-8 string through two byte offsets, the cursor and the anchor, whose span is the
 * selection. Typing, keys, taps and drags all end in SetCursor, which snaps the offsets to
 * character boundaries and records the time of the move. Pointer events go from screen to field
 * coordinates through LocalX and from there to a text offset through BoundaryAt. Handlers call
 * Focus first and then check focused, because Focus may refuse.
 */
#include "engine/TextInput.h"

#include <algorithm>
#include <cmath>

#include "engine/Scene.h"
#include "engine/TextMeasure.h"
#include "engine/Utf8.h"

namespace quorvane {

namespace {

// Without the renderer's fonts, characters are taken as half a line height wide.
constexpr float FALLBACK_CHARACTER_WIDTH = 0.5f;

// In UTF-8, the bytes after a character's first one have the bit pattern 10xxxxxx.
bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

int TextInput::CharacterCount(std::string_view utf8) {
    return static_cast<int>(Utf8::CharacterCount(utf8));
}

void TextInput::Focus() {
    Scene* s = GetScene();
    if (s == nullptr || !interactable || !IsActiveInHierarchy() || !IsInteractableInHierarchy()) {
        return;
    }
    // A field that already has the focus keeps its cursor and selection; only a newly focused one
    // starts at the end of the text.
    if (!focused) {
        anchor = cursor = text.size();
    }
    s->input.SetFocus(this);
    NoteCursorMoved();
}

// In "aé", which takes 3 bytes, offset 2 falls inside the é and moves back to 1, while offset 9 is
// clamped to 3.
size_t TextInput::Boundary(size_t at) const {
    at = std::min(at, text.size());
    while (at > 0 && at < text.size() && IsContinuation(text[at])) {
        --at;
    }
    return at;
}

size_t TextInput::Previous(size_t at) const {
    at = Boundary(at);
    if (at == 0) {
        return 0;
    }
    // One byte back lands on the last byte of the preceding character, and Boundary then walks to
    // its start.
    return Boundary(at - 1);
}

size_t TextInput::Next(size_t at) const {
    at = Boundary(at);
    if (at >= text.size()) {
        return text.size();
    }
    ++at;
    while (at < text.size() && IsContinuation(text[at])) {
        ++at;
    }
    return at;
}

size_t TextInput::SelectionStart() const {
    // Both offsets are snapped again on reading, since the public text may have been replaced
    // since they were set.
    return std::min(Boundary(cursor), Boundary(anchor));
}

size_t TextInput::SelectionEnd() const {
    return std::max(Boundary(cursor), Boundary(anchor));
}

void TextInput::SetCursor(size_t at, bool extend) {
    cursor = Boundary(at);
    if (!extend) {
        anchor = cursor;
    } else {
        anchor = Boundary(anchor);
    }
    NoteCursorMoved();
}

std::string TextInput::SelectedText() const {
    return text.substr(SelectionStart(), SelectionEnd() - SelectionStart());
}

bool TextInput::DeleteSelection() {
    const size_t start = SelectionStart();
    const size_t end = SelectionEnd();
    if (start == end) {
        // Even with nothing to delete, the cursor and anchor are brought together on a valid
        // boundary. The false result tells Backspace and Delete to remove a single character
        // instead.
        SetCursor(start, false);
        return false;
    }
    text.erase(start, end - start);
    SetCursor(start, false);
    return true;
}

void TextInput::Type(std::string_view utf8) {
    // The selection goes before the characters are counted, so its room can be refilled: with a
    // limit of 5 and "ell" selected in "hello", the count is 2 and three new characters fit.
    DeleteSelection();
    int count = CharacterCount(text);
    size_t at = Cursor();
    std::string kept;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::size_t len = Utf8::Decode(utf8, i, cp);
        if (len == 0) {
            // Skipping a single byte lets decoding resume at the next well-formed character.
            ++i;
            continue;
        }
        if (!Utf8::IsControl(cp)) {
            // Dropped control characters do not use up the limit. A text already over it is not
            // shortened; it just takes no more.
            if (characterLimit > 0 && count >= characterLimit) {
                break;
            }
            kept.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
    text.insert(at, kept);
    SetCursor(at + kept.size(), false);
}

void TextInput::Backspace() {
    PressKey(TextKey::Backspace, false);
}

void TextInput::PressKey(TextKey key, bool extend) {
    const bool selected = SelectionStart() != SelectionEnd();
    switch (key) {
        case TextKey::Backspace:
            if (!DeleteSelection() && Cursor() > 0) {
                const size_t from = Previous(Cursor());
                text.erase(from, Cursor() - from);
                SetCursor(from, false);
            }
            return;
        case TextKey::Delete:
            if (!DeleteSelection() && Cursor() < text.size()) {
                text.erase(Cursor(), Next(Cursor()) - Cursor());
                // The offset stays the same, but the call brings the anchor along and restarts the
                // blink time.
                SetCursor(Cursor(), false);
            }
            return;
        case TextKey::Left:
            // Without Shift, an arrow first drops the selection at its own side.
            SetCursor(selected && !extend ? SelectionStart() : Previous(Cursor()), extend);
            return;
        case TextKey::Right:
            SetCursor(selected && !extend ? SelectionEnd() : Next(Cursor()), extend);
            return;
        case TextKey::Home:
            SetCursor(0, extend);
            return;
        case TextKey::End:
            SetCursor(text.size(), extend);
            return;
        case TextKey::SelectAll:
            // The anchor is set first because extending the selection keeps it where it is.
            anchor = 0;
            SetCursor(text.size(), true);
            return;
    }
}

size_t TextInput::BoundaryAt(float x) const {
    const Scene* s = GetScene();
    TextMeasure* measure = s != nullptr ? s->input.textMeasure : nullptr;
    auto width = [&](std::string_view part) {
        return fontSize * (measure != nullptr
                               ? measure->Width(part)
                               : FALLBACK_CHARACTER_WIDTH * static_cast<float>(CharacterCount(part)));
    };
    const float box = std::max(0.0f, size.x - 2 * Padding());
    const float whole = width(text);
    // A text longer than the field is drawn shrunk to fit it.
    const float fit = box > 0 && whole > box ? box / whole : 1.0f;
    // Converts x from the field's centre to a distance along the unshrunk text. With a field 2
    // wide, padding 0.1 and a text 3.6 wide, fit is 0.5, so x = 0 gives 0.9 / 0.5 = 1.8, the
    // middle of the text.
    const float along = (x + size.x / 2 - Padding()) / fit;
    size_t best = 0;
    float bestDistance = std::abs(along);
    for (size_t at = 0; at < text.size();) {
        at = Next(at);
        const float distance = std::abs(along - width(std::string_view(text).substr(0, at)));
        // The strict comparison gives a tie to the earlier boundary.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = at;
        }
    }
    return best;
}

float TextInput::LocalX(Vector2 screen) const {
    const Scene* s = GetScene();
    if (s == nullptr) {
        return 0;
    }
    const Vector3 world = s->camera.ScreenToWorld(screen);
    const float scaleNow = WorldScale();
    return scaleNow != 0 ? (world.x - WorldPosition().x) / scaleNow : 0;
}

void TextInput::NoteCursorMoved() {
    if (const Scene* s = GetScene()) {
        cursorMovedAt = s->time;
    }
}

void TextInput::EndEdit() {
    if (!focused) {
        return;
    }
    // The state is settled before onEndEdit runs, so a listener sees an unfocused field and a
    // nested EndEdit returns at once.
    focused = false;
    anchor = cursor = Boundary(cursor);
    if (Scene* s = GetScene(); s != nullptr && s->input.focused == this) {
        s->input.focused = nullptr;
    }
    onEndEdit.Invoke(text);
}

void TextInput::OnTap(const PointerEvent& event) {
    const Scene* s = GetScene();
    const double now = s != nullptr ? s->time : 0;
    // This is worked out before Focus, so a tap that gives the field focus never counts as a
    // second one.
    const bool second = focused && lastTapAt >= 0 && now - lastTapAt <= DOUBLE_TAP_SECONDS;
    Focus();
    if (!focused) {
        return;
    }
    if (second) {
        PressKey(TextKey::SelectAll, false);
        // Resetting the time makes the next tap a first one: taps at 1.0, 1.3 and 1.5 s place the
        // cursor, select all, then place the cursor again.
        lastTapAt = -1;
        return;
    }
    SetCursor(BoundaryAt(LocalX(event.position)), false);
    lastTapAt = now;
}

void TextInput::OnBeginDrag(const PointerEvent& event) {
    Focus();
    if (focused) {
        // The anchor goes where the pointer went down, not where the movement was recognised as a
        // drag, so the selection includes the first stretch.
        SetCursor(BoundaryAt(LocalX(event.pressPosition)), false);
    }
}

void TextInput::OnDrag(const PointerEvent& event) {
    if (focused) {
        SetCursor(BoundaryAt(LocalX(event.position)), true);
    }
}

void TextInput::OnEndDrag(const PointerEvent& event) {
    OnDrag(event);
}

}  // namespace quorvane
