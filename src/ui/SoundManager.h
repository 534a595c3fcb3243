#pragma once

#include "engine/Component.h"
#include "platform/Audio.h"

namespace quorvane {

// The one player of sound effects in the game scene, and the owner of the effects and music channels.
class SoundManager : public Component {
  public:
    static SoundManager* instance;

    // The effects channel: every effect plays on it.
    AudioChannel* audioSource = nullptr;
    // The music channel; what it plays, and whether it loops, is set up by the scene.
    AudioChannel* musicSource = nullptr;

    AudioClip buySound;
    AudioClip clickSound;
    AudioClip coinCollect;
    AudioClip mergeSound;
    AudioClip boxOpen;
    AudioClip boxDrop;

    // Forgets instance when it is this manager, so nothing reaches a sound manager whose scene has ended.
    ~SoundManager() override;

    // Sets instance (the created notice).
    void Awake() override;
    // Applies the saved sound switches, so a game saved muted starts muted (the started notice).
    void Start() override;

    // Mutes the music exactly when musicOn is false and the effects exactly when soundOn is false.
    void RefreshAudioMute();

    void PlayBuySound();
    void PlayClickSound();
    void PlayCoinCollectSound();
    void PlayMergeSound();
    // The sound of a box opening.
    void PlayBoxSound();
    // The sound of a box landing.
    void PlayBoxDrop();

  private:
    void PlayEffect(const AudioClip& clip);
};

}  // namespace quorvane
