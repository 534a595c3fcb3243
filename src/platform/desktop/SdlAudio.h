#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/Audio.h"
#include "platform/desktop/SoundSynth.h"

struct Mix_Chunk;

namespace quorvane {

// The audio service on SDL2_mixer. Mixer channel 0 carries the music; the effects share a group of the
// other channels, so that effects overlap and never cut the music. When no sound device can be opened the
// service still keeps its channel states and accepts every call, playing nothing.
class SdlAudio : public Audio {
  public:
    static constexpr int EFFECT_VOICES = 16;
    static constexpr int MIX_RATE = SoundSynth::SAMPLE_RATE;

    struct Options {
        // The SDL audio driver to use ("dummy" for a machine without sound); empty: SDL's choice, falling
        // back to the dummy driver when that fails.
        std::string driver;
        // Loads the synthesised clips of SoundSynth under their names.
        bool loadGameClips = true;
    };

    SdlAudio();
    explicit SdlAudio(const Options& options);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    AudioChannel& Effects() override;
    AudioChannel& Music() override;
    bool HasClip(const std::string& name) const override { return clips_.count(name) > 0; }

    // Adds (or replaces) a clip: 16-bit stereo at MIX_RATE.
    void AddClip(const std::string& name, Pcm pcm);
    // Whether a sound device (maybe the dummy one) is open.
    bool IsOpen() const { return open_; }
    // The audio driver in use, or empty.
    std::string DriverName() const;
    // Milliseconds spent making the game's clips at start-up.
    double SynthesisMilliseconds() const { return synthesisMs_; }

  private:
    class Channel;
    struct Clip {
        Pcm pcm;
        Mix_Chunk* chunk = nullptr;
    };

    Mix_Chunk* Find(const AudioClip& clip);
    void Open(const Options& options);

    bool subsystem_ = false;
    bool open_ = false;
    double synthesisMs_ = 0.0;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::unique_ptr<Channel> effects_;
    std::unique_ptr<Channel> music_;
};

}  // namespace quorvane
