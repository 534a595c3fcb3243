/*
 * Builds the game and loading scenes and checks the trees and the wiring they come with. Most
 * checks read the scene as built, before it begins, because that is when the references between
 * components must already be set; the others begin it and run a frame to see what starting adds.
 * One test reads the element names from the project's documentation and looks each of them up in
 * the trees. The tests share a fixture that owns the platform, audio and ads objects the scene
 * uses, so those outlive the scene each test holds as a local.
 */
#include "content/TvCatalogue.h"
#include "scene/GameSceneBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "board/BoardManager.h"
#include "board/BoxOnBoard.h"
#include "board/HelpingHand.h"
#include "board/ObjectOnBoard.h"
#include "board/ObjectsManager.h"
#include "board/TutorialManager.h"
#include "common/TestPlatform.h"
#include "earnings/CurrencyDisplay.h"
#include "earnings/DoubleRewardBtn.h"
#include "earnings/DoubleRewardPanel.h"
#include "earnings/EarningsManager.h"
#include "earnings/GemTextUpdater.h"
#include "earnings/GemsDisplayManager.h"
#include "earnings/OfflineEarningPanel.h"
#include "earnings/RewardScreen.h"
#include "engine/Animator.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Group.h"
#include "engine/Panel.h"
#include "engine/ScrollContainer.h"
#include "engine/Text.h"
#include "online/LeaderboardManager.h"
#include "online/LeaderboardPanel.h"
#include "online/NotificationManager.h"
#include "platform/SimulatedAds.h"
#include "platform/fake/FakeAudio.h"
#include "rewards/DailyCountdown.h"
#include "rewards/DailyIcon.h"
#include "rewards/DailyRewardItem.h"
#include "rewards/DailyRewardsPanel.h"
#include "rewards/FloatingPresentManager.h"
#include "rewards/PremiumManager.h"
#include "rewards/PresentRewardPanel.h"
#include "rewards/SpinRewardScreen.h"
#include "rewards/SpinScreen.h"
#include "rewards/TasksManager.h"
#include "shop/LevelDisplay.h"
#include "shop/LockedFeatures.h"
#include "shop/MainBuyButton.h"
#include "shop/NewFeatureUnlockedScreen.h"
#include "shop/NewObjectScreen.h"
#include "shop/ShopManager.h"
#include "state/DataManager.h"
#include "ui/AdButtonLooks.h"
#include "ui/AdScreen.h"
#include "ui/BackgroundMusic.h"
#include "ui/InfoPanel.h"
#include "ui/InitializeAdsScript.h"
#include "ui/LoadProblemNotice.h"
#include "ui/NoteBanner.h"
#include "ui/PanelOpening.h"
#include "ui/ScreenManager.h"
#include "ui/SettingsScreen.h"
#include "ui/SoundManager.h"
#include "ui/Switch.h"

namespace quorvane {
namespace {

// The scene keeps pointers to these members, and a test's local GameScene is destroyed before its
// fixture, so the pointers stay valid for as long as the scene lives.
class GameSceneBuilderTest : public ::testing::Test {
  protected:
    // Hands over the audio and ads objects by address and leaves the other services at their
    // defaults. The scene comes back built but not begun; a test that needs it running calls Begin
    // and then Frame itself.
    GameScene Build() {
        GameSceneBuilder::Services services;
        services.audio = &audio;
        services.simulatedAds = &ads;
        return GameSceneBuilder::BuildGameScene(services);
    }

