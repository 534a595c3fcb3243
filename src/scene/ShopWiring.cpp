#include "scene/ShopWiring.h"
#include "scene/SceneParts.h"

#include <array>
#include <string>

#include "board/BoardManager.h"
#include "board/ObjectOnBoard.h"
#include "economy/Constants.h"
#include "engine/AnimationNames.h"
#include "engine/Animator.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Image.h"
#include "engine/Panel.h"
#include "engine/Scene.h"
#include "engine/ScrollContainer.h"
#include "engine/TemplateRows.h"
#include "engine/Text.h"
#include "rewards/PresentRewardPanel.h"
#include "scene/GameSceneBuilder.h"
#include "scene/Palette.h"
#include "shop/LevelDisplay.h"
#include "shop/LockedFeatures.h"
#include "shop/MainBuyButton.h"
#include "shop/NewFeatureUnlockedScreen.h"
#include "shop/NewObjectScreen.h"
#include "shop/ShopItem.h"
#include "shop/ShopManager.h"
#include "ui/ScreenManager.h"

namespace quorvane {

namespace {

using namespace scene_parts;
using namespace palette;

// Size of a shop row's card, board units, and the gap above it. The gap is part of the row, so that the
// list's opening position (whole row heights down, plus a margin as tall as the gap) starts the view at a
// card's top edge, and the view is exactly as tall as the rows it shows: the first view cuts no card.
constexpr float ROW_WIDTH = 8.7f;
constexpr float CARD_HEIGHT = 1.7f;
constexpr float ROW_GAP = ShopManager::SCROLL_MARGIN;
constexpr float ROW_HEIGHT = CARD_HEIGHT + ROW_GAP;
// Whole rows the list shows at once.
constexpr int ROWS_IN_VIEW = 6;
// The list's top edge in the window, just under the window's header.
constexpr float LIST_TOP = 5.1f;
// The row template's name; its parts are named after it ("ShopItem.BuyBtn"), the rows after their number.
constexpr const char* ROW_NAME = "ShopItem";

std::string Part(const std::string& role) {
    return TemplateRows::PartName(ROW_NAME, role);
}

Button* AddButton(Element& parent, const std::string& name, Color color, Vector3 position, Vector2 size) {
    return scene_parts::AddButton(parent, name, "rounded", color, position, size);
}

// A padlock drawn from the built-in shapes: a shackle over a body.
void AddPadlock(Element& parent, const std::string& name, Vector3 position, float size) {
    Element* lock = Add<Element>(parent, name, position, {size, size});
    AddDecoration(*lock, name + ".shackle", "ring", WHITE, {0, size * 0.18f, 0},
                  {size * 0.62f, size * 0.62f});
    AddDecoration(*lock, name + ".body", "rounded", WHITE, {0, -size * 0.17f, 0},
                  {size * 0.8f, size * 0.55f});
    AddDecoration(*lock, name + ".hole", "circle", LOCK, {0, -size * 0.15f, 0}, {size * 0.16f, size * 0.16f});
}

// A buy button and its price in their colours while the price can be paid, greyed out while it cannot.
void ShowAffordable(Button* button, Text* price, Color color, bool affordable) {
    if (button != nullptr) {
        button->color = affordable ? color : SHORT;
    }
    if (price != nullptr) {
        price->color = affordable ? WHITE : PRICE_SHORT;
    }
}

// The template of a shop row: picture (and its secret silhouette), level badge, name, and at the right
// the coin button, the gem button and the locked overlay over the coin button.
Element* BuildRowTemplate(Element& window) {
    // The row itself is not drawn: its card lies in its lower part, under the gap.
    auto* row = Add<Image>(window, ROW_NAME, {0, 0, 0}, {ROW_WIDTH, ROW_HEIGHT});
    row->color = Color{1, 1, 1, 0};
    // Only the buttons take taps; a drag anywhere else on the row scrolls the list.
    row->raycastTarget = false;
    Element* body = Add<Element>(*row, Part("body"), {0, -ROW_GAP / 2, 0}, {ROW_WIDTH, CARD_HEIGHT});
    AddDecoration(*body, Part("edge"), "rounded", CARD_EDGE, {0, 0, 0}, {ROW_WIDTH, CARD_HEIGHT});
    AddDecoration(*body, Part("card"), "rounded", CARD, {0, 0.04f, 0},
                  {ROW_WIDTH - 0.1f, CARD_HEIGHT - 0.14f});

    const float pictureX = -3.35f;
    AddDecoration(*body, Part("pictureBack"), "circle", PICTURE_BACK, {pictureX, 0, 0}, {1.5f, 1.5f});
    AddDecoration(*body, Part(ShopItem::OBJECT_IMAGE), "", WHITE, {pictureX, 0.02f, 0}, {1.42f, 1.42f});
    Image* secret = AddDecoration(*body, Part(ShopItem::OBJECT_IMAGE_LOCKED), "", SILHOUETTE,
                                  {pictureX, 0.02f, 0}, {1.42f, 1.42f});
    AddText(*secret, Part("secretMark"), "?", 0.7f, {0, 0, 0}, {1.0f, 0.9f}, WHITE);
    Image* badge =
        AddDecoration(*body, Part("tierBadge"), "circle", BADGE, {pictureX - 0.62f, 0.5f, 0}, {0.6f, 0.6f});
    AddText(*badge, Part(ShopItem::TIER_TXT), "", 0.32f, {0, 0, 0}, {0.6f, 0.4f}, WHITE);

    AddText(*body, Part(ShopItem::OBJECT_NAME_TXT), "", 0.42f, {-0.5f, 0, 0}, {3.7f, 0.6f}, INK, true,
            TextAlignment::Left);

    const Vector3 buttonAt{2.75f, 0, 0};
    const Vector2 buttonSize{2.7f, 1.1f};
    Element* coins = Add<Element>(*body, Part(ShopItem::COINS_BTN), buttonAt, buttonSize);
    Button* buy = AddButton(*coins, Part(ShopItem::BUY_BTN), BUY, {0, 0, 0}, buttonSize);
    AddDecoration(*buy, Part("coinIcon"), "coin", WHITE, {-0.88f, 0, 0}, {0.62f, 0.62f});
    AddText(*buy, Part(ShopItem::PRICE_TXT), "", 0.42f, {0.36f, 0, 0}, {1.76f, 0.55f}, WHITE);

    Element* gems = Add<Element>(*body, Part(ShopItem::GEMS_BTN), buttonAt, buttonSize);
    Button* buyGems = AddButton(*gems, Part(ShopItem::BUY_GEM_BTN), GEM_BUY, {0, 0, 0}, buttonSize);
    AddDecoration(*buyGems, Part("gemIcon"), "gem", WHITE, {-0.88f, 0, 0}, {0.6f, 0.6f});
    AddText(*buyGems, Part(ShopItem::PRICE_GEMS_TXT), "", 0.42f, {0.36f, 0, 0}, {1.76f, 0.55f}, WHITE);

    // Laid over the coin button after it, so that it takes the taps meant for a locked row's button.
    auto* locked =
        Add<Image>(*body, Part(ShopItem::LOCKED_BTN), buttonAt, {buttonSize.x + 0.06f, buttonSize.y + 0.06f});
    locked->picture = "rounded";
    locked->color = LOCK;
    AddPadlock(*locked, Part("padlock"), {-0.98f, 0, 0}, 0.62f);
    AddText(*locked, Part("lockedLabel"), "LOCKED", 0.3f, {0.3f, 0.2f, 0}, {1.9f, 0.42f}, WHITE);
    // What opens the row, under the word.
    AddText(*locked, Part(ShopItem::UNLOCK_TXT), "", 0.25f, {0.3f, -0.23f, 0}, {1.9f, 0.36f}, WHITE, false);

    row->SetActive(false);
    return row;
}

void BuildShop(GameScene& g, ShopParts& parts) {
    Element* window = g.WindowByKey("shop");
    if (window == nullptr) {
        return;
    }
    // Under the window's header, down to its bottom edge.
    constexpr float listHeight = ROWS_IN_VIEW * ROW_HEIGHT;
    parts.shopList =
        Add<ScrollContainer>(*window, "shopList", {0, LIST_TOP - listHeight / 2, 0}, {9.2f, listHeight});
    parts.shopItemTemplate = BuildRowTemplate(*window);

    // Scene-wide, so that the rows are built when the game starts, not when the shop first opens.
    parts.shopManager = g.scene->AddComponent<ShopManager>();
    parts.shopManager->shopItemTemplate = parts.shopItemTemplate;
    parts.shopManager->shopItemsContent = parts.shopList;
    parts.shopManager->contentPanel = parts.shopList;
    parts.shopManager->onRowCreated.AddListener([](ShopItem* row) {
        Clicks(row->buyBtn);
        Clicks(row->buyGemBtn);
        auto look = [row](bool affordable) {
            ShowAffordable(row->buyBtn, row->priceTxt, BUY, affordable);
            ShowAffordable(row->buyGemBtn, row->priceGemsTxt, GEM_BUY, affordable);
        };
        row->onAffordableChanged.AddListener(look);
        look(row->affordable);
    });
}

// The note at the foot of the shop that shows a bought piece on its way to the board: the piece's
// picture and "Added to your board!". Its controller's "ShowInfo" shows it for a moment after each buy;
// at other times it is not drawn. It never takes a tap meant for the list.
void BuildBoughtToast(GameScene& g, ShopParts& parts) {
    Element* window = g.WindowByKey("shop");
    if (window == nullptr) {
        return;
    }
    // Under the window, on the dimmed board: it never covers a row of the list, the one just bought
    // from included.
    parts.boughtToast = Add<Group>(*window, "shopBoughtToast", {0, -7.35f, 0}, {7.2f, 1.3f});
    parts.boughtToast->blocksRaycasts = false;
    parts.boughtToastAnimator = parts.boughtToast->AddAnimator();
    parts.boughtToastAnimator->AddState(AnimationNames::SHOW_INFO, GameSceneBuilder::BOUGHT_TOAST_SECONDS);
    AddDecoration(*parts.boughtToast, "shopBoughtToast.background", "rounded", BANNER, {0, 0, 0},
                  {7.2f, 1.3f});
    parts.boughtToastImage =
        AddDecoration(*parts.boughtToast, "shopBoughtToast.image", "", WHITE, {-2.8f, 0, 0}, {1.1f, 1.1f});
    AddText(*parts.boughtToast, "shopBoughtToast.text", "Added to your board!", 0.45f, {0.55f, 0, 0},
            {5.6f, 0.7f}, WHITE, true);

    BoardManager* board = g.board.boardManager;
    if (board == nullptr) {
        return;
    }
    Element* shop = g.ScreenByKey("shop");
    Image* picture = parts.boughtToastImage;
    Animator* animator = parts.boughtToastAnimator;
    board->onObjectBought.AddListener([board, shop, picture, animator](int32_t spot) {
        if (shop == nullptr || !shop->IsActiveInHierarchy() || board->tiersOnBoard == nullptr) {
            return;
        }
        picture->picture = ObjectOnBoard::CataloguePicture((*board->tiersOnBoard)[static_cast<size_t>(spot)]);
        animator->Play(AnimationNames::SHOW_INFO);
    });
}

// Goes back, as the panel's close button does.
void GoesBack(Button* button) {
    button->onClick.AddListener([] {
        if (ScreenManager::instance != nullptr) {
            ScreenManager::instance->GoBack();
        }
    });
}

// An announcement's content: a glow, the object's picture, its name, a line and a confirm button.
NewObjectScreen* BuildAnnouncement(GameScene& g, const char* key, const std::string& prefix, Color glow,
                                   const std::string& line, Image*& picture, Text*& name, Button*& ok) {
    Panel* panel = g.ScreenByKey(key);
    Element* window = g.WindowByKey(key);
    if (window == nullptr) {
        return nullptr;
    }
    AddDecoration(*window, prefix + ".glow", "glow", glow, {0, 1.6f, 0}, {8.0f, 8.0f});
    AddDecoration(*window, prefix + ".stars", "sparkle", GOLD, {-2.6f, 3.5f, 0}, {0.9f, 0.9f});
    AddDecoration(*window, prefix + ".stars2", "sparkle", GOLD, {2.7f, -0.3f, 0}, {0.7f, 0.7f});
    picture = AddDecoration(*window, prefix + ".image", "", WHITE, {0, 1.6f, 0}, {5.2f, 5.2f});
    name = AddText(*window, prefix + ".name", "", 0.75f, {0, -1.7f, 0}, {8.6f, 0.9f}, INK);
    AddText(*window, prefix + ".line", line, 0.42f, {0, -2.7f, 0}, {8.6f, 0.6f}, INK_SOFT);
    ok = AddButton(*window, prefix + ".ok", BUY, {0, -4.6f, 0}, {4.2f, 1.3f});
    AddText(*ok, prefix + ".ok.label", "GREAT!", 0.55f, {0, 0, 0}, {4.0f, 0.8f}, WHITE);
    GoesBack(ok);

    auto* screen = g.scene->AddComponent<NewObjectScreen>(panel);
    screen->objectImage = picture;
    screen->objectNameTxt = name;
    return screen;
}

void BuildFeaturePanel(GameScene& g, ShopParts& parts) {
    Panel* panel = g.ScreenByKey("newfeature");
    Element* window = g.WindowByKey("newfeature");
    if (window == nullptr) {
        return;
    }
    AddDecoration(*window, "newFeature.glow", "glow", GOLD, {0, 1.6f, 0}, {8.0f, 8.0f});
    const char* icons[3] = {"iconSpin", "iconDaily", "iconTasks"};
    for (int i = 0; i < 3; ++i) {
        Image* disc = AddDecoration(*window, "newFeature.icon" + std::to_string(i), "circle", BUTTON,
                                    {0, 1.6f, 0}, {4.4f, 4.4f});
        AddDecoration(*disc, "newFeature.icon" + std::to_string(i) + ".picture", icons[i], WHITE, {0, 0, 0},
                      {2.8f, 2.8f});
        disc->SetActive(false);
        parts.featureIcons[i] = disc;
    }
    parts.featureInfoTxt = AddText(*window, "newFeature.info", "", 0.75f, {0, -1.7f, 0}, {8.6f, 0.9f}, INK);
    AddText(*window, "newFeature.line", "Find it in the bar below", 0.42f, {0, -2.7f, 0}, {8.6f, 0.6f},
            INK_SOFT);
    parts.newFeatureOkBtn = AddButton(*window, "newFeature.ok", BUY, {0, -4.6f, 0}, {4.2f, 1.3f});
    AddText(*parts.newFeatureOkBtn, "newFeature.ok.label", "GREAT!", 0.55f, {0, 0, 0}, {4.0f, 0.8f}, WHITE);
    GoesBack(parts.newFeatureOkBtn);

    parts.featureUnlockedScreen = g.scene->AddComponent<NewFeatureUnlockedScreen>(panel);
    parts.featureUnlockedScreen->panel = panel;
    parts.featureUnlockedScreen->infoTxt = parts.featureInfoTxt;
    for (Image* icon : parts.featureIcons) {
        parts.featureUnlockedScreen->featureIcons.push_back(icon);
    }
}

// The present reward panel's offer: the picture of the reward on offer and its amount.
void BuildPresentOffer(GameScene& g, ShopParts& parts) {
    Panel* panel = g.ScreenByKey(PresentRewardPanel::SCREEN);
    Element* window = g.WindowByKey(PresentRewardPanel::SCREEN);
    if (window == nullptr) {
        return;
    }
    AddDecoration(*window, "presentReward.glow", "glow", GOLD, {0, 1.6f, 0}, {8.0f, 8.0f});
    parts.presentCoinsImage =
        AddDecoration(*window, "presentReward.coinsImage", "coin", WHITE, {0, 1.6f, 0}, {4.2f, 4.2f});
    parts.presentGoldenBoxImage = AddDecoration(*window, "presentReward.goldenBoxImage", "goldenBox", WHITE,
                                                {0, 1.6f, 0}, {4.6f, 4.6f});
    parts.presentGoldenBoxImage->SetActive(false);
    parts.presentAmountTxt =
        AddText(*window, "presentReward.amountTxt", "", 0.9f, {0, -1.7f, 0}, {8.6f, 1.1f}, AMOUNT);

    parts.presentRewardPanel = g.scene->AddComponent<PresentRewardPanel>(panel);
    parts.presentRewardPanel->amountTxt = parts.presentAmountTxt;
    parts.presentRewardPanel->coinsImage = parts.presentCoinsImage;
    parts.presentRewardPanel->goldenBoxImage = parts.presentGoldenBoxImage;
}

// The alert badge in the top right corner of a bar button.
Group* AddBadge(Button* button) {
    if (button == nullptr) {
        return nullptr;
    }
    auto* badge = Add<Group>(*button, button->name + ".badge", {0.62f, 0.7f, 0}, {0.55f, 0.55f});
    badge->blocksRaycasts = false;
    AddDecoration(*badge, button->name + ".badge.dot", "circle", BADGE, {0, 0, 0}, {0.55f, 0.55f});
    AddText(*badge, button->name + ".badge.mark", "!", 0.38f, {0, 0, 0}, {0.5f, 0.45f}, WHITE);
    return badge;
}

// The lock laid over a bar button while its feature is locked: the button greyed, a padlock and the level
// it opens at over the feature's name. Taps go through to the button, which says what the feature needs.
Group* AddFeatureLock(Button* button, const std::string& label, int level) {
    if (button == nullptr) {
        return nullptr;
    }
    const std::string n = button->name + ".lock";
    auto* lock = Add<Group>(*button, n, {0, 0, 0}, button->size);
    lock->blocksRaycasts = false;
    AddDecoration(*lock, n + ".cover", "rounded", FEATURE_LOCK, {0, 0, 0}, button->size);
    AddPadlock(*lock, n + ".padlock", {-0.36f, 0.22f, 0}, 0.6f);
    AddText(*lock, n + ".level", "Lv." + std::to_string(level), 0.32f, {0.3f, 0.2f, 0}, {0.85f, 0.4f}, WHITE);
    AddText(*lock, n + ".label", label, 0.27f, {0, -0.57f, 0}, {1.6f, 0.36f}, WHITE);
    return lock;
}

}  // namespace

ShopParts WireShop(GameScene& g) {
    Scene& scene = *g.scene;
    ShopParts parts;

    BuildShop(g, parts);
    BuildBoughtToast(g, parts);

    parts.mainBuyButton = scene.AddComponent<MainBuyButton>(g.mainBuyBtn);
    parts.mainBuyButton->objectImage = g.mainBuyImage;
    parts.mainBuyButton->price = g.mainBuyPrice;
    if (g.mainBuyBtn != nullptr) {
        MainBuyButton* button = parts.mainBuyButton;
        g.mainBuyBtn->onClick.AddListener([button] { button->BuyObject(); });
        Button* view = g.mainBuyBtn;
        Text* price = g.mainBuyPrice;
        button->onAffordableChanged.AddListener(
            [view, price](bool affordable) { ShowAffordable(view, price, BUY, affordable); });
    }
    if (parts.shopManager != nullptr) {
        // A row may sell the main button's tier: its price follows every buy in the shop.
        MainBuyButton* button = parts.mainBuyButton;
        parts.shopManager->onRowCreated.AddListener(
            [button](ShopItem* row) { row->onBought.AddListener([button] { button->RefreshButton(); }); });
    }

    parts.levelDisplay = scene.AddComponent<LevelDisplay>();
    parts.levelDisplay->levelNumber = g.levelNumber;
    parts.levelDisplay->levelText = g.levelText;

    parts.newObjectScreen = BuildAnnouncement(g, NewObjectScreen::NEW_OBJECT_SCREEN, "newObject", GOLD,
                                              "You reached a new level!", parts.newObjectImage,
                                              parts.newObjectName, parts.newObjectOkBtn);
    parts.newSpecialScreen = BuildAnnouncement(
        g, NewObjectScreen::NEW_SPECIAL_SCREEN, "newSpecial", SPECIAL_GLOW,
        "It earns " + std::to_string(static_cast<int>(Constants::SPECIAL_PHONE_MULTIPLIER)) +
            " times more coins!",
        parts.newSpecialImage, parts.newSpecialName, parts.newSpecialOkBtn);
    BuildFeaturePanel(g, parts);
    BuildPresentOffer(g, parts);

    parts.lockedFeatures = scene.AddComponent<LockedFeatures>();
    parts.lockedFeatures->featureUnlockedScreen = parts.featureUnlockedScreen;
    parts.featureBadges = {AddBadge(g.spinBtn), AddBadge(g.dailyBtn), AddBadge(g.tasksBtn)};
    for (Group* badge : parts.featureBadges) {
        parts.lockedFeatures->featureBadges.push_back(badge);
    }
    const std::array<Button*, LockedFeatures::FEATURE_COUNT> featureButtons{g.spinBtn, g.dailyBtn,
                                                                            g.tasksBtn};
    const std::array<const char*, LockedFeatures::FEATURE_COUNT> featureLabels{"SPIN", "DAILY", "TASKS"};
    for (int i = 0; i < LockedFeatures::FEATURE_COUNT; ++i) {
        parts.featureLocks[i] =
            AddFeatureLock(featureButtons[i], featureLabels[i], Constants::FEATURES_LEVEL_REQUIRED[i]);
        parts.lockedFeatures->featureLocks.push_back(parts.featureLocks[i]);
    }

    if (parts.newObjectScreen != nullptr) {
        LockedFeatures* locked = parts.lockedFeatures;
        parts.newObjectScreen->onClosed.AddListener([locked] { locked->OnNewObjectClosed(); });
    }
    return parts;
}

}  // namespace quorvane
