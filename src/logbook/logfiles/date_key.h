// Dates as the log book holds them: the 8-character MM-DD-YY text, and its
// date key, the number YYMMDD with which every date-range test is made.
#pragma once
#include <compare>
#include <optional>
#include <string>
#include <string_view>

// The number YYMMDD of a date text, with 1,000,000 added for a two-digit year
// 00-68 (2000-2068), so that 69-99 (1969-1999) sort before it. Single
// precision holds every key exactly (1,681,231 at most).
struct DateKey {
    float value = 0;
    // Year, month and day of an MM-DD-YY text joined as YYMMDD and read as a number;
    // a year of two digits 00-68 adds 1,000,000.
    static DateKey fromText(std::string_view dateText);
    auto operator<=>(const DateKey&) const = default;
};

namespace DateText {
// Whether the date field accepts what was typed so far (1 to 8 characters,
// dashes at positions 3 and 6): the month and day are checked as they come,
// the year not at all, and February takes day 29 in every year.
bool acceptsSoFar(std::string_view typed);
// A whole MM-DD-YY date of digits that the date field accepts.
bool isValid(std::string_view text);
// A date the date field accepts that the calendar has: February 29 only in a
// leap year (1969-2068, the years 00-68 read as 2000-2068).
bool isCalendarDate(std::string_view text);
}  // namespace DateText

// A calendar date of the logs: a valid MM-DD-YY text, its two-digit year 00-68
// read as 2000-2068 and 69-99 as 1969-1999.
struct CalendarDate {
    int year = 0, month = 0, day = 0;

    // Empty for a text that is no calendar date (DateText::isCalendarDate).
    static std::optional<CalendarDate> fromText(std::string_view dateText);
    // Months counted from year 0: consecutive months differ by one.
    int monthNumber() const { return year * 12 + month - 1; }
    // Days since 1970-01-01.
    int dayNumber() const;
    static CalendarDate fromDayNumber(int days);
    // The day it is where the program runs (its local time).
    static CalendarDate today();
    // Whether the calendar has this day (April 31 and February 29 of 2001 it has not).
    bool exists() const;
    // YYYY-MM-DD appended to `out`.
    void appendIso(std::string& out) const;
    auto operator<=>(const CalendarDate&) const = default;
};