    // Not passed to the builder, yet the scene uses it: the tests find its notifications in the
    // reminder component and the save in its preferences.
    TestPlatform platform;
    FakeAudio audio;
    SimulatedAds ads;
};

// How often each name occurs in a tree.
void CountNames(const Element& e, std::map<std::string, int>& counts) {
    // A name seen for the first time starts at zero in the map, so the first visit makes it 1.
    // Hidden elements are counted like the others, since nothing here looks at their flags.
    ++counts[e.name];
    for (int i = 0; i < e.ChildCount(); ++i) {
        CountNames(*e.GetChild(i), counts);
    }
}

// The backticked element names of docs/elements.md (its tables and its text), by section, with the
// placeholders expanded: `spotN.X` for every spot, `ShopItem_T.X` for every shop row, `NAME.X` for every
// panel, and `X.0` … `X.2` for every number between.
std::map<std::string, std::vector<std::string>> DocumentedNames(const std::vector<std::string>& panels) {
    // Without the environment variable the path is taken from the working directory. A file that
    // cannot be opened yields no lines and so an empty map, which the caller has to reject.
    const char* source = std::getenv("QUORVANE_SOURCE_DIR");
    std::ifstream in(std::string(source ? source : ".") + "/docs/elements.md");
    std::map<std::string, std::vector<std::string>> names;
    std::string section;
    // A name starts with a letter and holds only letters, digits, dots and underscores. Backticked
    // text with a space or a slash, such as a path, does not match and is passed over.
    const std::regex name("`([A-Za-z][A-Za-z0-9._]*)`");
    // The back-reference makes both ends share one prefix. In `X.0` … `X.2` the groups are "X.",
    // "0" and "2".
    const std::regex range("`([A-Za-z][A-Za-z0-9.]*\\.)([0-9]+)` … `\\1([0-9]+)`");
    // The text may explain a placeholder by writing it alone in backticks; that is no element and
    // must not be looked up.
    const std::set<std::string> placeholders = {"N", "T", "NAME"};
    // The last letter of each prefix is the placeholder for the number, and the count says how
    // many elements it stands for, numbered from 0. The 12 has to follow the number of spots on
    // the board.
    const std::vector<std::pair<std::string, int>> numbered = {{"spotN", 12},
                                                               {"ShopItem_T", TvCatalogue::COUNT}};
    for (std::string line; std::getline(in, line);) {
        // Only a second-level heading starts a new section; "### " does not match the prefix, so
        // names under a subheading stay with the section above. Names inside the heading itself
        // are not collected.
        if (line.rfind("## ", 0) == 0) {
            section = line.substr(3);
            continue;
        }
        // Indexing creates the section at its first line of text, even if that line has no names.
        // Lines before the first heading go under the empty section name.
        std::vector<std::string>& found = names[section];
        for (std::sregex_iterator it(line.begin(), line.end(), range), end; it != end; ++it) {
            // Both loop bounds leave out the ends, because the pass over single names below picks
            // those up. For `X.0` … `X.2` only X.1 is added here.
            for (int i = std::stoi((*it)[2]) + 1; i < std::stoi((*it)[3]); ++i) {
                found.push_back((*it)[1].str() + std::to_string(i));
            }
        }
        for (std::sregex_iterator it(line.begin(), line.end(), name), end; it != end; ++it) {
            const std::string n = (*it)[1];
            if (placeholders.count(n) != 0) {
                continue;
            }
            // Remembers that a pattern was replaced by real names, so that the pattern itself,
            // which no element is called, is not added too.
            bool expanded = false;
            for (const auto& [prefix, count] : numbered) {
                if (n.rfind(prefix, 0) == 0) {
                    for (int i = 0; i < count; ++i) {
                        // The placeholder letter is cut off the prefix and the rest of the name is
                        // kept: spotN.coinPop becomes spot0.coinPop up to spot11.coinPop.
                        found.push_back(prefix.substr(0, prefix.size() - 1) + std::to_string(i) +
                                        n.substr(prefix.size()));
                    }
                    expanded = true;
                }
            }
            if (n.rfind("NAME.", 0) == 0) {
                for (const std::string& panel : panels) {
                    // Dropping four characters removes NAME but keeps its dot, so NAME.close gives
                    // leaderboardPanel.close for that panel.
                    found.push_back(panel + n.substr(4));
                }
                expanded = true;
            }
            if (!expanded) {
                found.push_back(n);
            }
        }
    }
    return names;
}

// Every name the element list gives is there once a game has started (the shop's rows are made then),
// so that a script can reach it.
TEST_F(GameSceneBuilderTest, EveryDocumentedNameExistsExactlyOnceInTheStartedGame) {
    GameScene game = Build();
    // The scene is made current and begun before its first frame, and the names are counted only
    // after that, since the shop's rows do not exist earlier.
    game.scene->MakeCurrent();
    game.scene->Begin();
    game.scene->Frame(1.0f / 60.0f);
    // The loading scene is only built, not begun; its documented names must be there from the
    // build alone.
    LoadingScene loading = GameSceneBuilder::BuildLoadingScene();
    std::map<std::string, int> gameNames, loadingNames;
    CountNames(game.scene->Root(), gameNames);
    CountNames(loading.scene->Root(), loadingNames);

    // The panel names are taken from the built game, so a panel added to it is expected to have
    // the NAME parts as well.
    std::vector<std::string> panels;
    for (const auto& s : game.screens) {
        panels.push_back(s.panel->name);
    }
    auto documented = DocumentedNames(panels);
    // An empty result would let the loop below pass without checking anything, so too few sections
    // end the test here.
    ASSERT_GE(documented.size(), 5u) << "docs/elements.md not found or not in its usual shape";
    std::set<std::string> checked;
    for (const auto& [section, names] : documented) {
        // The section title decides which tree is searched, so renaming that heading in the
        // document sends its names to the game's tree.
        const auto& counts = section == "Loading screen" ? loadingNames : gameNames;
        for (const std::string& n : names) {
            auto it = counts.find(n);
            // Zero means that a script cannot reach the element, and two or more that a lookup by
            // name would be ambiguous.
            EXPECT_TRUE(it != counts.end() && it->second == 1)
                << n << " (" << section << ") occurs " << (it == counts.end() ? 0 : it->second) << " times";
            checked.insert(n);
        }
    }
    // A floor under the number of different names, so that a change in the document's format
    // cannot quietly leave most of them unread.
    EXPECT_GT(checked.size(), 150u);
    // The expansions reached the last spot, shop row, panel and numbered part.
    for (const char* n : {"spot11.coinPop", "ShopItem_39.LockedBtn", "leaderboardPanel.close",
                          "offlineCoins.1", "boostBtn.label", "loaderFill"}) {
        // These names come out of the expansions, apart from the plain boostBtn.label and
        // loaderFill, so a broken expansion shows here even if the remaining names all match.
        EXPECT_EQ(checked.count(n), 1u) << n << " was not read from the list";
    }
}

TEST_F(GameSceneBuilderTest, SpotsFollowTheBoardsLayout) {
    GameScene game = Build();
    ASSERT_EQ(game.boardLayout->ChildCount(), 12);
    for (int i = 0; i < 12; ++i) {
        const SpotElements& s = game.spots[i];
        SCOPED_TRACE("spot " + std::to_string(i));
        // The child order of the layout is the spot's number, so reordering the children would
        // renumber the board.
        EXPECT_EQ(game.boardLayout->GetChild(i), s.spot);
        ASSERT_GE(s.spot->ChildCount(), 1);
        Element* holder = s.spot->GetChild(0);
        EXPECT_EQ(holder, s.holder);
        // The tile lies at the spot but outside its holder, so the holder's "Entry" and "Merge" move the
        // piece, never the tile.
        ASSERT_NE(s.background, nullptr);
        // Walks from the tile up to the root and finds the holder nowhere on the way, which rules
        // out any depth of nesting and not just a direct parent.
        for (const Element* e = s.background; e != nullptr; e = e->Parent()) {
            EXPECT_NE(e, s.holder);
        }
        EXPECT_EQ(s.background->WorldPosition(), s.spot->WorldPosition());
        EXPECT_EQ(s.background->size, s.spot->size);
        // The holder's children in their draw order: see-through copy, piece, merge halves, box, golden box.
        EXPECT_EQ(holder->GetChild(1), s.piece);
        EXPECT_EQ(holder->GetChild(3), s.box);
        EXPECT_EQ(holder->GetChild(4), s.goldenBox);
        Animator* a = holder->GetAnimator();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a, s.animator);
        // These are ASSERTs because the states are looked up and read through a pointer just
        // below.
        ASSERT_TRUE(a->HasState("Entry"));
        ASSERT_TRUE(a->HasState("Merge"));
        ASSERT_TRUE(a->HasState("CoinsPop"));
        EXPECT_FLOAT_EQ(a->FindState("Merge")->duration, 0.8f);
        // The pop's speed comes from the animator's Speed parameter, so the name must match the
        // one set at run time.
        EXPECT_EQ(a->FindState("CoinsPop")->speedParameter, "Speed");
        ASSERT_NE(s.box->GetAnimator(), nullptr);
        // The box has an animator of its own, with an Entry state apart from the holder's state of
        // the same name.
        EXPECT_TRUE(s.box->GetAnimator()->HasState("Entry"));
        EXPECT_TRUE(s.box->GetAnimator()->HasState("OpenShake"));
        EXPECT_TRUE(s.goldenBox->GetAnimator()->HasState("OpenShake"));
        // The badge's text sits in the badge; the merge halves sit in one group.
        EXPECT_EQ(s.tierText->Parent(), s.tierBadge);
        EXPECT_EQ(s.merge1->Parent(), s.mergeImages);
        EXPECT_EQ(s.merge2->Parent(), s.mergeImages);
        // The see-through copy stays put while the piece moves, so it is not inside the piece view.
        for (const Element* e = s.transparentImage; e != nullptr; e = e->Parent()) {
            EXPECT_NE(e, s.piece);
        }
        EXPECT_EQ(s.piece->sortingOrder, 2);
        // The sorting order of 2 is the piece's own, not one inherited from its parents; this is
        // the flag that says so.
        EXPECT_TRUE(s.piece->overrideSorting);
        // Piece, box and golden box are hidden in the built scene, so an empty spot shows none of
        // them until the board is given its state.
        EXPECT_FALSE(s.piece->IsActiveSelf());
        EXPECT_FALSE(s.box->IsActiveSelf());
        EXPECT_FALSE(s.goldenBox->IsActiveSelf());
    }
}

TEST_F(GameSceneBuilderTest, AnchorsAreOutOfEachOthersReachAndOfTheDeleteTarget) {
    GameScene game = Build();
    // Distance on the board's plane only; a difference in z between two elements does not count.
    auto planar = [](Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); };
    const float snap = 0.6f;
    const float deleteReach = 0.3f;
    for (int i = 0; i < 12; ++i) {
        const Vector3 a = game.spots[i].spot->WorldPosition();
        for (int j = i + 1; j < 12; ++j) {
            // With more than twice the reach between two spots, no point can lie within reach of
            // both: at 1.2 units apart or less, a point halfway could be 0.6 or nearer to each.
            // Starting j after i visits each pair once.
            EXPECT_GT(planar(a, game.spots[j].spot->WorldPosition()), 2 * snap) << i << " and " << j;
        }
        // The two reaches add up to 0.9, so a drop point cannot be near a spot and on the delete
        // target at the same time.
        EXPECT_GT(planar(a, game.deleteBtn->WorldPosition()), snap + deleteReach) << i;
        // The whole board is on the portrait screen (10.8 x 19.2 board units).
        EXPECT_LT(std::abs(a.x) + GameSceneBuilder::SPOT_SIZE / 2, 5.4f) << i;
        // The middle of the screen is the origin, so half the height, 9.6, is the limit for the
        // spot's centre plus half its size.
        EXPECT_LT(std::abs(a.y) + GameSceneBuilder::SPOT_SIZE / 2, 9.6f) << i;
    }
    // Spots are laid out left to right, then top to bottom.
    EXPECT_LT(game.spots[0].spot->WorldPosition().x, game.spots[1].spot->WorldPosition().x);
    // The y axis points up, so the later row has the smaller y.
    EXPECT_GT(game.spots[0].spot->WorldPosition().y, game.spots[3].spot->WorldPosition().y);
}

