#include "scene/NavigationWiring.h"

#include <string>

#include "engine/Button.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"
#include "scene/SceneParts.h"
#include "ui/InfoPanel.h"
#include "ui/LoadProblemNotice.h"
#include "ui/NoteBanner.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// Pressing the button opens the screen of that key.
void Opens(Button* button, const char* key) {
    // A scene may lack a button; its screen then just gets no opener here.
    if (button == nullptr) {
        return;
    }
    // The lambda keeps the bare pointer, not a copy of the characters, so the key must outlive the
    // button, as a string literal does.
    button->onClick.AddListener([key] {
        if (ScreenManager::instance != nullptr) {
            ScreenManager::instance->GoToScreen(key);
        }
    });
}

// Over the panels and the banner, under the ad screen.
constexpr int NOTE_ORDER = 25;

// The note low over the game: a dark pill and its line, hidden until a note comes; it takes no pointer.
NoteBanner* BuildNoteBanner(Scene& scene) {
    auto* banner = scene.AddComponent<NoteBanner>();
    banner->note = AddDecoration(scene.Root(), "noteBanner", "rounded", BANNER, {0, -5.3f, 0}, {8.4f, 1.0f});
    banner->note->overrideSorting = true;
    banner->note->sortingOrder = NOTE_ORDER;
    banner->noteTxt = AddText(*banner->note, "noteBanner.text", "", 0.42f, {0, 0, 0}, {8.0f, 0.7f});
    banner->note->SetActive(false);
    return banner;
}

}  // namespace

NavigationParts WireNavigation(GameScene& g) {
    Scene& scene = *g.scene;
    NavigationParts parts;

    parts.screenManager = scene.AddComponent<ScreenManager>();
    // The scene built the panels from the screen table, in its order.
    for (const ScreenPanel& s : g.screens) {
        parts.screenManager->screens.push_back(s.panel);
    }
    for (const ScreenPanel& s : g.screens) {
        if (s.closeButton != nullptr) {
            s.closeButton->onClick.AddListener([] {
                if (ScreenManager::instance != nullptr) {
                    ScreenManager::instance->GoBack();
                }
            });
        }
    }

    Opens(g.shopBtn, "shop");
    Opens(g.spinBtn, "spin");
    Opens(g.dailyBtn, "dailyreward");
    Opens(g.tasksBtn, "tasks");
    Opens(g.settingsBtn, "settings");
    Opens(g.leaderboardBtn, "leaderboard");
    Opens(g.boostBtn, "doublereward");

    parts.infoPanel = scene.AddComponent<InfoPanel>();
    parts.infoPanel->infoTxt = g.infoText;
    parts.infoPanel->anim = g.infoAnimator;
    parts.noteBanner = BuildNoteBanner(scene);
    parts.loadProblemNotice = scene.AddComponent<LoadProblemNotice>();
    parts.loadProblemNotice->dataManager = g.dataManager;
    return parts;
}

}  // namespace quorvane
