// The sources' table and the reading of their files: every source file a row
// and every row documented; dates, numbers, separators, line ends, sections.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/cli_runner.h"
#include "imports/import_rows.h"
#include "imports/import_table.h"

namespace {

// A file that cannot be opened gives an empty string, not an error, so a missing manual shows up
// as the failed search for its heading in the test below.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// The check runs both ways: each name taken from a source file must have a row, and each row must
// have its file. A row must also appear in the manual and in the help of exactly those logs it
// feeds, so adding a source means touching all of these together.
TEST(ImportTable, EveryFileIsARowAndEveryRowIsDocumented) {
    const std::filesystem::path source = RPT1_SOURCE_DIR;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(source / "src/commandline/imports")) {
        const std::string name = entry.path().filename().string();
        // 11 is the length of "_source.cpp": "fuelio_source.cpp" has 17 characters and leaves
        // "fuelio", the name its row must carry.
        if (name.ends_with("_source.cpp")) files.push_back(name.substr(0, name.size() - 11));
    }
    // With no files found the loop below would pass without checking anything.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files)
        EXPECT_NE(Import::ImportSources::named(file), nullptr) << file << "_source.cpp has no row in ImportSources::all()";
    const std::string manual = fileText(source / "docs/rpt1.1.in");
    // The search for the next heading starts one past this one, or it would find the same ".SH"
    // again. If this is the last section, `to` is npos and the substr below runs to the end of the
    // manual.
    const std::size_t from = manual.find(".SH IMPORT SOURCES"), to = manual.find(".SH", from + 1);
    // Must stop the test here: substr from npos would throw.
    ASSERT_NE(from, std::string::npos) << "rpt1(1) has no IMPORT SOURCES";
    const std::string sources = manual.substr(from, to - from);
    const CliResult gas = runCli({"import", "gas", "--help"}), maint = runCli({"import", "maint", "--help"});
    for (const Import::ImportSource* row : Import::ImportSources::all()) {
        SCOPED_TRACE(std::string(row->name));
        const std::string name(row->name);
        EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << "no file " << name << "_source.cpp";
        // The newline closes the name, so an entry whose name merely begins with this one does not
        // count.
        EXPECT_NE(sources.find(".B " + name + "\n"), std::string::npos) << "no entry in rpt1(1)'s IMPORT SOURCES";
        EXPECT_TRUE(row->title.starts_with("a ") || row->title.starts_with("an ")) << row->title;
        EXPECT_FALSE(row->purpose.empty());
        EXPECT_TRUE(row->example.starts_with("rpt1 import ")) << row->example;
        EXPECT_TRUE(row->gas.feeds() || row->maint.feeds());
        // Each log's feed is paired with the help of that log's import command; the help texts are
        // held by pointer and were fetched once, before the loop.
        for (const auto& [feeds, help] : {std::pair{row->gas.feeds(), &gas.out}, std::pair{row->maint.feeds(), &maint.out}}) {
            // CLI11 wraps the help: the purpose's words, in any line breaks.
            std::string flat;
            // Line breaks become blanks first, then runs of blanks shrink to one, so a purpose
            // wrapped as "fuel\n      log" reads "fuel log". A purpose that itself held two blanks
            // in a row would therefore never match.
            for (const char ch : *help) flat += ch == '\n' ? ' ' : ch;
            std::string squeezed;
            for (const char ch : flat)
                if (!(ch == ' ' && !squeezed.empty() && squeezed.back() == ' ')) squeezed += ch;
            // Compared with `feeds` rather than just expected: a source without a feed for this
            // log must be absent from its help.
            EXPECT_EQ(squeezed.find(name + ": " + std::string(row->purpose)) != std::string::npos, feeds) << squeezed;
        }
        // A feed that requires nothing passes here, so rows that feed one log only need no special
        // case.
        for (const Import::LogFeed* feed : {&row->gas, &row->maint})
            for (const Import::Field field : feed->required)
                EXPECT_TRUE(std::any_of(feed->columns.begin(), feed->columns.end(),
                                        [&](const Import::Column& c) { return c.field == field; }))
                    << "a required field without a column";
    }
}

