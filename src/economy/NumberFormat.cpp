#include "economy/NumberFormat.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace quorvane {

namespace {

constexpr const char* NARROW_NBSP = "\u202F";
constexpr const char* NBSP = "\u00A0";

struct LocaleParts {
    std::string language;   // lower case, e.g. "de"
    std::string territory;  // upper case, e.g. "DE"; may be empty
};

// language[_territory][.codeset][@modifier]
LocaleParts SplitLocaleName(std::string_view name) {
    const size_t end = name.find_first_of(".@");
    std::string_view head = name.substr(0, end);
    LocaleParts parts;
    const size_t underscore = head.find_first_of("_-");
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
        size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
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

std::optional<NumberFormat> ReadCLibraryLocale(const std::string& name) {
    locale_t loc = newlocale(LC_CTYPE_MASK | LC_NUMERIC_MASK, name.c_str(), static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
        return std::nullopt;
    }
    std::optional<NumberFormat> result;
    const char* codeset = nl_langinfo_l(CODESET, loc);
    if (codeset != nullptr && IsUtf8Codeset(codeset)) {
        const char* group = nl_langinfo_l(THOUSEP, loc);
        const char* decimal = nl_langinfo_l(RADIXCHAR, loc);
        const std::string_view g = group != nullptr ? group : "";
        const std::string_view d = decimal != nullptr ? decimal : "";
        if (!d.empty() && d.size() <= 8 && g.size() <= 8 && IsValidUtf8(g) && IsValidUtf8(d)) {
            result = NumberFormat{std::string(g), std::string(d)};
        }
    }
    freelocale(loc);
    return result;
}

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

NumberFormat NumberFormat::English() {
    return NumberFormat{",", "."};
}

std::optional<NumberFormat> NumberFormat::FromTable(std::string_view name) {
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
    return NumberFormat{entry->group, entry->decimal};
}

std::optional<NumberFormat> NumberFormat::FromCLibrary(std::string_view name) {
    if (!IsPlainLocaleName(name)) {
        return std::nullopt;
    }
    if (auto found = ReadCLibraryLocale(std::string(name))) {
        return found;
    }
    // "de_DE" alone may be installed only in a legacy codeset, or not at all, while its UTF-8 form is.
    const LocaleParts parts = SplitLocaleName(name);
    std::string utf8 = parts.language;
    if (!parts.territory.empty()) {
        utf8 += "_" + parts.territory;
    }
    utf8 += ".UTF-8";
    if (utf8 != name) {
        return ReadCLibraryLocale(utf8);
    }
    return std::nullopt;
}

NumberFormat NumberFormat::ForLocaleName(std::string_view name) {
    if (IsNeutralLocale(name)) {
        return English();
    }
    if (auto found = FromCLibrary(name)) {
        return *found;
    }
    if (auto found = FromTable(name)) {
        return *found;
    }
    return English();
}

std::string NumberFormat::LocaleNameFromEnvironment() {
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return "";
}

NumberFormat NumberFormat::FromEnvironment() {
    return ForLocaleName(LocaleNameFromEnvironment());
}

std::string NumberFormat::Format(double value, int decimals) const {
    decimals = std::clamp(decimals, 0, 20);
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value < 0 ? "-Infinity" : "Infinity";
    }

    // Exactly 15 significant digits of the magnitude, correctly rounded: "d.dddddddddddddde+XX".
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    char digits[15];
    digits[0] = buffer[0];
    std::memcpy(digits + 1, buffer + 2, 14);
    int exponent = 0;
    const char* e = buffer + 16;  // 'e'
    std::from_chars(e + (e[1] == '+' ? 2 : 1), written.ptr, exponent);

    // magnitude = 0.d1 d2 ... d15 x 10^(exponent + 1), so round(magnitude x 10^decimals) keeps this many
    // leading digits, rounded on the first dropped one (halves away from zero).
    const int keep = exponent + 1 + decimals;
    std::string scaled;
    if (keep > 15) {
        scaled.assign(digits, 15);
        scaled.append(static_cast<size_t>(keep - 15), '0');
    } else if (keep >= 0) {
        scaled.assign(digits, static_cast<size_t>(keep));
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
    if (scaled.size() < static_cast<size_t>(decimals) + 1) {
        scaled.insert(0, static_cast<size_t>(decimals) + 1 - scaled.size(), '0');
    }

    std::string out;
    out.reserve(scaled.size() + scaled.size() / 3 * groupSeparator.size() + 8);
    if (value < 0 && !zero) {
        out += '-';
    }
    const size_t wholeLength = scaled.size() - static_cast<size_t>(decimals);
    AppendGrouped(out, std::string_view(scaled).substr(0, wholeLength), groupSeparator);
    if (decimals > 0) {
        out += decimalSeparator;
        out.append(scaled, wholeLength, std::string::npos);
    }
    return out;
}

}  // namespace quorvane
