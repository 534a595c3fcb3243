#pragma once

#include <string>
#include <vector>

#include "platform/Audio.h"

namespace quorvane {

// An audio service laid over another: everything goes through to it, and the effects started on the
// effects channel are noted by clip name, in order (muted or not: the game makes the call either way).
class RecordingAudio : public Audio {
  public:
    explicit RecordingAudio(Audio& inner) : inner_(inner), effects_(inner.Effects(), played_) {}

    AudioChannel& Effects() override { return effects_; }
    AudioChannel& Music() override { return inner_.Music(); }
    bool HasClip(const std::string& name) const override { return inner_.HasClip(name); }

    // The effects started so far, by clip name.
    const std::vector<std::string>& PlayedEffects() const { return played_; }

  private:
    class Channel : public AudioChannel {
      public:
        Channel(AudioChannel& inner, std::vector<std::string>& played) : inner_(inner), played_(played) {}
        void PlayOneShot(const AudioClip& clip) override;
        void Play(const AudioClip& clip, bool loop) override;
        void Stop() override { inner_.Stop(); }
        bool IsPlaying() const override { return inner_.IsPlaying(); }
        void SetMute(bool muted) override { inner_.SetMute(muted); }
        bool IsMuted() const override { return inner_.IsMuted(); }
        void SetVolume(float volume) override { inner_.SetVolume(volume); }
        float Volume() const override { return inner_.Volume(); }
        void SetPaused(bool paused) override { inner_.SetPaused(paused); }
        bool IsPaused() const override { return inner_.IsPaused(); }

      private:
        AudioChannel& inner_;
        std::vector<std::string>& played_;
    };

    Audio& inner_;
    std::vector<std::string> played_;
    Channel effects_;
};

}  // namespace quorvane
