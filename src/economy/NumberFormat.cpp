/*
 * Builds number text from decimal digits rather than binary arithmetic: the magnitude is written
 * out once, and cutting, rounding and padding then work on that digit string. Format leaves the
 * result as whole digits followed directly by the decimals, and AppendGrouped separates the
 * thousands of the whole part. No state is kept between calls.
 */
#include "economy/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

#include "engine/FloatText.h"

namespace quorvane {

namespace {

// A separator goes in wherever the digits still to come are a multiple of three: "1234567" gets
// one with 6 left and one with 3 left. The check on i keeps "123" from starting with one.
void AppendGrouped(std::string& out, std::string_view digits, const std::string& separator) {
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) {
            out += separator;
        }
        out += digits[i];
    }
}

}  // namespace

std::string NumberFormat::Format(double value, int decimals, const NumberSeparators& separators) {
    decimals = std::clamp(decimals, 0, 20);
    // NaN and infinity must leave here, since the fixed character positions read below exist only
    // for finite values.
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }

    // Exactly 15 significant digits of the magnitude, correctly rounded: "d.dddddddddddddde+XX".
    const std::string written = FloatText::Scientific(std::fabs(value), 14);
    char digits[15];
    digits[0] = written[0];
    std::memcpy(digits + 1, written.data() + 2, 14);
    int exponent = 0;
    const char* e = written.data() + 16;  // 'e'
    // from_chars rejects a leading plus, so it is stepped over; a minus is kept.
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.data() + written.size(), exponent);

    // magnitude = 0.d1 d2 ... d15 x 10^(exponent + 1), so round(magnitude x 10^decimals) keeps this many
    // leading digits, rounded on the first dropped one (halves away from zero).
    const int keep = exponent + 1 + decimals;
    std::string scaled;
    if (keep > 15) {
        scaled.assign(digits, 15);
        scaled.append(static_cast<size_t>(keep - 15), '0');
    } else if (keep >= 0) {
        scaled.assign(digits, static_cast<size_t>(keep));
        // 9.995 with 2 decimals keeps "999" and drops a 5; the carry turns it into "000", then
        // "1000", shown as 10.00. With keep at 0, as for 0.5 without decimals, the carry alone
        // yields "1".
        if (keep < 15 && digits[keep] >= '5') {
            int i = keep - 1;
            while (i >= 0 && scaled[static_cast<size_t>(i)] == '9') {
                scaled[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i >= 0) {
                ++scaled[static_cast<size_t>(i)];
            } else {
                scaled.insert(scaled.begin(), '1');
            }
        }
    }
    const size_t firstNonZero = scaled.find_first_not_of('0');
    const bool zero = firstNonZero == std::string::npos;
    scaled = zero ? std::string() : scaled.substr(firstNonZero);
    // Guarantees at least one whole digit: 0.05 with 2 decimals arrives as "5" and becomes "005",
    // so wholeLength below is never less than 1.
    if (scaled.size() < static_cast<size_t>(decimals) + 1) {
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    }

    std::string out;
    out.reserve(scaled.size() + scaled.size() / 3 * separators.groupSeparator.size() + 8);
    if (value < 0 && !zero) {
        out += '-';
    }
    const size_t wholeLength = scaled.size() - static_cast<size_t>(decimals);
    AppendGrouped(out, std::string_view(scaled).substr(0, wholeLength), separators.groupSeparator);
    if (decimals > 0) {
        out += separators.decimalSeparator;
        out.append(scaled, wholeLength, std::string::npos);
    }
    return out;
}

}  // namespace quorvane
