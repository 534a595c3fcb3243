#pragma once

#include <string>

#include "engine/Component.h"

namespace quorvane {

class Text;

// The daily reward panel's countdown: once today's reward is claimed, how long until the next day's can
// be, in whole hours and minutes; hidden while today's waits. It runs only while its panel is shown.
class DailyCountdown : public Component {
  public:
    // The countdown's text; may be null.
    Text* countdownTxt = nullptr;

    void OnEnable() override { Update(0); }
    void Update(float deltaTime) override;

    // "Next reward in " and the time left until midnight of the tamper-resistant clock ("5h 12m").
    static std::string CountdownText(double secondsLeft);
};

}  // namespace quorvane
