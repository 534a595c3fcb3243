#include "app/RecordingAudio.h"

namespace quorvane {

void RecordingAudio::Channel::PlayOneShot(const AudioClip& clip) {
    // An unset clip plays nothing, so there is nothing to note.
    if (clip.IsSet()) {
        played_.push_back(clip.name);
    }
    inner_.PlayOneShot(clip);
}

void RecordingAudio::Channel::Play(const AudioClip& clip, bool loop) {
    if (clip.IsSet()) {
        played_.push_back(clip.name);
    }
    inner_.Play(clip, loop);
}

}  // namespace quorvane
