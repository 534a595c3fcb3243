#pragma once

#include <array>

#include "shop/LockedFeatures.h"

namespace quorvane {

struct GameScene;
class Animator;
class Button;
class Element;
class Group;
class Image;
class LevelDisplay;
class MainBuyButton;
class NewFeatureUnlockedScreen;
class NewObjectScreen;
class PresentRewardPanel;
class ScrollContainer;
class ShopManager;
class Text;

// The shop and progression components of the game scene, and the elements the wiring made for them.
struct ShopParts {
    // The components, in scene order.
    ShopManager* shopManager = nullptr;
    MainBuyButton* mainBuyButton = nullptr;
    LevelDisplay* levelDisplay = nullptr;
    LockedFeatures* lockedFeatures = nullptr;
    NewFeatureUnlockedScreen* featureUnlockedScreen = nullptr;
    // The new-object and the new-special announcements, attached to their panels.
    NewObjectScreen* newObjectScreen = nullptr;
    NewObjectScreen* newSpecialScreen = nullptr;
    // The present reward panel, through which the board offers coins when they are short for a piece.
    PresentRewardPanel* presentRewardPanel = nullptr;

    // The shop panel's scrolled list and the (hidden) template of its rows.
    ScrollContainer* shopList = nullptr;
    Element* shopItemTemplate = nullptr;
    // The announcements' pictures and names.
    Image* newObjectImage = nullptr;
    Text* newObjectName = nullptr;
    Image* newSpecialImage = nullptr;
    Text* newSpecialName = nullptr;
    // The feature-unlocked panel's icons (by feature id) and text.
    std::array<Image*, LockedFeatures::FEATURE_COUNT> featureIcons{};
    Text* featureInfoTxt = nullptr;
    // The alert badges of the spin, daily and tasks buttons, by feature id.
    std::array<Group*, LockedFeatures::FEATURE_COUNT> featureBadges{};
    // The locks over the same buttons, shown until each feature opens.
    std::array<Group*, LockedFeatures::FEATURE_COUNT> featureLocks{};
    // The note at the foot of the shop shown after each buy there, its controller and the bought piece's
    // picture in it.
    Group* boughtToast = nullptr;
    Animator* boughtToastAnimator = nullptr;
    Image* boughtToastImage = nullptr;
    // The announcements' confirm buttons (they go back, as the close buttons do).
    Button* newObjectOkBtn = nullptr;
    Button* newSpecialOkBtn = nullptr;
    Button* newFeatureOkBtn = nullptr;
    // The present reward panel's offer: the coins' and the golden boxes' pictures and the amount.
    Image* presentCoinsImage = nullptr;
    Image* presentGoldenBoxImage = nullptr;
    Text* presentAmountTxt = nullptr;
};

// Creates the shop, the main buy button, the level display, the feature unlocks and the announcements
// on the game scene's elements, and fills the shop, announcement and feature panels with their content,
// and the present reward panel with the offer the board makes when coins are short.
// Closing the new-object announcement shows a waiting feature announcement and refreshes the badges.
ShopParts WireShop(GameScene& g);

}  // namespace quorvane