TEST(ImportTable, DatesInEveryFormAndOrder) {
    using Import::DateOrder;
    // The order passed in settles only what the text leaves open: 3.1.24 is the 3rd of January
    // even under MonthFirst, because dots put the day first. Two-digit years fall in either
    // century: 24 is 2024, 69 is 1969.
    const struct {
        std::string_view text;
        DateOrder order;
        CalendarDate date;  // year 0: no date
    } cases[] = {
        {"2024-01-03", DateOrder::FromFile, {2024, 1, 3}},
        {"2024-01-03 14:05", DateOrder::FromFile, {2024, 1, 3}},
        {"2013-03-11 3:14 PM", DateOrder::FromFile, {2013, 3, 11}},
        {"2024-01-03T10:00:00", DateOrder::FromFile, {2024, 1, 3}},
        {"2024/1/3", DateOrder::FromFile, {2024, 1, 3}},
        {"11-23-2020", DateOrder::FromFile, {2020, 11, 23}},  // a day above 12 tells
        {"23/11/2020", DateOrder::FromFile, {2020, 11, 23}},
        {"03.01.2024", DateOrder::FromFile, {2024, 1, 3}},  // dotted: the day first
        {"3.1.24", DateOrder::MonthFirst, {2024, 1, 3}},
        {"1/3/24", DateOrder::MonthFirst, {2024, 1, 3}},
        {"1/3/24", DateOrder::DayFirst, {2024, 3, 1}},
        {"1/3/24", DateOrder::FromFile, {}},  // cannot tell
        {"5/8/2020", DateOrder::MonthFirst, {2020, 5, 8}},
        {"12-31-69", DateOrder::MonthFirst, {1969, 12, 31}},
        {"01-29-24", DateOrder::MonthFirst, {2024, 1, 29}},
        {"02/30/2024", DateOrder::MonthFirst, {}},
        {"2024-13-01", DateOrder::FromFile, {}},
        {"2024-01-03x", DateOrder::FromFile, {}},
        {"1/3-24", DateOrder::MonthFirst, {}},
        {"", DateOrder::MonthFirst, {}},
        {"yesterday", DateOrder::MonthFirst, {}},
        {"123/1/2024", DateOrder::MonthFirst, {}},
    };
    for (const auto& c : cases) {
        const std::optional<CalendarDate> date = Import::dateOf(c.text, c.order);
        // Year 0 marks the texts that must be refused. In the other branch an empty optional
        // compares unequal to the date, so a refusal fails there without being dereferenced.
        if (c.date.year == 0)
            EXPECT_FALSE(date) << c.text;
        else
            EXPECT_EQ(date, c.date) << c.text;
    }
}

TEST(ImportTable, NumbersInEachForm) {
    using Import::DecimalMark;
    // Refuses both grouping and currency signs; `money` below accepts both and leaves the decimal
    // mark to the file, which is why each case also names a mark.
    const Import::NumberForm plain{DecimalMark::Point, false, false};
    const Import::NumberForm money{DecimalMark::FromFile, true, true};
    const struct {
        std::string_view text;
        const Import::NumberForm* form;
        // The mark decides what the other sign means: with Comma, "1.234,50" is 1234.5, its point
        // only grouping; with Point, "1,23" is refused.
        DecimalMark decimal;
        std::optional<double> value;
    } cases[] = {
        {"12.5", &plain, DecimalMark::Point, 12.5},
        {" 12.5 ", &plain, DecimalMark::Point, 12.5},
        {"1,234.5", &plain, DecimalMark::Point, std::nullopt},  // no grouping in this form
        {"$16.24", &plain, DecimalMark::Point, std::nullopt},
        {"-3", &plain, DecimalMark::Point, -3},
        {"$16.24", &money, DecimalMark::Point, 16.24},
        {"$1,234.50", &money, DecimalMark::Point, 1234.5},
        {"1.234,50 \xE2\x82\xAC", &money, DecimalMark::Comma, 1234.5},
        {"16,24\xC2\xA0\xE2\x82\xAC", &money, DecimalMark::Comma, 16.24},
        {"1 234,5", &money, DecimalMark::Comma, 1234.5},
        {"($5.00)", &money, DecimalMark::Point, -5},
        {"-$5.00", &money, DecimalMark::Point, -5},
        {"USD 7", &money, DecimalMark::Point, 7},
        {"1,23", &money, DecimalMark::Point, std::nullopt},  // a group of two digits
        {"12,5", &money, DecimalMark::Comma, 12.5},
        {"1.2.3", &money, DecimalMark::Point, std::nullopt},
        {"", &money, DecimalMark::Point, std::nullopt},
        {"$", &money, DecimalMark::Point, std::nullopt},
        {"abc", &plain, DecimalMark::Point, std::nullopt},
    };
    // Values are compared exactly, with no tolerance; nullopt stands for a text that must be
    // refused.
    for (const auto& c : cases) EXPECT_EQ(Import::numberOf(c.text, *c.form, c.decimal), c.value) << c.text;
}

