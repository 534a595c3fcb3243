#include "engine/FloatText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <version>

#define FMT_HEADER_ONLY
#include <fmt/format.h>

namespace quorvane {

namespace {

// The shortest digits of a finite, non-zero magnitude and its decimal exponent: value = d.ddd x 10^exponent.
template <typename T>
void ShortestDigits(T magnitude, std::string& digits, int& exponent) {
    // libfmt's plain format writes the shortest digits that read back as the value, in fixed or
    // exponent form.
    const std::string text = fmt::format("{}", magnitude);
    const size_t e = text.find('e');
    const std::string mantissa = text.substr(0, e);
    const size_t point = mantissa.find('.');
    int beforePoint = static_cast<int>(point == std::string::npos ? mantissa.size() : point);
    digits.clear();
    for (char c : mantissa) {
        if (c != '.')
            digits += c;
    }
    // Leading zeros ("0.00123") are no digits; each moves the point.
    size_t lead = 0;
    while (lead + 1 < digits.size() && digits[lead] == '0')
        ++lead;
    digits.erase(0, lead);
    beforePoint -= static_cast<int>(lead);
    // Trailing zeros of a whole number ("1000") are no digits either.
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    exponent = beforePoint - 1 + (e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1));
}

std::string ExponentText(int exponent) {
    const int magnitude = std::abs(exponent);
    return std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
}

template <typename T>
std::string ShortestOf(T value) {
    if (std::isnan(value))
        return std::signbit(value) ? "-nan" : "nan";
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value))
        return sign + "inf";
    if (value == 0)
        return sign + "0";
    std::string digits;
    int exponent = 0;
    ShortestDigits(std::fabs(value), digits, exponent);
    const int n = static_cast<int>(digits.size());

    std::string scientific = digits.substr(0, 1);
    if (n > 1)
        scientific += "." + digits.substr(1);
    scientific += ExponentText(exponent);

    std::string fixed;
    if (exponent >= n - 1) {
        // A whole number is written with its exact digits, as long as padding the shortest with zeros.
        fixed = fmt::format("{:.0f}", std::fabs(value));
    } else if (exponent >= 0) {
        fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                digits.substr(static_cast<size_t>(exponent + 1));
    } else {
        fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    // std::to_chars takes the shorter of the two, fixed when they are as long.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
template <typename T, typename... Format>
std::string ByStandard(T value, Format... format) {
    // The largest double has 309 digits before the point; with the digits after it, well within this.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, format...);
    return std::string(buffer, result.ptr);
}
#define QUORVANE_STANDARD_FLOAT_CHARS 1
#endif

}  // namespace

std::string FloatText::ShortestByDigits(double value) {
    return ShortestOf(value);
}

std::string FloatText::ShortestByDigits(float value) {
    return ShortestOf(value);
}

std::string FloatText::ScientificByDigits(double value, int precision) {
    if (!std::isfinite(value))
        return ShortestOf(value);
    return fmt::format("{:.{}e}", value, precision);
}

std::string FloatText::FixedByDigits(double value, int precision) {
    if (!std::isfinite(value))
        return ShortestOf(value);
    return fmt::format("{:.{}f}", value, precision);
}

#ifdef QUORVANE_STANDARD_FLOAT_CHARS
std::string FloatText::Shortest(double value) {
    return ByStandard(value);
}
std::string FloatText::Shortest(float value) {
    return ByStandard(value);
}
std::string FloatText::Scientific(double value, int precision) {
    return ByStandard(value, std::chars_format::scientific, precision);
}
std::string FloatText::Fixed(double value, int precision) {
    return ByStandard(value, std::chars_format::fixed, precision);
}
#else
std::string FloatText::Shortest(double value) {
    return ShortestByDigits(value);
}
std::string FloatText::Shortest(float value) {
    return ShortestByDigits(value);
}
std::string FloatText::Scientific(double value, int precision) {
    return ScientificByDigits(value, precision);
}
std::string FloatText::Fixed(double value, int precision) {
    return FixedByDigits(value, precision);
}
#endif

}  // namespace quorvane
