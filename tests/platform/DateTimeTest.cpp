/*
 * Tests DateTime from the outside in, starting with the civil dates it accepts and the microsecond
 * count behind them, then its two text forms, then its arithmetic. Most checks are tables: each
 * row is handed to a parameterised test body, and the row's name becomes part of the test's name.
 * The walk over the whole calendar ties dates to day numbers using month lengths worked out here,
 * not by DateTime. Later tests build their moments with ParseStamp, so a break in stamp parsing
 * makes many of them fail together.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace quorvane {
namespace {

// One date to try. The numbers go to FromCivil in this order, and a row that is not valid only has
// to be refused, so its fields are not read back.
struct CivilCase {
    const char* name;
    int year, month, day, hour, minute, second, micro;
    bool valid;
};

// Tables are bound to a fixture by its name, so this one has its own empty fixture to keep its
// rows away from the other tests.
class FromCivilTest : public testing::TestWithParam<CivilCase> {};

TEST_P(FromCivilTest, AcceptsOnlyRealDates) {
    const CivilCase& c = GetParam();
    const auto t = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.micro);
    // A wrong verdict stops the test here. A refused date that was expected to be refused passes,
    // and the check on t below skips the field reads, which need a value.
    ASSERT_EQ(t.has_value(), c.valid);
    if (t) {
        EXPECT_EQ(t->Year(), c.year);
        EXPECT_EQ(t->Month(), c.month);
        EXPECT_EQ(t->Day(), c.day);
        EXPECT_EQ(t->Hour(), c.hour);
        EXPECT_EQ(t->Minute(), c.minute);
        EXPECT_EQ(t->Second(), c.second);
        EXPECT_EQ(t->Microsecond(), c.micro);
    }
}

// Rows sit on both sides of each limit. 2000 divides by 400 and has a leap day; 1900 divides by
// 100 but not by 400 and has none. Year 1 and year 9999 are the ends of the calendar, so year 0
// and year 10000 are refused. Hour 24 and second 60 are refused rather than carried into the next
// day or minute.
INSTANTIATE_TEST_SUITE_P(Table, FromCivilTest,
                         testing::Values(CivilCase{"FirstMoment", 1, 1, 1, 0, 0, 0, 0, true},
                                         CivilCase{"LastMoment", 9999, 12, 31, 23, 59, 59, 999999, true},
                                         CivilCase{"LeapDay2024", 2024, 2, 29, 12, 0, 0, 0, true},
                                         CivilCase{"LeapDay2000", 2000, 2, 29, 0, 0, 0, 0, true},
                                         CivilCase{"LeapDayYear4", 4, 2, 29, 0, 0, 0, 0, true},
                                         CivilCase{"NoLeapDay2023", 2023, 2, 29, 0, 0, 0, 0, false},
                                         CivilCase{"NoLeapDay1900", 1900, 2, 29, 0, 0, 0, 0, false},
                                         CivilCase{"NoLeapDayYear1", 1, 2, 29, 0, 0, 0, 0, false},
                                         CivilCase{"April31", 2024, 4, 31, 0, 0, 0, 0, false},
                                         CivilCase{"Day0", 2024, 1, 0, 0, 0, 0, 0, false},
                                         CivilCase{"Day32", 2024, 1, 32, 0, 0, 0, 0, false},
                                         CivilCase{"Month0", 2024, 0, 1, 0, 0, 0, 0, false},
                                         CivilCase{"Month13", 2024, 13, 1, 0, 0, 0, 0, false},
                                         CivilCase{"Year0", 0, 12, 31, 0, 0, 0, 0, false},
                                         CivilCase{"Year10000", 10000, 1, 1, 0, 0, 0, 0, false},
                                         CivilCase{"NegativeYear", -1, 1, 1, 0, 0, 0, 0, false},
                                         CivilCase{"Hour24", 2024, 1, 1, 24, 0, 0, 0, false},
                                         CivilCase{"Minute60", 2024, 1, 1, 0, 60, 0, 0, false},
                                         CivilCase{"Second60", 2024, 1, 1, 0, 0, 60, 0, false},
                                         CivilCase{"NegativeHour", 2024, 1, 1, -1, 0, 0, 0, false},
                                         CivilCase{"Micro1000000", 2024, 1, 1, 0, 0, 0, 1000000, false},
                                         CivilCase{"NegativeMicro", 2024, 1, 1, 0, 0, 0, -1, false}),
                         [](const testing::TestParamInfo<CivilCase>& info) {
                             // GoogleTest builds test names from this text, so row names must be
                             // unique and hold only letters, digits and underscores.
                             return std::string(info.param.name);
                         });

TEST(DateTimeTest, EveryDayOfTheCalendarFollowsTheOneBefore) {
    // Walks all 3652059 days: each date maps to the next day number and reads back as itself.
    int64_t expectedDay = 0;
    // expectedDay counts days since 1 January of year 1, which is day 0. After January of year 1
    // it is 31, so 1 February must be 31 * 86400 seconds from the start.
    for (int year = 1; year <= 9999; ++year) {
        // The leap rule is written out again here so that the expected calendar does not lean on
        // the code under test. For 1900 both halves are false, giving a February of 28 days.
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= lengths[month - 1]; ++day) {
                const auto t = DateTime::FromCivil(year, month, day);
                // These are assertions, not expectations: one wrong day would shift the days after
                // it and flood the output with failures.
                ASSERT_TRUE(t) << year << "-" << month << "-" << day;
                ASSERT_EQ(t->Microseconds(), expectedDay * 86400LL * 1000000LL) << year << "-" << month;
                // The extra microsecond puts the moment just after midnight, so reading the date
                // back has to drop a time of day and not just divide an exact multiple.
                const DateTime back = DateTime::FromMicroseconds(expectedDay * 86400LL * 1000000LL + 1);
                ASSERT_EQ(back.Year(), year);
                ASSERT_EQ(back.Month(), month);
                ASSERT_EQ(back.Day(), day);
                ++expectedDay;
            }
            // The day after the month's last must be refused, not rolled over: 29 February 2023
            // and 30 February 2024 both give no value.
            ASSERT_FALSE(DateTime::FromCivil(year, month, lengths[month - 1] + 1));
        }
    }
    // 9999 years of 365 days are 3649635, and the leap days are 2499 - 99 + 24 = 2424, which
    // together make 3652059.
    EXPECT_EQ(expectedDay, 3652059);
    // Fixes the distance to the Unix epoch: 1969 full years give 718685 days plus 477 leap days,
    // 719162 in all. Code converting to or from Unix time depends on this number.
    EXPECT_EQ(DateTime::FromCivil(1970, 1, 1)->Microseconds(), 719162LL * 86400 * 1000000);
}

TEST(DateTimeTest, DefaultIsTheFirstOfJanuaryOfYearOne) {
    // A default value is a real moment, the very start of the calendar, and not an invalid state.
    // Callers can't tell it from a stored 1 January of year 1.
    const DateTime t;
    EXPECT_EQ(t.Microseconds(), 0);
    EXPECT_EQ(t.ToStamp(), "01/01/0001 00:00:00");
    EXPECT_EQ(t.Day(), 1);
    // The upper end is the last microsecond of year 9999, so the last second of the calendar is
    // usable in full.
    EXPECT_EQ(DateTime::MaxValue(), *DateTime::FromCivil(9999, 12, 31, 23, 59, 59, 999999));
}

// One moment in both text forms. The stamp puts the day first and the ISO text puts the year
// first, so the two check each other.
struct StampCase {
    const char* name;
    const char* stamp;
    const char* iso;  // the same moment as ISO text
};

class GoodStampTest : public testing::TestWithParam<StampCase> {};

// Goes from stamp to moment and out to both texts, then reads the ISO text back to the same
// moment. A day and month swapped alike in reading and writing stamps would pass the first
// comparison but fail on the ISO text.
TEST_P(GoodStampTest, ParsesAndWritesBackTheSameText) {
    const StampCase& c = GetParam();
    const auto fromStamp = DateTime::ParseStamp(c.stamp);
    ASSERT_TRUE(fromStamp);
    EXPECT_EQ(fromStamp->ToStamp(), c.stamp);
    EXPECT_EQ(fromStamp->ToIso(), c.iso);
    const auto fromIso = DateTime::ParseIso(c.iso);
    ASSERT_TRUE(fromIso);
    EXPECT_EQ(*fromIso, *fromStamp);
}

// These rows have no fraction, because neither text form carries one and the round trip could not
// keep it. Year 99 must be written as 0099, since both forms need four digits for the year.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodStampTest,
    testing::Values(StampCase{"Example", "05/03/2024 17:04:09", "2024-03-05 17:04:09"},
                    StampCase{"Year1", "01/01/0001 00:00:00", "0001-01-01 00:00:00"},
                    StampCase{"Year9999", "31/12/9999 23:59:59", "9999-12-31 23:59:59"},
                    StampCase{"LeapDay", "29/02/2024 12:30:00", "2024-02-29 12:30:00"},
                    StampCase{"LeapDay2000", "29/02/2000 00:00:01", "2000-02-29 00:00:01"},
                    StampCase{"LastHour", "31/03/2023 23:59:59", "2023-03-31 23:59:59"},
                    StampCase{"SmallYear", "15/06/0099 08:07:06", "0099-06-15 08:07:06"}),
    [](const testing::TestParamInfo<StampCase>& info) { return std::string(info.param.name); });

// The six numbers all differ, so a field read from the wrong place shows up by name.
TEST(DateTimeTest, ExampleStampHasItsFields) {
    const auto t = DateTime::ParseStamp("05/03/2024 17:04:09");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->Day(), 5);
    EXPECT_EQ(t->Month(), 3);
    EXPECT_EQ(t->Year(), 2024);
    EXPECT_EQ(t->Hour(), 17);
    EXPECT_EQ(t->Minute(), 4);
    EXPECT_EQ(t->Second(), 9);
}

// The text is a std::string and not a C string, because two rows contain a NUL character that
// would otherwise cut them short.
struct BadCase {
    const char* name;
    std::string text;
};

class BadStampTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadStampTest, IsRejected) {
    EXPECT_FALSE(DateTime::ParseStamp(GetParam().text)) << GetParam().text;
}

// A stamp is exactly 19 characters, with fixed separators and ASCII digits. The NUL rows pass
// their lengths by hand: 20 is a full stamp plus one NUL, and 19 is a stamp with a NUL in place of
// a minute digit. The full-width digit's literal is split in two, since a hex escape would
// otherwise swallow the 5 that follows. MonthDayOrder is refused because 13 lands in the month's
// place; a date such as 03/05 in that order would be read as 3 May.
INSTANTIATE_TEST_SUITE_P(
    Table, BadStampTest,
    testing::Values(
        BadCase{"Empty", ""}, BadCase{"OneDigitDay", "5/03/2024 17:04:09"},
        BadCase{"OneDigitMonth", "05/3/2024 17:04:09"}, BadCase{"TwoDigitYear", "05/03/24 17:04:09"},
        BadCase{"FiveDigitYear", "05/03/02024 17:04:09"}, BadCase{"NoSeconds", "05/03/2024 17:04"},
        BadCase{"OneDigitHour", "05/03/2024 7:04:09"}, BadCase{"TrailingBlank", "05/03/2024 17:04:09 "},
        BadCase{"TrailingNewline", "05/03/2024 17:04:09\n"},
        BadCase{"TrailingFraction", "05/03/2024 17:04:09.5"},
        BadCase{"TrailingNul", std::string("05/03/2024 17:04:09\0", 20)},
        BadCase{"NulInside", std::string("05/03/2024 17:0\0:09", 19)},
        BadCase{"LeadingBlank", " 05/03/2024 17:04:09"}, BadCase{"IsoText", "2024-03-05 17:04:09"},
        BadCase{"Dashes", "05-03-2024 17:04:09"}, BadCase{"TSeparator", "05/03/2024T17:04:09"},
        BadCase{"Dots", "05/03/2024 17.04.09"}, BadCase{"Plus", "+5/03/2024 17:04:09"},
        BadCase{"Minus", "-5/03/2024 17:04:09"}, BadCase{"BlankInDigits", " 5/03/2024 17:04:09"},
        BadCase{"Letter", "O5/03/2024 17:04:09"}, BadCase{"Hour24", "05/03/2024 24:00:00"},
        BadCase{"Minute60", "05/03/2024 23:60:00"}, BadCase{"Second60", "05/03/2024 23:59:60"},
        BadCase{"Day00", "00/03/2024 10:00:00"}, BadCase{"Month00", "05/00/2024 10:00:00"},
        BadCase{"Month13", "05/13/2024 10:00:00"}, BadCase{"Year0000", "05/03/0000 10:00:00"},
        BadCase{"NoLeapDay", "29/02/2023 10:00:00"}, BadCase{"NoLeapDay1900", "29/02/1900 10:00:00"},
        BadCase{"April31", "31/04/2024 10:00:00"}, BadCase{"MonthDayOrder", "03/13/2024 10:00:00"},
        BadCase{"FullwidthDigit",
                "\xEF\xBC\x90"
                "5/03/2024 17:04:09"},
        BadCase{"ArabicIndicDigits", "\xD9\xA0\xD9\xA5/03/2024 17:04:09"},
        BadCase{"AmPm", "05/03/2024 05:04:09 PM"}),
    [](const testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

// The ISO form is just as strict: a blank between date and time, two-digit fields, a four-digit
// year and no zone letter. The last few texts have other faults, such as a date that does not
// exist or the stamp's own layout.
TEST(DateTimeTest, IsoRejectsWhatIsNotExactlyItsForm) {
    for (const char* text :
         {"", "2024-3-05 17:04:09", "2024-03-05T17:04:09", "2024-03-05 17:04:09Z", "24-03-05 17:04:09",
          "2023-02-29 00:00:00", "2024-03-05 24:00:00", "05/03/2024 17:04:09", "0000-01-01 00:00:00"}) {
        EXPECT_FALSE(DateTime::ParseIso(text)) << text;
    }
}

// Rounding up here would carry through every field and print 1 January 2024, a different day and
// year.
TEST(DateTimeTest, WritingDropsTheFractionWithoutRounding) {
    const auto t = DateTime::FromCivil(2023, 12, 31, 23, 59, 59, 999999);
    EXPECT_EQ(t->ToStamp(), "31/12/2023 23:59:59");
    EXPECT_EQ(t->ToIso(), "2023-12-31 23:59:59");
}

// The microsecond has its own field because the stamp text leaves the fraction out.
struct AddCase {
    const char* name;
    const char* from;
    double seconds;
    const char* to;
    int micro;
};

class AddSecondsTest : public testing::TestWithParam<AddCase> {};

TEST_P(AddSecondsTest, LandsOnTheExpectedMoment) {
    const AddCase& c = GetParam();
    // The start is dereferenced unchecked, so each row's starting text must be a valid stamp.
    const DateTime t = DateTime::ParseStamp(c.from)->AddSeconds(c.seconds);
    EXPECT_EQ(t.ToStamp(), c.to);
    EXPECT_EQ(t.Microsecond(), c.micro);
}

// Half a second back from midnight on 1 March 2024 is 23:59:59 and 500000 microseconds on 29
// February, so the fraction borrows from the second and stays positive. Sums beyond the calendar
// stop at its first or last microsecond, even for 1e300, which no 64-bit count can hold. Adding
// NaN leaves the moment as it was.
INSTANTIATE_TEST_SUITE_P(
    Table, AddSecondsTest,
    testing::Values(AddCase{"IntoNewYear", "31/12/2023 23:59:59", 1, "01/01/2024 00:00:00", 0},
                    AddCase{"IntoLeapDay", "28/02/2024 10:00:00", 86400, "29/02/2024 10:00:00", 0},
                    AddCase{"OverLeapDay", "28/02/2024 10:00:00", 2 * 86400, "01/03/2024 10:00:00", 0},
                    AddCase{"NoLeapDay", "28/02/2023 10:00:00", 86400, "01/03/2023 10:00:00", 0},
                    AddCase{"Backwards", "01/03/2024 00:00:00", -1, "29/02/2024 23:59:59", 0},
                    AddCase{"HalfSecond", "01/03/2024 00:00:00", 0.5, "01/03/2024 00:00:00", 500000},
                    AddCase{"BackHalfSecond", "01/03/2024 00:00:00", -0.5, "29/02/2024 23:59:59", 500000},
                    AddCase{"SevenDays", "01/05/2024 10:00:00", 7 * 86400, "08/05/2024 10:00:00", 0},
                    AddCase{"BeforeYearOneStops", "01/01/0001 00:00:05", -10, "01/01/0001 00:00:00", 0},
                    AddCase{"AfterYear9999Stops", "31/12/9999 23:59:50", 3600, "31/12/9999 23:59:59", 999999},
                    AddCase{"HugeStops", "05/03/2024 17:04:09", 1e300, "31/12/9999 23:59:59", 999999},
                    AddCase{"HugeBackStops", "05/03/2024 17:04:09", -1e300, "01/01/0001 00:00:00", 0},
                    AddCase{"NotANumberKeeps", "05/03/2024 17:04:09", std::nan(""), "05/03/2024 17:04:09",
                            0}),
    [](const testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

// The moments are a day apart less 0.75 seconds, which gives 86399.25, negative when asked the
// other way round. The minus operator must agree with SecondsSince.
TEST(DateTimeTest, SecondsSinceKeepsTheFraction) {
    const DateTime a = *DateTime::FromCivil(2024, 3, 5, 17, 4, 9, 250000);
    const DateTime b = *DateTime::FromCivil(2024, 3, 4, 17, 4, 10, 0);
    EXPECT_DOUBLE_EQ(a.SecondsSince(b), 86399.25);
    EXPECT_DOUBLE_EQ(b.SecondsSince(a), -86399.25);
    EXPECT_DOUBLE_EQ(a - b, 86399.25);
    // The whole calendar, still to the microsecond.
    EXPECT_DOUBLE_EQ(DateTime::MaxValue() - DateTime(), 3652059.0 * 86400 - 0.000001);
    // Adding the difference back lands exactly on b, because 86399.25 has an exact binary form.
    EXPECT_EQ(a.AddSeconds(b - a), b);
}

// Each false case breaks a shortcut. The first has the same day number in another month, the
// second the same day and month in another year, and the third is two minutes later but past
// midnight. The last compares two firsts of January, so only the year tells them apart.
TEST(DateTimeTest, SameDateComparesYearMonthAndDay) {
    const auto day = [](const char* stamp) { return *DateTime::ParseStamp(stamp); };
    EXPECT_TRUE(day("05/03/2024 00:00:00").SameDate(day("05/03/2024 23:59:59")));
    EXPECT_FALSE(day("05/03/2024 23:00:00").SameDate(day("05/04/2024 01:00:00")));
    EXPECT_FALSE(day("05/03/2024 23:00:00").SameDate(day("05/03/2031 01:00:00")));
    EXPECT_FALSE(day("31/03/2024 23:59:00").SameDate(day("01/04/2024 00:01:00")));
    EXPECT_FALSE(DateTime().SameDate(day("01/01/2025 12:00:00")));
}

}  // namespace
}  // namespace quorvane
