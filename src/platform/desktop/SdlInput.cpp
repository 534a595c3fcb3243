/*
 * Turns SDL events into calls on an InputTarget, and passes those calls on to the engine's Input
 * and the clipboard. Handle sorts the events by type; mouse and finger positions go through
 * WindowToLogical and then share Down, Move and Up, which keep the pointer slots and tell the
 * target. A press claims a slot, and moves and releases count only while that slot is held. The
 * window size and letterbox must be up to date before events are handled, as positions are worked
 * out from both.
 */
#include "platform/desktop/SdlInput.h"

#include <algorithm>

#include "engine/Input.h"
#include "platform/Clipboard.h"

namespace quorvane {

void EngineInputTarget::PointerDown(int pointerId, Vector2 logical) {
    input_.PointerDown(pointerId, logical);
}
void EngineInputTarget::PointerMove(int pointerId, Vector2 logical) {
    input_.PointerMove(pointerId, logical);
}
void EngineInputTarget::PointerUp(int pointerId, Vector2 logical) {
    input_.PointerUp(pointerId, logical);
}
void EngineInputTarget::PointerCancel(int pointerId) {
    input_.PointerCancel(pointerId);
}
void EngineInputTarget::BackKey() {
    input_.PressBackKey();
}
void EngineInputTarget::Scroll(Vector2 logical, float notches) {
    input_.Scroll(logical, notches);
}
void EngineInputTarget::TypeText(std::string_view utf8) {
    input_.TypeText(utf8);
}
void EngineInputTarget::Backspace() {
    input_.Backspace();
}
void EngineInputTarget::Submit() {
    input_.Submit();
}
void EngineInputTarget::PressKey(TextKey key, bool extend) {
    input_.PressKey(key, extend);
}
void EngineInputTarget::Copy() {
    // With nothing selected the clipboard keeps what it held.
    const std::string selected = input_.SelectedText();
    if (clipboard_ != nullptr && !selected.empty())
        clipboard_->SetText(selected);
}
void EngineInputTarget::Cut() {
    // Without a clipboard to take it, the selection would be lost: a cut needs one.
    if (clipboard_ == nullptr)
        return;
    // Copy must come first, since it reads the selection that the next call deletes.
    Copy();
    input_.DeleteSelection();
}
void EngineInputTarget::Paste() {
    if (clipboard_ != nullptr)
        input_.TypeText(clipboard_->GetText());
}

void SdlInput::SetHints() {
    // Handle and HandleFinger also check the device ids, so a made-up event that arrives in spite
    // of the hints is still dropped.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
}

void SdlInput::SetWindowSize(int width, int height) {
    // At least 1, because WindowToLogical divides by both sizes.
    windowWidth_ = std::max(width, 1);
    windowHeight_ = std::max(height, 1);
}

Vector2 SdlInput::WindowToLogical(float x, float y) const {
    // On a high-DPI screen the drawable has more pixels than the window has coordinates.
    const float toOutputX = static_cast<float>(letterbox_.outputWidth) / static_cast<float>(windowWidth_);
    // With a window 1080 wide and an output 2160 wide the factor is 2, so x = 100 becomes output
    // pixel 200 before the letterbox maps it.
    const float toOutputY = static_cast<float>(letterbox_.outputHeight) / static_cast<float>(windowHeight_);
    return letterbox_.OutputToLogical({x * toOutputX, y * toOutputY});
}

int SdlInput::FingersDown() const {
    int n = 0;
    // Starts past slot 0, so the mouse is not counted as a finger.
    for (int i = TOUCH_POINTER; i <= MAX_FINGERS; ++i)
        n += pointers_[i].down ? 1 : 0;
    return n;
}

int SdlInput::SlotOf(SDL_FingerID finger) const {
    // Up and CancelPointer leave the old finger id in the slot, so an id counts only while the
    // slot is down.
    for (int i = TOUCH_POINTER; i <= MAX_FINGERS; ++i)
        if (pointers_[i].down && pointers_[i].finger == finger)
            return i;
    return -1;
}

void SdlInput::Down(int pointerId, Vector2 logical, InputTarget& target) {
    pointers_[pointerId].down = true;
    // The callers have checked that the point is on the logical screen, so the last position
    // starts inside it.
    pointers_[pointerId].last = logical;
    target.PointerDown(pointerId, logical);
}

void SdlInput::Move(int pointerId, Vector2 logical, InputTarget& target) {
    logical = letterbox_.ClampLogical(logical);
    // Compared after clamping, so a pointer sliding about beyond a corner of the screen sends no
    // repeated moves.
    if (logical == pointers_[pointerId].last)
        return;
    pointers_[pointerId].last = logical;
    target.PointerMove(pointerId, logical);
}

void SdlInput::Up(int pointerId, Vector2 logical, InputTarget& target) {
    logical = letterbox_.ClampLogical(logical);
    // A release somewhere new sends a move there first, so the target has seen the final position
    // before the pointer goes up.
    if (!(logical == pointers_[pointerId].last))
        target.PointerMove(pointerId, logical);
    pointers_[pointerId].down = false;
    if (pointerId == MOUSE_POINTER)
        mouseDown_ = false;
    target.PointerUp(pointerId, logical);
}

void SdlInput::CancelPointer(InputTarget& target) {
    mouseDown_ = false;
    // Each held pointer gets a cancel instead of an up. Its later motion or release finds neither
    // a held slot nor mouseDown_ set, and is dropped.
    for (int i = 0; i <= MAX_FINGERS; ++i) {
        if (pointers_[i].down) {
            pointers_[i].down = false;
            target.PointerCancel(i);
        }
    }
}

bool SdlInput::HandleFinger(const SDL_TouchFingerEvent& f, Uint32 type, InputTarget& target) {
    // A touch made up from the mouse: the mouse itself comes as a mouse event.
    if (f.touchId == SDL_MOUSE_TOUCHID)
        return true;
    // SDL gives finger positions as fractions of the window, so they are scaled to window
    // coordinates first: 0.5 in a window 1080 wide is 540.
    const Vector2 at =
        WindowToLogical(f.x * static_cast<float>(windowWidth_), f.y * static_cast<float>(windowHeight_));
    const int slot = SlotOf(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        // A second press from a finger already held is dropped too, or it would take up two slots.
        if (mouseDown_ || slot != -1 || !letterbox_.ContainsLogical(at))
            return true;
        // Takes the lowest free slot: with 1 and 2 held and 1 released, the next finger becomes
        // pointer 1. When all ten are held, a further finger gets no slot and its later events are
        // ignored.
        for (int i = TOUCH_POINTER; i <= MAX_FINGERS; ++i) {
            if (!pointers_[i].down) {
                pointers_[i].finger = f.fingerId;
                Down(i, at, target);
                break;
            }
        }
    } else if (slot != -1) {
        if (type == SDL_FINGERMOTION)
            Move(slot, at, target);
        else
            Up(slot, at, target);
    }
    return true;
}

bool SdlInput::Handle(const SDL_Event& event, InputTarget& target) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            // A mouse event made up from a touch: the touch itself comes as a finger event.
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT)
                return true;
            const Vector2 at = WindowToLogical(static_cast<float>(b.x), static_cast<float>(b.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                if (!PointerIsDown() && letterbox_.ContainsLogical(at)) {
                    mouseDown_ = true;
                    Down(MOUSE_POINTER, at, target);
                }
            } else if (mouseDown_) {
                // No check against the bars here: a drag that began on the screen must end
                // wherever the button is let go, and Up clamps the point.
                Up(MOUSE_POINTER, at, target);
            }
            return true;
        }
        case SDL_MOUSEWHEEL:
            return HandleWheel(event.wheel, target);
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_)
                return true;
            Move(MOUSE_POINTER, WindowToLogical(static_cast<float>(m.x), static_cast<float>(m.y)), target);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            return HandleFinger(event.tfinger, event.type, target);
        case SDL_KEYDOWN:
            return HandleKey(event.key, target);
        case SDL_TEXTINPUT:
            target.TypeText(event.text.text);
            return true;
        // False leaves the event, such as a window event, to the caller.
        default:
            return false;
    }
}

