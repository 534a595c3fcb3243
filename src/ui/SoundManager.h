#pragma once

#include "engine/Component.h"
#include "platform/Audio.h"

namespace quorvane {

// The one player of sound effects in the game scene, and the owner of the effects and music channels.
class SoundManager : public Component {
  public:
    // Coin pops that come within this many seconds of the last coin sound played share it: a full
    // board under a boost pops dozens of times a second, and one clip each would make a buzz.
    static constexpr float COIN_SOUND_WINDOW = 0.15f;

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
    // Keeps the time since the last coin sound.
    void Update(float deltaTime) override;

    // Mutes the music exactly when musicOn is false and the effects exactly when soundOn is false.
    void RefreshAudioMute();

    void PlayBuySound();
    void PlayClickSound();
    // Plays the coin clip, unless one started less than COIN_SOUND_WINDOW ago.
    void PlayCoinCollectSound();
    void PlayMergeSound();
    // The sound of a box opening.
    void PlayBoxSound();
    // The sound of a box landing.
    void PlayBoxDrop();

  private:
    void PlayEffect(const AudioClip& clip);

    // Seconds of game time since the last coin sound; a new manager is ready to play one at once.
    float secondsSinceCoinSound = COIN_SOUND_WINDOW;
};

}  // namespace quorvane
