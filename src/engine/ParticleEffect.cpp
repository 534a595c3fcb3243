/*
 * Derives a burst from the scene's clock instead of stepping it: Play stores the start time and
 * the queries compare it with the present time, so the effect needs no update per frame.
 */
#include "engine/ParticleEffect.h"

#include <algorithm>

#include "engine/Scene.h"

namespace quorvane {

double ParticleEffect::Now() const {
    return GetScene() != nullptr ? GetScene()->time : 0.0;
}

void ParticleEffect::Play() {
    ++playCount;
    lastPlayTime = Now();
    stopped = false;
}

void ParticleEffect::Stop() {
    stopped = true;
}

bool ParticleEffect::IsPlaying() const {
    return !stopped && Now() - lastPlayTime < duration;
}

float ParticleEffect::Progress() const {
    if (!IsPlaying() || duration <= 0) {
        return 1;
    }
    return std::clamp(static_cast<float>((Now() - lastPlayTime) / duration), 0.0f, 1.0f);
}

}  // namespace quorvane
