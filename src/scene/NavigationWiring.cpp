#include "scene/NavigationWiring.h"

#include <string>

#include "engine/Button.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "scene/GameSceneBuilder.h"
#include "state/DataManager.h"
#include "ui/InfoPanel.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

// Pressing the button opens the screen of that key.
void Opens(Button* button, const char* key) {
    if (button == nullptr) {
        return;
    }
    button->onClick.AddListener([key] {
        if (ScreenManager::instance != nullptr) {
            ScreenManager::instance->GoToScreen(key);
        }
    });
}

// Tells the player, once and through the banner, that the stored save could not be read at start.
class LoadProblemNotice : public Component {
  public:
    void Start() override {
        DataManager* data = DataManager::instance;
        if (data == nullptr || !data->loadProblem) {
            return;
        }
        InfoPanel::ShowInfo(*data->loadProblem);
        data->loadProblem.reset();
    }
};

}  // namespace

NavigationParts WireNavigation(GameScene& g) {
    Scene& scene = *g.scene;
    NavigationParts parts;

    parts.screenManager = scene.AddComponent<ScreenManager>();
    // Each row of the table gets the panel the scene built for its key, whatever order the scene used.
    for (const ScreenManager::ScreenEntry& entry : ScreenManager::SCREEN_TABLE) {
        Element* panel = nullptr;
        for (const ScreenPanel& s : g.screens) {
            if (s.key == entry.key) {
                panel = s.panel;
                break;
            }
        }
        parts.screenManager->screens.push_back(panel);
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
    scene.AddComponent<LoadProblemNotice>();
    return parts;
}

}  // namespace quorvane
