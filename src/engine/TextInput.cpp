/*
 * Edits a UTF-8 string by whole code points: typed bytes are decoded and checked one sequence at a
 * time before they are appended, and deletion goes back to a lead byte. Focus is shared with the
 * scene's Input, so ending an edit clears both the field's flag and Input's pointer before the
 * listeners run.
 */
#include "engine/TextInput.h"

#include "engine/Scene.h"

namespace quorvane {

namespace {

// Length of the UTF-8 sequence starting at s[i], or 0 when it is not a valid one.
std::size_t SequenceLength(std::string_view s, std::size_t i, char32_t& codePoint) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    std::size_t len = 0;
    char32_t cp = 0;
    if (b < 0x80) {
        codePoint = b;
        return 1;
    } else if ((b & 0xE0) == 0xC0) {
        len = 2;
        cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        len = 3;
        cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        len = 4;
        cp = b & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the input is rejected before its missing bytes are read.
    if (i + len > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 * 64 + 0x29 = 0xE9.
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not text.
    static constexpr char32_t MIN_FOR_LENGTH[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < MIN_FOR_LENGTH[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return 0;
    }
    codePoint = cp;
    return len;
}

}  // namespace

int TextInput::CharacterCount(std::string_view utf8) {
    int count = 0;
    for (unsigned char c : utf8) {
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

void TextInput::Focus() {
    Scene* s = GetScene();
    if (s == nullptr || !interactable || !IsActiveInHierarchy() || !IsInteractableInHierarchy()) {
        return;
    }
    s->input.SetFocus(this);
}

void TextInput::Type(std::string_view utf8) {
    int count = CharacterCount(text);
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        std::size_t len = SequenceLength(utf8, i, cp);
        if (len == 0) {
            // Skips one byte only, so decoding picks up again at the next valid sequence.
            ++i;
            continue;
        }
        bool control = cp < 0x20 || cp == 0x7F;
        if (!control) {
            // Only typing is limited: a longer text set directly is kept, but takes no more
            // characters.
            if (characterLimit > 0 && count >= characterLimit) {
                return;
            }
            text.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
}

void TextInput::Backspace() {
    while (!text.empty()) {
        auto last = static_cast<unsigned char>(text.back());
        text.pop_back();
        // Continuation bytes (10xxxxxx) go until the lead byte has gone too.
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
}

void TextInput::EndEdit() {
    if (!focused) {
        return;
    }
    // Cleared before the event, so a listener that calls EndEdit again does not run onEndEdit
    // twice.
    focused = false;
    if (Scene* s = GetScene(); s != nullptr && s->input.focused == this) {
        s->input.focused = nullptr;
    }
    onEndEdit.Invoke(text);
}

void TextInput::OnTap(const PointerEvent& event) {
    (void)event;
    Focus();
}

}  // namespace quorvane
