#include "scene/GameSceneBuilder.h"
#include "scene/SceneParts.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "board/BoardManager.h"
#include "board/ObjectOnBoard.h"
#include "board/ObjectsManager.h"
#include "content/TvCatalogue.h"
#include "earnings/EarningsManager.h"
#include "earnings/OfflineEarningPanel.h"
#include "earnings/RewardScreen.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/ParticleEffect.h"
#include "engine/Text.h"
#include "platform/Audio.h"
#include "rewards/DailyIcon.h"
#include "rewards/DailyRewardsPanel.h"
#include "rewards/PremiumManager.h"
#include "rewards/PresentRewardPanel.h"
#include "rewards/SpinRewardScreen.h"
#include "rewards/TasksManager.h"
#include "scene/AdsWiring.h"
#include "scene/BoardWiring.h"
#include "scene/DailyWiring.h"
#include "scene/EarningsWiring.h"
#include "scene/NavigationWiring.h"
#include "scene/Palette.h"
#include "scene/ShopWiring.h"
#include "scene/SpinWiring.h"
#include "scene/TasksWiring.h"
#include "shop/LockedFeatures.h"
#include "shop/MainBuyButton.h"
#include "shop/NewObjectScreen.h"
#include "state/DataManager.h"
#include "ui/BackgroundMusic.h"
#include "ui/PanelOpening.h"
#include "ui/SceneLoader.h"
#include "ui/ScreenManager.h"
#include "ui/SoundManager.h"

