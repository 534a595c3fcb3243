/*
 * Stacks rows inside one content element and slides that element up and down behind the clipping
 * viewport. Layout measures the shown rows, sizes the content and positions each row, then hands
 * over to SetScrollOffset, which clamps the offset and lets PlaceContent move the content. Wheel,
 * drag and normalized position all funnel into SetScrollOffset too, so the clamp holds for every
 * way of scrolling. PlaceContent relies on the content size that Layout stored, so Layout has to
 * run after a row's height or visibility changes.
 */
#include "engine/ScrollContainer.h"

#include <algorithm>
#include <string>

#include "engine/Scene.h"

namespace quorvane {

ScrollContainer::ScrollContainer() : ScrollContainer(std::string()) {}

ScrollContainer::ScrollContainer(std::string name) : Image(std::move(name)) {
    color = Color::Clear();
    dragHandler = this;
    content = AddChild<Element>("Content");
}

// The content pointer stays null here, because the original's pointer would refer to the other
// list's child. AfterClone sets it to this copy's own child.
ScrollContainer::ScrollContainer(const ScrollContainer& other)
    : Image(other),
      DragHandler(),
      spacing(other.spacing),
      scrollOffset(other.scrollOffset),
      nextRowNumber(other.nextRowNumber) {
    dragHandler = this;
}

void ScrollContainer::AfterClone(const Element& original) {
    const auto& from = static_cast<const ScrollContainer&>(original);
    // The content is found by its position among its siblings, so the clone's children must be in
    // the same order as the original's.
    content = from.content != nullptr ? GetChild(from.content->SiblingIndex()) : nullptr;
}

std::vector<Element*> ScrollContainer::Rows() const {
    std::vector<Element*> rows;
    if (content != nullptr) {
        for (int i = 0; i < content->ChildCount(); ++i) {
            rows.push_back(content->GetChild(i));
        }
    }
    return rows;
}

Element* ScrollContainer::AddRow(const Element& rowTemplate) {
    if (content == nullptr) {
        return nullptr;
    }
    std::unique_ptr<Element> row = rowTemplate.Clone();
    // Numbers are not reused while rows remain: after removing "_1" from "_0", "_1", "_2", the
    // next row is "_3".
    row->name = rowTemplate.name + "_" + std::to_string(nextRowNumber++);
    row->SetActive(true);
    // Ownership passes to the content here, so only the raw pointer can be used and returned
    // afterwards.
    Element* raw = content->Adopt(std::move(row));
    Layout();
    return raw;
}

void ScrollContainer::RemoveRow(Element* row) {
    if (content == nullptr || row == nullptr || row->Parent() != content) {
        return;
    }
    row->Remove();
    if (content->ChildCount() == 0) {
        nextRowNumber = 0;
    }
    Layout();
}

void ScrollContainer::RemoveAllRows() {
    if (content == nullptr) {
        return;
    }
    while (content->ChildCount() > 0) {
        content->GetChild(content->ChildCount() - 1)->Remove();
    }
    nextRowNumber = 0;
    Layout();
}

float ScrollContainer::ContentHeight() const {
    float height = 0;
    int shown = 0;
    for (Element* row : Rows()) {
        if (row->IsActiveSelf()) {
            height += row->size.y;
            ++shown;
        }
    }
    // Gaps lie only between shown rows: heights 1, 1 and 2 with spacing 0.5 give 4 + 2 * 0.5 = 5.
    return shown > 0 ? height + spacing * static_cast<float>(shown - 1) : 0.0f;
}

void ScrollContainer::Layout() {
    if (content == nullptr) {
        return;
    }
    float height = ContentHeight();
    content->size = {size.x, height};
    // Hidden rows take no room, as in any stacked list.
    float cursor = height / 2;
    // Positions are row centres measured from the content's centre. With the heights 1, 1, 2 and
    // spacing 0.5, the cursor starts at 2.5 and the rows land at 2, 0.5 and -1.5.
    for (Element* row : Rows()) {
        if (!row->IsActiveSelf()) {
            continue;
        }
        row->localPosition = {0, cursor - row->size.y / 2, row->localPosition.z};
        cursor -= row->size.y + spacing;
    }
    // The list may have become shorter, so the old offset is clamped again and the content placed
    // for its new height.
    SetScrollOffset(scrollOffset);
}

void ScrollContainer::ScrollByWheel(float notches) {
    SetScrollOffset(scrollOffset - notches * WHEEL_STEP);
}

void ScrollContainer::SetScrollOffset(float offset) {
    float most = std::max(0.0f, ContentHeight() - size.y);
    scrollOffset = std::clamp(offset, 0.0f, most);
    PlaceContent();
}

float ScrollContainer::NormalizedPosition() const {
    float most = std::max(0.0f, ContentHeight() - size.y);
    // When everything fits there is no range to divide by, so the position is 0.
    return most > 0 ? scrollOffset / most : 0.0f;
}

void ScrollContainer::SetNormalizedPosition(float position) {
    float most = std::max(0.0f, ContentHeight() - size.y);
    SetScrollOffset(std::clamp(position, 0.0f, 1.0f) * most);
}

void ScrollContainer::PlaceContent() {
    if (content == nullptr) {
        return;
    }
    // The content's top edge sits on the viewport's top edge, raised by the scroll offset.
    content->localPosition = {0, size.y / 2 - content->size.y / 2 + scrollOffset, content->localPosition.z};
}

void ScrollContainer::OnBeginDrag(const PointerEvent& event) {
    (void)event;
}

void ScrollContainer::OnDrag(const PointerEvent& event) {
    float ppu = GetScene() != nullptr ? GetScene()->camera.pixelsPerUnit : 100.0f;
    // Screen y grows downwards: a finger moving up pulls the rows up, deeper into the list.
    SetScrollOffset(scrollOffset - event.delta.y / ppu);
}

void ScrollContainer::OnEndDrag(const PointerEvent& event) {
    (void)event;
}

}  // namespace quorvane
