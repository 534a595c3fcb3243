#include "economy/Utils.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/Constants.h"
#include "economy/NumberFormat.h"
#include "platform/Platform.h"

namespace quorvane {

namespace {

// Nearest whole number with halves to the even neighbour, whatever the floating-point environment says.
float RoundHalfEven(float f) {
    const float below = std::floor(f);
    const float diff = f - below;  // exact for every float
    if (diff > 0.5f) {
        return below + 1.0f;
    }
    if (diff < 0.5f) {
        return below;
    }
    return std::fmod(below, 2.0f) == 0.0f ? below : below + 1.0f;
}

// floor(f) as an integer; saturates instead of overflowing, NaN reads as 0.
int64_t FloorToInt(float f) {
    if (std::isnan(f)) {
        return 0;
    }
    const float floored = std::floor(f);
    if (floored >= 2147483648.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    if (floored < -2147483648.0f) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int64_t>(floored);
}

// At least two digits, the sign in front.
void AppendTwoDigits(std::string& out, int64_t value) {
    if (value < 0) {
        out += '-';
        value = -value;
    }
    if (value < 10) {
        out += '0';
    }
    out += std::to_string(value);
}

const NumberSeparators& PlayerRegion() {
    const Platform* platform = Platform::instance;
    if (platform == nullptr || platform->numberRegion == nullptr) {
        return NumberSeparators::English();
    }
    return platform->numberRegion->Separators();
}

}  // namespace

float Utils::PowF(float base, float exponent) {
    // The double power of the widened operands is within about half a double ulp of the true value, and
    // a float result lies 29 bits coarser; for the bases and exponents the game uses (tested exhaustively
    // against exact arithmetic) no true value is close enough to a float rounding boundary for the one
    // final rounding to land on the wrong side. Overflow rounds to infinity as IEEE conversion does.
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

double Utils::GetObjectPrice(int32_t tier, int32_t boughtCount) {
    const auto bought = static_cast<float>(boughtCount);
    if (tier == 0) {
        const float price =
            PowF(Constants::PRICE_MULTIPLIER_TIER1, bought) * static_cast<float>(Constants::BASE_PRICE_TIER1);
        return static_cast<double>(price);
    }
    const float x = PowF(Constants::BASE_PRICE_MULTIPLIER, static_cast<float>(tier - 1));
    const float y = PowF(Constants::PRICE_MULTIPLIER, bought);
    return static_cast<double>(x) * static_cast<double>(Constants::BASE_PRICE_TIER2) * static_cast<double>(y);
}

int32_t Utils::GetObjectPriceGems(int32_t tier) {
    return Constants::BASE_GEM_PRICES[static_cast<size_t>(tier)];
}

double Utils::GetObjectIncome(int32_t tier, bool special) {
    float income = PowF(Constants::EARNINGS_MULTIPLIER, static_cast<float>(tier));
    income = income * Constants::EARNINGS_BASE;
    if (special) {
        income = income * Constants::SPECIAL_PHONE_MULTIPLIER;
    }
    return static_cast<double>(income);
}

double Utils::GetBoardIncome(const std::vector<int32_t>& tiers, const std::vector<bool>& specials) {
    double sum = 0.0;
    for (size_t spot = 0; spot < tiers.size(); ++spot) {
        if (tiers[spot] == EMPTY_SPOT) {
            continue;
        }
        const bool special = spot < specials.size() && specials[spot];
        sum += GetObjectIncome(tiers[spot], special);
    }
    return sum;
}

double Utils::GetCoinsPerSecond(const std::vector<int32_t>& tiers, const std::vector<bool>& specials) {
    return GetBoardIncome(tiers, specials) * static_cast<double>(Constants::PREMIUM_EARNINGS_MULTIPLIER);
}

double Utils::GetCoinsPerSecondWithMultiplier(const std::vector<int32_t>& tiers,
                                              const std::vector<bool>& specials, float doubleDuration,
                                              float quintupleDuration) {
    return GetBoardIncome(tiers, specials) *
           static_cast<double>(GetMultiplier(doubleDuration, quintupleDuration)) *
           static_cast<double>(Constants::PREMIUM_EARNINGS_MULTIPLIER);
}

int32_t Utils::GetMultiplier(float doubleDuration, float quintupleDuration) {
    const bool doubled = doubleDuration > 0.0f;
    const bool quintupled = quintupleDuration > 0.0f;
    if (doubled && quintupled) {
        return 10;
    }
    if (doubled) {
        return 2;
    }
    if (quintupled) {
        return 5;
    }
    return 1;
}

int32_t Utils::GetDroppingObjectTier(int32_t h) {
    if (h < static_cast<int32_t>(Constants::BOX_AUTOMATIC_TIERS_DROPPING.size())) {
        return Constants::BOX_AUTOMATIC_TIERS_DROPPING[static_cast<size_t>(h)] - 1;
    }
    return h - 11;
}

int32_t Utils::GetDroppingGoldenObjectTier(int32_t h) {
    if (h == 0) {
        return 0;
    }
    if (h < static_cast<int32_t>(Constants::BOX_AUTOMATIC_TIERS_DROPPING.size())) {
        return Constants::BOX_AUTOMATIC_TIERS_DROPPING[static_cast<size_t>(h)];
    }
    return h - 10;
}

std::string Utils::FormatedNumber(double number, const NumberSeparators& separators) {
    if (!(number >= 10000.0)) {
        return NumberFormat::Format(number, 0, separators);
    }
    constexpr int lastSuffix = static_cast<int>(Constants::NumbersSuffix.size()) - 1;
    double x = number / 1000.0;
    int i = 1;
    // Rounding before the test moves an amount just below a power of 1000 up to the next suffix rather
    // than showing 1000.00 of the smaller one. The loop stops once past the last suffix, which also
    // ends it for an infinite amount.
    while (i <= lastSuffix && (x >= 2000.0 || RoundHalfEven(static_cast<float>(x)) >= 1000.0f)) {
        x = x / 1000.0;
        ++i;
    }
    if (i > lastSuffix) {
        return NumberFormat::Format(999.0, 2, separators) + std::string(Constants::NumbersSuffix[lastSuffix]);
    }
    return NumberFormat::Format(x, 2, separators) +
           std::string(Constants::NumbersSuffix[static_cast<size_t>(i)]);
}

std::string Utils::FormatedNumber(double number) {
    return FormatedNumber(number, PlayerRegion());
}

std::string Utils::FormatedTime(float duration) {
    const int64_t minutes = FloorToInt(duration / 60.0f);
    const int64_t seconds = FloorToInt(std::fmod(duration, 60.0f));
    std::string out;
    AppendTwoDigits(out, minutes);
    out += ':';
    AppendTwoDigits(out, seconds);
    return out;
}

std::string Utils::HoursAndMinutes(double seconds) {
    const auto minutes = static_cast<int64_t>(std::floor(std::max(seconds, 0.0) / 60.0));
    const int64_t hours = minutes / 60;
    return hours > 0 ? std::to_string(hours) + "h " + std::to_string(minutes % 60) + "m"
                     : std::to_string(minutes) + "m";
}

Vector3 Utils::VectorFormated(Vector3 vector) {
    return Vector3{vector.x, vector.y, 0.0f};
}

}  // namespace quorvane
