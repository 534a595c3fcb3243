#pragma once

#include <string>

#include "engine/Color.h"
#include "engine/Element.h"

namespace quorvane {

// A burst of particles (coins, sparkles) around the element's position. Play starts a burst that the
// drawing shows for `duration` seconds of game time; the plays are counted for the game and for tests.
class ParticleEffect : public Element {
  public:
    ParticleEffect() = default;
    explicit ParticleEffect(std::string name) : Element(std::move(name)) {}
    ElementKind Kind() const override { return ElementKind::ParticleEffect; }

    // Picture of one particle ("" = a dot).
    std::string picture;
    // Tint of the particles.
    Color color = Color::White();
    // Particles per burst.
    int particleCount = 12;
    // Length of a burst, seconds.
    float duration = 0.6f;
    // How far the particles fly, board units.
    float radius = 0.6f;

    // Starts a burst from its beginning (a burst under way restarts).
    void Play();
    // Ends the burst at once.
    void Stop();
    // Whether a burst is showing at the scene's current time.
    bool IsPlaying() const;
    // Progress 0..1 of the burst under way (1 when none).
    float Progress() const;
    // How many times Play was called.
    int PlayCount() const { return playCount; }
    // Game time of the last Play, -1 if never.
    double LastPlayTime() const { return lastPlayTime; }

  protected:
    ParticleEffect(const ParticleEffect& other)
        : Element(other),
          picture(other.picture),
          color(other.color),
          particleCount(other.particleCount),
          duration(other.duration),
          radius(other.radius) {}
    std::unique_ptr<Element> CloneSelf() const override {
        return std::unique_ptr<Element>(new ParticleEffect(*this));
    }

  private:
    double Now() const;
    int playCount = 0;
    double lastPlayTime = -1;
    bool stopped = true;
};

}  // namespace quorvane
