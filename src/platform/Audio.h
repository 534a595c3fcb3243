#pragma once

#include <string>

namespace quorvane {

// A sound clip, known to the audio service by its name. An empty name is "no clip": playing it does nothing.
struct AudioClip {
    std::string name;

    bool IsSet() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

// One output channel. A muted channel keeps playing what it is given, silently, so that unmuting later
// picks the music up where it is, and effects started while muted never burst out afterwards.
class AudioChannel {
  public:
    virtual ~AudioChannel() = default;

    // Starts the clip once. Clips already playing on this channel go on: effects may overlap.
    virtual void PlayOneShot(const AudioClip& clip) = 0;
    // Makes the clip the channel's one track (replacing the current one), looping when asked.
    virtual void Play(const AudioClip& clip, bool loop) = 0;
    // Stops everything playing on the channel.
    virtual void Stop() = 0;
    // Whether the channel's track (set by Play) is still running.
    virtual bool IsPlaying() const = 0;

    virtual void SetMute(bool muted) = 0;
    virtual bool IsMuted() const = 0;
    // Loudness in [0, 1]; values outside are clamped. Does not change the mute flag.
    virtual void SetVolume(float volume) = 0;
    virtual float Volume() const = 0;
    // Holds everything playing on the channel where it is (true), or lets it go on from there (false).
    // A clip started while paused waits too. Independent of the mute flag.
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsPaused() const = 0;
};

// The audio service: an effects channel and a music channel.
class Audio {
  public:
    virtual ~Audio() = default;

    virtual AudioChannel& Effects() = 0;
    virtual AudioChannel& Music() = 0;
    // Whether a clip of that name can be played.
    virtual bool HasClip(const std::string& name) const = 0;
};

}  // namespace quorvane
