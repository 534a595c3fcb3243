#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Element.h"

namespace quorvane {

// A picture: drawn stretched over the element's rectangle, tinted by colour; colour.a is its
// see-through (0 clear, 1 solid). An empty picture name draws a plain rectangle in the colour.
class Image : public Element {
  public:
    Image() { raycastTarget = true; }
    explicit Image(std::string name) : Element(std::move(name)) { raycastTarget = true; }
    ElementKind Kind() const override { return ElementKind::Image; }

    // Key of the picture in the game's picture set ("" = none).
    std::string picture;
    // Tint and see-through.
    Color color = Color::White();

  protected:
    Image(const Image&) = default;
    std::unique_ptr<Element> CloneSelf() const override { return std::unique_ptr<Element>(new Image(*this)); }
};

}  // namespace quorvane
