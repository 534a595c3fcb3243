#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace quorvane {

class AudioChannel;
class Bar;
class Button;
class Element;
class Image;
class Panel;
class SimulatedAds;
class Text;

// The full-screen ad of the simulated ad service, drawn by the game: a short promotion of Quorvane's own
// TVs with a countdown. A skip control appears after a few seconds; once the ad has run to its end a close
// control ends it as watched. While it shows, it lies over everything and takes every pointer, it keeps
// the back key from the game (the key skips once skipping is allowed), and the music holds where it is.
//
// It follows the service each frame and runs before the game's other parts, so that the back key it
// takes never reaches them.
class AdScreen : public Component {
  public:
    SimulatedAds* ads = nullptr;
    // The music channel, paused under the ad; null when the scene has no sound.
    AudioChannel* music = nullptr;

    // The covering layer, shown only while an ad is shown.
    Panel* screen = nullptr;
    // The promotion: the TVs paraded across the stage, the line under them, the glow behind them.
    std::vector<Image*> tvs;
    Image* glow = nullptr;
    Text* headline = nullptr;
    // "AD", or "TEST AD" when the service was started for test ads.
    Text* tag = nullptr;
    // "Reward in N" while the ad runs, "Reward earned" at its end, and the time bar.
    Text* countdown = nullptr;
    Bar* progress = nullptr;
    // "Skip in N" until skipping is allowed, then the skip control.
    Text* skipHint = nullptr;
    Button* skipButton = nullptr;
    Button* closeButton = nullptr;
    // The note after an ad was skipped (the game's rules give no message of their own).

    // The promotion's lines, each shown for LINE_SECONDS in turn.
    static const std::vector<std::string>& Headlines();
    static constexpr double LINE_SECONDS = 3.0;

    // Wires the controls to the service.
    void Awake() override;
    void Update(float deltaTime) override;

  private:
    void SetShowing(bool showing);
    // The lines follow the ad's time; the pictures keep moving on the end card too.
    void Animate(double elapsed, double moving);

    bool showing_ = false;
    // The music was playing on when the ad came, so it goes on when the ad goes.
    bool pausedMusic_ = false;
    // Seconds the screen has been up.
    double promotionTime_ = 0;
};

}  // namespace quorvane
