#pragma once

#include "engine/Image.h"

namespace quorvane {

// A screen panel: a container shown and hidden as one, with an optional backdrop (picture or colour).
// It takes pointer hits over its whole rectangle, so taps do not reach what lies under an open panel.
class Panel : public Image {
  public:
    Panel() { color = Color::Clear(); }
    explicit Panel(std::string name) : Image(std::move(name)) { color = Color::Clear(); }
    ElementKind Kind() const override { return ElementKind::Panel; }

  protected:
    Panel(const Panel&) = default;
    std::unique_ptr<Element> CloneSelf() const override { return std::unique_ptr<Element>(new Panel(*this)); }
};

}  // namespace quorvane
