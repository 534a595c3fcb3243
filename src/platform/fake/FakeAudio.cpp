/*
 * Both play calls append to one list, which the counting queries scan afterwards. The current
 * track is separate state that Play replaces and Stop unsets.
 */
#include "platform/fake/FakeAudio.h"

#include <algorithm>

namespace quorvane {

void FakeAudioChannel::PlayOneShot(const AudioClip& clip) {
    if (!clip.IsSet())
        return;
    // Copies the mute state now, so a later SetMute leaves this entry unchanged.
    plays_.push_back({clip.name, muted_, false, true});
}

void FakeAudioChannel::Play(const AudioClip& clip, bool loop) {
    if (!clip.IsSet())
        return;
    plays_.push_back({clip.name, muted_, loop, false});
    track_ = clip;
}

void FakeAudioChannel::Stop() {
    // Recorded plays stay; only IsPlaying and Track change.
    track_ = {};
}

void FakeAudioChannel::SetVolume(float volume) {
    // A volume of 1.5 is kept as 1.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

int FakeAudioChannel::Count(const std::string& clip) const {
    return static_cast<int>(
        std::count_if(plays_.begin(), plays_.end(), [&](const Played& p) { return p.clip == clip; }));
}

std::vector<std::string> FakeAudioChannel::Heard() const {
    std::vector<std::string> heard;
    for (const Played& p : plays_) {
        if (!p.muted)
            heard.push_back(p.clip);
    }
    return heard;
}

bool FakeAudioChannel::PlayedWhileMuted() const {
    return std::any_of(plays_.begin(), plays_.end(), [](const Played& p) { return p.muted; });
}

}  // namespace quorvane
