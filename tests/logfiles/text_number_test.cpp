/*
 * Checks how number and date texts from the logs become values. Fixed tables pin the odd cases,
 * and a run of random fields is compared with the C library's own reading. The date tests cover
 * the sortable key, in which years below 69 count as 20xx.
 */
#include "logfiles/text_number.h"

#include <gtest/gtest.h>

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <random>
#include <string>

#include "logfiles/date_key.h"

TEST(TextToNumber, ReadsAsTheLogsStoreNumbers) {
    const struct {
        // A view with an explicit length, so that a row can hold a NUL. Those rows split the
        // literal because "\05" would be a single octal escape.
        std::string_view text;
        double value;
    } cases[] = {
        {"   12.50", 12.5},   {"  16.25 ", 16.25},  {"", 0},           {"        ", 0},
        {"abc", 0},           {"-5.25", -5.25},     {"+7", 7},         {"- 5", -5},
        {"1 2 3", 123},       {"1\t2\n3", 123},     {"1.2.3", 1.2},    {"12x34", 12},
        {"1E5", 100000},      {"1e5", 100000},      {"2D3", 2000},     {"2d-2", 0.02},
        {"E5", 0},            {".E5", 0},           {"1E", 1},         {"1E+", 1},
        {"1 E 2", 100},       {".5", 0.5},          {"5.", 5},         {"--5", 0},
        {"0.1", 0.1},         {std::string_view("\0" "5", 2), 0},  // a NUL ends the number
        {std::string_view("5\0" "7", 3), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        EXPECT_EQ(textToNumber(c.text), c.value);
    }
}

TEST(TextToNumber, EveryPlainFieldReadsAsTheCLibraryReadsIt) {
    // Fields of one to eight bytes: blanks, a sign, digits with a point, blanks;
    // and the same with a byte out of place, which takes the longer way.
    std::mt19937 random(24);
    const char body[] = "0123456789.";
    const locale_t c = newlocale(LC_ALL_MASK, "C", nullptr);
    for (int i = 0; i < 200000; ++i) {
        const int length = 1 + static_cast<int>(random() % 8);
        std::string field(length, ' ');
        const int first = static_cast<int>(random() % length);
        const int last = first + static_cast<int>(random() % (length - first));
        bool point = false;
        for (int at = first; at <= last; ++at) {
            // The point is the last of the 11 characters; once one is used, % 10 leaves digits
            // only.
            char ch = body[random() % (point ? 10 : 11)];
            point = point || ch == '.';
            field[at] = ch;
        }
        if (random() % 3 == 0) field[first] = random() % 2 ? '-' : '+';
        if (i % 4 == 0) field[random() % length] = " .-+9E\t"[random() % 7];
        std::string trimmed;
        for (const char ch : field)
            if (ch != ' ') trimmed += ch;
        char* end = nullptr;
        const double expected = strtod_l(trimmed.c_str(), &end, c);
        // Fields that strtod_l does not read to the end are left to the table above, since
        // textToNumber stops early there ("1.2.3" gives 1.2). The search for a digit drops wholly
        // blank fields.
        if (*end != '\0' || trimmed.find_first_of("0123456789") == std::string::npos) continue;
        SCOPED_TRACE("\"" + field + "\"");
        ASSERT_EQ(textToNumber(field), expected);
        // -0.0 equals 0.0, so a lost sign on "-0" shows up only here.
        ASSERT_EQ(std::signbit(textToNumber(field)), std::signbit(expected));
    }
    freelocale(c);
}

TEST(TextToNumber, BeyondTheRangeOfADoubleGivesAnInfinityOrZero) {
    EXPECT_EQ(textToNumber("1E999"), HUGE_VAL);
    EXPECT_EQ(textToNumber("-1D999"), -HUGE_VAL);
    EXPECT_EQ(textToNumber("1E-999"), 0.0);
    // An exponent of twenty digits does not fit a 64-bit integer, so it must not wrap round to a
    // small one.
    EXPECT_EQ(textToNumber("1E99999999999999999999"), HUGE_VAL);
}

TEST(DateKey, FromTextWithTheCenturyOfTwoDigitYears) {
    const struct {
        const char* text;
        // The key is year * 10000 + month * 100 + day, with 100 added to two-digit years below 69:
        // 12-31-68 gives 168 * 10000 + 1231. Keys this size are exact in a float.
        float key;
    } cases[] = {
        {"12-31-89", 891231.0f}, {"01-05-90", 900105.0f}, {"01-01-69", 690101.0f},
        {"12-31-99", 991231.0f}, {"01-01-00", 1000101.0f}, {"12-31-68", 1681231.0f},
        {"06-15-25", 1250615.0f}, {"        ", 0.0f},
        {"01-01-  ", 101.0f},   // no two-digit year: read as it always was
        {"01-01-9 ", 90101.0f}, {"01-01- 5", 50101.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DateKey::fromText(c.text).value, c.key);
    }
    EXPECT_LT(DateKey::fromText("12-31-99"), DateKey::fromText("01-01-00"));
}
