#pragma once

#include <string>

namespace quorvane {

// Texts of floating-point numbers by fixed, locale-independent rules, the same in every build: the
// standard library's std::to_chars where it has one for floating point, our own routine on libfmt's
// exact digits where it does not (the browser build's library).
class FloatText {
  public:
    // The shortest text that reads back as the same value, as std::to_chars(value) writes it: fixed or
    // scientific ("1e+20"), whichever is shorter, fixed on a tie.
    static std::string Shortest(double value);
    static std::string Shortest(float value);
    // Scientific with this many digits after the point, correctly rounded ("1.25e+03").
    static std::string Scientific(double value, int precision);
    // Fixed with this many digits after the point, correctly rounded.
    static std::string Fixed(double value, int precision);

    // The same by libfmt's digits in every build (what Shortest and the others use where the standard
    // library has none), so that both ways can be compared anywhere.
    static std::string ShortestByDigits(double value);
    static std::string ShortestByDigits(float value);
    static std::string ScientificByDigits(double value, int precision);
    static std::string FixedByDigits(double value, int precision);
};

}  // namespace quorvane
