#include "earnings/EarningsManager.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "earnings/OfflineEarningPanel.h"
#include "economy/Constants.h"
#include "economy/Utils.h"
#include "engine/Element.h"
#include "engine/FloatText.h"
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/Log.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "state/DataManager.h"

namespace quorvane {

namespace {

constexpr int64_t MICROS_PER_SECOND = 1'000'000;

void WriteLog(const std::string& line) {
    if (Platform::instance != nullptr && Platform::instance->log != nullptr) {
        Platform::instance->log->Info(line);
    }
}

// The board's income per second for each boost multiplier, worked out once per walk: the board does not
// change during the walk and the income depends on the boost times only through their multiplier, so a
// step reads the same value it would compute, without walking the twelve spots again.
class IncomeByMultiplier {
  public:
    double For(float doubleDuration, float quintupleDuration) {
        const int32_t multiplier = Utils::GetMultiplier(doubleDuration, quintupleDuration);
        for (int i = 0; i < count_; ++i) {
            if (multipliers_[i] == multiplier) {
                return incomes_[i];
            }
        }
        const double income = Utils::GetCoinsPerSecondWithMultiplier(doubleDuration, quintupleDuration);
        if (count_ < static_cast<int>(multipliers_.size())) {
            multipliers_[count_] = multiplier;
            incomes_[count_] = income;
            ++count_;
        }
        return income;
    }

  private:
    std::array<int32_t, 4> multipliers_{};
    std::array<double, 4> incomes_{};
    int count_ = 0;
};

}  // namespace

std::string EarningsManager::LogNumber(double value) {
    return FloatText::Shortest(value);
}

float EarningsManager::GameClock() const {
    return scene != nullptr ? static_cast<float>(scene->time) : 0.0f;
}

void EarningsManager::Start() {
    PayOfflineEarnings();
}

void EarningsManager::OnApplicationPause(bool paused) {
    if (!paused) {
        PayOfflineEarnings();
        return;
    }
    Platform& platform = Platform::Get();
    platform.clock->OnPlayStop();
    DataManager::SetLastOnline();
    DataManager::instance->Save();
    platform.preferences->Flush();
}

void EarningsManager::PayOfflineEarnings() {
    Platform& platform = Platform::Get();
    platform.clock->OnPlayStart();
    const double away = platform.clock->Now() - DataManager::GetLastOnline();
    const double amount = GetAmountEarned(away);
    WriteLog("Was away: " + LogNumber(away) + " seconds");
    if (amount > 0) {
        if (away > OFFLINE_PANEL_MIN_SECONDS && offlinePanel != nullptr) {
            // The panel forgets the pending coins when it is shown, so it is shown first.
            if (offlinePanel->element != nullptr) {
                offlinePanel->element->SetActive(true);
            }
            offlinePanel->SetUp(amount);
            offlinePanel->ShowAway(away);
            pendingAmount = amount;
            startAmount = amount;
        }
        DataManager::AddCoins(amount);
    }
}

double EarningsManager::GetAmountEarned(double timeOfflineSeconds) {
    const double cap = static_cast<double>(Constants::EARNINGS_OFFLINE_MAX_HOURS) * 3600.0;
    // Walked in whole microseconds, so that an absence of an exact number of steps is never one short.
    int64_t remaining =
        static_cast<int64_t>(std::llround(std::min(timeOfflineSeconds, cap) * MICROS_PER_SECOND));
    const auto step = static_cast<int64_t>(Constants::EARNINGS_RATE) * MICROS_PER_SECOND;
    const double stepSeconds = static_cast<double>(Constants::EARNINGS_RATE);
    Data& data = DataManager::instance->data;
    IncomeByMultiplier income;
    double sum = 0;
    while (remaining >= 0) {
        remaining -= step;
        sum += income.For(data.doubleRewardDuration, data.quintupleRewardDuration) * stepSeconds;
        // The absence uses the boosts up as the time would have; the next frame clamps what went below 0.
        if (data.doubleRewardDuration > 0) {
            data.doubleRewardDuration -= Constants::EARNINGS_RATE;
        }
        if (data.quintupleRewardDuration > 0) {
            data.quintupleRewardDuration -= Constants::EARNINGS_RATE;
        }
    }
    return sum * static_cast<double>(Constants::PREMIUM_OFFLINE_MULTIPLIER);
}

double EarningsManager::GetAmountEarnedMax() const {
    const auto step = static_cast<int64_t>(EXPECTED_STEP_SECONDS) * MICROS_PER_SECOND;
    int64_t remaining =
        static_cast<int64_t>(Constants::EARNINGS_OFFLINE_MAX_HOURS) * 3600 * MICROS_PER_SECOND;
    float d = DataManager::GetDoubleDuration();
    float q = DataManager::GetQuintupleDuration();
    IncomeByMultiplier income;
    double sum = 0;
    while (remaining >= 0) {
        remaining -= step;
        sum += income.For(d, q) * static_cast<double>(EXPECTED_STEP_SECONDS);
        if (d > 0) {
            d -= EXPECTED_STEP_SECONDS;
        }
        if (q > 0) {
            q -= EXPECTED_STEP_SECONDS;
        }
    }
    const double result = sum * static_cast<double>(Constants::PREMIUM_OFFLINE_MULTIPLIER);
    WriteLog("ExpectedToEarn: " + LogNumber(result));
    return result;
}

void EarningsManager::LerpCoins() {
    coinsLerping = true;
    startAmount = pendingAmount;
    startTime = GameClock();
}

void EarningsManager::SetPendingCoins(double amount) {
    pendingAmount = amount;
    startAmount = amount;
}

void EarningsManager::AddPendingCoins(double amount) {
    pendingAmount += amount;
    startAmount += amount;
}

void EarningsManager::ResetPendingAmount() {
    startAmount = 0;
    pendingAmount = 0;
}

void EarningsManager::Update(float deltaTime) {
    (void)deltaTime;
    const float t = (GameClock() - startTime) / duration;
    // The normalised time is held against the duration itself: with 2 s the count reaches its end after
    // 2 s and keeps the pending amount at 0 for 2 s more.
    if (t < duration && coinsLerping) {
        const float c = std::clamp(t, 0.0f, 1.0f);
        const float s = -2.0f * c * c * c + 3.0f * c * c;
        const float from = static_cast<float>(startAmount);
        pendingAmount = static_cast<double>(0.0f * s + from * (1.0f - s));
    } else {
        coinsLerping = false;
    }
}

}  // namespace quorvane