namespace quorvane {

namespace {

const ScreenPanel* FindScreen(const std::vector<ScreenPanel>& screens, std::string_view key) {
    if (key.empty()) {
        return nullptr;
    }
    for (const ScreenPanel& s : screens) {
        if (s.key == key) {
            return &s;
        }
    }
    return nullptr;
}

}  // namespace

Panel* GameScene::ScreenByKey(std::string_view key) const {
    const ScreenPanel* s = FindScreen(screens, key);
    return s != nullptr ? s->panel : nullptr;
}

Image* GameScene::WindowByKey(std::string_view key) const {
    const ScreenPanel* s = FindScreen(screens, key);
    return s != nullptr ? s->window : nullptr;
}

namespace {

using namespace scene_parts;
using namespace palette;

// Draw orders: the board draws at 0, pieces over it (2 at rest, 5 while dragged), panels over everything
// on the board, the banner over the panels.
constexpr int PIECE_ORDER = ObjectOnBoard::ORDER_REST;
constexpr int PANEL_ORDER = 10;
constexpr int PANEL_CLOSING_ORDER = PANEL_ORDER - 1;
constexpr int BANNER_ORDER = 20;
// Line height of the coin pop's text, and how far its outline stands off it, board units.
constexpr float COIN_POP_FONT = 0.36f;
constexpr float COIN_POP_OUTLINE = 0.03f;

// A button of the bottom bar: an icon over a label.
Button* AddBarButton(Element& parent, const std::string& name, const std::string& icon,
                     const std::string& label, Color color, float x) {
    Button* b = AddButton(parent, name, "rounded", color, {x, 0.05f, 0}, {1.62f, 1.75f});
    AddDecoration(*b, name + ".icon", icon, WHITE, {0, 0.22f, 0}, {0.95f, 0.95f});
    AddText(*b, name + ".label", label, 0.27f, {0, -0.57f, 0}, {1.6f, 0.36f});
    return b;
}

void BuildTopBar(GameScene& g, Element& root) {
    Image* bar = AddImage(root, "topBar", "white", BAR, {0, 8.7f, 0}, {10.8f, 1.8f});

    Image* coins = AddImage(*bar, "coinCounter", "rounded", COUNTER_PILL, {-2.55f, 0.28f, 0}, {5.2f, 0.95f});
    AddDecoration(*coins, "coinIcon", "coin", WHITE, {-2.15f, 0, 0}, {0.85f, 0.85f});
    g.coinText =
        AddText(*coins, "coinText", "", 0.55f, {0.35f, 0, 0}, {4.0f, 0.8f}, WHITE, true, TextAlignment::Left);
    g.incomeText = AddText(*bar, "incomeText", "", 0.36f, {-2.2f, -0.5f, 0}, {4.4f, 0.5f}, GOLD, true,
                           TextAlignment::Left);
    g.multiplierBadge = AddImage(*bar, "multiplierBadge", "rounded", BOOST, {0.75f, -0.5f, 0}, {1.1f, 0.55f});
    g.multiplierText = AddText(*g.multiplierBadge, "multiplierText", "", 0.36f, {0, 0, 0}, {1.0f, 0.5f});
    // Shown only while an income boost runs.
    g.multiplierBadge->SetActive(false);

    Image* gems = AddImage(*bar, "gemCounter", "rounded", COUNTER_PILL, {3.35f, 0.28f, 0}, {3.5f, 0.95f});
    AddDecoration(*gems, "gemIcon", "gem", WHITE, {-1.3f, 0, 0}, {0.8f, 0.8f});
    g.gemText =
        AddText(*gems, "gemText", "", 0.55f, {0.35f, 0, 0}, {2.5f, 0.8f}, WHITE, true, TextAlignment::Left);

    Image* level = AddImage(root, "levelDisplay", "rounded", COUNTER_PILL, {0, 6.95f, 0}, {6.4f, 0.95f});
    Image* levelBadge = AddDecoration(*level, "levelBadge", "circle", GOLD, {-2.75f, 0, 0}, {1.15f, 1.15f});
    g.levelNumber = AddText(*levelBadge, "levelNumber", "", 0.5f, {0, 0, 0}, {1.0f, 0.6f}, BAR);
    g.levelText = AddText(*level, "levelText", "", 0.45f, {0.45f, 0, 0}, {5.0f, 0.7f}, WHITE, true);
}

// Where spot `index` lies on the board, from the board's centre.
Vector3 SpotPosition(int index) {
    const int column = index % GameSceneBuilder::COLUMNS;
    const int row = index / GameSceneBuilder::COLUMNS;
    const float x = (column - (GameSceneBuilder::COLUMNS - 1) / 2.0f) * GameSceneBuilder::SPOT_SPACING_X;
    const float y = ((GameSceneBuilder::ROWS - 1) / 2.0f - row) * GameSceneBuilder::SPOT_SPACING_Y;
    return {x, y, 0};
}

// The spot's tile lies in `tiles`, a layer under the board, so that the holder's animations (a piece
// popping in, a merge) move the piece and never the tile: the grid keeps its shape.
SpotElements BuildSpot(Element& tiles, Element& boardLayout, int index) {
    const std::string n = "spot" + std::to_string(index);
    const Vector3 at = SpotPosition(index);
    const float size = GameSceneBuilder::SPOT_SIZE;
    const float pieceSize = size * 0.86f;

    SpotElements s;
    s.background = AddImage(tiles, n + ".background", "rounded", SPOT, at, {size, size});
    s.spot = Add<Element>(boardLayout, n, at, {size, size});

    s.holder = Add<Element>(*s.spot, n + ".holder", {0, 0, 0}, {size, size});
    s.animator = s.holder->AddAnimator();
    s.animator->AddState(AnimationNames::ENTRY, GameSceneBuilder::ENTRY_SECONDS);
    s.animator->AddState(AnimationNames::MERGE, GameSceneBuilder::MERGE_SECONDS);
    s.animator->AddState(AnimationNames::COINS_POP, GameSceneBuilder::COINS_POP_SECONDS, false,
                         AnimationNames::SPEED);
    s.animator->AddTransition(AnimationNames::ENTRY, AnimationNames::ENTRY);
    s.animator->SetFloat(AnimationNames::SPEED, 1);

    // Child 0: the see-through copy of the piece, under the piece view.
    Element* under = Add<Element>(*s.holder, n + ".under", {0, 0, 0}, {size, size});
    s.transparentImage = AddDecoration(*under, n + ".transparent", "", SEE_THROUGH, {0, 0, 0},
                                       {pieceSize * 0.8f, pieceSize * 0.8f});
    s.transparentImage->SetActive(false);

    // Child 1: the piece view, drawn in its own order over the other spots.
    s.piece = Add<Group>(*s.holder, n + ".piece", {0, 0, 0}, {pieceSize, pieceSize});
    s.piece->overrideSorting = true;
    s.piece->sortingOrder = PIECE_ORDER;
    // The glare of a special piece shines from behind it: over the picture it would wash the TV out.
    s.specialGlare =
        AddDecoration(*s.piece, n + ".glare", "glow", GLARE, {0, 0, 0}, {pieceSize * 1.1f, pieceSize * 1.1f});
    s.specialGlare->SetActive(false);
    s.rim = AddImage(*s.piece, n + ".rim", "ring", RIM, {0, 0, 0}, {pieceSize, pieceSize});
    s.picture =
        AddImage(*s.piece, n + ".picture", "", WHITE, {0, 0, 0}, {pieceSize * 0.8f, pieceSize * 0.8f});
    s.coinParticles = Add<ParticleEffect>(*s.piece, n + ".coinParticles", {0, 0.3f, 0}, {0.3f, 0.3f});
    s.coinParticles->picture = "coin";
    s.coinParticles->particleCount = 6;
    s.coinParticles->radius = 0.8f;
    s.mergeParticles = Add<ParticleEffect>(*s.piece, n + ".mergeParticles", {0, 0, 0}, {0.3f, 0.3f});
    s.mergeParticles->picture = "sparkle";
    s.mergeParticles->color = GOLD;
    s.mergeParticles->particleCount = 14;
    s.mergeParticles->radius = 1.2f;
    s.tierBadge =
        AddDecoration(*s.piece, n + ".tierBadge", "circle", BADGE, {-0.78f, 0.78f, 0}, {0.62f, 0.62f});
    s.tierText = AddText(*s.tierBadge, n + ".tierText", "", 0.36f, {0, 0, 0}, {0.6f, 0.45f});
    // Over the hint hand, which passes over the pieces on its way from one to another.
    s.tierBadge->overrideSorting = true;
    s.tierBadge->sortingOrder = PIECE_ORDER + ObjectOnBoard::BADGE_LIFT;
    // The coin pop's text, over the top of the piece right of the tier badge; the holder's "CoinsPop"
    // state shows this group (by its name) and lifts it a little, so that it never leaves the tile nor
    // passes over the badge. A longer amount is shrunk to the group's width.
    s.coinPop = Add<Group>(*s.piece, AnimationNames::COINS_POP_PART, GameSceneBuilder::COIN_POP_AT,
                           GameSceneBuilder::COIN_POP_SIZE);
    // The letters fit the group's width less their outline on each side.
    const Vector2 popTextSize{GameSceneBuilder::COIN_POP_SIZE.x - 2 * COIN_POP_OUTLINE,
                              GameSceneBuilder::COIN_POP_SIZE.y};
    s.coinPopText =
        AddText(*s.coinPop, n + ".coinPop", "", COIN_POP_FONT, {0, 0, 0}, popTextSize, POP_TEXT, true);
    s.coinPopText->outline = COIN_POP_OUTLINE;
    s.coinPopText->outlineColor = POP_OUTLINE;
    s.helpingHandSpot = Add<Element>(*s.piece, n + ".handSpot", {0.45f, -0.45f, 0}, {0, 0});
    s.piece->SetActive(false);

    // Child 2: the two halves of a merge, shown while the merged piece itself is still hidden.
    s.mergeImages = Add<Group>(*s.holder, n + ".merge", {0, 0, 0}, {pieceSize, pieceSize});
    // The holder's "Merge" state slides the halves together by their names.
    s.merge1 = AddDecoration(*s.mergeImages, AnimationNames::MERGE_LEFT, "", WHITE, {0, 0, 0},
                             {pieceSize * 0.7f, pieceSize * 0.7f});
    s.merge2 = AddDecoration(*s.mergeImages, AnimationNames::MERGE_RIGHT, "", WHITE, {0, 0, 0},
                             {pieceSize * 0.7f, pieceSize * 0.7f});
    s.mergeImages->SetActive(false);

    // Children 3 and 4: the closed boxes; a tap opens them.
    // Each with a small badge at its lower right telling the seconds before it opens.
    auto addBox = [&](const std::string& name, const std::string& picture, Element*& countdown,
                      Text*& countdownTxt) {
        Button* box =
            AddButton(*s.holder, name, picture, WHITE, {0, 0, 0}, {pieceSize * 0.85f, pieceSize * 0.85f});
        Animator* a = box->AddAnimator();
        a->AddState(AnimationNames::ENTRY, 0.4f);
        a->AddState(AnimationNames::OPEN_SHAKE, 0.5f);
        Image* badge =
            AddDecoration(*box, name + ".countdown", "circle", COUNTDOWN, {0.72f, -0.72f, 0}, {0.58f, 0.58f});
        countdown = badge;
        countdownTxt =
            AddText(*badge, name + ".countdownTxt", "", 0.32f, {0, 0, 0}, {0.5f, 0.4f}, WHITE, true);
        box->SetActive(false);
        return box;
    };
    s.box = addBox(n + ".box", "box", s.boxCountdown, s.boxCountdownTxt);
    s.goldenBox = addBox(n + ".goldenBox", "goldenBox", s.goldenBoxCountdown, s.goldenBoxCountdownTxt);
    return s;
}

void BuildBoard(GameScene& g, Element& root) {
    const Vector3 center{0, 0.45f, 0};
    const float width = GameSceneBuilder::COLUMNS * GameSceneBuilder::SPOT_SPACING_X + 0.2f;
    const float height = GameSceneBuilder::ROWS * GameSceneBuilder::SPOT_SPACING_Y + 0.2f;
    AddImage(root, "boardFrame", "rounded", BOARD_FRAME, center, {width, height});
    Element* tiles = Add<Element>(root, "boardTiles", center, {width, height});

    // Its children are the spots and nothing else: the spot index is the child index.
    g.boardLayout = Add<Element>(root, "boardLayout", center, {width, height});
    for (int i = 0; i < static_cast<int>(g.spots.size()); ++i) {
        g.spots[i] = BuildSpot(*tiles, *g.boardLayout, i);
    }

    g.deleteBtn = AddImage(root, "deleteBtn", "circle", DELETE, {-3.95f, -6.35f, 0}, {1.45f, 1.45f});
    AddDecoration(*g.deleteBtn, "deleteBtn.icon", "iconTrash", WHITE, {0, 0, 0}, {0.9f, 0.9f});
}

void BuildBottomBar(GameScene& g, Element& root) {
    g.mainBuyBtn = AddButton(root, "mainBuyBtn", "rounded", BUY, {0, -6.35f, 0}, {4.6f, 1.55f});
    g.mainBuyImage =
        AddDecoration(*g.mainBuyBtn, "mainBuyBtn.image", "tv_0", WHITE, {-1.6f, 0, 0}, {1.2f, 1.2f});
    AddText(*g.mainBuyBtn, "mainBuyBtn.label", "BUY", 0.42f, {0.5f, 0.33f, 0}, {3.0f, 0.5f});
    AddDecoration(*g.mainBuyBtn, "mainBuyBtn.coin", "coin", WHITE, {-0.6f, -0.3f, 0}, {0.48f, 0.48f});
    g.mainBuyPrice = AddText(*g.mainBuyBtn, "mainBuyPrice", "", 0.42f, {0.85f, -0.3f, 0}, {2.2f, 0.5f}, WHITE,
                             true, TextAlignment::Left);

    g.boostBtn = AddButton(root, "boostBtn", "circle", BOOST, {3.95f, -6.35f, 0}, {1.45f, 1.45f});
    // The rocket shows while no double income runs; the time left takes its place otherwise.
    g.boostRocket =
        AddDecoration(*g.boostBtn, "boostBtn.icon", "iconRocket", WHITE, {0, 0.12f, 0}, {0.85f, 0.85f});
    AddText(*g.boostBtn, "boostBtn.label", "BOOST", 0.22f, {0, -0.42f, 0}, {1.3f, 0.3f});

    Image* bar = AddImage(root, "bottomBar", "white", BAR, {0, -8.55f, 0}, {10.8f, 2.1f});
    const float step = 1.75f;
    g.shopBtn = AddBarButton(*bar, "shopBtn", "iconShop", "SHOP", BUTTON, -2.5f * step);
    g.spinBtn = AddBarButton(*bar, "spinBtn", "iconSpin", "SPIN", BUTTON, -1.5f * step);
    g.dailyBtn = AddBarButton(*bar, "dailyBtn", "iconDaily", "DAILY", BUTTON, -0.5f * step);
    g.tasksBtn = AddBarButton(*bar, "tasksBtn", "iconTasks", "TASKS", BUTTON, 0.5f * step);
    g.leaderboardBtn = AddBarButton(*bar, "leaderboardBtn", "iconLeaderboard", "RANKS", BUTTON, 1.5f * step);
    g.settingsBtn = AddBarButton(*bar, "settingsBtn", "iconSettings", "SETTINGS", BUTTON, 2.5f * step);
}

void BuildPanels(GameScene& g, Element& root) {
    // What is left of the last panel closed: its dimmed backdrop and an empty window, which shrink a
    // little and fade out, drawn only while they do. The panel itself is closed at once; this is only a
    // look, in a layer of its own under the panels, and it never takes a tap.
    g.panelClosing = Add<Group>(root, "panelClosing", {0, 0, 0}, {10.8f, 19.2f});
    g.panelClosing->overrideSorting = true;
    g.panelClosing->sortingOrder = PANEL_CLOSING_ORDER;
    g.panelClosing->blocksRaycasts = false;
    g.panelClosingAnimator = g.panelClosing->AddAnimator();
    g.panelClosingAnimator->AddState(AnimationNames::PANEL_CLOSE, GameSceneBuilder::PANEL_CLOSE_SECONDS);
    AddDecoration(*g.panelClosing, "panelClosing.dim", "white", DIM, {0, 0, 0}, {10.8f, 19.2f});
    AddDecoration(*g.panelClosing, "panelClosing.window", "rounded", WINDOW, {0, 0.3f, 0}, {9.6f, 13.0f});

    Element* layer = Add<Element>(root, "panelLayer", {0, 0, 0}, {10.8f, 19.2f});
    layer->overrideSorting = true;
    layer->sortingOrder = PANEL_ORDER;
    for (const ScreenManager::ScreenEntry& info : ScreenManager::SCREEN_TABLE) {
        const std::string n(info.panelName);
        auto* panel = Add<Panel>(*layer, n, {0, 0, 0}, {10.8f, 19.2f});
        panel->picture = "white";
        panel->color = DIM;
        Image* window = AddImage(*panel, n + ".window", "rounded", WINDOW, {0, 0.3f, 0}, {9.6f, 13.0f});
        Animator* opening = window->AddAnimator();
        opening->AddState(AnimationNames::PANEL_OPEN, GameSceneBuilder::PANEL_OPEN_SECONDS);
        auto* opens = g.scene->AddComponent<PanelOpening>(panel);
        opens->windowAnimator = opening;
        Image* header =
            AddDecoration(*window, n + ".header", "rounded", WINDOW_TITLE, {0, 5.9f, 0}, {8.4f, 1.3f});
        Text* title = AddText(*header, n + ".title", std::string(info.title), 0.62f, {0, 0, 0}, {8.0f, 0.9f});
        Button* close = AddButton(*window, n + ".close", "circle", CLOSE, {4.45f, 6.15f, 0}, {1.05f, 1.05f});
        AddText(*close, n + ".close.label", "X", 0.55f, {0, 0, 0}, {0.9f, 0.7f});
        panel->SetActive(false);
        g.screens.push_back(ScreenPanel{info.key, panel, window, title, close, opens});
    }
}

void BuildInfoBanner(GameScene& g, Element& root) {
    Group* layer = Add<Group>(root, "infoLayer", {0, 0, 0}, {10.8f, 19.2f});
    layer->overrideSorting = true;
    layer->sortingOrder = BANNER_ORDER;
    // The banner informs and never takes a tap meant for what lies under it.
    layer->blocksRaycasts = false;
    // Its controller's "ShowInfo" is what shows it: at other times the banner is not drawn.
    g.infoPanel = Add<Group>(*layer, "infoPanel", {0, 1.6f, 0}, {9.4f, 1.3f});
    g.infoAnimator = g.infoPanel->AddAnimator();
    g.infoAnimator->AddState(AnimationNames::SHOW_INFO, GameSceneBuilder::SHOW_INFO_SECONDS);
    AddDecoration(*g.infoPanel, "infoPanel.background", "rounded", BANNER, {0, 0, 0}, {9.4f, 1.3f});
    g.infoText = AddText(*g.infoPanel, "infoText", "", 0.46f, {0, 0, 0}, {9.0f, 0.9f});
}

// The last step: each part is handed the parts it works with that were wired after it (or beside it).
void LinkParts(GameScene& g) {
    ScreenManager* navigation = g.navigation.screenManager;
    EarningsManager* earnings = g.earnings.earningsManager;

    BoardManager* board = g.board.boardManager;
    board->screenManager = navigation;
    board->rewardPanel = g.shop.presentRewardPanel;
    board->levelDisplay = g.shop.levelDisplay;
    board->mainBuyBtn = g.shop.mainBuyButton;
    board->newObjectScreen = g.shop.newObjectScreen;
    board->specialPhoneScreen = g.shop.newSpecialScreen;
    board->lockedFeatures = g.shop.lockedFeatures;

    navigation->gemsDisplayManager = g.earnings.gemsDisplayManager;
    // The last open panel's closing leaves a short fade behind; a panel closed under another stays still.
    std::vector<const Element*> panels;
    for (const ScreenPanel& s : g.screens) {
        panels.push_back(s.panel);
    }
    Animator* closing = g.panelClosingAnimator;
    navigation->onScreenClosed.AddListener([panels, closing](int) {
        const bool anyOpen =
            std::any_of(panels.begin(), panels.end(), [](const Element* p) { return p->IsActiveSelf(); });
        if (!anyOpen) {
            closing->Play(AnimationNames::PANEL_CLOSE);
        }
    });
    if (MainBuyButton* mainBuy = g.shop.mainBuyButton) {
        navigation->onScreenClosed.AddListener([mainBuy](int index) {
            if (index == ScreenManager::SHOP_INDEX) {
                mainBuy->RefreshButton();
            }
        });
    }
    navigation->earningManager = earnings;
    RewardScreen* rewardScreen = g.rewards.rewardScreen;
    if (rewardScreen != nullptr) {
        rewardScreen->screenManager = navigation;
    }
    g.rewards.premiumManager->rewardScreen = rewardScreen;
    g.rewards.premiumManager->screenManager = navigation;
    if (g.earnings.offlinePanel != nullptr) {
        g.earnings.offlinePanel->screenManager = navigation;
        g.earnings.offlinePanel->rewardScreen = rewardScreen;
    }

    if (PresentRewardPanel* present = g.shop.presentRewardPanel) {
        present->screenManager = navigation;
        present->earningsManager = earnings;
        present->presentManager = g.present.presentManager;
    }
    navigation->presentManager = g.present.presentManager;
    g.shop.lockedFeatures->screenManager = navigation;

    // The tasks' alert lives in the tasks button's feature badge: shown while something can be claimed,
    // and seen only once the feature is open.
    navigation->taskManager = g.tasks.tasksManager;
    if (TasksManager* tasks = g.tasks.tasksManager) {
        tasks->alertPopUp = g.shop.featureBadges[LockedFeatures::Id(Feature::Tasks)];
        tasks->rewardScreen = rewardScreen;
    }
    // The daily rewards announce a claim on the reward screen; the badge is the daily button's.
    if (DailyRewardsPanel* daily = g.daily.dailyRewardsPanel) {
        daily->rewardScreen = rewardScreen;
        daily->dailyIcon = g.daily.dailyIcon;
    }
    if (DailyIcon* icon = g.daily.dailyIcon) {
        icon->freeIcon = g.shop.featureBadges[LockedFeatures::Id(Feature::Daily)];
    }
    for (NewObjectScreen* announcement : {g.shop.newObjectScreen, g.shop.newSpecialScreen}) {
        if (announcement != nullptr) {
            announcement->screenManager = navigation;
        }
    }

    // Navigation holds still while the wheel turns; the wheel's reward panel holds the coins back.
    navigation->spinScreen = g.spin.spinScreen;
    if (SpinRewardScreen* spinReward = g.spin.spinRewardScreen) {
        spinReward->screenManager = navigation;
        spinReward->earningsManager = earnings;
    }
}

}  // namespace

GameScene GameSceneBuilder::BuildGameScene(const Services& services) {
    GameScene g;
    g.scene = std::make_unique<Scene>();
    Scene& scene = *g.scene;
    Element& root = scene.Root();

    // Components in scene order: the state first, so that every later one finds the record loaded.
    g.dataManager = scene.AddComponent<DataManager>();
    g.objectsManager = scene.AddComponent<ObjectsManager>();
    g.objectsManager->objects = TvCatalogue::Entries();
    g.dataManager->tierCount = static_cast<int32_t>(g.objectsManager->objects.size());

    g.soundManager = scene.AddComponent<SoundManager>();
    if (services.audio != nullptr) {
        g.soundManager->audioSource = &services.audio->Effects();
        g.soundManager->musicSource = &services.audio->Music();
    }
    g.soundManager->buySound = AudioClip{"buy"};
    g.soundManager->clickSound = AudioClip{"click"};
    g.soundManager->coinCollect = AudioClip{"coin"};
    g.soundManager->mergeSound = AudioClip{"merge"};
    g.soundManager->boxOpen = AudioClip{"boxOpen"};
    g.soundManager->boxDrop = AudioClip{"boxDrop"};
    g.music = scene.AddComponent<BackgroundMusic>();
    g.music->channel = g.soundManager->musicSource;
    g.music->music = AudioClip{"music"};

    AddImage(root, "background", "white", BACKGROUND, {0, 0, 0}, {10.8f, 19.2f})->raycastTarget = false;
    BuildTopBar(g, root);
    BuildBoard(g, root);
    BuildBottomBar(g, root);
    BuildPanels(g, root);
    BuildInfoBanner(g, root);

    g.ads = WireAds(g, services.simulatedAds);
    g.board = WireBoard(g);
    g.earnings = WireEarnings(g);
    g.navigation = WireNavigation(g);
    g.shop = WireShop(g);
    g.rewards = WireRewards(g);
    g.tasks = WireTasks(g);
    g.daily = WireDaily(g);
    g.spin = WireSpin(g);
    g.notifications = WireNotifications(g);
    g.settings = WireSettings(g);
    g.leaderboard = WireLeaderboard(g);
    g.present = WirePresent(g);
    g.ads.adButtonLooks = WireAdButtonLooks(g);
    LinkParts(g);
    return g;
}

LoadingScene GameSceneBuilder::BuildLoadingScene(SceneLoading* sceneLoading) {
    LoadingScene l;
    l.scene = std::make_unique<Scene>();
    Element& root = l.scene->Root();
    AddImage(root, "loadingBackground", "white", BACKGROUND, {0, 0, 0}, {10.8f, 19.2f});
    AddDecoration(root, "loadingLogo", "box", WHITE, {0, 2.4f, 0}, {3.0f, 3.0f});
    AddText(root, "loadingTitle", "QUORVANE", 1.0f, {0, 0.2f, 0}, {9.0f, 1.2f}, GOLD);
    AddImage(root, "loaderFrame", "rounded", COUNTER_PILL, {0, -3.0f, 0}, {7.4f, 0.8f});
    l.loaderFill = Add<Bar>(root, "loaderFill", {0, -3.0f, 0}, {7.0f, 0.5f});
    l.loaderFill->fillColor = GOLD;
    l.loaderFill->backColor = LOADER_BACK;
    l.loaderFill->fillAmount = 0;
    l.loaderPercentTxt = AddText(root, "loaderPercentTxt", "0%", 0.5f, {0, -4.0f, 0}, {4.0f, 0.7f});
    l.sceneLoader = l.scene->AddComponent<SceneLoader>();
    l.sceneLoader->loaderFill = l.loaderFill;
    l.sceneLoader->loaderPercentTxt = l.loaderPercentTxt;
    l.sceneLoader->sceneLoading = sceneLoading;
    return l;
}

}  // namespace quorvane
