/*
 * Turns positions, sizes, pictures and colours into child elements of a given parent. The builders
 * stack: decorations go through the plain image builder, pay buttons through the button,
 * decoration and text builders. Each returns a raw pointer so that the caller can attach its own
 * behaviour.
 */
#include "scene/SceneParts.h"

#include "ui/SoundManager.h"

namespace quorvane::scene_parts {

Image* AddImage(Element& parent, const std::string& name, const std::string& picture, Color color,
                Vector3 position, Vector2 size) {
    auto* image = Add<Image>(parent, name, position, size);
    image->picture = picture;
    image->color = color;
    return image;
}

Image* AddDecoration(Element& parent, const std::string& name, const std::string& picture, Color color,
                     Vector3 position, Vector2 size) {
    Image* image = AddImage(parent, name, picture, color, position, size);
    // Without this, an icon laid on a button could take the press meant for the button.
    image->raycastTarget = false;
    return image;
}

Text* AddText(Element& parent, const std::string& name, const std::string& text, float fontSize,
              Vector3 position, Vector2 size, Color color, bool bold, TextAlignment alignment) {
    auto* t = Add<Text>(parent, name, position, size);
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = alignment;
    return t;
}

void Clicks(Button* button) {
    if (button == nullptr) {
        return;
    }
    button->onClick.AddListener([] {
        // Looked up at each press, not at wiring, so a button may be built before the sound
        // manager exists; until then it is silent.
        if (SoundManager::instance != nullptr) {
            SoundManager::instance->PlayClickSound();
        }
    });
}

Button* AddButton(Element& parent, const std::string& name, const std::string& picture, Color color,
                  Vector3 position, Vector2 size) {
    auto* b = Add<Button>(parent, name, position, size);
    b->picture = picture;
    b->color = color;
    Clicks(b);
    return b;
}

Button* AddPayButton(Element& window, const std::string& name, const std::string& icon, const char* label,
                     Color color, Vector3 position) {
    Button* b = AddButton(window, name, "rounded", color, position, {3.9f, 1.5f});
    // The button reaches 1.95 to either side of its centre: the icon spans -1.7 to -0.8, the
    // label's box ends at 1.85.
    AddDecoration(*b, name + ".icon", icon, Color::White(), {-1.25f, 0, 0}, {0.9f, 0.9f});
    AddText(*b, name + ".label", label, 0.46f, {0.45f, 0, 0}, {2.8f, 0.7f});
    return b;
}

}  // namespace quorvane::scene_parts
