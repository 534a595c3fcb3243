#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace quorvane {

// An audio channel that records what it is asked to play, and whether it was muted at the time.
class FakeAudioChannel : public AudioChannel {
  public:
    // One call to PlayOneShot or Play.
    struct Played {
        std::string clip;
        bool muted = false;  // the channel was muted: the clip played silently
        bool loop = false;
        bool oneShot = true;
    };

    void PlayOneShot(const AudioClip& clip) override;
    void Play(const AudioClip& clip, bool loop) override;
    void Stop() override;
    bool IsPlaying() const override { return track_.IsSet(); }
    void SetMute(bool muted) override { muted_ = muted; }
    bool IsMuted() const override { return muted_; }
    void SetVolume(float volume) override;
    float Volume() const override { return volume_; }
    void SetPaused(bool paused) override { paused_ = paused; }
    bool IsPaused() const override { return paused_; }

    // Every play call, in order (clips with an empty name are not played and not recorded).
    const std::vector<Played>& Plays() const { return plays_; }
    // How many times the named clip was started.
    int Count(const std::string& clip) const;
    // Names of the plays heard (made while not muted), in order.
    std::vector<std::string> Heard() const;
    // Whether some clip was started while the channel was muted.
    bool PlayedWhileMuted() const;
    // The current track set by Play, or an unset clip.
    const AudioClip& Track() const { return track_; }
    void Clear() { plays_.clear(); }

  private:
    std::vector<Played> plays_;
    AudioClip track_;
    bool muted_ = false;
    bool paused_ = false;
    float volume_ = 1.0f;
};

// The audio service for tests: two recording channels and a chosen set of known clips.
class FakeAudio : public Audio {
  public:
    FakeAudio() = default;
    explicit FakeAudio(std::set<std::string> clips) : clips_(std::move(clips)) {}

    AudioChannel& Effects() override { return effects; }
    AudioChannel& Music() override { return music; }
    // With no clips chosen, every clip is known.
    bool HasClip(const std::string& name) const override { return clips_.empty() || clips_.count(name) > 0; }

    FakeAudioChannel effects;
    FakeAudioChannel music;

  private:
    std::set<std::string> clips_;
};

}  // namespace quorvane
