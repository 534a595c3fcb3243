#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/NumberRegion.h"

namespace quorvane {

// The real number region: the separators of the locale that governs numbers, read once when the
// service is made (a region changed while the game runs shows from the next start).
class LocaleNumberRegion : public NumberRegion {
  public:
    // The region of the environment's locale name.
    LocaleNumberRegion();
    // The region of this locale name.
    explicit LocaleNumberRegion(std::string_view localeName);

    const NumberSeparators& Separators() const override { return separators_; }

    // The separators of a locale name such as "de_DE.UTF-8": the C library's data when that locale is
    // installed, else the built-in table, else English. "C", "POSIX" and an empty name give English.
    static NumberSeparators ForLocaleName(std::string_view name);
    // The separators of a locale name from the built-in table alone; nullopt when it has no entry.
    static std::optional<NumberSeparators> FromTable(std::string_view name);
    // The separators of a locale name from the C library's installed locales; nullopt when the locale
    // is not installed in a UTF-8 form.
    static std::optional<NumberSeparators> FromCLibrary(std::string_view name);
    // The locale name that governs numbers: LC_ALL, else LC_NUMERIC, else LANG (unset or empty skipped).
    static std::string LocaleNameFromEnvironment();

  private:
    NumberSeparators separators_;
};

}  // namespace quorvane
