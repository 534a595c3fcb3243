/*
 * Converts between calendar fields, text stamps and one count of microseconds since 0001-01-01,
 * the only state a DateTime holds. FromCivil checks the fields and builds the count, while the
 * getters work each field out of it again on demand. Both text forms share Parse and Format,
 * steered by a StampLayout. Arithmetic clamps its result, so the count stays between 0 and
 * MAX_MICROS, and the divisions and remainders in the getters never meet a negative value.
 */
#include "platform/DateTime.h"

#include <cmath>

namespace quorvane {

namespace {

constexpr int64_t MICROS_PER_SECOND = 1000000;
constexpr int64_t MICROS_PER_DAY = 86400 * MICROS_PER_SECOND;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t DAYS_TO_1970 = 719162;
// 0001-01-01 .. 9999-12-31 is 3652059 days.
constexpr int64_t MAX_MICROS = 3652059 * MICROS_PER_DAY - 1;

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be 1 to 12, since it indexes the table; FromCivil tests the month before
// it calls this.
int DaysInMonth(int year, int month) {
    static constexpr int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Days since 1970-01-01 (H. Hinnant's civil algorithm; exact for every year of the range).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // January and February count towards the previous year, so the year starts in March and a leap
    // day falls at its very end.
    y -= m <= 2 ? 1 : 0;
    // Integer division truncates towards zero, so negative years are shifted by 399 to round down
    // to their 400-year era.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // Day of the March-based year, from 0: 1 March gives 0, and 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era has 146097 days, and 719468 moves day 0 to 1970-01-01. For that date, era 4 gives
    // 584388 and doe is 135080, which sum to 719468, so the result is 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

// The inverse of DaysFromCivil, using the same eras and March-based years.
Civil CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. The last term matters on the final day of an
    // era: for doe 146096 the dividend is 145999, giving year 399, where 146000 would give 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months count from March as 0, so day 306 gives 1532 / 153 = 10, which the lines below turn
    // into January of the next calendar year.
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    return Civil{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

Civil CivilOf(int64_t micros) {
    return CivilFromDays(micros / MICROS_PER_DAY - DAYS_TO_1970);
}

int64_t Clamp(int64_t micros) {
    if (micros < 0) {
        return 0;
    }
    return micros > MAX_MICROS ? MAX_MICROS : micros;
}

// Reads exactly `count` ASCII digits; the locale never decides what a digit is.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    // There is no bounds check here, so the caller must have checked the length. The output is
    // written only once all the digits have been accepted.
    int value = 0;
    for (size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + (c - '0');
    }
    out = value;
    return true;
}

void WriteDigits(std::string& out, size_t at, size_t count, int value) {
    // Fills from the last digit back, padding with zeros: 7 in two places becomes "07". The test
    // comes before the decrement, so the unsigned index stops correctly even when the field starts
    // at 0.
    for (size_t i = at + count; i-- > at;) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Where a 19-character stamp form keeps its date fields and separators; the time is always
// "HH:mm:ss" from character 11 on, after a space.
struct StampLayout {
    size_t dayAt, monthAt, yearAt;
    char separator;
    size_t separatorAt[2];
};
constexpr size_t STAMP_LENGTH = 19;
// dd/MM/yyyy HH:mm:ss
constexpr StampLayout DAY_FIRST{0, 3, 6, '/', {2, 5}};
// YYYY-MM-DD HH:MM:SS
constexpr StampLayout YEAR_FIRST{8, 5, 0, '-', {4, 7}};

std::optional<DateTime> Parse(std::string_view text, const StampLayout& layout) {
    // The length is tested first, which keeps every fixed index below within the text.
    if (text.size() != STAMP_LENGTH || text[layout.separatorAt[0]] != layout.separator ||
        text[layout.separatorAt[1]] != layout.separator || text[10] != ' ' || text[13] != ':' ||
        text[16] != ':') {
        return std::nullopt;
    }
    int day, month, year, hour, minute, second;
    if (!ReadDigits(text, layout.dayAt, 2, day) || !ReadDigits(text, layout.monthAt, 2, month) ||
        !ReadDigits(text, layout.yearAt, 4, year) || !ReadDigits(text, 11, 2, hour) ||
        !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    // Digits alone do not make a date: 31/02/2024 passes the checks above and is refused here.
    return DateTime::FromCivil(year, month, day, hour, minute, second);
}

std::string Format(const DateTime& t, const StampLayout& layout) {
    std::string out(STAMP_LENGTH, ' ');
    WriteDigits(out, layout.dayAt, 2, t.Day());
    WriteDigits(out, layout.monthAt, 2, t.Month());
    WriteDigits(out, layout.yearAt, 4, t.Year());
    out[layout.separatorAt[0]] = out[layout.separatorAt[1]] = layout.separator;
    WriteDigits(out, 11, 2, t.Hour());
    out[13] = ':';
    WriteDigits(out, 14, 2, t.Minute());
    out[16] = ':';
    WriteDigits(out, 17, 2, t.Second());
    return out;
}

}  // namespace

std::optional<DateTime> DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                            int microsecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || microsecond < 0 ||
        microsecond >= MICROS_PER_SECOND) {
        return std::nullopt;
    }
    const int64_t days = DaysFromCivil(year, month, day) + DAYS_TO_1970;
    DateTime result;
    // The time of day is first summed in seconds, at most 86399, which fits an int; 01:02:03 gives
    // 3723. The 64-bit constant then widens the product.
    result.micros_ =
        days * MICROS_PER_DAY + ((hour * 60 + minute) * 60 + second) * MICROS_PER_SECOND + microsecond;
    return result;
}

DateTime DateTime::FromMicroseconds(int64_t micros) {
    DateTime result;
    result.micros_ = Clamp(micros);
    return result;
}

DateTime DateTime::MaxValue() {
    return FromMicroseconds(MAX_MICROS);
}

std::optional<DateTime> DateTime::ParseStamp(std::string_view text) {
    return Parse(text, DAY_FIRST);
}

std::string DateTime::ToStamp() const {
    return Format(*this, DAY_FIRST);
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
    return Parse(text, YEAR_FIRST);
}

std::string DateTime::ToIso() const {
    return Format(*this, YEAR_FIRST);
}

int DateTime::Year() const {
    return CivilOf(micros_).year;
}
int DateTime::Month() const {
    return CivilOf(micros_).month;
}
int DateTime::Day() const {
    return CivilOf(micros_).day;
}
int DateTime::Hour() const {
    return static_cast<int>(micros_ % MICROS_PER_DAY / (3600 * MICROS_PER_SECOND));
}
// A day is a whole number of hours, so the remainder by one hour can be taken straight from the
// full count.
int DateTime::Minute() const {
    return static_cast<int>(micros_ % (3600 * MICROS_PER_SECOND) / (60 * MICROS_PER_SECOND));
}
int DateTime::Second() const {
    return static_cast<int>(micros_ % (60 * MICROS_PER_SECOND) / MICROS_PER_SECOND);
}
int DateTime::Microsecond() const {
    return static_cast<int>(micros_ % MICROS_PER_SECOND);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // A NaN would slip past both range comparisons below and reach the integer cast, so it leaves
    // the time unchanged.
    if (std::isnan(seconds)) {
        return *this;
    }
    // Anything reaching past either end of the calendar stops at that end.
    const double delta = std::round(seconds * static_cast<double>(MICROS_PER_SECOND));
    // Compared while still a double, because casting a value too large for int64_t is undefined.
    // Infinities are caught here and in the next test.
    if (delta >= static_cast<double>(MAX_MICROS) + 1.0) {
        return MaxValue();
    }
    if (delta <= -static_cast<double>(MAX_MICROS) - 1.0) {
        return DateTime();
    }
    // Both terms are within about 3.2e17 in size, so the sum cannot overflow before it is clamped.
    return FromMicroseconds(micros_ + static_cast<int64_t>(delta));
}

double DateTime::SecondsSince(const DateTime& other) const {
    // Negative when the other time is later. Quotient and remainder then share the sign, so a gap
    // of -1.5 seconds adds up from -1 and -0.5.
    const int64_t diff = micros_ - other.micros_;
    // Whole seconds and the fraction apart, so the microseconds survive large spans.
    return static_cast<double>(diff / MICROS_PER_SECOND) +
           static_cast<double>(diff % MICROS_PER_SECOND) / static_cast<double>(MICROS_PER_SECOND);
}

}  // namespace quorvane
