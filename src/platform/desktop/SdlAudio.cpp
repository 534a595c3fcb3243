#include "platform/desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <future>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/Log.h"
#include "platform/desktop/AlsaMessages.h"

namespace quorvane {

namespace {

constexpr int MUSIC_CHANNEL = 0;
constexpr int EFFECT_GROUP = 1;

}  // namespace

// One side of the mixer: the music channel alone, or the group of effect voices.
class SdlAudio::Channel : public AudioChannel {
  public:
    Channel(SdlAudio& owner, int first, int count)
        : owner_(owner), first_(first), count_(count), startedMuted_(static_cast<size_t>(count), false) {}

    void PlayOneShot(const AudioClip& clip) override {
        Mix_Chunk* chunk = owner_.Find(clip);
        if (!chunk)
            return;
        int voice = count_ == 1 ? first_ : Mix_GroupAvailable(EFFECT_GROUP);
        // Every voice busy: the oldest effect is nearly over, so it is the one to give up.
        if (voice < 0)
            voice = Mix_GroupOldest(EFFECT_GROUP);
        if (voice < 0)
            return;
        // An effect started while muted stays silent to its end, even if the channel is unmuted meanwhile.
        startedMuted_[static_cast<size_t>(voice - first_)] = muted_;
        Mix_Volume(voice, MixVolume());
        Mix_PlayChannel(voice, chunk, 0);
        if (paused_)
            Mix_Pause(voice);
    }

    void Play(const AudioClip& clip, bool loop) override {
        if (!owner_.ready_) {
            // Started as soon as the sound is ready.
            pending_ = clip;
            pendingLoops_ = loop;
            return;
        }
        Mix_Chunk* chunk = owner_.Find(clip);
        if (!chunk)
            return;
        if (owner_.open_)
            Mix_HaltChannel(first_);
        // The track is the one sound that an unmute brings back where it is.
        startedMuted_[0] = false;
        Mix_Volume(first_, MixVolume());
        Mix_PlayChannel(first_, chunk, loop ? -1 : 0);
        if (paused_)
            Mix_Pause(first_);
    }

    void Stop() override {
        pending_ = {};
        if (!owner_.open_)
            return;
        for (int i = 0; i < count_; ++i)
            Mix_HaltChannel(first_ + i);
    }

    bool IsPlaying() const override { return pending_.IsSet() || (owner_.open_ && Mix_Playing(first_) != 0); }

    // The sound is ready: what was asked for meanwhile starts.
    void Ready() {
        Apply();
        if (!pending_.IsSet())
            return;
        const AudioClip clip = pending_;
        pending_ = {};
        Play(clip, pendingLoops_);
    }

    void SetMute(bool muted) override {
        muted_ = muted;
        Apply();
    }
    bool IsMuted() const override { return muted_; }
    void SetVolume(float volume) override {
        volume_ = std::clamp(volume, 0.0f, 1.0f);
        Apply();
    }
    float Volume() const override { return volume_; }
    void SetPaused(bool paused) override {
        paused_ = paused;
        if (!owner_.open_)
            return;
        for (int i = 0; i < count_; ++i) {
            if (paused)
                Mix_Pause(first_ + i);
            else
                Mix_Resume(first_ + i);
        }
    }
    bool IsPaused() const override { return paused_; }

    // Puts the channel's loudness on its mixer voices; playing voices follow at once, except effects that
    // were started while the channel was muted.
    void Apply() {
        if (!owner_.open_)
            return;
        for (int i = 0; i < count_; ++i) {
            const bool silent = startedMuted_[static_cast<size_t>(i)] && Mix_Playing(first_ + i) != 0;
            Mix_Volume(first_ + i, silent ? 0 : MixVolume());
        }
    }

  private:
    int MixVolume() const { return muted_ ? 0 : static_cast<int>(volume_ * MIX_MAX_VOLUME + 0.5f); }

