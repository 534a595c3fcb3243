/*
 * Plays whole ads in the game scene against a simulated ad service and checks what the ad screen
 * shows, blocks and reports. The fixture plugs the service into the platform before a scene starts
 * and listens for results. Frames then drives both: the service's clock moves first, the scene's
 * frame follows. Taps and the back key go through the scene's input, so the tests cover which
 * element really receives them, and the outcome is read from the recorded results and the screen's
 * elements.
 */
#include "ui/AdScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/GameFixture.h"
#include "engine/Bar.h"
#include "engine/Button.h"
#include "engine/Panel.h"
#include "engine/Text.h"
#include "platform/SimulatedAds.h"
#include "ui/InitializeAdsScript.h"
#include "ui/ScreenManager.h"

namespace quorvane::test {
namespace {

// Keeps each result as text, the placement followed by the enum's number: in these tests
// "doubleReward 1" comes from a skipped ad and "doubleReward 2" from one watched to its end.
struct Finishes : AdListener {
    void OnAdFinished(const std::string& placement, AdResult result) override {
        heard.push_back(placement + " " + std::to_string(static_cast<int>(result)));
    }
    std::vector<std::string> heard;
};

// With the failure chance at zero, a test that waits for an ad is not at the mercy of a random
// failed load.
SimulatedAds::Options NeverFails() {
    SimulatedAds::Options o;
    o.loadFailureChance = 0;
    return o;
}

// The game scene on the simulated ad service, moved on between frames as the app does.
class AdScreenTest : public GameFixture {
  protected:
    AdScreenTest() : ads(NeverFails()) {
        platform.platform.ads = &ads;
        simulatedAds = &ads;
        ads.AddListener(&finishes);
    }
    // The scene's features unregister from the service when the scene ends: it goes before the service.
    ~AdScreenTest() override { game = GameScene{}; }

    void Frames(double seconds) {
        // Adding 0.5 rounds to the nearest whole step, so a product just under an integer does not
        // lose a frame: 14.9 seconds gives 894 steps, 0.2 gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) {
            ads.Advance(FRAME);
            Frame();
        }
    }

    // The game is running and an ad for the boost panel has just come up.
    void ShowAd() {
        StartWith();
        Frames(2.0);
        // Show needs a loaded ad, and the two seconds above give the service time to start and
        // load one.
        ASSERT_TRUE(ads.IsReady());
        ads.Show("doubleReward");
        Frames(FRAME);
    }

    // Presses and releases at the element's place on the screen, then runs a frame. The tap goes
    // to whatever lies on top there, which need not be the element passed in.
    void TapAt(const Element& e) {
        const Vector2 p = S().camera.WorldToScreen(e.WorldPosition());
        S().input.PointerDown(0, p);
        S().input.PointerUp(0, p);
        Frames(FRAME);
    }

    // Whether the element is the ad screen or lies inside it.
    bool InsideAd(const Element* e) const {
        // Climbs from the element to the root; a null element, as from a hit test that found
        // nothing, gives false.
        for (; e != nullptr; e = e->Parent()) {
            if (e == screen()) {
                return true;
            }
        }
        return false;
    }

    AdScreen& ad() const { return *game.ads.adScreen; }
    Panel* screen() const { return game.ads.adScreen->screen; }

