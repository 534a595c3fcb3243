/*
 * Passes the game's sound calls on to Module.quorvaneAudio, the page's object that does the
 * playing. A channel is a number the page hands out, sent along with its later calls; mute, volume
 * and pause are also kept here, so reading them needs no call to the page. Clips go to the page
 * under their names: Update synthesises one a call and hands it over, and has to be called until
 * it returns true for all of them to be there.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/desktop/SoundSynth.h"

namespace quorvane {

// The page's side is JavaScript, laid out by hand.
// clang-format off
EM_JS(int, quorvane_audio_add_channel, (), { return Module.quorvaneAudio.AddChannel(); });
// The address counts bytes while HEAP16 counts 16-bit samples, two a frame: address 1000 with 3
// frames is the view from 500 to 506. It is a view of the module's own memory, and the samples
// Update passes are gone once it returns.
EM_JS(void, quorvane_audio_add_clip, (const char* name, const int16_t* samples, int frames, int rate), {
    Module.quorvaneAudio.AddClip(UTF8ToString(name),
                                 HEAP16.subarray(samples >> 1, (samples >> 1) + frames * 2), frames, rate);
});
EM_JS(int, quorvane_audio_has_clip, (const char* name),
      { return Module.quorvaneAudio.HasClip(UTF8ToString(name)) ? 1 : 0; });
EM_JS(void, quorvane_audio_one_shot, (int channel, const char* name),
      { Module.quorvaneAudio.PlayOneShot(channel, UTF8ToString(name)); });
EM_JS(void, quorvane_audio_play, (int channel, const char* name, int loop),
      { Module.quorvaneAudio.Play(channel, UTF8ToString(name), loop !== 0); });
EM_JS(void, quorvane_audio_stop, (int channel), { Module.quorvaneAudio.Stop(channel); });
EM_JS(int, quorvane_audio_is_playing, (int channel), { return Module.quorvaneAudio.IsPlaying(channel); });
EM_JS(void, quorvane_audio_set_mute, (int channel, int muted),
      { Module.quorvaneAudio.SetMute(channel, muted !== 0); });
EM_JS(void, quorvane_audio_set_volume, (int channel, float volume),
      { Module.quorvaneAudio.SetVolume(channel, volume); });
EM_JS(void, quorvane_audio_set_paused, (int channel, int paused),
      { Module.quorvaneAudio.SetPaused(channel, paused !== 0); });

EM_JS(void, quorvane_audio_background, (int hidden), { Module.quorvaneAudio.SetBackground(hidden !== 0); });
// clang-format on

void WebAudio::SetBackground(bool hidden) {
    quorvane_audio_background(hidden ? 1 : 0);
}

// Calls into the page at once, so Module.quorvaneAudio must exist before a WebAudio is made.
WebAudio::Channel::Channel() : id_(quorvane_audio_add_channel()) {}

void WebAudio::Channel::PlayOneShot(const AudioClip& clip) {
    if (clip.IsSet())
        quorvane_audio_one_shot(id_, clip.name.c_str());
}

void WebAudio::Channel::Play(const AudioClip& clip, bool loop) {
    // A clip that is not set silences the channel here, while PlayOneShot just ignores it.
    if (!clip.IsSet()) {
        Stop();
        return;
    }
    quorvane_audio_play(id_, clip.name.c_str(), loop ? 1 : 0);
}

void WebAudio::Channel::Stop() {
    quorvane_audio_stop(id_);
}

bool WebAudio::Channel::IsPlaying() const {
    return quorvane_audio_is_playing(id_) != 0;
}

void WebAudio::Channel::SetMute(bool muted) {
    muted_ = muted;
    quorvane_audio_set_mute(id_, muted ? 1 : 0);
}

void WebAudio::Channel::SetVolume(float volume) {
    // Volume() reports the clamped value: 1.5 is kept and sent as 1.
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    quorvane_audio_set_volume(id_, volume_);
}

void WebAudio::Channel::SetPaused(bool paused) {
    paused_ = paused;
    quorvane_audio_set_paused(id_, paused ? 1 : 0);
}

WebAudio::WebAudio()
    : names_{SoundSynth::BUY,      SoundSynth::CLICK,    SoundSynth::COIN, SoundSynth::MERGE,
             SoundSynth::BOX_OPEN, SoundSynth::BOX_DROP, SoundSynth::MUSIC} {}

bool WebAudio::HasClip(const std::string& name) const {
    return quorvane_audio_has_clip(name.c_str()) != 0;
}

bool WebAudio::Update() {
    if (made_ >= names_.size())
        return true;
    const std::string& name = names_[made_];
    // A name without a branch ends up as the music, so one added to names_ needs its own branch
    // here.
    const Pcm pcm = name == SoundSynth::BUY        ? SoundSynth::BuySound()
                    : name == SoundSynth::CLICK    ? SoundSynth::ClickSound()
                    : name == SoundSynth::COIN     ? SoundSynth::CoinCollect()
                    : name == SoundSynth::MERGE    ? SoundSynth::MergeSound()
                    : name == SoundSynth::BOX_OPEN ? SoundSynth::BoxOpen()
                    : name == SoundSynth::BOX_DROP ? SoundSynth::BoxDrop()
                                                   : SoundSynth::Music();
    quorvane_audio_add_clip(name.c_str(), pcm.samples.data(), pcm.Frames(), pcm.sampleRate);
    // With seven names, the seventh call makes the music and already returns true; later calls
    // make nothing.
    ++made_;
    return made_ >= names_.size();
}

}  // namespace quorvane
