#pragma once

// The small builders every part of the scene uses to lay out its elements.

#include <string>

#include "engine/Button.h"
#include "engine/Color.h"
#include "engine/Element.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace quorvane::scene_parts {

// A new child of the parent, at a position in board units relative to it, of a size in board units.
template <class T>
T* Add(Element& parent, const std::string& name, Vector3 position, Vector2 size) {
    T* e = parent.AddChild<T>(name);
    e->localPosition = position;
    e->size = size;
    return e;
}

Image* AddImage(Element& parent, const std::string& name, const std::string& picture, Color color,
                Vector3 position, Vector2 size);

// A picture that only decorates: pointers pass it to what lies under it or to its parent's handler.
Image* AddDecoration(Element& parent, const std::string& name, const std::string& picture, Color color,
                     Vector3 position, Vector2 size);

Text* AddText(Element& parent, const std::string& name, const std::string& text, float fontSize,
              Vector3 position, Vector2 size, Color color = Color::White(), bool bold = true,
              TextAlignment alignment = TextAlignment::Center);

// Every button of the scene clicks when pressed; what else it does is wired by the part that owns it.
void Clicks(Button* button);

// A button that clicks when pressed.
Button* AddButton(Element& parent, const std::string& name, const std::string& picture, Color color,
                  Vector3 position, Vector2 size);

// A panel's pay button, 3.9 by 1.5: its picture (`icon`, white) on the left of what it costs or gives.
Button* AddPayButton(Element& window, const std::string& name, const std::string& icon, const char* label,
                     Color color, Vector3 position);

}  // namespace quorvane::scene_parts