TEST_F(GameSceneBuilderTest, PanelsFollowTheScreenTableHiddenAndOverTheBoard) {
    GameScene game = Build();
    // The order matters as much as the keys: the position here is the panel's index in the screen
    // list and among its siblings. The empty entry is a panel that has no key.
    const std::vector<std::string> keys = {
        "shop",         "",           "settings",   "spin",          "doublereward", "dailyreward",
        "rewardscreen", "newobject",  "spinreward", "presentreward", "newspecial",   "tasks",
        "newfeature",   "leaderboard"};
    // Must hold before the loop, which indexes both lists by the same number.
    ASSERT_EQ(game.screens.size(), keys.size());
    Element* layer = game.screens[0].panel->Parent();
    for (size_t i = 0; i < keys.size(); ++i) {
        const ScreenPanel& s = game.screens[i];
        EXPECT_EQ(s.key, keys[i]);
        EXPECT_EQ(s.panel->Parent(), layer);
        // Siblings follow the table's order, so the table also decides the panels' order within
        // their layer.
        EXPECT_EQ(layer->GetChild(static_cast<int>(i)), s.panel);
        EXPECT_FALSE(s.panel->IsActiveSelf()) << s.panel->name;
        EXPECT_FALSE(s.title->text.empty()) << s.panel->name;
        // The panel without a key cannot be looked up, so only the others are compared with the
        // lookup by key.
        if (!keys[i].empty()) {
            EXPECT_EQ(game.ScreenByKey(keys[i]), s.panel);
        }
    }
    // An empty key finds nothing, although one panel in the list carries exactly that key; an
    // unknown key gives null too.
    EXPECT_EQ(game.ScreenByKey(""), nullptr);
    EXPECT_EQ(game.ScreenByKey("featureunlock"), nullptr);
    // The panel layer sorts above the pieces, which override their sorting, so an open panel is
    // not drawn under a piece.
    EXPECT_GT(layer->EffectiveSortingOrder(), game.spots[0].piece->EffectiveSortingOrder());
    // The banner lies over the panels and lets every tap through.
    EXPECT_GT(game.infoPanel->EffectiveSortingOrder(), layer->EffectiveSortingOrder());
    // Being on top, the banner would otherwise catch the taps meant for the panel or board beneath
    // it.
    EXPECT_FALSE(game.infoPanel->BlocksRaycastsInHierarchy());
    ASSERT_NE(game.infoAnimator, nullptr);
    EXPECT_TRUE(game.infoAnimator->HasState("ShowInfo"));
    EXPECT_EQ(game.infoText->Parent(), game.infoPanel);
}