bool SdlInput::HandleWheel(const SDL_MouseWheelEvent& wheel, InputTarget& target) {
    if (wheel.which == SDL_TOUCH_MOUSEID)
        return true;
    // The precise value keeps the fractions of a notch that smooth wheels and touchpads report.
    float notches = wheel.preciseY;
    // A flipped wheel reports the opposite sign, so turning it back keeps positive away from the
    // player.
    if (wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
        notches = -notches;
    const Vector2 at = WindowToLogical(static_cast<float>(wheel.mouseX), static_cast<float>(wheel.mouseY));
    if (notches != 0 && letterbox_.ContainsLogical(at))
        target.Scroll(at, notches);
    return true;
}

bool SdlInput::HandleKey(const SDL_KeyboardEvent& key, InputTarget& target) {
    const SDL_Scancode code = key.keysym.scancode;
    if (code == SDL_SCANCODE_ESCAPE || code == SDL_SCANCODE_AC_BACK) {
        // Holding the key down is one press, not a stream of them.
        if (!key.repeat)
            target.BackKey();
    } else if (HandleEditKey(key, target)) {
        return true;
    } else if (code == SDL_SCANCODE_BACKSPACE) {
        target.Backspace();
    } else if (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER) {
        if (!key.repeat)
            target.Submit();
    }
    return true;
}

bool SdlInput::HandleEditKey(const SDL_KeyboardEvent& key, InputTarget& target) {
    const SDL_Scancode code = key.keysym.scancode;
    const bool shift = (key.keysym.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
    // Letters go by the key's meaning on the player's layout, not by its place on the keyboard.
    const SDL_Keycode sym = key.keysym.sym;
    // The order matters: the Shift+Delete cut is tested before plain Delete, which would otherwise
    // take it. Insert alone matches nothing and returns false.
    if (ctrl && !shift && sym == SDLK_a) {
        target.PressKey(TextKey::SelectAll, false);
    } else if ((ctrl && sym == SDLK_c) || (ctrl && !shift && code == SDL_SCANCODE_INSERT)) {
        target.Copy();
    } else if ((ctrl && sym == SDLK_x) || (shift && !ctrl && code == SDL_SCANCODE_DELETE)) {
        target.Cut();
    } else if ((ctrl && sym == SDLK_v) || (shift && !ctrl && code == SDL_SCANCODE_INSERT)) {
        target.Paste();
    } else if (code == SDL_SCANCODE_DELETE) {
        target.PressKey(TextKey::Delete, false);
    } else if (code == SDL_SCANCODE_LEFT) {
        target.PressKey(TextKey::Left, shift);
    } else if (code == SDL_SCANCODE_RIGHT) {
        target.PressKey(TextKey::Right, shift);
    } else if (code == SDL_SCANCODE_HOME || code == SDL_SCANCODE_UP) {
        // Up and Down act as Home and End, and with Shift they extend the selection in the same
        // way.
        target.PressKey(TextKey::Home, shift);
    } else if (code == SDL_SCANCODE_END || code == SDL_SCANCODE_DOWN) {
        target.PressKey(TextKey::End, shift);
    } else {
        return false;
    }
    return true;
}

}  // namespace quorvane