    SdlAudio& owner_;
    int first_;
    int count_;
    bool muted_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
    // Per voice: its effect was started while the channel was muted.
    std::vector<bool> startedMuted_;
    // A track asked for before the sound was ready.
    AudioClip pending_;
    bool pendingLoops_ = false;
};

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(const Options& options) {
    effects_ = std::make_unique<Channel>(*this, MUSIC_CHANNEL + 1, EFFECT_VOICES);
    music_ = std::make_unique<Channel>(*this, MUSIC_CHANNEL, 1);
    music_->SetVolume(0.6f);
    // The driver hint is set here, on the main thread, so that the loader only ever replaces its value.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, options.driver.c_str());
    if (!options.inBackground) {
        TakeOver(Load(options, noDevice_));
        return;
    }
    loader_ = std::thread([this, options] {
        fromLoader_ = Load(options, noDevice_);
        loaded_.store(true, std::memory_order_release);
        // SDL keeps per-thread data (its error text) that only its own threads free on their way out.
        SDL_TLSCleanup();
    });
}

SdlAudio::Loaded SdlAudio::Load(const Options& options, std::atomic<bool>& noDevice) {
    Loaded loaded;
    // The clips are made while the device opens (which can take long when there is none and SDL tries
    // its drivers in turn): they do not depend on it, SDL converts them for it.
    using Clips = std::vector<std::pair<std::string, Pcm>>;
    auto synthesise = [] { return SoundSynth::AllClips(); };
    std::future<Clips> clips;
    if (options.loadGameClips) {
        try {
            clips = std::async(std::launch::async, synthesise);
        } catch (const std::system_error&) {
            // No thread to be had: they are made once the device is open.
        }
    }
    auto tryDriver = [&loaded, &noDevice, &options](const std::string& driver) {
        const bool asked = driver == options.driver;
        if (!driver.empty())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        AlsaMessages::Silence();
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            if (asked)
                noDevice.store(true, std::memory_order_release);
            return false;
        }
        loaded.subsystem = true;
        // No format changes allowed: SDL converts for us, so our clips always match the device.
        if (Mix_OpenAudioDevice(MIX_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            // Told before the driver is let go, which can take long (SDL waits for its threads).
            if (asked)
                noDevice.store(true, std::memory_order_release);
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            loaded.subsystem = false;
            return false;
        }
        return true;
    };
    loaded.open = tryDriver(options.driver);
    if (!loaded.open && options.driver != "dummy") {
        loaded.warnings.push_back(std::string("No sound device (") + SDL_GetError() +
                                  "); playing without sound.");
        loaded.open = tryDriver("dummy");
    }
    if (!loaded.open)
        loaded.warnings.push_back(std::string("The audio mixer could not be opened: ") + SDL_GetError());
    if (options.loadGameClips)
        loaded.clips = clips.valid() ? clips.get() : synthesise();
    return loaded;
}

void SdlAudio::TakeOver(Loaded loaded) {
    for (const std::string& line : loaded.warnings)
        LogWarning(line);
    subsystem_ = loaded.subsystem;
    open_ = loaded.open;
    if (open_) {
        Mix_AllocateChannels(EFFECT_VOICES + 1);
        Mix_ReserveChannels(1);  // the music voice is never handed out for an effect
        Mix_GroupChannels(MUSIC_CHANNEL + 1, EFFECT_VOICES, EFFECT_GROUP);
    }
    for (auto& [name, pcm] : loaded.clips)
        AddClip(name, std::move(pcm));
    ready_ = true;
    effects_->Ready();
    music_->Ready();
}

bool SdlAudio::Update() {
    if (!ready_ && loader_.joinable() && loaded_.load(std::memory_order_acquire)) {
        loader_.join();
        TakeOver(std::move(fromLoader_));
    }
    return ready_;
}

void SdlAudio::WaitUntilReady() {
    if (ready_ || !loader_.joinable())
        return;
    loader_.join();
    TakeOver(std::move(fromLoader_));
}

SdlAudio::~SdlAudio() {
    // A device opened in the background is closed like any other.
    WaitUntilReady();
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_)
            Mix_FreeChunk(clip->chunk);
        Mix_CloseAudio();
    }
    if (subsystem_)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioChannel& SdlAudio::Effects() {
    return *effects_;
}
AudioChannel& SdlAudio::Music() {
    return *music_;
}

std::string SdlAudio::DriverName() const {
    const char* name = open_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

void SdlAudio::AddClip(const std::string& name, Pcm pcm) {
    auto clip = std::make_unique<Clip>();
    clip->pcm = std::move(pcm);
    if (open_ && !clip->pcm.samples.empty()) {
        // The chunk reads our samples in place; the clip keeps them alive for as long as the chunk.
        clip->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip->pcm.samples.data()),
                                        static_cast<Uint32>(clip->pcm.samples.size() * sizeof(int16_t)));
    }
    auto it = clips_.find(name);
    if (it != clips_.end()) {
        if (it->second->chunk) {
            // A chunk may not be freed while a voice still plays it.
            for (int voice = 0; voice <= EFFECT_VOICES; ++voice) {
                if (Mix_GetChunk(voice) == it->second->chunk && Mix_Playing(voice))
                    Mix_HaltChannel(voice);
            }
            Mix_FreeChunk(it->second->chunk);
        }
        it->second = std::move(clip);
    } else {
        clips_.emplace(name, std::move(clip));
    }
}

Mix_Chunk* SdlAudio::Find(const AudioClip& clip) {
    if (!clip.IsSet() || !open_)
        return nullptr;
    auto it = clips_.find(clip.name);
    return it == clips_.end() ? nullptr : it->second->chunk;
}

}  // namespace quorvane