// The components the builder kept, by part, with the references each was handed.
TEST_F(GameSceneBuilderTest, TheBuilderKeepsEveryComponentAndSetsEveryReferenceBeforeTheSceneBegins) {
    GameScene game = Build();
    const BoardParts& board = game.board;
    const ShopParts& shop = game.shop;
    ScreenManager* navigation = game.navigation.screenManager;
    EarningsManager* earnings = game.earnings.earningsManager;

    // Every component of the scene is one the builder holds: src/scene tells what exists.
    std::set<const Component*> held = {game.ads.adScreen,
                                       game.ads.adButtonLooks,
                                       game.ads.initializeAds,
                                       game.dataManager,
                                       game.objectsManager,
                                       game.soundManager,
                                       game.music,
                                       board.boardManager,
                                       board.helpingHand,
                                       board.tutorialManager,
                                       earnings,
                                       game.earnings.gemsDisplayManager,
                                       game.earnings.coinDisplay,
                                       game.earnings.gemCounter,
                                       game.earnings.offlinePanel,
                                       navigation,
                                       game.navigation.infoPanel,
                                       game.navigation.loadProblemNotice,
                                       game.navigation.noteBanner,
                                       shop.shopManager,
                                       shop.mainBuyButton,
                                       shop.levelDisplay,
                                       shop.lockedFeatures,
                                       shop.featureUnlockedScreen,
                                       shop.newObjectScreen,
                                       shop.newSpecialScreen,
                                       shop.presentRewardPanel,
                                       game.rewards.rewardScreen,
                                       game.tasks.tasksManager,
                                       game.rewards.doubleRewardPanel,
                                       game.rewards.doubleRewardBtn,
                                       game.rewards.premiumManager,
                                       game.notifications.notificationManager,
                                       game.settings.settingsScreen,
                                       game.settings.soundSwitch,
                                       game.settings.musicSwitch,
                                       game.settings.unlimitedMoneySwitch,
                                       game.leaderboard.leaderboardManager,
                                       game.leaderboard.panel,
                                       game.daily.dailyRewardsPanel,
                                       game.daily.dailyIcon,
                                       game.daily.dailyCountdown,
                                       game.present.presentManager,
                                       game.spin.spinScreen,
                                       game.spin.spinRewardScreen};
    // Each spot adds three views of its own: a piece, a box and a golden box.
    for (size_t i = 0; i < game.spots.size(); ++i) {
        held.insert({board.pieces[i], board.boxes[i], board.goldenBoxes[i]});
    }
    held.insert(game.daily.items.begin(), game.daily.items.end());
    for (const ScreenPanel& screen : game.screens) {
        held.insert(screen.opening);
        // The opening moves the window inside the panel, so it must hold that window's animator.
        EXPECT_EQ(screen.opening->windowAnimator, screen.window->GetAnimator());
    }
    // A member the builder left unset would enter the set as null, which is caught here by itself
    // before the comparison.
    EXPECT_EQ(held.count(nullptr), 0u);
    const std::vector<Component*> all = game.scene->FindComponents<Component>();
    // Comparing sets works in both directions: a scene component the builder does not keep fails,
    // and so does a kept one that is not in the scene. The size check after it rules out a
    // component that the search returned twice.
    EXPECT_EQ(std::set<const Component*>(all.begin(), all.end()), held);
    EXPECT_EQ(all.size(), held.size());

    const SettingsScreen& settings = *game.settings.settingsScreen;
    EXPECT_EQ(settings.soundManager, game.soundManager);
    EXPECT_EQ(settings.soundSwitch, game.settings.soundSwitch);
    EXPECT_EQ(settings.musicSwitch, game.settings.musicSwitch);
    EXPECT_EQ(settings.unlimitedMoneySwitch, game.settings.unlimitedMoneySwitch);
    EXPECT_EQ(settings.nameInputField, game.settings.nameInputField);
    // Only its presence is checked, since the builder's settings parts are not compared with it
    // here.
    ASSERT_NE(settings.versionText, nullptr);
    DailyRewardsPanel& daily = *game.daily.dailyRewardsPanel;
    EXPECT_EQ(daily.rewardScreen, game.rewards.rewardScreen);
    EXPECT_EQ(daily.dailyIcon, game.daily.dailyIcon);
    EXPECT_EQ(daily.doubleAdBtn, game.daily.doubleAdGroup);
    // One element serves two owners: the daily icon switches the same badge that the locked
    // features list under Daily.
    EXPECT_EQ(game.daily.dailyIcon->freeIcon, shop.featureBadges[LockedFeatures::Id(Feature::Daily)]);
    for (size_t i = 0; i < game.daily.items.size(); ++i) {
        EXPECT_EQ(daily.rewardItems[i], game.daily.items[i]);
        // Tile i and button i belong together, so the two arrays must be filled in the same order.
        EXPECT_EQ(game.daily.items[i]->claimButton, game.daily.tileButtons[i]);
    }

    BoardManager& b = *board.boardManager;
    EXPECT_EQ(b.screenManager, navigation);
    EXPECT_EQ(b.rewardPanel, shop.presentRewardPanel);
    EXPECT_EQ(b.levelDisplay, shop.levelDisplay);
    EXPECT_EQ(b.mainBuyBtn, shop.mainBuyButton);
    EXPECT_EQ(b.newObjectScreen, shop.newObjectScreen);
    EXPECT_EQ(b.specialPhoneScreen, shop.newSpecialScreen);
    // The board opens one screen for ordinary new objects and another for special ones. If both
    // references led to one component, it could not serve the two panels checked further down.
    EXPECT_NE(shop.newObjectScreen, shop.newSpecialScreen);
    EXPECT_EQ(b.helpingHand, board.helpingHand);
    EXPECT_EQ(b.tutorialManager, board.tutorialManager);
    EXPECT_EQ(b.lockedFeatures, shop.lockedFeatures);
    EXPECT_EQ(b.boardLayout, game.boardLayout);
    EXPECT_EQ(b.deleteBtn, game.deleteBtn);
    // The board and the helping hand refer to each other, so both directions have to be set.
    EXPECT_EQ(board.helpingHand->boardManager, &b);
    EXPECT_EQ(board.tutorialManager->helpingHand, board.helpingHand);

    // Each spot is handed over with the views attached to its own elements.
    ASSERT_EQ(b.spots.size(), game.spots.size());
    for (size_t i = 0; i < game.spots.size(); ++i) {
        SCOPED_TRACE("spot " + std::to_string(i));
        const SpotElements& s = game.spots[i];
        const BoardSpot& handed = b.spots[i];
        EXPECT_EQ(handed.elements.spot, s.spot);
        EXPECT_EQ(handed.elements.animator, s.animator);
        // These are ASSERTs because the checks below read through the three pointers.
        ASSERT_EQ(handed.piece, board.pieces[i]);
        ASSERT_EQ(handed.box, board.boxes[i]);
        ASSERT_EQ(handed.goldenBox, board.goldenBoxes[i]);
        EXPECT_EQ(handed.piece->element, s.piece);
        // The piece knows its place by number, and that number must be the index of its spot in
        // the list.
        EXPECT_EQ(handed.piece->objectPos, static_cast<int32_t>(i));
        // The piece is moved by the holder's animator, the one with Merge and CoinsPop, whereas
        // the box and the golden box each use the animator on their own element.
        EXPECT_EQ(handed.piece->anim, s.animator);
        EXPECT_EQ(handed.box->element, s.box);
        EXPECT_EQ(handed.box->anim, s.box->GetAnimator());
        EXPECT_EQ(handed.goldenBox->element, s.goldenBox);
        EXPECT_EQ(handed.goldenBox->anim, s.goldenBox->GetAnimator());
    }

    ASSERT_EQ(navigation->screens.size(), game.screens.size());
    for (size_t i = 0; i < game.screens.size(); ++i) {
        // The navigation's list, the builder's list and the static table run in parallel, so one
        // index must mean the same panel in all three.
        EXPECT_EQ(navigation->screens[i], game.screens[i].panel) << i;
        EXPECT_EQ(game.screens[i].key, ScreenManager::SCREEN_TABLE[i].key);
        EXPECT_EQ(game.screens[i].panel->name, ScreenManager::SCREEN_TABLE[i].panelName);
        EXPECT_EQ(game.screens[i].title->text, ScreenManager::SCREEN_TABLE[i].title);
    }
    EXPECT_EQ(navigation->earningManager, earnings);
    EXPECT_EQ(navigation->gemsDisplayManager, game.earnings.gemsDisplayManager);
    EXPECT_EQ(navigation->spinScreen, game.spin.spinScreen);
    EXPECT_EQ(game.spin.spinScreen->spinRewardScreen, game.spin.spinRewardScreen);
    // The spin screen works with the close button its panel already has, not with a second button;
    // the index constant has to keep pointing at the spin panel.
    EXPECT_EQ(game.spin.spinScreen->BackBtn, game.screens[ScreenManager::SPIN_INDEX].closeButton);
    EXPECT_EQ(game.spin.spinRewardScreen->screenManager, navigation);
    EXPECT_EQ(game.spin.spinRewardScreen->earningsManager, earnings);

    EXPECT_EQ(game.earnings.coinDisplay->earningManager, earnings);
    EXPECT_EQ(game.earnings.offlinePanel->earningManager, earnings);
    EXPECT_EQ(game.earnings.offlinePanel->screenManager, navigation);
    EXPECT_EQ(earnings->offlinePanel, game.earnings.offlinePanel);
    EXPECT_EQ(shop.presentRewardPanel->screenManager, navigation);
    EXPECT_EQ(shop.presentRewardPanel->earningsManager, earnings);
    EXPECT_EQ(shop.presentRewardPanel->presentManager, game.present.presentManager);
    // The navigation and the present's reward panel must share one present manager, or each would
    // act on a different present.
    EXPECT_EQ(navigation->presentManager, game.present.presentManager);
    EXPECT_EQ(game.present.presentManager->present, game.present.present);
    EXPECT_EQ(game.present.presentManager->presentAnimator, game.present.present->GetAnimator());
    EXPECT_EQ(shop.lockedFeatures->screenManager, navigation);
    EXPECT_EQ(shop.lockedFeatures->featureUnlockedScreen, shop.featureUnlockedScreen);
    EXPECT_EQ(shop.newObjectScreen->screenManager, navigation);
    EXPECT_EQ(shop.newSpecialScreen->screenManager, navigation);
    // The two new-object components are told apart by the panel each sits on, chosen by its key.
    EXPECT_EQ(shop.newObjectScreen->element, game.ScreenByKey(NewObjectScreen::NEW_OBJECT_SCREEN));
    EXPECT_EQ(shop.newSpecialScreen->element, game.ScreenByKey(NewObjectScreen::NEW_SPECIAL_SCREEN));
    EXPECT_EQ(game.navigation.loadProblemNotice->dataManager, game.dataManager);
    EXPECT_EQ(game.rewards.rewardScreen->screenManager, navigation);
    EXPECT_EQ(game.rewards.rewardScreen->element, game.ScreenByKey("rewardscreen"));
    EXPECT_EQ(game.earnings.offlinePanel->rewardScreen, game.rewards.rewardScreen);
    const TasksManager& tasks = *game.tasks.tasksManager;
    EXPECT_EQ(navigation->taskManager, &tasks);
    EXPECT_EQ(tasks.rewardScreen, game.rewards.rewardScreen);
    // The tasks manager switches the badge that the locked features keep for Tasks, so both work
    // on one element.
    EXPECT_EQ(tasks.alertPopUp, shop.featureBadges[LockedFeatures::Id(Feature::Tasks)]);
    EXPECT_EQ(tasks.content, game.tasks.tasksList);
    EXPECT_EQ(tasks.taskItemTemplate, game.tasks.taskItemTemplate);
    EXPECT_EQ(tasks.bannerTemplate, game.tasks.bannerTemplate);
    EXPECT_EQ(tasks.comeBackTemplate, game.tasks.comeBackTemplate);
    const NotificationManager& reminders = *game.notifications.notificationManager;
    // Nothing passed this in: the reminder component has taken the notifications of the platform
    // the fixture holds.
    EXPECT_EQ(reminders.manager, &platform.notifications);
    EXPECT_EQ(reminders.earningManager, earnings);
    const LeaderboardManager& ranks = *game.leaderboard.leaderboardManager;
    EXPECT_EQ(ranks.content, game.leaderboard.leaderboardList);
    EXPECT_EQ(ranks.rowTemplate, game.leaderboard.rowTemplate);
    EXPECT_EQ(game.leaderboard.panel->leaderboardManager, &ranks);
    EXPECT_EQ(game.leaderboard.panel->element, game.ScreenByKey("leaderboard"));
    // The list, the error view and the loading view are siblings in the leaderboard's window, so
    // each can be shown or hidden without touching the other two.
    for (const Element* view : {ranks.listView, ranks.errorView, ranks.loadingView}) {
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->Parent(), game.WindowByKey("leaderboard"));
    }
    // A claim's reward screen is drawn over the tasks panel, though it comes first in the panel list.
    EXPECT_GT(game.ScreenByKey("rewardscreen")->EffectiveSortingOrder(),
              game.ScreenByKey("tasks")->EffectiveSortingOrder());
    const std::vector<const Element*> inWindow = {tasks.content, tasks.taskItemTemplate, tasks.bannerTemplate,
                                                  tasks.comeBackTemplate};
    // The templates lie beside the list and not in it, so they are not among the list's own rows.
    for (const Element* e : inWindow) {
        EXPECT_EQ(e->Parent(), game.WindowByKey("tasks"));
    }
    EXPECT_EQ(game.rewards.premiumManager->rewardScreen, game.rewards.rewardScreen);
    EXPECT_EQ(game.rewards.premiumManager->screenManager, navigation);
    EXPECT_EQ(game.rewards.doubleRewardPanel->element, game.ScreenByKey("doublereward"));
    EXPECT_EQ(game.rewards.doubleRewardBtn->element, game.boostBtn);
    EXPECT_EQ(game.rewards.doubleRewardBtn->rocketImg, game.boostRocket);

    // Beginning the scene binds the board's lists from what it was handed, in spot order.
    game.scene->Begin();
    game.scene->Frame(1.0f / 60);
    // Checked before the loop because the board's lists are indexed by spot from here on.
    ASSERT_EQ(b.objectsOnBoard.size(), game.spots.size());
    for (size_t i = 0; i < game.spots.size(); ++i) {
        EXPECT_EQ(b.objectsOnBoard[i], board.pieces[i]);
        EXPECT_EQ(b.boxObjects[i], board.boxes[i]);
        EXPECT_EQ(b.goldenBoxObjects[i], board.goldenBoxes[i]);
        EXPECT_EQ(b.animators[i], game.spots[i].animator);
        // The parking spots are the spot elements themselves, not their holders, so they do not
        // move with a holder's animation.
        EXPECT_EQ(b.parkingSpots[i], game.spots[i].spot);
    }
}

