#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/Audio.h"
#include "platform/desktop/SoundSynth.h"

struct Mix_Chunk;

namespace quorvane {

// The audio service on SDL2_mixer. Mixer channel 0 carries the music; the effects share a group of the
// other channels, so that effects overlap and never cut the music. When no sound device can be opened the
// service still keeps its channel states and accepts every call, playing nothing.
//
// With Options::inBackground the device is opened and the clips are made on a thread of their own, so
// that the window need not wait for them: until Update() has taken them over on the main thread, effects
// are not heard and a track asked for starts once the sound is ready.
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
        // Opens the device and makes the clips on a thread of its own (see Update).
        bool inBackground = false;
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
    // Takes over the device and the clips made in the background once they are ready (call it on the
    // main thread now and then, e.g. every frame); true once the sound is ready.
    bool Update();
    // Waits for the background work and takes it over.
    void WaitUntilReady();
    bool IsReady() const { return ready_; }
    // Whether the device asked for could not be opened, so that nothing will be heard whatever comes
    // (the silent dummy device may still be opening in the background): nobody need wait for the sound.
    bool NoSoundDevice() const { return noDevice_.load(std::memory_order_acquire); }

  private:
    class Channel;
    struct Clip {
        Pcm pcm;
        Mix_Chunk* chunk = nullptr;
    };

    // What opening the device and making the clips gave, wherever it was done.
    struct Loaded {
        bool subsystem = false;
        bool open = false;
        std::vector<std::string> warnings;
        std::vector<std::pair<std::string, Pcm>> clips;
    };

    Mix_Chunk* Find(const AudioClip& clip);
    // Sets `noDevice` as soon as the device asked for has failed to open.
    static Loaded Load(const Options& options, std::atomic<bool>& noDevice);
    void TakeOver(Loaded loaded);

    bool subsystem_ = false;
    bool open_ = false;
    bool ready_ = false;
    std::thread loader_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> noDevice_{false};
    Loaded fromLoader_;
    std::map<std::string, std::unique_ptr<Clip>> clips_;
    std::unique_ptr<Channel> effects_;
    std::unique_ptr<Channel> music_;
};

}  // namespace quorvane
