/*
 * Finds the group and decimal separators for a locale name, taken from the environment or given by
 * the caller. ForLocaleName settles neutral names first, then asks the C library, then the
 * built-in table, and falls back to English, so it has an answer for any name. Library data is
 * accepted only from a UTF-8 locale and after its bytes are checked. The process's own locale is
 * left alone: a separate locale object is made, read and freed.
 */
#include "platform/desktop/LocaleNumberRegion.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cstdlib>

namespace quorvane {

namespace {

// Spaces that forbid a line break, so a number grouped with them is not split over two lines.
constexpr const char* NARROW_NBSP = "\u202F";
constexpr const char* NBSP = "\u00A0";

struct LocaleParts {
    std::string language;   // lower case, e.g. "de"
    std::string territory;  // upper case, e.g. "DE"; may be empty
};

// language[_territory][.codeset][@modifier]
LocaleParts SplitLocaleName(std::string_view name) {
    // Without a codeset or modifier, end is npos and substr keeps the whole name.
    // "de_DE.UTF-8@euro" is cut to "de_DE".
    const size_t end = name.find_first_of(".@");
    std::string_view head = name.substr(0, end);
    LocaleParts parts;
    const size_t underscore = head.find_first_of("_-");
    // Case is changed by hand for ASCII letters alone, so the result does not depend on the
    // current C locale. "DE-de" and "de_DE" both give "de" and "DE", the form the table's keys
    // have.
    for (char c : head.substr(0, underscore)) {
        parts.language += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    if (underscore != std::string_view::npos) {
        for (char c : head.substr(underscore + 1)) {
            parts.territory += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
        }
    }
    return parts;
}

bool IsNeutralLocale(std::string_view name) {
    if (name.empty()) {
        return true;
    }
    // The codeset is already cut off here, so "C.UTF-8" counts as neutral just like "C".
    const LocaleParts parts = SplitLocaleName(name);
    return parts.language.empty() || parts.language == "c" || parts.language == "posix";
}

// Only plain locale names reach the C library: the environment is outside input, and a name with a
// path in it must not make the library open files of our choosing.
bool IsPlainLocaleName(std::string_view name) {
    if (name.empty() || name.size() > 64) {
        return false;
    }
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-' || c == '.' || c == '@';
    });
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the length of the sequence: 0xE2 >> 4 is 0xE, so E2 80 AF
        // (U+202F) takes three bytes. A continuation byte such as 0x80 in lead position gives 0
        // and is refused.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        // A sequence cut short at the end of the text fails here, which also keeps the loop below
        // inside the view.
        if (len == 0 || i + len > s.size()) {
            return false;
        }
        for (size_t k = 1; k < len; ++k) {
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += len;
    }
    return true;
}

// Spellings differ between systems: "UTF-8", "utf8" and "Utf-8" all reduce to "utf8".
bool IsUtf8Codeset(std::string_view codeset) {
    std::string lower;
    for (char c : codeset) {
        if (c != '-') {
            lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        }
    }
    return lower == "utf8";
}

struct TableEntry {
    const char* key;  // "ll" or "ll_TT"
    const char* group;
    const char* decimal;
};

// The separators of the common regions, as the C library's locale data gives them, for machines where
// that locale is not installed. A territory entry wins over its language entry.
constexpr TableEntry SEPARATOR_TABLE[] = {
    {"en", ",", "."},
    {"de", ".", ","},
    {"de_CH", "\u2019", "."},
    {"de_LI", "\u2019", "."},
    {"fr", NARROW_NBSP, ","},
    {"fr_BE", ".", ","},
    {"fr_CH", "\u2019", "."},
    {"it", ".", ","},
    {"it_CH", "\u2019", "."},
    {"es", ".", ","},
    {"es_MX", NARROW_NBSP, "."},
    {"pt", ".", ","},
    {"pt_PT", "", ","},
    {"nl", ".", ","},
    {"nl_BE", ".", ","},
    {"ru", NARROW_NBSP, ","},
    {"uk", NARROW_NBSP, ","},
    {"pl", NARROW_NBSP, ","},
    {"cs", NARROW_NBSP, ","},
    {"sk", NARROW_NBSP, ","},
    {"sv", NARROW_NBSP, ","},
    {"nb", NARROW_NBSP, ","},
    {"no", NARROW_NBSP, ","},
    {"fi", NARROW_NBSP, ","},
    {"da", ".", ","},
    {"tr", ".", ","},
    {"el", ".", ","},
    {"hu", ".", ","},
    {"ro", ".", ","},
    {"hr", ".", ","},
    {"id", ".", ","},
    {"vi", ".", ","},
    {"bg", "", ","},
    {"ja", ",", "."},
    {"zh", ",", "."},
    {"ko", ",", "."},
    {"hi", ",", "."},
    {"th", ",", "."},
    {"he", ",", "."},
    {"ar", "", "."},
    {"ms", ",", "."},
    {"tl", ",", "."},
    {"et", NBSP, ","},
    {"lt", ".", ","},
    {"lv", NBSP, ","},
};

const TableEntry* FindEntry(const std::string& key) {
    for (const TableEntry& entry : SEPARATOR_TABLE) {
        if (key == entry.key) {
            return &entry;
        }
    }
    return nullptr;
}

std::optional<NumberSeparators> ReadCLibraryLocale(const std::string& name) {
    // Both categories are needed: LC_CTYPE decides the codeset reported below, LC_NUMERIC the two
    // separators. A zero result means that the locale could not be loaded.
    locale_t loc = newlocale(LC_CTYPE_MASK | LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
        return std::nullopt;
    }
    std::optional<NumberSeparators> result;
    const char* codeset = nl_langinfo_l(CODESET, loc);
    if (codeset != nullptr && IsUtf8Codeset(codeset)) {
        const char* group = nl_langinfo_l(THOUSEP, loc);
        const char* decimal = nl_langinfo_l(RADIXCHAR, loc);
        const std::string_view g = group != nullptr ? group : "";
        const std::string_view d = decimal != nullptr ? decimal : "";
        // An empty group is accepted, since some locales name no thousands separator, but a number
        // can't do without a decimal mark. Text over 8 bytes is refused.
        if (!d.empty() && d.size() <= 8 && g.size() <= 8 && IsValidUtf8(g) && IsValidUtf8(d)) {
            // Copied into strings while loc still exists, because nl_langinfo_l's pointers may not
            // outlive freelocale.
            result = NumberSeparators{std::string(g), std::string(d)};
        }
    }
    freelocale(loc);
    return result;
}

}  // namespace

