/*
 * Plays effects on one channel and keeps the mute state of both channels in step with the saved
 * switches. Awake publishes the manager through instance, Start applies the saved flags, and
 * Update ages the timer by which PlayCoinCollectSound drops sounds that come too close together.
 */
#include "ui/SoundManager.h"

#include <algorithm>

#include "state/DataManager.h"

namespace quorvane {

SoundManager* SoundManager::instance = nullptr;

SoundManager::~SoundManager() {
    // Another manager may have set instance in its own Awake since; clearing it then would lose
    // that one.
    if (instance == this) {
        instance = nullptr;
    }
}

void SoundManager::Awake() {
    instance = this;
}

void SoundManager::Start() {
    RefreshAudioMute();
}

void SoundManager::Update(float deltaTime) {
    // Only whether the window has passed matters.
    secondsSinceCoinSound = std::min(secondsSinceCoinSound + deltaTime, COIN_SOUND_WINDOW);
}

void SoundManager::RefreshAudioMute() {
    const Data& data = DataManager::instance->data;
    if (musicSource)
        musicSource->SetMute(!data.musicOn);
    if (audioSource)
        audioSource->SetMute(!data.soundOn);
}

// A muted channel still receives the call and plays silently; effects never stop each other.
void SoundManager::PlayEffect(const AudioClip& clip) {
    if (audioSource)
        audioSource->PlayOneShot(clip);
}

void SoundManager::PlayBuySound() {
    PlayEffect(buySound);
}
void SoundManager::PlayClickSound() {
    PlayEffect(clickSound);
}
void SoundManager::PlayCoinCollectSound() {
    // A dropped call leaves the timer alone, so a steady stream of coins still starts a clip about
    // every 0.15 s.
    if (secondsSinceCoinSound < COIN_SOUND_WINDOW) {
        return;
    }
    secondsSinceCoinSound = 0;
    PlayEffect(coinCollect);
}
void SoundManager::PlayMergeSound() {
    PlayEffect(mergeSound);
}
void SoundManager::PlayBoxSound() {
    PlayEffect(boxOpen);
}
void SoundManager::PlayBoxDrop() {
    PlayEffect(boxDrop);
}

}  // namespace quorvane
