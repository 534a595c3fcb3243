#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane {

// A local calendar date and time (proleptic Gregorian, from 1 January of year 1 to 31 December 9999),
// held to the microsecond. Stamps are written and read with fixed rules that ignore the locale.
class DateTime {
  public:
    // 1 January of year 1, 00:00:00.
    DateTime() = default;

    // Returns nothing when the fields do not name a real date and time.
    static std::optional<DateTime> FromCivil(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int microsecond = 0);

    // Parses "dd/MM/yyyy HH:mm:ss" exactly: two-digit fields, four-digit year, ASCII only.
    static std::optional<DateTime> ParseStamp(std::string_view text);
    // Writes "dd/MM/yyyy HH:mm:ss"; the fraction of the second is dropped.
    std::string ToStamp() const;

    // Parses "YYYY-MM-DD HH:MM:SS", as written in scripts and logs.
    static std::optional<DateTime> ParseIso(std::string_view text);
    std::string ToIso() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Microsecond() const;

    // The same calendar date: year, month and day alike (the time of day is not compared).
    bool SameDate(const DateTime& other) const {
        return Day() == other.Day() && Month() == other.Month() && Year() == other.Year();
    }

    // Moves by the seconds (rounded to the microsecond); stops at either end of the calendar.
    DateTime AddSeconds(double seconds) const;
    // Seconds from other to this, with the fraction.
    double SecondsSince(const DateTime& other) const;
    friend double operator-(const DateTime& a, const DateTime& b) { return a.SecondsSince(b); }

    int64_t Microseconds() const { return micros_; }
    // Microseconds since 1 January of year 1; values outside the calendar stop at its ends.
    static DateTime FromMicroseconds(int64_t micros);
    // 31 December 9999, 23:59:59.999999, the latest representable moment.
    static DateTime MaxValue();

    auto operator<=>(const DateTime&) const = default;

  private:
    int64_t micros_ = 0;  // since 0001-01-01 00:00:00
};

}  // namespace quorvane
