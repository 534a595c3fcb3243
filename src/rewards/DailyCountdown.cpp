#include "rewards/DailyCountdown.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "economy/Utils.h"
#include "engine/Text.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "rewards/DailyRewardsPanel.h"

namespace quorvane {

namespace {

constexpr double DAY_SECONDS = 24 * 3600.0;

// Seconds from now until the next day begins, by the clock that stamps the claims.
double SecondsToTomorrow() {
    const Platform& platform = Platform::Get();
    if (platform.clock == nullptr) {
        return 0;
    }
    const DateTime now = platform.clock->Now();
    const std::optional<DateTime> midnight = DateTime::FromCivil(now.Year(), now.Month(), now.Day());
    return midnight ? midnight->AddSeconds(DAY_SECONDS) - now : 0;
}

}  // namespace

void DailyCountdown::Update(float deltaTime) {
    (void)deltaTime;
    if (countdownTxt == nullptr) {
        return;
    }
    const bool claimed = DailyRewardsPanel::ClaimedToday();
    SetShown(countdownTxt, claimed);
    if (!claimed) {
        return;
    }
    // The text changes once a minute, so the screen redraws only then.
    std::string text = CountdownText(SecondsToTomorrow());
    if (text != countdownTxt->text) {
        countdownTxt->text = std::move(text);
    }
}

std::string DailyCountdown::CountdownText(double secondsLeft) {
    // Rounded up: "0m" would read as if the next reward were there already.
    return "Next reward in " + Utils::HoursAndMinutes(std::ceil(secondsLeft / 60.0) * 60.0);
}

}  // namespace quorvane
