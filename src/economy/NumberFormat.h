#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// The separators of on-screen numbers for one region, and the whole-number ("N0") and fixed-decimal
// ("N2") formats written with them. Save files and wire formats never go through this.
class NumberFormat {
  public:
    // Written between every three digits of the whole part; may be empty (no grouping).
    std::string groupSeparator = ",";
    // Written between the whole part and the decimals.
    std::string decimalSeparator = ".";

    // Comma grouping and point decimals: what applies with no region information.
    static NumberFormat English();
    // The separators of a locale name such as "de_DE.UTF-8": the C library's data when that locale is
    // installed, else the built-in table, else English. "C", "POSIX" and an empty name give English.
    static NumberFormat ForLocaleName(std::string_view name);
    // The separators of a locale name from the built-in table alone; nullopt when it has no entry.
    static std::optional<NumberFormat> FromTable(std::string_view name);
    // The separators of a locale name from the C library's installed locales; nullopt when the locale
    // is not installed in a UTF-8 form.
    static std::optional<NumberFormat> FromCLibrary(std::string_view name);
    // The locale name that governs numbers: LC_ALL, else LC_NUMERIC, else LANG (unset or empty skipped).
    static std::string LocaleNameFromEnvironment();
    // ForLocaleName of the environment's locale name.
    static NumberFormat FromEnvironment();

    // value with exactly `decimals` decimals (0 to 20) and grouped whole part: the value is first taken
    // to 15 significant digits, then rounded to the shown digits with halves away from zero. A value
    // that rounds to zero shows no sign.
    std::string Format(double value, int decimals) const;

    bool operator==(const NumberFormat&) const = default;
};

}  // namespace quorvane