// The temporary name lives until the delegated constructor has finished, so the view passed on
// stays valid throughout.
LocaleNumberRegion::LocaleNumberRegion() : LocaleNumberRegion(LocaleNameFromEnvironment()) {}

LocaleNumberRegion::LocaleNumberRegion(std::string_view localeName)
    : separators_(ForLocaleName(localeName)) {}

std::optional<NumberSeparators> LocaleNumberRegion::FromTable(std::string_view name) {
    const LocaleParts parts = SplitLocaleName(name);
    const TableEntry* entry = nullptr;
    if (!parts.territory.empty()) {
        entry = FindEntry(parts.language + "_" + parts.territory);
    }
    if (entry == nullptr) {
        entry = FindEntry(parts.language);
    }
    if (entry == nullptr) {
        return std::nullopt;
    }
    return NumberSeparators{entry->group, entry->decimal};
}

std::optional<NumberSeparators> LocaleNumberRegion::FromCLibrary(std::string_view name) {
    if (!IsPlainLocaleName(name)) {
        return std::nullopt;
    }
    if (auto found = ReadCLibraryLocale(std::string(name))) {
        return found;
    }
    // "de_DE" alone may be installed only in a legacy codeset, or not at all, while its UTF-8 form is.
    const LocaleParts parts = SplitLocaleName(name);
    // Rebuilt from language and territory, so the old codeset and any modifier are dropped:
    // "de_DE@euro" becomes "de_DE.UTF-8". The parts come from a name that passed the check above,
    // so they need no second one.
    std::string utf8 = parts.language;
    if (!parts.territory.empty()) {
        utf8 += "_" + parts.territory;
    }
    utf8 += ".UTF-8";
    // When the rebuilt name equals the one given, it has just been tried.
    if (utf8 != name) {
        return ReadCLibraryLocale(utf8);
    }
    return std::nullopt;
}

NumberSeparators LocaleNumberRegion::ForLocaleName(std::string_view name) {
    // This has to come before the library lookup: an installed "C.UTF-8" would otherwise answer
    // with the C locale's empty group instead of English separators.
    if (IsNeutralLocale(name)) {
        return NumberSeparators::English();
    }
    if (auto found = FromCLibrary(name)) {
        return *found;
    }
    if (auto found = FromTable(name)) {
        return *found;
    }
    return NumberSeparators::English();
}

std::string LocaleNumberRegion::LocaleNameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        // An empty value counts as unset, so LC_ALL="" does not hide a LANG of "de_DE.UTF-8".
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return "";
}

}  // namespace quorvane
