/*
 * Checks the synthesised sound clips as plain sample data, then plays clips through SDL_mixer on
 * the dummy driver and asks the mixer what is going on. The mixer tests read channel 0 for the
 * music and channels 1 to EFFECT_VOICES for effects, so they see the playback state next to what
 * the audio object reports. With inBackground set, the sound becomes ready once this thread calls
 * Update or WaitUntilReady, and requests made before that are part of what is tested.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <set>
#include <thread>

#include "platform/desktop/SoundSynth.h"

namespace quorvane {
namespace {

// Returns the largest distance from zero, or 0 for an empty clip. Widening to int lets -32768
// count as 32768, which int16_t cannot hold.
int Peak(const Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

TEST(SoundSynthTest, SixShortEffectsAndALongerTrackWithinRange) {
    std::map<std::string, Pcm> clips;
    for (auto& [name, pcm] : SoundSynth::AllClips())
        clips.emplace(name, std::move(pcm));
    // The map is keyed by name, so the size counts distinct names: the six effects below and the
    // music. A name used twice would be kept once.
    ASSERT_EQ(clips.size(), 7u);
    for (const char* name : {SoundSynth::BUY, SoundSynth::CLICK, SoundSynth::COIN, SoundSynth::MERGE,
                             SoundSynth::BOX_OPEN, SoundSynth::BOX_DROP}) {
        const Pcm& pcm = clips.at(name);
        EXPECT_EQ(pcm.sampleRate, SoundSynth::SAMPLE_RATE);
        EXPECT_GT(pcm.Seconds(), 0.02) << name;
        EXPECT_LT(pcm.Seconds(), 1.1) << name << " is an effect, not a track";
        // Loud enough to hear, never clipped.
        EXPECT_GT(Peak(pcm), 3000) << name;
        EXPECT_LT(Peak(pcm), 32000) << name;
        // A clip ends in silence, so stopping at its end never clicks.
        EXPECT_LT(std::abs(pcm.samples[pcm.samples.size() - 2]), 200) << name;
    }
    EXPECT_GE(clips.at(SoundSynth::MUSIC).Seconds(), 8.0);
    // Six different sounds: no effect is another one's copy.
    for (const auto& [a, pa] : clips) {
        for (const auto& [b, pb] : clips) {
            // Strict name order skips a clip against itself and takes each pair once: seven clips
            // give 21 comparisons, with the music among them.
            if (a < b) {
                EXPECT_NE(pa.samples, pb.samples) << a << " and " << b;
            }
        }
    }
}

// The track's end runs into its start as smoothly as any two neighbouring samples do inside it.
TEST(SoundSynthTest, TheMusicLoopsWithoutASeam) {
    const Pcm music = SoundSynth::Music();
    const auto& s = music.samples;
    int largestStep = 0;
    // Steps of two compare each even index with the even one before it, so samples at odd indexes
    // never mix into the measure.
    for (size_t i = 2; i < s.size(); i += 2)
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
    // The jump from the last even index back to index 0. The fixed limit of 1500 still holds if
    // one large step inside the track loosens the first check.
    const int seam = std::abs(s[0] - s[s.size() - 2]);
    EXPECT_LE(seam, largestStep);
    EXPECT_LT(seam, 1500);
}

// Two calls in one process must match sample for sample, so state or randomness carried from one
// call to the next would show here.
TEST(SoundSynthTest, TheSameOnEveryRun) {
    EXPECT_EQ(SoundSynth::MergeSound().samples, SoundSynth::MergeSound().samples);
}

class SdlAudioTest : public ::testing::Test {
  protected:
    static SdlAudio::Options Dummy() {
        SdlAudio::Options o;
        o.driver = "dummy";
        return o;
    }
    int PlayingEffects() const {
        int n = 0;
        // Channel 0 is left out because it carries the music; asking Mix_Playing about -1 would
        // count it as well.
        for (int voice = 1; voice <= SdlAudio::EFFECT_VOICES; ++voice)
            n += Mix_Playing(voice) ? 1 : 0;
        return n;
    }
    SdlAudio audio{Dummy()};
};

TEST_F(SdlAudioTest, TheMixerOpensOnTheDummyDriverWithTheGameClips) {
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.DriverName(), "dummy");
    for (const char* name : {"buy", "click", "coin", "merge", "boxOpen", "boxDrop", "music"}) {
        EXPECT_TRUE(audio.HasClip(name)) << name;
    }
    EXPECT_FALSE(audio.HasClip("fanfare"));
}

TEST_F(SdlAudioTest, EffectsOverlapAndNeverCutTheMusic) {
    ASSERT_TRUE(audio.IsOpen());
    audio.Music().Play({"music"}, true);
    for (int i = 0; i < 5; ++i)
        audio.Effects().PlayOneShot({"coin"});
    EXPECT_EQ(PlayingEffects(), 5) << "five coin pops at once, none cut off";
    EXPECT_TRUE(audio.Music().IsPlaying());
    audio.Effects().Stop();
    EXPECT_EQ(PlayingEffects(), 0);
    EXPECT_TRUE(audio.Music().IsPlaying());
}

TEST_F(SdlAudioTest, AMutedChannelPlaysSilentlyAndTheOtherIsUntouched) {
    ASSERT_TRUE(audio.IsOpen());
    audio.Music().Play({"music"}, true);
    audio.Effects().SetMute(true);
    audio.Effects().PlayOneShot({"merge"});
    EXPECT_EQ(PlayingEffects(), 1) << "the call still plays the clip";
    for (int voice = 1; voice <= SdlAudio::EFFECT_VOICES; ++voice) {
        if (Mix_Playing(voice)) {
            // A volume of -1 asks for the current value and changes nothing.
            EXPECT_EQ(Mix_Volume(voice, -1), 0);
        }
    }
    EXPECT_GT(Mix_Volume(0, -1), 0) << "the music is heard";
    audio.Music().SetMute(true);
    // Muting shows as volume 0 on a channel that is still playing, so the track is not halted.
    EXPECT_EQ(Mix_Volume(0, -1), 0);
    EXPECT_TRUE(audio.Music().IsPlaying()) << "muted music keeps its place";
    audio.Music().SetMute(false);
    EXPECT_GT(Mix_Volume(0, -1), 0);
}

// Unmuting brings the music back where it is, but an effect started while muted never bursts out.
TEST_F(SdlAudioTest, AnEffectStartedWhileMutedStaysSilentAfterAnUnmute) {
    ASSERT_TRUE(audio.IsOpen());
    auto playingVoices = [] {
        std::set<int> voices;
        for (int voice = 1; voice <= SdlAudio::EFFECT_VOICES; ++voice)
            if (Mix_Playing(voice))
                voices.insert(voice);
        return voices;
    };
    audio.Music().Play({"music"}, true);
    audio.Music().SetMute(true);
    audio.Effects().SetMute(true);
    audio.Effects().PlayOneShot({"merge"});
    // Taken before the unmute, this set holds just the merge's voice; a voice that is in the later
    // set but not here must be the coin's.
    const std::set<int> muted = playingVoices();
    ASSERT_EQ(muted.size(), 1u);
    audio.Effects().SetMute(false);
    audio.Music().SetMute(false);
    audio.Effects().PlayOneShot({"coin"});
    const std::set<int> all = playingVoices();
    ASSERT_EQ(all.size(), 2u);
    for (int voice : all) {
        if (muted.count(voice))
            EXPECT_EQ(Mix_Volume(voice, -1), 0) << "the merge started while muted stays silent";
        else
            EXPECT_GT(Mix_Volume(voice, -1), 0) << "the coin played after the unmute is heard";
    }
    EXPECT_GT(Mix_Volume(0, -1), 0) << "the music is heard again";
}

TEST_F(SdlAudioTest, UnknownAndUnsetClipsPlayNothing) {
    audio.Effects().PlayOneShot({"fanfare"});
    audio.Effects().PlayOneShot({});
    EXPECT_EQ(PlayingEffects(), 0);
}

// Opened and made on a thread of its own: nothing is heard until the main thread takes the sound over,
// and the track asked for meanwhile starts then.
TEST(SdlAudioInBackgroundTest, TheSoundComesReadyOnTheMainThreadWithTheTrackAskedForMeanwhile) {
    SdlAudio::Options o;
    o.driver = "dummy";
    o.inBackground = true;
    SdlAudio audio(o);
    // This holds even if the thread has already finished its work, since ready turns true only
    // when this thread takes the sound over.
    EXPECT_FALSE(audio.IsReady());
    EXPECT_FALSE(audio.IsOpen());
    audio.Music().Play({"music"}, true);
    audio.Effects().PlayOneShot({"coin"});  // not yet: dropped
    EXPECT_TRUE(audio.Music().IsPlaying()) << "the track counts as playing until it can start";
    audio.WaitUntilReady();
    ASSERT_TRUE(audio.IsReady());
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_FALSE(audio.NoSoundDevice());
    EXPECT_TRUE(audio.Update());
    for (const char* name : {"buy", "click", "coin", "merge", "boxOpen", "boxDrop", "music"})
        EXPECT_TRUE(audio.HasClip(name)) << name;
    EXPECT_TRUE(Mix_Playing(0)) << "the track started once the device was there";
    for (int voice = 1; voice <= SdlAudio::EFFECT_VOICES; ++voice)
        EXPECT_FALSE(Mix_Playing(voice)) << "no effect from before";
    audio.Music().Stop();
    EXPECT_FALSE(audio.Music().IsPlaying());
}

// A driver that cannot open says at once that nothing will be heard; the silent device comes after it,
// with the clips and the track asked for meanwhile. One that opens never says so.
TEST(SdlAudioInBackgroundTest, ADeviceThatCannotOpenIsToldBeforeTheSilentOneIsReady) {
    SdlAudio::Options o;
    o.driver = "no such driver";
    o.inBackground = true;
    SdlAudio audio(o);
    audio.Music().Play({"music"}, true);
    // Up to 5000 waits of at least a millisecond each: the flag can be seen without calling
    // Update, and one that never comes ends in a failed check and not a hang.
    for (int i = 0; i < 5000 && !audio.NoSoundDevice(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(audio.NoSoundDevice());
    audio.WaitUntilReady();
    ASSERT_TRUE(audio.IsOpen());
    EXPECT_EQ(audio.DriverName(), "dummy");
    EXPECT_TRUE(audio.HasClip("coin"));
    EXPECT_TRUE(Mix_Playing(0)) << "the track asked for meanwhile";

    audio.Music().Stop();
}

TEST(SdlAudioInBackgroundTest, AStopBeforeTheSoundIsReadyCancelsTheTrack) {
    SdlAudio::Options o;
    o.driver = "dummy";
    o.inBackground = true;
    o.loadGameClips = false;
    SdlAudio audio(o);
    audio.Music().Play({"music"}, true);
    audio.Music().Stop();
    EXPECT_FALSE(audio.Music().IsPlaying());
    // Update returns false until the sound is taken over, so this loop follows the route of a
    // program that calls it once a frame, where the two tests above block in WaitUntilReady.
    for (int i = 0; i < 5000 && !audio.Update(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(audio.IsReady());
    EXPECT_FALSE(Mix_Playing(0));
}

}  // namespace
}  // namespace quorvane
