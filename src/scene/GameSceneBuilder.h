#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "board/SpotElements.h"
#include "engine/Scene.h"
#include "scene/AdsWiring.h"
#include "scene/BoardWiring.h"
#include "scene/DailyWiring.h"
#include "scene/EarningsWiring.h"
#include "scene/LeaderboardWiring.h"
#include "scene/NavigationWiring.h"
#include "scene/NotificationsWiring.h"
#include "scene/PresentWiring.h"
#include "scene/RewardsWiring.h"
#include "scene/SettingsWiring.h"
#include "scene/ShopWiring.h"
#include "scene/SpinWiring.h"
#include "scene/TasksWiring.h"

namespace quorvane {

class Audio;
class Animator;
class BackgroundMusic;
class Bar;
class Button;
class DataManager;
class Group;
class Image;
class ObjectsManager;
class Panel;
class PanelOpening;
class ParticleEffect;
class SceneLoader;
class SceneLoading;
class SoundManager;
class SimulatedAds;
class Text;

// One panel of the screen table, in navigation order.
struct ScreenPanel {
    // The key that opens it ("" for the offline earnings panel, which its owner shows directly).
    std::string_view key;
    Panel* panel = nullptr;
    // The light window on the dimmed board that holds the panel's content.
    Image* window = nullptr;
    Text* title = nullptr;
    // The panel's close control (navigation makes it go back).
    Button* closeButton = nullptr;
    // Plays the window's opening animation each time the panel is shown.
    PanelOpening* opening = nullptr;
};

// The game scene: the scene itself, its components in scene order, and the elements the game's parts
// are wired to.
struct GameScene {
    std::unique_ptr<Scene> scene;

    DataManager* dataManager = nullptr;
    ObjectsManager* objectsManager = nullptr;
    SoundManager* soundManager = nullptr;
    BackgroundMusic* music = nullptr;
    // The rest of the components, by the part of the game that wired them (in this scene order).
    AdsParts ads;
    BoardParts board;
    EarningsParts earnings;
    NavigationParts navigation;
    ShopParts shop;
    RewardsParts rewards;
    TasksParts tasks;
    DailyParts daily;
    SpinParts spin;
    NotificationParts notifications;
    SettingsParts settings;
    LeaderboardParts leaderboard;
    PresentParts present;

    // Top bar.
    Text* coinText = nullptr;
    Text* incomeText = nullptr;
    Image* multiplierBadge = nullptr;
    Text* multiplierText = nullptr;
    Text* gemText = nullptr;
    Text* levelNumber = nullptr;
    Text* levelText = nullptr;

    // Board.
    Element* boardLayout = nullptr;
    std::array<SpotElements, 12> spots;
    Image* deleteBtn = nullptr;

    // Bottom bar.
    Button* mainBuyBtn = nullptr;
    Image* mainBuyImage = nullptr;
    Text* mainBuyPrice = nullptr;
    Button* shopBtn = nullptr;
    Button* spinBtn = nullptr;
    Button* dailyBtn = nullptr;
    Button* tasksBtn = nullptr;
    Button* settingsBtn = nullptr;
    Button* leaderboardBtn = nullptr;
    Button* boostBtn = nullptr;
    Image* boostRocket = nullptr;

    // Panels, one per row of ScreenManager::SCREEN_TABLE, in its order.
    std::vector<ScreenPanel> screens;
    // The fading remains of the last panel closed, and their controller ("PanelClose").
    Group* panelClosing = nullptr;
    Animator* panelClosingAnimator = nullptr;

    // The message banner: its text and its animation controller ("ShowInfo").
    Group* infoPanel = nullptr;
    Text* infoText = nullptr;
    Animator* infoAnimator = nullptr;

    // The panel with the given key, and its window; null for "" and keys outside the table.
    Panel* ScreenByKey(std::string_view key) const;
    Image* WindowByKey(std::string_view key) const;
};

// The loading scene shown while the game scene is being made.
struct LoadingScene {
    std::unique_ptr<Scene> scene;
    Bar* loaderFill = nullptr;
    Text* loaderPercentTxt = nullptr;
    // Follows the load of the game scene on the bar and in the text.
    SceneLoader* sceneLoader = nullptr;
};

// Builds the game's two scenes: which components exist, in which order, which elements they own, and the
// scene's values (catalogue, layout, animation lengths, clips).
class GameSceneBuilder {
  public:
    // What the scenes need from the platform.
    struct Services {
        // The effects and music channels; null leaves the sound manager without channels.
        Audio* audio = nullptr;
        // The platform's simulated ad service, whose ads the game draws; null when the ad service draws
        // its own.
        SimulatedAds* simulatedAds = nullptr;
    };

    // Board layout: spot anchors in board units relative to boardLayout, and the spot spacing.
    static constexpr int COLUMNS = 3;
    static constexpr int ROWS = 4;
    static constexpr float SPOT_SPACING_X = 3.1f;
    static constexpr float SPOT_SPACING_Y = 2.8f;
    static constexpr float SPOT_SIZE = 2.6f;
    // Lengths of the spot holder's animation states, seconds.
    static constexpr float ENTRY_SECONDS = 0.35f;
    static constexpr float MERGE_SECONDS = 0.8f;
    static constexpr float COINS_POP_SECONDS = 0.6f;
    // The coin pop's group in its piece view (which is centred on the spot): over the top of the piece,
    // right of the tier badge, low enough that its rise keeps it inside the spot's tile.
    static constexpr Vector3 COIN_POP_AT{0.38f, 0.72f, 0};
    static constexpr Vector2 COIN_POP_SIZE{1.6f, 0.42f};
    // Length of a panel window's opening animation, seconds.
    static constexpr float PANEL_OPEN_SECONDS = 0.25f;
    // Length of the fade that follows the last open panel's closing, seconds.
    static constexpr float PANEL_CLOSE_SECONDS = 0.2f;
    // How long the shop's note about a bought piece shows, seconds.
    static constexpr float BOUGHT_TOAST_SECONDS = 1.6f;
    // Seconds a piece dropped on the delete target takes to go into it.
    static constexpr float TRASHED_SECONDS = 0.35f;
    // Length of the banner's "ShowInfo", seconds.
    static constexpr float SHOW_INFO_SECONDS = 2.5f;

    // The game scene, not yet begun: Scene::Begin creates its components (the state loads then).
    static GameScene BuildGameScene(const Services& services);
    // The loading scene: an empty bar and "0%", and the loader that starts loading the game scene through
    // `sceneLoading` when the loading scene starts (with none it only shows the empty bar).
    static LoadingScene BuildLoadingScene(SceneLoading* sceneLoading = nullptr);
};

}  // namespace quorvane
