#include "ui/SoundManager.h"

#include <gtest/gtest.h>

#include "common/TestPlatform.h"
#include "platform/fake/FakeAudio.h"
#include "state/DataManager.h"

namespace quorvane {
namespace {

// A sound manager wired as the scene wires it: both channels of one audio service, the six clips named.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataManager::instance = &dataManager;

        sound.audioSource = &audio.Effects();
        sound.musicSource = &audio.Music();
        sound.buySound = {"buy"};
        sound.clickSound = {"click"};
        sound.coinCollect = {"coin"};
        sound.mergeSound = {"merge"};
        sound.boxOpen = {"boxOpen"};
        sound.boxDrop = {"boxDrop"};
        sound.Awake();
    }
    void TearDown() override {
        SoundManager::instance = nullptr;
        DataManager::instance = nullptr;
    }

    // Applies the two switches as the settings panel does.
    void Switch(bool soundOn, bool musicOn) {
        dataManager.data.soundOn = soundOn;
        dataManager.data.musicOn = musicOn;
        sound.RefreshAudioMute();
    }

    TestPlatform platform;
    DataManager dataManager;
    FakeAudio audio;
    SoundManager sound;
};

TEST_F(SoundManagerTest, AwakeSetsTheInstanceAndTheEndOfItsSceneClearsIt) {
    EXPECT_EQ(SoundManager::instance, &sound);
    {
        SoundManager other;
        other.Awake();
        EXPECT_EQ(SoundManager::instance, &other);
    }
    EXPECT_EQ(SoundManager::instance, nullptr) << "no pointer to a manager that is gone";
}

TEST_F(SoundManagerTest, EachOperationPlaysItsOwnClipOnceOnTheEffectsChannel) {
    sound.PlayBuySound();
    sound.PlayClickSound();
    sound.PlayCoinCollectSound();
    sound.PlayMergeSound();
    sound.PlayBoxSound();
    sound.PlayBoxDrop();
    EXPECT_EQ(audio.effects.Heard(),
              (std::vector<std::string>{"buy", "click", "coin", "merge", "boxOpen", "boxDrop"}));
    for (const auto& play : audio.effects.Plays())
        EXPECT_TRUE(play.oneShot) << play.clip;
    EXPECT_TRUE(audio.music.Plays().empty());
}

struct MuteCase {
    const char* name;
    bool soundOn;
    bool musicOn;
};

class SoundManagerMuteTest : public SoundManagerTest, public ::testing::WithParamInterface<MuteCase> {};

// The two switches are independent: each mutes only its own channel, and a muted effect is still played.
TEST_P(SoundManagerMuteTest, ChannelsFollowTheirOwnSwitch) {
    const MuteCase& c = GetParam();
    audio.music.Play({"music"}, true);
    Switch(c.soundOn, c.musicOn);

    EXPECT_EQ(audio.effects.IsMuted(), !c.soundOn);
    EXPECT_EQ(audio.music.IsMuted(), !c.musicOn);
    EXPECT_TRUE(audio.music.IsPlaying()) << "a muted track keeps running silently";

    sound.PlayMergeSound();
    ASSERT_EQ(audio.effects.Count("merge"), 1) << "the call is made whatever the switch";
    EXPECT_EQ(audio.effects.PlayedWhileMuted(), !c.soundOn);
    EXPECT_EQ(audio.effects.Heard().size(), c.soundOn ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Switches, SoundManagerMuteTest,
                         ::testing::Values(MuteCase{"BothOn", true, true}, MuteCase{"SoundOff", false, true},
                                           MuteCase{"MusicOff", true, false},
                                           MuteCase{"BothOff", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, SwitchingBackOnUnmutes) {
    Switch(false, false);
    Switch(true, true);
    EXPECT_FALSE(audio.effects.IsMuted());
    EXPECT_FALSE(audio.music.IsMuted());
    sound.PlayClickSound();
    EXPECT_FALSE(audio.effects.PlayedWhileMuted());
}

struct CoinBurstCase {
    const char* name;
    // Game time between two pops (0: all in one frame).
    float step;
    int pops;
    int played;
};

class CoinSoundThrottle : public SoundManagerTest, public ::testing::WithParamInterface<CoinBurstCase> {};

// Pops within the window of the last coin sound share it; a pop after the window plays again.
TEST_P(CoinSoundThrottle, PopsWithinTheWindowShareOneSound) {
    const CoinBurstCase& c = GetParam();
    for (int i = 0; i < c.pops; ++i) {
        if (i > 0)
            sound.Update(c.step);
        sound.PlayCoinCollectSound();
    }
    EXPECT_EQ(audio.effects.Count("coin"), c.played);
}

INSTANTIATE_TEST_SUITE_P(
    Bursts, CoinSoundThrottle,
    ::testing::Values(CoinBurstCase{"OneFrame", 0, 5, 1},
                      // One piece under the tenfold boost: a pop every 0.3 s, each heard.
                      CoinBurstCase{"OnePieceTenfold", 0.3f, 4, 4},
                      // Just inside the window: every other pop is heard.
                      CoinBurstCase{"JustInsideTheWindow", 0.14f, 5, 3},
                      // A full board under the boost, 25 pops a second: one sound every fourth pop.
                      CoinBurstCase{"FullBoardTenfold", 0.04f, 25, 7}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the coin sound is thinned out: other effects in the same frame all play, a coin sound among them.
TEST_F(SoundManagerTest, OtherEffectsInOneFrameAllPlay) {
    for (int i = 0; i < 3; ++i) {
        sound.PlayMergeSound();
        sound.PlayCoinCollectSound();
        sound.PlayBoxDrop();
    }
    EXPECT_EQ(audio.effects.Count("merge"), 3);
    EXPECT_EQ(audio.effects.Count("boxDrop"), 3);
    EXPECT_EQ(audio.effects.Count("coin"), 1);
}

// A game saved with sound off starts with its effects muted (and its music as saved) once the manager starts.
TEST_F(SoundManagerTest, AGameSavedWithSoundOffStartsMuted) {
    dataManager.Awake();
    dataManager.data.soundOn = false;
    dataManager.data.musicOn = true;
    dataManager.Save();
    ASSERT_TRUE(platform.preferences.Flush());

    DataManager reloaded;
    reloaded.Awake();
    ASSERT_FALSE(reloaded.data.soundOn);
    FakeAudio fresh;
    SoundManager next;
    next.audioSource = &fresh.Effects();
    next.musicSource = &fresh.Music();
    next.boxDrop = {"boxDrop"};
    next.Awake();
    next.Start();
    EXPECT_TRUE(fresh.effects.IsMuted());
    EXPECT_FALSE(fresh.music.IsMuted());
    next.PlayBoxDrop();
    EXPECT_TRUE(fresh.effects.PlayedWhileMuted());
    EXPECT_TRUE(fresh.effects.Heard().empty());
}

TEST_F(SoundManagerTest, AClipTheSceneLeftUnsetPlaysNothing) {
    sound.boxOpen = {};
    sound.PlayBoxSound();
    EXPECT_TRUE(audio.effects.Plays().empty());
}

}  // namespace
}  // namespace quorvane
