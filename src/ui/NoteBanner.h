#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class Element;
class Text;

// A short note low over the game for a few seconds, apart from the message banner: what the screen says
// where the game's rules stay silent (an ad skipped, a tap the wheel refuses, a merge at the top tier).
// It never takes a tap, and a new note replaces the one shown.
class NoteBanner : public Component {
  public:
    // The one note of the game scene, set when it is created.
    static NoteBanner* instance;
    // How long a note stays, seconds.
    static constexpr float SECONDS = 2.5f;

    // The note's pill and its text.
    Element* note = nullptr;
    Text* noteTxt = nullptr;

    // Shows `text` on the scene's note (nothing without one).
    static void Show(const std::string& text);

    NoteBanner() = default;
    NoteBanner(const NoteBanner&) = delete;
    NoteBanner& operator=(const NoteBanner&) = delete;
    ~NoteBanner() override;
    // Sets instance (the created notice).
    void Awake() override;
    // Hides the note once its time is up.
    void Update(float deltaTime) override;
    // Seconds the note shown stays (0 when none is shown).
    float SecondsLeft() const { return secondsLeft_; }

  private:
    float secondsLeft_ = 0;
};

}  // namespace quorvane
