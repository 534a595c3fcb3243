#include "platform/desktop/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/Log.h"
#include "platform/Platform.h"

namespace quorvane {

namespace {

constexpr int MUSIC_CHANNEL = 0;
constexpr int EFFECT_GROUP = 1;

void Warn(const std::string& line) {
    if (Platform::instance && Platform::instance->log)
        Platform::instance->log->Warning(line);
}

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
        if (!owner_.open_)
            return;
        for (int i = 0; i < count_; ++i)
            Mix_HaltChannel(first_ + i);
    }

    bool IsPlaying() const override { return owner_.open_ && Mix_Playing(first_) != 0; }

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
};

SdlAudio::SdlAudio() : SdlAudio(Options{}) {}

SdlAudio::SdlAudio(const Options& options) {
    effects_ = std::make_unique<Channel>(*this, MUSIC_CHANNEL + 1, EFFECT_VOICES);
    music_ = std::make_unique<Channel>(*this, MUSIC_CHANNEL, 1);
    Open(options);
    if (options.loadGameClips) {
        const auto start = std::chrono::steady_clock::now();
        auto clips = SoundSynth::AllClips();
        synthesisMs_ =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        for (auto& [name, pcm] : clips)
            AddClip(name, std::move(pcm));
    }
    music_->SetVolume(0.6f);
}

void SdlAudio::Open(const Options& options) {
    auto tryDriver = [&](const std::string& driver) {
        if (!driver.empty())
            SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystem_ = true;
        // No format changes allowed: SDL converts for us, so our clips always match the device.
        if (Mix_OpenAudioDevice(MIX_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystem_ = false;
            return false;
        }
        return true;
    };
    open_ = tryDriver(options.driver);
    if (!open_ && options.driver != "dummy") {
        Warn(std::string("No sound device (") + SDL_GetError() + "); playing without sound.");
        open_ = tryDriver("dummy");
    }
    if (!open_) {
        Warn(std::string("The audio mixer could not be opened: ") + SDL_GetError());
        return;
    }
    Mix_AllocateChannels(EFFECT_VOICES + 1);
    Mix_ReserveChannels(1);  // the music voice is never handed out for an effect
    Mix_GroupChannels(MUSIC_CHANNEL + 1, EFFECT_VOICES, EFFECT_GROUP);
    effects_->Apply();
    music_->Apply();
}

SdlAudio::~SdlAudio() {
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
