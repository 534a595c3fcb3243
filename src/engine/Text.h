#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Element.h"

namespace quorvane {

// Horizontal placement of a text inside its rectangle.
enum class TextAlignment { Left, Center, Right };

// A line (or lines, split at '\n') of text in the element's rectangle, centred vertically.
class Text : public Element {
  public:
    Text() = default;
    explicit Text(std::string name) : Element(std::move(name)) {}
    ElementKind Kind() const override { return ElementKind::Text; }

    // The text, UTF-8.
    std::string text;
    // Height of a line, board units.
    float fontSize = 0.4f;
    // Colour and see-through.
    Color color = Color::White();
    // Horizontal placement.
    TextAlignment alignment = TextAlignment::Center;
    // Bold face.
    bool bold = false;
    // A dark rim round the letters, so that they read on any ground: how far it stands out from them,
    // board units (0: none), and its colour. Drawn with the text as one picture.
    float outline = 0;
    Color outlineColor = Color::Black();

  protected:
    Text(const Text&) = default;
    std::unique_ptr<Element> CloneSelf() const override { return std::unique_ptr<Element>(new Text(*this)); }
};

}  // namespace quorvane
