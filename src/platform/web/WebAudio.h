#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/Audio.h"

namespace quorvane {

// The audio service in the browser: an effects channel and a music channel on Web Audio (js/audio.js),
// with the game's synthesised clips. Making the clips takes a while, so it is done one clip per Update,
// between the loading frames (the browser build has no threads to do it on).
class WebAudio : public Audio {
  public:
    WebAudio();
    AudioChannel& Effects() override { return effects_; }
    AudioChannel& Music() override { return music_; }
    bool HasClip(const std::string& name) const override;

    // Makes the next clip; true once every clip is made.
    bool Update();
    // The page was hidden (nothing is heard) or shown again.
    static void SetBackground(bool hidden);

  private:
    class Channel : public AudioChannel {
      public:
        Channel();
        void PlayOneShot(const AudioClip& clip) override;
        void Play(const AudioClip& clip, bool loop) override;
        void Stop() override;
        bool IsPlaying() const override;
        void SetMute(bool muted) override;
        bool IsMuted() const override { return muted_; }
        void SetVolume(float volume) override;
        float Volume() const override { return volume_; }
        void SetPaused(bool paused) override;
        bool IsPaused() const override { return paused_; }

      private:
        int id_;
        bool muted_ = false;
        float volume_ = 1;
        bool paused_ = false;
    };

    Channel effects_;
    Channel music_;
    std::vector<std::string> names_;
    size_t made_ = 0;
};

}  // namespace quorvane
