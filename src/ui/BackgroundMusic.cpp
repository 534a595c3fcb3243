/*
 * Loops the track only on a channel that is not already playing.
 */
#include "ui/BackgroundMusic.h"

namespace quorvane {

void BackgroundMusic::Start() {
    if (channel != nullptr && music.IsSet() && !channel->IsPlaying()) {
        channel->Play(music, true);
    }
}

}  // namespace quorvane
