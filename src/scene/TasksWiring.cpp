#include "scene/TasksWiring.h"
#include "scene/SceneParts.h"

#include <string>

#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "engine/Text.h"
#include "rewards/TaskItem.h"
#include "rewards/TasksManager.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

constexpr float ROW_WIDTH = 8.7f;
constexpr float TASK_HEIGHT = 1.9f;
constexpr float BANNER_HEIGHT = 0.9f;
constexpr float COME_BACK_HEIGHT = 1.3f;
constexpr float ROW_SPACING = 0.2f;
// The reward screen comes before the tasks panel in the panel list, yet announces the tasks' claims over
// it: it draws (and takes taps) one order above the other panels.
constexpr int REWARD_SCREEN_ORDER = 11;

// The template names; each row's parts are named after the template ("TaskItem.ClaimBtn") until the
// manager names the copy.
constexpr const char* TASK_ROW = "TaskItem";
constexpr const char* BANNER_ROW = "TaskBanner";
constexpr const char* COME_BACK_ROW = "TaskComeBack";

std::string Part(const char* row, const std::string& role) {
    return TemplateRows::PartName(row, role);
}

// A card the size of a row; only its buttons take taps, a drag anywhere else scrolls the list.
Image* AddCard(Element& window, const char* name, float height) {
    auto* row = Add<Image>(window, name, {0, 0, 0}, {ROW_WIDTH, height});
    row->picture = "rounded";
    row->color = CARD_EDGE;
    row->raycastTarget = false;
    AddDecoration(*row, Part(name, "card"), "rounded", CARD, {0, 0.04f, 0},
                  {ROW_WIDTH - 0.1f, height - 0.14f});
    return row;
}

// A task row: what to do and the progress bar at the left, the gems and the claim button at the right.
Element* BuildTaskTemplate(Element& window) {
    Image* row = AddCard(window, TASK_ROW, TASK_HEIGHT);
    AddText(*row, Part(TASK_ROW, TasksManager::INFO_TXT), "", 0.42f, {-1.25f, 0.42f, 0}, {5.7f, 0.6f}, INK,
            true, TextAlignment::Left);
    auto* bar = Add<Bar>(*row, Part(TASK_ROW, TasksManager::FILL_BAR), {-1.25f, -0.35f, 0}, {5.7f, 0.5f});
    bar->fillColor = BUY;
    bar->backColor = PICTURE_BACK;
    AddText(*bar, Part(TASK_ROW, TasksManager::NUMBER_TXT), "", 0.32f, {0, 0, 0}, {5.5f, 0.45f}, INK);

    AddDecoration(*row, Part(TASK_ROW, "gemIcon"), "gem", WHITE, {2.45f, 0.45f, 0}, {0.5f, 0.5f});
    AddText(*row, Part(TASK_ROW, TasksManager::REWARD_TXT), "", 0.42f, {3.3f, 0.45f, 0}, {1.1f, 0.55f}, INK,
            true, TextAlignment::Left);
    // The highlight shines from behind the claim button, with a gold rim around it.
    Image* glare = AddDecoration(*row, Part(TASK_ROW, TasksManager::CLAIM_GLARE), "glow", GOLD,
                                 {2.95f, -0.35f, 0}, {3.6f, 1.7f});
    AddDecoration(*glare, Part(TASK_ROW, "claimRim"), "rounded", GOLD, {0, 0, 0}, {2.5f, 1.0f});
    glare->SetActive(false);
    Button* claim = AddButton(*row, Part(TASK_ROW, TasksManager::CLAIM_BTN), "rounded", BUY,
                              {2.95f, -0.35f, 0}, {2.3f, 0.8f});
    AddText(*claim, Part(TASK_ROW, "claimLabel"), "CLAIM", 0.38f, {0, 0, 0}, {2.1f, 0.55f}, WHITE);
    claim->SetActive(false);
    row->SetActive(false);
    return row;
}

Element* BuildBannerTemplate(Element& window) {
    auto* row = Add<Image>(window, BANNER_ROW, {0, 0, 0}, {ROW_WIDTH, BANNER_HEIGHT});
    row->picture = "rounded";
    row->color = WINDOW_TITLE;
    row->raycastTarget = false;
    AddText(*row, Part(BANNER_ROW, TasksManager::BANNER_TXT), "", 0.45f, {0, 0, 0}, {8.3f, 0.65f}, GOLD);
    row->SetActive(false);
    return row;
}

Element* BuildComeBackTemplate(Element& window) {
    Image* row = AddCard(window, COME_BACK_ROW, COME_BACK_HEIGHT);
    AddText(*row, Part(COME_BACK_ROW, "line"), "All done for today. Come back tomorrow!", 0.38f, {0, 0, 0},
            {8.3f, 0.6f}, INK_SOFT);
    row->SetActive(false);
    return row;
}

}  // namespace

TasksParts WireTasks(GameScene& g) {
    TasksParts parts;
    Element* window = g.WindowByKey("tasks");
    if (window == nullptr) {
        return parts;
    }
    // Under the window's header, down to its bottom edge.
    parts.tasksList = Add<ScrollContainer>(*window, "tasksList", {0, -0.75f, 0}, {9.2f, 10.9f});
    parts.tasksList->spacing = ROW_SPACING;
    parts.taskItemTemplate = BuildTaskTemplate(*window);
    parts.bannerTemplate = BuildBannerTemplate(*window);
    parts.comeBackTemplate = BuildComeBackTemplate(*window);

    if (Panel* reward = g.ScreenByKey("rewardscreen")) {
        reward->overrideSorting = true;
        reward->sortingOrder = REWARD_SCREEN_ORDER;
    }

    // Scene-wide, so that it starts with the game, before the first merge or finished ad reaches it.
    parts.tasksManager = g.scene->AddComponent<TasksManager>();
    parts.tasksManager->content = parts.tasksList;
    parts.tasksManager->taskItemTemplate = parts.taskItemTemplate;
    parts.tasksManager->bannerTemplate = parts.bannerTemplate;
    parts.tasksManager->comeBackTemplate = parts.comeBackTemplate;
    parts.tasksManager->onRowCreated.AddListener([](TaskItem* row) { Clicks(row->redeemBtn); });
    return parts;
}

}  // namespace quorvane
