#pragma once

#include "engine/Component.h"
#include "platform/Audio.h"

namespace quorvane {

// Starts the game scene's music when the scene starts; it loops on the music channel from then on (the
// sound manager mutes and unmutes that channel, the track keeps running).
class BackgroundMusic : public Component {
  public:
    AudioChannel* channel = nullptr;
    AudioClip music;

    void Start() override;
};

}  // namespace quorvane