    SimulatedAds ads;
    Finishes finishes;
};

TEST_F(AdScreenTest, TheServiceStartsOnceWhenTheSceneStarts) {
    StartWith();
    Frames(1);
    ASSERT_TRUE(ads.IsInitialized());
    EXPECT_EQ(ads.GameId(), InitializeAdsScript::BUILD_GAME_ID);
    EXPECT_EQ(ads.GameId().size(), 7u);
    // Finding no character outside the digits means that the id is purely numeric.
    EXPECT_EQ(ads.GameId().find_first_not_of("0123456789"), std::string::npos);
    EXPECT_FALSE(ads.TestMode());
    int initializes = 0;
    for (const AdCall& c : ads.Calls()) {
        initializes += c.operation == "initialize";
    }
    EXPECT_EQ(initializes, 1);
    EXPECT_FALSE(screen()->IsActiveInHierarchy());
}

TEST_F(AdScreenTest, ABuildForTestAdsStartsTheServiceSoAndSaysSoOnTheAd) {
    Save();
    // The flag has to be set while the game is starting, before the service is initialized with
    // it.
    StartGame([this] { game.ads.initializeAds->testMode = true; });
    Frames(2.0);
    EXPECT_TRUE(ads.TestMode());
    ads.Show("doubleReward");
    Frames(FRAME);
    EXPECT_EQ(ad().tag->text, "TEST AD");
}

TEST_F(AdScreenTest, TheAdCoversEverythingHoldsTheMusicAndTakesEveryTap) {
    audio.music.Play({"music"}, true);
    ShowAd();
    ASSERT_TRUE(screen()->IsActiveInHierarchy());
    EXPECT_TRUE(audio.music.IsPaused());
    for (const Element* e :
         {static_cast<const Element*>(game.shopBtn), static_cast<const Element*>(game.mainBuyBtn),
          static_cast<const Element*>(game.spots[4].spot)}) {
        EXPECT_TRUE(InsideAd(S().HitTest(S().camera.WorldToScreen(e->WorldPosition())))) << e->name;
    }
    const double coins = D().coins;
    TapAt(*game.shopBtn);
    TapAt(*game.mainBuyBtn);
    // No panel has been opened in this test, so the name is still empty; a tap reaching the shop
    // button would have changed it.
    EXPECT_EQ(ScreenManager::instance->currentScreen, "");
    EXPECT_EQ(D().coins, coins) << "nothing was bought under the ad";

    EXPECT_EQ(ad().tag->text, "AD");
    EXPECT_EQ(ad().countdown->text, "Reward in 15");
    EXPECT_EQ(ad().skipHint->text, "Skip in 5");
    EXPECT_FALSE(ad().skipButton->IsActiveInHierarchy());
    EXPECT_FALSE(ad().closeButton->IsActiveInHierarchy());
    Frames(5);
    EXPECT_TRUE(ad().skipButton->IsActiveInHierarchy());
    EXPECT_FALSE(ad().skipHint->IsActiveInHierarchy());
    EXPECT_EQ(ad().countdown->text, "Reward in 10");
    // A third of the 15 seconds has passed. The tolerance of 0.01 equals 0.15 seconds, which
    // absorbs the extra frame run by ShowAd.
    EXPECT_NEAR(ad().progress->fillAmount, 5.0 / 15, 0.01);

    TapAt(*ad().skipButton);
    EXPECT_EQ(finishes.heard, std::vector<std::string>{"doubleReward 1"});
    Frames(FRAME);
    EXPECT_FALSE(screen()->IsActiveInHierarchy());
    EXPECT_FALSE(audio.music.IsPaused()) << "the music goes on";
}

TEST_F(AdScreenTest, AnAdWatchedToItsEndIsClosedAsFinished) {
    ShowAd();
    Frames(14.9);
    EXPECT_FALSE(ad().closeButton->IsActiveInHierarchy());
    // The two waits make 906 steps, just past the 900 of a 15 second ad, so the close button must
    // appear between them.
    Frames(0.2);
    EXPECT_TRUE(ad().closeButton->IsActiveInHierarchy());
    EXPECT_FALSE(ad().skipButton->IsActiveInHierarchy());
    EXPECT_EQ(ad().countdown->text, "Reward earned");
    TapAt(*ad().closeButton);
    EXPECT_EQ(finishes.heard, std::vector<std::string>{"doubleReward 2"});
    EXPECT_FALSE(screen()->IsActiveInHierarchy());
}

TEST_F(AdScreenTest, TheBackKeyNeverReachesTheGameUnderTheAdAndSkipsOnceSkippingIsAllowed) {
    StartWith();
    // The shop is opened first so that a back key leaking through the ad would show, by closing
    // it.
    ScreenManager::instance->GoToScreen("shop");
    Frames(2.0);
    ads.Show("doubleReward");
    Frames(FRAME);
    S().input.PressBackKey();
    Frames(FRAME);
    EXPECT_EQ(ScreenManager::instance->currentScreen, "shop") << "the shop is still open";
    EXPECT_NE(ads.Current(), nullptr) << "too early to skip";
    Frames(5);
    S().input.PressBackKey();
    Frames(2 * FRAME);
    EXPECT_EQ(finishes.heard, std::vector<std::string>{"doubleReward 1"});
    EXPECT_EQ(ScreenManager::instance->currentScreen, "shop");
    EXPECT_FALSE(screen()->IsActiveInHierarchy());
    S().input.PressBackKey();
    Frames(FRAME);
    EXPECT_EQ(ScreenManager::instance->currentScreen, "main")
        << "with the ad gone the key is the game's again";
}

TEST_F(AdScreenTest, ThePromotionMovesItsTvsAndTurnsItsLines) {
    ShowAd();
    // Fatal on purpose: the lines below use the first, second and last entries.
    ASSERT_EQ(ad().tvs.size(), 5u);
    EXPECT_NE(ad().tvs.front()->picture, ad().tvs.back()->picture);
    const std::string firstLine = ad().headline->text;
    const Vector3 before = ad().tvs[1]->localPosition;
    Frames(AdScreen::LINE_SECONDS);
    EXPECT_NE(ad().headline->text, firstLine);
    // Compared after exactly one headline interval, so the movement must not bring this set back
    // to the same height in that time.
    EXPECT_NE(ad().tvs[1]->localPosition.y, before.y);
}

}  // namespace
}  // namespace quorvane::test
