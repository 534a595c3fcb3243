#pragma once

#include <vector>

#include "engine/DragHandler.h"
#include "engine/Image.h"

namespace quorvane {

// A vertically scrolled list: a clipping viewport (this element) over a content element whose children
// are the rows, stacked from the top down with `spacing` between them, each row as tall as its size.y.
// Dragging the list scrolls it; a tap on a row's button still reaches the button.
class ScrollContainer : public Image, public DragHandler {
  public:
    ScrollContainer();
    explicit ScrollContainer(std::string name);
    ElementKind Kind() const override { return ElementKind::ScrollContainer; }
    bool ClipsChildren() const override { return true; }

    // Gap between rows, board units.
    float spacing = 0;

    // The content element: its children are the rows.
    Element* Content() const { return content; }
    // The rows, in order.
    std::vector<Element*> Rows() const;
    // Creates a row as a copy of `rowTemplate` (which may live anywhere, shown or hidden) at the end
    // of the list. The row is shown and named after the template with a number: "ShopItem_0",
    // "ShopItem_1", ... counting from 0 again once the list has been emptied.
    Element* AddRow(const Element& rowTemplate);
    // Takes a row out of the list (it stays alive, hidden, until the scene ends) and closes the gap.
    void RemoveRow(Element* row);
    // Takes every row out.
    void RemoveAllRows();
    // Stacks the rows again (after a row was shown or hidden, or its height or spacing changed).
    void Layout();

    // Total height of the rows with their gaps.
    float ContentHeight() const;
    // How far the content is scrolled from its top, board units (0 = top).
    float ScrollOffset() const { return scrollOffset; }
    // Scrolls to an offset, clamped to what the rows allow.
    void SetScrollOffset(float offset);
    // Scroll position 0 (top) .. 1 (bottom); 0 when everything fits.
    float NormalizedPosition() const;
    // Scrolls to a position 0 (top) .. 1 (bottom).
    void SetNormalizedPosition(float position);
    // How far one notch of a mouse wheel scrolls, board units: three notches pass about one shop row.
    static constexpr float WHEEL_STEP = 0.65f;
    // Scrolls by turns of a mouse wheel: positive towards the top of the list, as wheels turn.
    void ScrollByWheel(float notches);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

  protected:
    ScrollContainer(const ScrollContainer& other);
    std::unique_ptr<Element> CloneSelf() const override {
        return std::unique_ptr<Element>(new ScrollContainer(*this));
    }
    void AfterClone(const Element& original) override;

  private:
    void PlaceContent();
    Element* content = nullptr;
    float scrollOffset = 0;
    int nextRowNumber = 0;
};

}  // namespace quorvane
