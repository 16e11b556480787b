// The table of chart kinds held to what each kind's builder draws: its shape
// (lines or bars), whether its values are money, whether --by changes it;
// the history's places; the help made from the rows; and the kinds' files,
// the table and the pages that name them the same sets.
#include "glance/chart.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

LogBookEntries smallLogBook() {
    LogBookEntries entries;
    entries.fuel = {{1, {1999, 11, 1}, 1000, 0, 0, true}, {2, {1999, 12, 10}, 1300, 10, 30, true},
                    {3, {2000, 1, 5}, 1800, 10, 31, true}, {4, {2001, 3, 5}, 2400, 10, 31, true}};
    entries.maint = {{{1999, 12, 15}, 50, 0, false}, {{2000, 6, 20}, 300, 6, true}};
    return entries;
}

ControlRecord ford() {
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    return control;
}

// What a chart shows, the labels aside: its series' points and its bars.
std::vector<double> drawn(const Chart& chart) {
    std::vector<double> figures;
    for (const Series& series : chart.series)
        for (const auto& [x, y] : series.points) figures.insert(figures.end(), {x, y});
    for (const Bar& bar : chart.bars) {
        figures.insert(figures.end(), {bar.from, bar.to});
        figures.insert(figures.end(), bar.tops.begin(), bar.tops.end());
    }
    return figures;
}

}  // namespace

TEST(ChartKinds, EachRowSaysWhatItsBuilderDraws) {
    const LogBookEntries entries = smallLogBook();
    const Summary months = Summary::of(entries, Grouping::Month), years = Summary::of(entries, Grouping::Year);
    ASSERT_GE(Charts::all().size(), 4u);
    std::set<std::string_view> names;
    for (const ChartKind* kind : Charts::all()) {
        SCOPED_TRACE(std::string(kind->name));
        EXPECT_TRUE(names.insert(kind->name).second) << "a name twice";
        EXPECT_EQ(Charts::named(kind->name), kind);
        EXPECT_FALSE(kind->purpose.empty());
        const Chart chart = kind->build(months, Units{}, ford(), "EUR");
        if (kind->shape == ChartShape::Lines) {
            EXPECT_TRUE(std::any_of(chart.series.begin(), chart.series.end(),
                                    [](const Series& series) { return series.kind == Series::Kind::Line; }));
            EXPECT_TRUE(chart.bars.empty());
        } else {
            EXPECT_FALSE(chart.bars.empty());
            EXPECT_TRUE(chart.series.empty());
        }
        ASSERT_FALSE(chart.y.ticks.empty());
        for (const Tick& tick : chart.y.ticks) EXPECT_EQ(tick.label.starts_with("EUR"), kind->money) << tick.label;
        // --by is said to change the chart exactly where a year's bars differ from a month's.
        const bool changes = drawn(chart) != drawn(kind->build(years, Units{}, ford(), "EUR"));
        EXPECT_EQ(changes, !kind->byHelp.empty());
    }
    EXPECT_FALSE(Charts::named("speed"));
}

TEST(ChartKinds, TheHistoryHoldsThemInTheirPlaces) {
    std::vector<int> places;
    for (const ChartKind* kind : Charts::inHistory()) places.push_back(kind->historyPlace);
    std::vector<int> expected;
    for (const ChartKind* kind : Charts::all())
        if (kind->historyPlace > 0) expected.push_back(kind->historyPlace);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(places, expected);
    EXPECT_EQ(std::set<int>(places.begin(), places.end()).size(), places.size()) << "two charts on one place";
}

TEST(ChartKinds, TheHelpNamesEachKindWithItsPurposeAndWhatByDoes) {
    const CliResult help = runCli({"chart", "--help"});
    ASSERT_EQ(help.status, 0) << help.err;
    std::string kinds;
    for (const ChartKind* kind : Charts::all()) {
        SCOPED_TRACE(std::string(kind->name));
        kinds += (kinds.empty() ? "" : "|") + std::string(kind->name);
        const std::size_t line = help.out.find("\n  " + std::string(kind->name) + " ");
        ASSERT_NE(line, std::string::npos) << help.out;
        EXPECT_EQ(help.out.substr(help.out.find_first_not_of(' ', line + 3 + kind->name.size()), kind->purpose.size()),
                  kind->purpose);
        const std::size_t by = help.out.find("--by year|month");
        const std::string byLine = help.out.substr(by, help.out.find('\n', by) - by);
        EXPECT_EQ(byLine.find(std::string(kind->name)) != std::string::npos, !kind->byHelp.empty()) << byLine;
    }
    EXPECT_NE(help.out.find("kind " + kinds + " REQUIRED"), std::string::npos) << help.out;
}

TEST(ChartKinds, EachKindIsAFileARowAndANameInTheDocs) {
    // A NAME_chart.cpp whose row was left out of the table still builds:
    // only this notices.
    std::set<std::string> files, rows;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RPT1_SOURCE_DIR) /
                                                                 "src/commandline/glance")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with("_chart.cpp")) files.insert(name.substr(0, name.size() - std::string("_chart.cpp").size()));
    }
    for (const ChartKind* kind : Charts::all()) rows.insert(std::string(kind->name));
    EXPECT_EQ(files, rows);
    auto read = [](const char* page) {
        std::ifstream in(std::filesystem::path(RPT1_SOURCE_DIR) / page);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Its entry in rpt1(1), its words in docs/glance.md, its name in the README's chart line.
    const std::string manual = read("docs/rpt1.1.in"), glance = read("docs/glance.md"), readme = read("README.md");
    const std::size_t chartLine = readme.find("\n# a chart: ");
    ASSERT_NE(chartLine, std::string::npos);
    const std::string chartWords = readme.substr(chartLine, readme.find('\n', chartLine + 1) - chartLine);
    for (const std::string& name : rows) {
        SCOPED_TRACE(name);
        EXPECT_NE(manual.find("\n.B chart " + name + "\n"), std::string::npos);
        EXPECT_NE(glance.find("*" + name + "*"), std::string::npos);
        EXPECT_NE(chartWords.find(" " + name), std::string::npos) << chartWords;
    }
}