TEST_F(GameSceneBuilderTest, StateLoadsFirstWithTheCatalogueAndTheSoundManagerHasItsClips) {
    GameScene game = Build();
    // The catalogue is filled in by the build, before the scene begins, so it is ready when the
    // state is loaded.
    ASSERT_EQ(game.objectsManager->objects.size(), static_cast<std::size_t>(TvCatalogue::COUNT));
    EXPECT_EQ(game.objectsManager->objects[0].objectSprite, "tv_0");
    EXPECT_EQ(game.objectsManager->objects.back().objectSprite,
              TvCatalogue::PictureName(TvCatalogue::COUNT - 1));
    game.scene->Begin();
    // The shared instances are looked at only after Begin, and must be this scene's own
    // components. The ASSERT stops the test if the state has no owner.
    ASSERT_EQ(DataManager::instance, game.dataManager);
    EXPECT_EQ(ObjectsManager::instance, game.objectsManager);
    EXPECT_EQ(SoundManager::instance, game.soundManager);
    // With no stored save the new state still has one entry for each of the 12 spots.
    EXPECT_EQ(game.dataManager->data.tiersOwned.size(), 12u);
    // The list is optional in the state, so its presence is required before its size is read.
    ASSERT_TRUE(game.dataManager->data.tiersBought.has_value());
    EXPECT_EQ(game.dataManager->data.tiersBought->size(), static_cast<std::size_t>(TvCatalogue::COUNT));

    game.scene->Frame(1.0f / 60);
    // The music starts with the scene and loops; a button press clicks on the effects channel.
    EXPECT_EQ(audio.music.Track().name, "music");
    game.shopBtn->Press();
    // Exactly one: a button wired to the click sound twice would fail here.
    EXPECT_EQ(audio.effects.Count("click"), 1);
    EXPECT_EQ(game.soundManager->buySound.name, "buy");
    EXPECT_EQ(game.soundManager->boxDrop.name, "boxDrop");
}

TEST_F(GameSceneBuilderTest, QuitSavesThroughTheStateManager) {
    GameScene game = Build();
    game.scene->Begin();
    game.scene->Frame(1.0f / 60);
    // Starting and one frame store nothing under this key, so the entry found after Quit can only
    // come from quitting.
    EXPECT_FALSE(platform.preferences.Stored().count("save"));
    game.scene->Quit();
    EXPECT_TRUE(platform.preferences.Stored().count("save"));
}

TEST_F(GameSceneBuilderTest, LoadingSceneStartsEmpty) {
    LoadingScene loading = GameSceneBuilder::BuildLoadingScene();
    ASSERT_NE(loading.loaderFill, nullptr);
    // The bar and its text are set separately, so both must start at zero for them to agree.
    EXPECT_EQ(loading.loaderFill->fillAmount, 0);
    EXPECT_EQ(loading.loaderPercentTxt->text, "0%");
    // The kept pointer and the lookup by name must lead to the same element.
    EXPECT_EQ(loading.scene->Find("loaderFill"), loading.loaderFill);
}

}  // namespace
}  // namespace quorvane
