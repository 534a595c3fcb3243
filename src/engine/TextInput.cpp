#include "engine/TextInput.h"

#include "engine/Scene.h"
#include "engine/Utf8.h"

namespace quorvane {

int TextInput::CharacterCount(std::string_view utf8) {
    return static_cast<int>(Utf8::CharacterCount(utf8));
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
        std::size_t len = Utf8::Decode(utf8, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        if (!Utf8::IsControl(cp)) {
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
        if ((last & 0xC0) != 0x80) {
            break;
        }
    }
}

void TextInput::EndEdit() {
    if (!focused) {
        return;
    }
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
