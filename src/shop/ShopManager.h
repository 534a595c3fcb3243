#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"

namespace quorvane {

class Element;
class ScrollContainer;
class ShopItem;

// The object shop: builds one row per catalogue tier when it starts, and scrolls the list so that the
// last row sold for gems is in view.
class ShopManager : public Component {
  public:
    // Extra scroll after building: 20 logical pixels, in board units (100 pixels per unit).
    static constexpr float SCROLL_MARGIN = 0.2f;

    // The template every row is created from.
    Element* shopItemTemplate = nullptr;
    // The list the rows are created in.
    ScrollContainer* shopItemsContent = nullptr;
    // The scrolled content whose position is set after building; shopItemsContent when left null.
    ScrollContainer* contentPanel = nullptr;
    // The rows, in tier order.
    std::vector<ShopItem*> shopItems;
    // The last row sold for gems when the rows were built (0 if none).
    int32_t lastGemRow = 0;
    // Told of each row once it is set up: copies of the template keep its looks but not its listeners,
    // so the scene hangs its own controls (the click of the buttons) on each row here.
    Event<ShopItem*> onRowCreated;

    // Builds the rows.
    void Start() override;

    // Removes the list's placeholders and creates one row per tier, then sets the scroll position.
    void BuildShop();
    // How far the list scrolls after building, for rows of `rowHeight` and the last gem row.
    static float ScrollAfterBuild(float rowHeight, int32_t lastGemRow);
};

}  // namespace quorvane
