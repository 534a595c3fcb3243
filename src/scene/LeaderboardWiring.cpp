#include "scene/LeaderboardWiring.h"
#include "scene/SceneParts.h"

#include <string>

#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "engine/Text.h"
#include "online/LeaderboardManager.h"
#include "online/LeaderboardPanel.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

constexpr float ROW_WIDTH = 8.7f;
constexpr float ROW_HEIGHT = 0.85f;
// With this as the gap between rows, nine whole rows fit the list's height of 9.0: 9 * 0.85 + 8 *
// 0.12 = 8.61, while ten would need 9.58.
constexpr float ROW_SPACING = 0.12f;
constexpr const char* ROW = "LeaderboardRow";

// A row's three columns: the place at the left, the name, the earnings at the right.
LeaderboardItem AddColumns(Element& row, const std::string& position, const std::string& name,
                           const std::string& earned, Color ink) {
    LeaderboardItem columns;
    columns.positionTxt = AddText(row, position, "", 0.4f, {-3.75f, 0, 0}, {1.0f, 0.6f}, ink);
    columns.nameTxt =
        AddText(row, name, "", 0.4f, {-0.6f, 0, 0}, {5.0f, 0.6f}, ink, true, TextAlignment::Left);
    columns.earnedTxt =
        AddText(row, earned, "", 0.4f, {3.2f, 0, 0}, {2.0f, 0.6f}, ink, true, TextAlignment::Right);
    return columns;
}

Element* BuildRowTemplate(Element& window) {
    auto* row = AddImage(window, ROW, "rounded", CARD, {0, 0, 0}, {ROW_WIDTH, ROW_HEIGHT});
    row->raycastTarget = false;
    AddColumns(*row, TemplateRows::PartName(ROW, LeaderboardManager::ROW_POSITION),
               TemplateRows::PartName(ROW, LeaderboardManager::ROW_NAME),
               TemplateRows::PartName(ROW, LeaderboardManager::ROW_EARNED), INK);
    row->SetActive(false);
    return row;
}

// The list view: the player's place and own row at the top, the climbing message, the ranking below.
Element* BuildListView(Element& window, LeaderboardParts& parts, LeaderboardManager& m) {
    Element* view = Add<Element>(window, "leaderboardListView", {0, -0.55f, 0}, {9.4f, 11.6f});
    // One column down the middle: the place, the climbing message on a line of its own across the
    // window (well inside it, however many places it counts), the own row, the ranking.
    AddText(*view, "leaderboardPositionLabel", "YOUR PLACE", 0.36f, {0, 5.3f, 0}, {3.0f, 0.5f}, INK_SOFT);
    m.positionTxt = AddText(*view, "leaderboardPositionTxt", "", 0.8f, {0, 4.65f, 0}, {3.0f, 0.8f}, INK);
    m.passedPlayersText =
        AddText(*view, "leaderboardPassedTxt", "", 0.36f, {0, 3.95f, 0}, {8.2f, 0.5f}, INK_SOFT);
    Image* own =
        AddImage(*view, "leaderboardOwnRow", "rounded", GOLD, {0, 3.15f, 0}, {ROW_WIDTH, ROW_HEIGHT});
    own->raycastTarget = false;
    m.ownPlayerItem =
        AddColumns(*own, "leaderboardOwnPosition", "leaderboardOwnName", "leaderboardOwnEarned", BAR);
    m.ownRow = own;
    // The player's row among the listed ones is gold, as the own row it stands in for.
    m.onPlayerListed.AddListener([](Element* row) {
        if (auto* card = dynamic_cast<Image*>(row)) {
            card->color = GOLD;
        }
        for (const char* role : {LeaderboardManager::ROW_POSITION, LeaderboardManager::ROW_NAME,
                                 LeaderboardManager::ROW_EARNED}) {
            if (Text* text = TemplateRows::FindPart<Text>(*row, role)) {
                text->color = BAR;
            }
        }
    });
    parts.leaderboardList = Add<ScrollContainer>(*view, "leaderboardList", {0, -1.75f, 0}, {9.2f, 8.4f});
    parts.leaderboardList->spacing = ROW_SPACING;
    return view;
}

Element* BuildLoadingView(Element& window, LeaderboardManager& m) {
    Element* view = Add<Element>(window, "leaderboardLoadingView", {0, -0.55f, 0}, {9.4f, 11.6f});
    // Dots on a turning wheel, fading along it, so that the turn shows.
    m.spinner = Add<Element>(*view, "leaderboardSpinner", {0, 0.8f, 0}, {1.8f, 1.8f});
    constexpr int DOTS = 8;
    for (int i = 0; i < DOTS; ++i) {
        // The dots stand 45 degrees apart: dot 0 at the right, dot 2 at the top.
        const float angle = 6.2831853f * static_cast<float>(i) / DOTS;
        Color c = GOLD;
        // Alpha falls from 1 at dot 0 to 0.23 at dot 7. With this step an eleventh dot would go
        // below zero, so more dots need a smaller step.
        c.a = 1.0f - 0.11f * static_cast<float>(i);
        AddDecoration(*m.spinner, "leaderboardSpinner.dot" + std::to_string(i), "circle", c,
                      {0.75f * std::cos(angle), 0.75f * std::sin(angle), 0}, {0.32f, 0.32f});
    }
    // A child of the view and not of the spinner, so the text stays upright while the wheel turns.
    AddText(*view, "leaderboardLoadingTxt", "Loading...", 0.45f, {0, -0.8f, 0}, {6.0f, 0.7f}, INK_SOFT);
    return view;
}

Element* BuildErrorView(Element& window, LeaderboardManager& m) {
    Element* view = Add<Element>(window, "leaderboardErrorView", {0, -0.55f, 0}, {9.4f, 11.6f});
    AddText(*view, "leaderboardErrorTxt", "Can't reach the leaderboard", 0.5f, {0, 0.6f, 0}, {8.6f, 0.8f},
            INK);
    m.nextTryTxt = AddText(*view, "leaderboardNextTryTxt", "", 0.4f, {0, -0.3f, 0}, {8.0f, 0.6f}, INK_SOFT);
    return view;
}

}  // namespace

LeaderboardParts WireLeaderboard(GameScene& g) {
    LeaderboardParts parts;
    Element* window = g.WindowByKey("leaderboard");
    // Without the window nothing is created, not even the manager, and every pointer in the result
    // stays null.
    if (window == nullptr) {
        return parts;
    }
    // Scene-wide, so that its requests run from the start of the game, with the panel open or not.
    LeaderboardManager* m = g.scene->AddComponent<LeaderboardManager>();
    parts.leaderboardManager = m;
    parts.rowTemplate = BuildRowTemplate(*window);
    m->rowTemplate = parts.rowTemplate;
    m->listView = BuildListView(*window, parts, *m);
    // Must follow BuildListView, which sets parts.leaderboardList; before that call the pointer is
    // still null.
    m->content = parts.leaderboardList;
    m->loadingView = BuildLoadingView(*window, *m);
    m->errorView = BuildErrorView(*window, *m);

    parts.panel = g.scene->AddComponent<LeaderboardPanel>(g.ScreenByKey("leaderboard"));
    parts.panel->leaderboardManager = m;
    return parts;
}

}  // namespace quorvane