TEST(ImportTable, SeparatorsLineEndsAndSections) {
    // The separator is found from the text: a comma inside "1,5" does not beat the semicolons, a
    // quoted semicolon does not count, and a title line without any separator does not settle it.
    // A file with none reads as comma separated. The byte order mark must not stick to the first
    // header.
    const struct {
        std::string_view text;
        char separator;
        std::vector<std::vector<std::string_view>> rows;
    } cases[] = {
        {"a,b\r1,2\r", ',', {{"a", "b"}, {"1", "2"}}},  // CR alone ends a line in a file without LF
        {"a;b;c\n1,5;2;3\n", ';', {{"a", "b", "c"}, {"1,5", "2", "3"}}},
        {"a\tb\r\n1\t\"x\ty\"\r\n", '\t', {{"a", "b"}, {"1", "x\ty"}}},
        {"\xEF\xBB\xBF" "Date,Notes\n2024-01-03,\"a; b\"\n", ',', {{"Date", "Notes"}, {"2024-01-03", "a; b"}}},
        {"## Vehicle\nName;Unit\nCar;1\n## Log\nDate;Odo\n", ';', {{"## Vehicle"}, {"Name", "Unit"}, {"Car", "1"}, {"## Log"}, {"Date", "Odo"}}},
        {"x\n", ',', {{"x"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DelimitedText::Table table = DelimitedText::read(c.text);
        EXPECT_EQ(table.separator, c.separator);
        // Stops before the loop below could index past the rows read.
        ASSERT_EQ(table.rows.size(), c.rows.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(table.rows[i].fields, c.rows[i]);
    }
    // A sectioned file split at its source's titles; a log's feed reads its own section.
    Import::ImportSource sectioned{.name = "test", .title = "a test file", .sections = {"## Vehicle", "## Log", "## Costs"}};
    // The column names are given in lower case and must still match the file's "Date" and "Odo".
    sectioned.gas = {.section = "## Log", .columns = {{Import::Field::Date, {{"date"}}}, {Import::Field::Odometer, {{"odo"}}}},
                     .required = {Import::Field::Date, Import::Field::Odometer}};
    Import::SectionedFile file = Import::readFile("t.csv", "## Vehicle\nName,Unit\nCar,1\n## Log\nDate,Odo\n2024-01-03,5\n\n## Costs\nDate,Cost\n");
    // Sections exist only after the split, so it comes before any lookup by feed or title.
    file.split(sectioned);
    ASSERT_EQ(file.sections.size(), 3u);
    const Import::Section* log = file.sectionOf(sectioned.gas);
    ASSERT_NE(log, nullptr);
    // Titles are kept in lower case, and lookups ignore case, as "## VEHICLE" shows below.
    EXPECT_EQ(log->title, "## log");
    EXPECT_EQ(file.rows[log->begin].fields, (std::vector<std::string_view>{"Date", "Odo"}));
    // The range starts at the header row, after the title, and `end` is one past the last row:
    // header and one fill-up make 2, the blank line before "## Costs" not counted.
    EXPECT_EQ(log->end - log->begin, 2u);
    EXPECT_EQ(file.section("## VEHICLE")->end - file.section("## VEHICLE")->begin, 2u);
    Import::FileFacts facts;
    const Import::ColumnMap columns = Import::mapColumns(sectioned.gas, file.rows[log->begin], facts);
    EXPECT_TRUE(columns.missing.empty());
    const Import::ReadRows rows = Import::readRows(sectioned, file, columns, facts, {});
    ASSERT_EQ(rows.entries.size(), 1u);
    // Lines count from 1 over the whole file, not within the section: title on 4, header on 5, the
    // row on 6.
    EXPECT_EQ(rows.entries[0].line, 6);
    EXPECT_EQ(rows.entries[0].date, (CalendarDate{2024, 1, 3}));
    EXPECT_EQ(rows.entries[0].odometer, 5.0);
}
