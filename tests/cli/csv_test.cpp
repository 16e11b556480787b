// The logs as CSV: the pieces of a field, and whole exports of small logs.
#include "cli/csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <random>

TEST(Csv, FieldsDatesAndNumbers) {
    const struct {
        std::string_view field, written;
    } fields[] = {
        {"OIL", "OIL"}, {"", ""}, {"A, B", "\"A, B\""}, {"5\" TIRE", "\"5\"\" TIRE\""},
        {"TWO\r\nLINES", "\"TWO\r\nLINES\""}, {"\"", "\"\"\"\""},
    };
    for (const auto& f : fields) {
        std::string row;
        Csv::appendField(row, f.field);
        EXPECT_EQ(row, f.written);
    }
    const struct {
        std::string_view stored, iso;
    } dates[] = {
        {"01-05-25", "2025-01-05"}, {"12-31-68", "2068-12-31"}, {"01-01-69", "1969-01-01"},
        {"02-29-99", ""},           {"02-29-00", "2000-02-29"}, {"02-29-96", "1996-02-29"},
        {"04-31-99", ""},           {"02-30-90", ""},           {"13-01-90", ""},
        {"        ", ""},           {"01/05/25", ""},           {"1-5-25  ", ""},
    };
    for (const auto& d : dates) EXPECT_EQ(Csv::date(d.stored), d.iso) << d.stored;
    const struct {
        double value;
        std::string_view written;
    } numbers[] = {
        {41250.0, "41250"}, {12.70, "12.7"}, {0.1, "0.1"},     {-5.25, "-5.25"},
        {-0.0, "0"},        {1e20, "100000000000000000000"}, {0.000001, "0.000001"},
        {HUGE_VAL, ""},     {NAN, ""},
    };
    for (const auto& n : numbers) EXPECT_EQ(Csv::number(n.value), n.written) << n.value;
    EXPECT_EQ(Csv::text("OIL CHANGE \xF8    "), "OIL CHANGE \u00B0");
    EXPECT_EQ(Csv::text(std::string_view("AB\0\0", 4)), "AB");
}

TEST(Csv, TheQuickDecimalsAreTheShortestDigitsEverywhere) {
    // Against the standard library's shortest fixed notation: log-like decimals,
    // values just off them, and arbitrary bit patterns.
    std::mt19937_64 random(20261223);
    auto reference = [](double value) {
        char digits[400];
        value += 0.0;
        return std::string(digits, std::to_chars(digits, digits + sizeof digits, value,
                                                 std::chars_format::fixed).ptr);
    };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t bits = random();
        double value;
        switch (i % 4) {
            case 0: value = static_cast<double>(bits % 100000000) / std::pow(10.0, bits % 7); break;
            case 1: value = std::nextafter(static_cast<double>(bits % 1000000) / 100.0, 0.0); break;
            case 2: value = -static_cast<double>(bits % 10000) / 1000.0; break;
            default: std::memcpy(&value, &bits, sizeof value); break;
        }
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(Csv::number(value), reference(value)) << value;
    }
}

TEST(Csv, ReadsBackQuotesCommasLineBreaksAndLineNumbers) {
    const std::vector<Csv::Row> rows =
        Csv::read("\xEF\xBB\xBF" "Date,Notes,Cost\r\n2024-01-03,\"ROAD, \"\"TRIP\"\"\",\r\n\r\n1/29/24,\"two\nlines\",5\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].fields, (std::vector<std::string_view>{"Date", "Notes", "Cost"}));
    EXPECT_EQ(rows[1].fields, (std::vector<std::string_view>{"2024-01-03", "ROAD, \"TRIP\"", ""}));
    EXPECT_EQ(rows[2].fields, (std::vector<std::string_view>{"1/29/24", "two\nlines", "5"}));
    EXPECT_EQ(rows[1].line, 2);
    EXPECT_EQ(rows[2].line, 4);
    // A copy of a row keeps its quoted fields when the rows read are gone.
    Csv::Row copy;
    {
        const std::string text = "a,\"b\"\"c\",d\n";
        copy = Csv::read(text).front();
        EXPECT_EQ(copy.fields[0], "a");
    }
    EXPECT_EQ(copy.fields[1], "b\"c");
}

// The reader's edge cases, field by field: quotes inside and after a field,
// a carriage return on its own, quoted line ends, no line end at the end.
TEST(Csv, EdgesOfQuotingAndLineEndsFieldByField) {
    const struct {
        const char* text;
        std::vector<std::vector<std::string_view>> rows;
    } cases[] = {
        {"ab\"c,d\n", {{"ab\"c", "d"}}},                 // a quote inside an unquoted field is a character
        {"\"ab\"cd,e\n", {{"abcd", "e"}}},               // what follows a closing quote joins the field
        {"a\rb,c\r\n", {{"a\rb", "c"}}},                 // a carriage return on its own is a character
        {"\"a\r\nb\",\"\"\n", {{"a\r\nb", ""}}},         // a quoted line end is kept; an empty quoted field
        {"\"x\"\"\",\"\"\"\"\n", {{"x\"", "\""}}},       // doubled quotes at a field's end and alone
        {",,\n,\n", {{"", "", ""}, {"", ""}}},           // empty fields
        {"a,b", {{"a", "b"}}},                           // no line end at the end
        {"\n\n  \nx\n", {{"  "}, {"x"}}},                // blank lines are no rows; blanks are a field
        {"\"open,field\nstill", {{"open,field\nstill"}}},  // a quote never closed runs to the end
        {"long field of many plain bytes before its comma,2\n", {{"long field of many plain bytes before its comma", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::vector<Csv::Row> rows = Csv::read(c.text);
        ASSERT_EQ(rows.size(), c.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].fields, c.rows[i]);
    }
}
