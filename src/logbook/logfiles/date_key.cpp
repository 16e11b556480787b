/*
 * Turns dates written "MM-DD-YY" into numbers that sort by time, checks such dates while they are
 * typed and when complete, and converts them to calendar dates and day counts. Two-digit years
 * split at 69 in both DateKey and CalendarDate, and the two must agree or sorting and calendar
 * arithmetic would put a date in different centuries. Day counts and dates convert both ways,
 * which is also how a date is tested for existence.
 */
#include "logfiles/date_key.h"

#include <ctime>

#include "logfiles/text_number.h"

DateKey DateKey::fromText(std::string_view dateText) {
    // The stored form "MM-DD-YY" with its six digits, read straight from the text.
    if (dateText.size() >= 8) {
        // Unsigned arithmetic wraps a character below '0' to a huge value, so the single test <= 9
        // turns away characters on both sides of the digits.
        const auto digit = [&](std::size_t i) { return static_cast<unsigned>(dateText[i]) - '0'; };
        const unsigned y0 = digit(6), y1 = digit(7), m0 = digit(0), m1 = digit(1), d0 = digit(3), d1 = digit(4);
        if (y0 <= 9 && y1 <= 9 && m0 <= 9 && m1 <= 9 && d0 <= 9 && d1 <= 9) {
            const unsigned year = y0 * 10 + y1;
            // "03-15-99" gives 990315; "07-04-05" gives 50704 and, with the shift, 1050704, which
            // sorts after it. Keys stay below 2^24, so a float holds them exactly.
            const auto whole = static_cast<int>(((year * 10 + m0) * 10 + m1) * 100 + d0 * 10 + d1);
            const DateKey key{static_cast<float>(whole)};
            return year <= 68 ? DateKey{key.value + 1'000'000.0f} : key;
        }
    }
    char joined[6] = {' ', ' ', ' ', ' ', ' ', ' '};
    auto copy = [&](std::size_t from, std::size_t to) {
        if (from < dateText.size()) joined[to] = dateText[from];
    };
    copy(6, 0);
    copy(7, 1);
    copy(0, 2);
    copy(1, 3);
    copy(3, 4);
    copy(4, 5);
    // Six digits, as nearly every stored date gives, are the number itself.
    int whole = 0;
    for (const char digit : joined) {
        if (digit < '0' || digit > '9') {
            whole = -1;
            break;
        }
        whole = whole * 10 + (digit - '0');
    }
    const DateKey key{static_cast<float>(
        whole >= 0 ? whole : textToNumber(std::string_view(joined, 6)))};
    // A two-digit year 00-68 is 2000-2068 and sorts after 69-99 (1969-1999).
    const bool twoDigitYear = joined[0] >= '0' && joined[0] <= '9' && joined[1] >= '0' &&
                              joined[1] <= '9';
    if (twoDigitYear && (joined[0] - '0') * 10 + (joined[1] - '0') <= 68)
        return DateKey{key.value + 1'000'000.0f};
    return key;
}

// Judges only what the newest character completes and relies on the shorter beginnings having
// passed, which is why isValid runs it on each length in turn. It does not check for digits or
// dashes. "02-29" passes because the year is not known yet.
bool DateText::acceptsSoFar(std::string_view typed) {
    switch (typed.size()) {
        case 1: return typed[0] <= '1';
        case 2: return typed >= "01" && typed <= "12";
        case 4: return typed[3] <= '3';
        case 5: {
            const std::string_view month = typed.substr(0, 2);
            const std::string_view day = typed.substr(3, 2);
            if (day < "01" || day > "31") return false;
            if ((month == "04" || month == "06" || month == "09" || month == "11") && day > "30")
                return false;
            return !(month == "02" && day > "29");
        }
        default: return true;
    }
}

bool DateText::isValid(std::string_view text) {
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return false;
    for (const std::size_t digit : {0, 1, 3, 4, 6, 7})
        if (text[digit] < '0' || text[digit] > '9') return false;
    for (std::size_t length = 1; length <= 8; ++length)
        if (!acceptsSoFar(text.substr(0, length))) return false;
    return true;
}

// isValid comes first because the code after it reads fixed positions. "02-29-96" passes, while
// "02-29-99" fails as 99 % 4 is 3.
bool DateText::isCalendarDate(std::string_view text) {
    if (!isValid(text)) return false;
    if (text.substr(0, 5) != "02-29") return true;
    // 2000 is a leap year, and every year 1969-2068 divisible by 4 is one.
    return ((text[6] - '0') * 10 + (text[7] - '0')) % 4 == 0;
}

std::optional<CalendarDate> CalendarDate::fromText(std::string_view dateText) {
    if (!DateText::isCalendarDate(dateText)) return std::nullopt;
    auto two = [&](std::size_t at) { return (dateText[at] - '0') * 10 + (dateText[at + 1] - '0'); };
    const int year = two(6);
    return CalendarDate{year >= 69 ? 1900 + year : 2000 + year, two(0), two(3)};
}

bool CalendarDate::exists() const {
    if (month < 1 || month > 12 || day < 1 || day > 31) return false;
    // A day past its month's end comes back as another date: 2023-02-30 has the day number of
    // 2023-03-02, so the two differ.
    return fromDayNumber(dayNumber()) == *this;
}

void CalendarDate::appendIso(std::string& out) const {
    char text[] = "0000-00-00";
    auto put = [&text](int at, int value, int digits) {
        // Digits are filled from the right, so 7 in two places becomes "07"; digits beyond the
        // width are dropped.
        for (int i = digits - 1; i >= 0; --i, value /= 10) text[at + i] = static_cast<char>('0' + value % 10);
    };
    put(0, year, 4);
    put(5, month, 2);
    put(8, day, 2);
    out.append(text, 10);
}

// The civil-calendar day count (proleptic Gregorian), as days from 1970-01-01.
int CalendarDate::dayNumber() const {
    // Years are counted from March, which puts the leap day at the end and lets one formula give
    // the month starts. 1970-01-01 becomes year 1969, day 306: era 4, day 135080 of it, and 4 *
    // 146097 + 135080 - 719468 = 0.
    const int y = year - (month <= 2 ? 1 : 0);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yearOfEra = y - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CalendarDate CalendarDate::fromDayNumber(int days) {
    days += 719468;
    const int era = (days >= 0 ? days : days - 146096) / 146097;
    const int dayOfEra = days - era * 146097;
    // The leap days are taken out before dividing by 365. Day 135080 gives (135080 - 92 + 3 - 0) /
    // 365 = 369, the year 1969 counted from March.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int monthPart = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * monthPart + 2) / 5 + 1;
    // monthPart 0 is March and 10 is January, so January and February belong to the next calendar
    // year.
    const int month = monthPart < 10 ? monthPart + 3 : monthPart - 9;
    return CalendarDate{yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

CalendarDate CalendarDate::today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // The date is that of the local time zone, so it changes at local midnight.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}
