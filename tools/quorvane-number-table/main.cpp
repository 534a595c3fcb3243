// quorvane-number-table: prints the game's number texts, prices, incomes, leaderboard texts and the bytes of
// a saved record, one line each, so that two builds (the desktop's and the browser's) can be compared line
// by line: both must print the very same lines.
// usage: quorvane-number-table

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "earnings/EarningsManager.h"
#include "economy/NumberFormat.h"
#include "economy/Utils.h"
#include "online/LeaderboardKey.h"
#include "state/Data.h"
#include "state/DataFormatter.h"
#include "state/DataJson.h"

namespace quorvane {
namespace {

// Prices() walks tiers 0 to 39 and, for each, bought counts 0 to 59, so raising either bound
// lengthens the output and both builds must be made from the same values.
constexpr int TIERS = 40;
constexpr int BOUGHT = 60;

// %a writes the exact bits of the double in hexadecimal, so the line identifies its input without
// decimal rounding: 0.5 appears as 0x1p-1, and -0.0 stays distinct from 0.0.
void Line(const char* what, double value, const std::string& text) {
    std::printf("%s %a %s\n", what, value, text.c_str());
}

// Values where number texts turn: halves, the shortening steps, the letter pairs, the far ends.
std::vector<double> Values() {
    // 2.5 and 22.5 tell the rounding rules apart: half-to-even gives 2 and 22, half-away-from-zero
    // gives 3 and 23. -0.4 rounds to a zero that may keep its sign.
    std::vector<double> values = {0.0,
                                  -0.0,
                                  0.5,
                                  2.5,
                                  -2.5,
                                  -0.4,
                                  22.5,
                                  1234,
                                  9999.6,
                                  10000,
                                  10005,
                                  12345,
                                  998500,
                                  999499,
                                  999500,
                                  1234567,
                                  1e12,
                                  1e15,
                                  1e18,
                                  1e92,
                                  1e93,
                                  1e300,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::nan(""),
                                  -1e20,
                                  -12345678901234567.0};
    // Five mantissas at each of 109 exponents. 9.9995 sits at a rounding step where three decimals
    // carry into a new digit, while 9.99949999 stays just below it.
    for (int e = -8; e <= 100; ++e) {
        for (double m : {1.0, 1.5, 4.995, 9.9995, 9.99949999}) {
            values.push_back(m * std::pow(10.0, e));
        }
    }
    // The same sequence in every build: the generator and the way its numbers become doubles are fixed.
    std::mt19937_64 random(2024);
    for (int i = 0; i < 3000; ++i) {
        // The shift keeps the top 53 of 64 bits, which a double holds exactly, so the division by
        // 2^53 is exact too and gives a value from 0 up to but not including 1.
        const double mantissa = static_cast<double>(random() >> 11) / static_cast<double>(1ull << 53);
        // Drawn in its own statement, after the mantissa, so the order of the two draws is fixed.
        // The range is -10 to 79.
        const int exponent = static_cast<int>(random() % 90) - 10;
        values.push_back(mantissa * std::pow(10.0, exponent));
        // A number up to a million with at most one decimal: mantissa 0.12345678 becomes 1234568,
        // then 123456.8.
        values.push_back(std::round(mantissa * 1e7) / 10);
    }
    return values;
}

// Each value yields eight lines, and the number of decimals is part of the label, as in "format2".
void NumberTexts() {
    for (double v : Values()) {
        Line("number", v, Utils::FormatedNumber(v));
        for (int decimals : {0, 1, 2, 5})
            Line(("format" + std::to_string(decimals)).c_str(), v, NumberFormat::Format(v, decimals, {}));
        Line("earned", v, LeaderboardKey::EarnedText(LeaderboardKey::RoundEarned(v)));
        Line("log", v, EarningsManager::LogNumber(v));
        Line("time", v, Utils::FormatedTime(static_cast<float>(v)));
    }
}

void Prices() {
    for (int tier = 0; tier < TIERS; ++tier) {
        Line("price-gems", tier, std::to_string(Utils::GetObjectPriceGems(tier)));
        Line("income", tier, EarningsManager::LogNumber(Utils::GetObjectIncome(tier, false)));
        Line("income-special", tier, EarningsManager::LogNumber(Utils::GetObjectIncome(tier, true)));
        for (int bought = 0; bought < BOUGHT; ++bought) {
            // The price is printed twice: as text beside the bought count, then as the exact input
            // of "price-text", which exposes a difference in the last bits even where the texts
            // agree.
            const double price = Utils::GetObjectPrice(tier, bought);
            Line(("price" + std::to_string(tier)).c_str(), bought, EarningsManager::LogNumber(price));
            Line("price-text", price, Utils::FormatedNumber(price));
        }
    }
}

std::string Hex(const std::vector<uint8_t>& bytes) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    for (uint8_t b : bytes) {
        // High half first, always two digits, so 0x0A becomes "0a" and byte positions stay
        // aligned.
        out += HEX[b >> 4];
        out += HEX[b & 15];
    }
    return out;
}

void SavedBytes() {
    Data data = Data::Blank();
    std::printf("save-blank %s\n", Hex(DataFormatter().Serialize(data)).c_str());
    std::printf("json-blank %s\n", DataJson::ToJson(data).c_str());
    // Values whose shortest texts and whose bits a save must keep.
    for (double v : {0.1, 1.0 / 3.0, 123456789012345680.0, 1e22, 5e-324, 2.5e-3}) {
        // The same record is reused, so only these three fields differ from the blank one.
        data.coins = v;
        data.earnings = v * 7;
        // Narrowing to float gives a different rounding to keep; 5e-324 becomes 0 here.
        data.doubleRewardDuration = static_cast<float>(v);
        std::printf("save %s\n", Hex(DataFormatter().Serialize(data)).c_str());
        std::printf("json %s\n", DataJson::ToJson(data).c_str());
    }
}

}  // namespace
}  // namespace quorvane

int main() {
    quorvane::NumberTexts();
    quorvane::Prices();
    quorvane::SavedBytes();
    return 0;
}
