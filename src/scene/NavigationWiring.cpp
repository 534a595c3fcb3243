/*
 * Connects buttons to the screen manager and creates the message components. Presses reach the
 * manager through its static instance, looked up at the moment of the press, so a press while
 * there is none does nothing.
 */
#include "scene/NavigationWiring.h"

#include <string>

#include "engine/Button.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "scene/GameSceneBuilder.h"
#include "ui/InfoPanel.h"
#include "ui/LoadProblemNotice.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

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
        // Panels without a close control are still in the manager's list, only without this
        // listener.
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
    parts.loadProblemNotice = scene.AddComponent<LoadProblemNotice>();
    parts.loadProblemNotice->dataManager = g.dataManager;
    return parts;
}

}  // namespace quorvane
