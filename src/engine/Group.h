#pragma once

#include "engine/Element.h"

namespace quorvane {

// A group over a subtree: fades it (alpha multiplies down the tree), switches its controls off
// (interactable) and lets pointers through it (blocksRaycasts false).
// Not interactable: its buttons, text inputs, drags and taps do nothing, but still catch the pointer.
// Not blocking: pointers pass through the whole subtree to whatever lies under it.
class Group : public Element {
  public:
    Group() = default;
    explicit Group(std::string name) : Element(std::move(name)) {}
    ElementKind Kind() const override { return ElementKind::Group; }

    // Opacity 0..1 of the subtree.
    float alpha = 1;
    // Whether the subtree's controls react.
    bool interactable = true;
    // Whether the subtree catches pointers.
    bool blocksRaycasts = true;

  protected:
    Group(const Group&) = default;
    std::unique_ptr<Element> CloneSelf() const override { return std::unique_ptr<Element>(new Group(*this)); }
};

}  // namespace quorvane
