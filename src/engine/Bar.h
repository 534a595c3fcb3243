#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Element.h"

namespace quorvane {

// A progress bar filled from the left: fillAmount 0 is empty, 1 full.
class Bar : public Element {
  public:
    Bar() = default;
    explicit Bar(std::string name) : Element(std::move(name)) {}
    ElementKind Kind() const override { return ElementKind::Bar; }

    // Fill as set by the game; values outside 0..1 (and NaN) draw clamped, see Fill().
    float fillAmount = 0;
    // Colour of the filled part.
    Color fillColor = Color::White();
    // Colour behind the fill (clear for none).
    Color backColor = Color::Clear();
    // Picture of the filled part ("" = plain colour).
    std::string picture;

    // The fill to draw: fillAmount clamped to 0..1, NaN as 0.
    float Fill() const;

  protected:
    Bar(const Bar&) = default;
    std::unique_ptr<Element> CloneSelf() const override { return std::unique_ptr<Element>(new Bar(*this)); }
};

}  // namespace quorvane
