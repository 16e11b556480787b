// The summary against figures worked out by hand for small logs: partial
// fill-ups pooled into an interval that crosses a year's end, a period with
// fuel but no full fill-up, an empty month between two others, loans and
// codes of either case or none, a range that cuts an interval; the units.
#include "glance/summary.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/headless_rig.h"
#include "demo/record_builder.h"

namespace {

CalendarDate on(int year, int month, int day) { return {year, month, day}; }

// 1999-12 to 2001-02: record 1, a full fill-up, a partial one before the year's
// end, a full one after it, a partial one in March 2000, a full one in 2001.
LogBookEntries fixture() {
    LogBookEntries entries;
    entries.fuel = {{1, on(1999, 12, 1), 1000, 0, 0, true},
                    {2, on(1999, 12, 10), 1300, 10, 30, true},
                    {3, on(1999, 12, 28), 1500, 8, 24, false},
                    {4, on(2000, 1, 5), 1800, 10, 31, true},
                    {5, on(2000, 3, 10), 2100, 9, 27, false},
                    {6, on(2001, 2, 1), 2600, 12, 40, true}};
    entries.maint = {{on(1999, 12, 15), 50, 0, false},   // G
                     {on(2000, 1, 20), 300, 6, true},    // M, a loan
                     {on(2000, 3, 1), 20, 8, false}};    // no code of G-N
    return entries;
}

struct Expected {
    int key, fills;
    double distance, gallons, fuelCost;
    std::optional<double> economy;  // mpg
    double maintenance, loans;
};

void expectPeriods(const std::vector<PeriodFigures>& periods, const std::vector<Expected>& expected) {
    ASSERT_EQ(periods.size(), expected.size());
    const Units us;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PeriodFigures& got = periods[i];
        const Expected& want = expected[i];
        SCOPED_TRACE(Summary::periodName(want.key > 9999 ? Grouping::Month : Grouping::Year, want.key));
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.fills, want.fills);
        EXPECT_DOUBLE_EQ(got.distance, want.distance);
        EXPECT_DOUBLE_EQ(got.gallons, want.gallons);
        EXPECT_DOUBLE_EQ(got.fuelCost, want.fuelCost);
        const std::optional<double> economy = us.economy(got.intervalDistance, got.intervalGallons);
        ASSERT_EQ(economy.has_value(), want.economy.has_value());
        if (economy) {
            EXPECT_NEAR(*economy, *want.economy, 1e-9);
        }
        EXPECT_DOUBLE_EQ(got.maintenanceTotal(), want.maintenance);
        EXPECT_DOUBLE_EQ(got.loans, want.loans);
    }
}

}  // namespace

TEST(Summary, ByYearWithIntervalsPooledAcrossTheYearsEnd) {
    const Summary summary = Summary::of(fixture(), Grouping::Year);
    expectPeriods(summary.periods, {{1999, 2, 500, 18, 54, 300.0 / 10, 50, 0},
                                    {2000, 2, 600, 19, 58, 500.0 / 18, 20, 300},
                                    {2001, 1, 500, 12, 40, 800.0 / 21, 0, 0}});
    expectPeriods({summary.all}, {{0, 5, 1600, 49, 152, 1600.0 / 49, 70, 300}});
    EXPECT_DOUBLE_EQ(summary.all.runningCost(), 222);
    EXPECT_DOUBLE_EQ(summary.all.totalCost(), 522);
    EXPECT_DOUBLE_EQ(summary.periods[0].maintenance[0], 50);  // under G
    EXPECT_DOUBLE_EQ(summary.periods[1].maintenance[8], 20);  // under other
    EXPECT_EQ(summary.intervals.size(), 3u);
    EXPECT_EQ(summary.fills.size(), 5u);
}

TEST(Summary, ByMonthListsTheEmptyMonthsAndAMonthWithoutAFullFillUp) {
    const Summary summary = Summary::of(fixture(), Grouping::Month);
    ASSERT_EQ(summary.periods.size(), 15u);  // 1999-12 to 2001-02
    const int december = on(1999, 12, 1).monthNumber();
    std::vector<Expected> expected{{december, 2, 500, 18, 54, 30, 50, 0},
                                   {december + 1, 1, 300, 10, 31, 500.0 / 18, 0, 300},
                                   {december + 2, 0, 0, 0, 0, std::nullopt, 0, 0},  // February 2000
                                   {december + 3, 1, 300, 9, 27, std::nullopt, 20, 0}};
    for (int month = 4; month < 14; ++month) expected.push_back({december + month, 0, 0, 0, 0, std::nullopt, 0, 0});
    expected.push_back({december + 14, 1, 500, 12, 40, 800.0 / 21, 0, 0});
    expectPeriods(summary.periods, expected);
    EXPECT_EQ(Summary::periodName(Grouping::Month, december + 2), "2000-02");
    EXPECT_DOUBLE_EQ(summary.all.distance, 1600);
}

TEST(Summary, ARangeCountsFromTheLastFuelBeforeItAndKeepsAnIntervalThatEndsInIt) {
    const Summary summary = Summary::of(fixture(), Grouping::Year, on(2000, 1, 1), on(2000, 12, 31));
    // Distance from record 3 (1999-12-28); the interval from record 2 counts whole.
    expectPeriods(summary.periods, {{2000, 2, 600, 19, 58, 500.0 / 18, 20, 300}});
    expectPeriods({summary.all}, {{0, 2, 600, 19, 58, 500.0 / 18, 20, 300}});
    EXPECT_EQ(summary.first, on(2000, 1, 5));
    EXPECT_EQ(summary.last, on(2000, 3, 10));
    const Summary none = Summary::of(fixture(), Grouping::Year, on(2005, 1, 1));
    EXPECT_TRUE(none.periods.empty());
    EXPECT_FALSE(none.first.has_value());
}

TEST(Summary, Units) {
    const struct {
        const char* name;
        double distance, volume, economy;
    } cases[] = {
        {"us", 100, 10, 10},
        {"uk", 100, 8.3267418, 100 / 8.3267418},
        {"metric", 160.9344, 37.85411784, 100 * 37.85411784 / 160.9344},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Units units = *Units::named(c.name);
        EXPECT_NEAR(units.distance(100), c.distance, 1e-9);
        EXPECT_NEAR(units.volume(10), c.volume, 1e-9);
        EXPECT_NEAR(*units.economy(100, 10), c.economy, 1e-9);
        EXPECT_FALSE(units.economy(0, 10).has_value());
        EXPECT_FALSE(units.economy(100, 0).has_value());
    }
    EXPECT_FALSE(Units::named("imperial").has_value());
}

TEST(Summary, TheLogsReadWithTheExportsDatesAndNoEmptyLines) {
    ScratchFolder folder;
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    std::string gasLog = RecordBuilder::file(
        {RecordBuilder::gas({.date = "        ", .odometer = "900"}),
         RecordBuilder::gas({.date = "12-20-99", .odometer = "1000", .gallons = "10", .cost = "30"}),
         RecordBuilder::gas({.date = "02-30-00", .odometer = "1200", .gallons = "9"}),  // no such day
         RecordBuilder::gas({.date = "01-10-00", .odometer = "1400", .gallons = "11", .fullTank = 'n'})});
    gasLog[gasLog.size() - 128 + 1] = 7;  // the count claims 7 records: the file holds 4
    folder.writeFile("FORD.GAS", gasLog);
    folder.writeFile("FORD.MNT", RecordBuilder::file(
        {RecordBuilder::maint({.date = "12-01-99", .total = "40", .codes = "Ah "}),
         RecordBuilder::maint({.mark = 'D', .date = "12-02-99", .total = "99"}),
         RecordBuilder::maint({.date = "01-05-00", .total = "290", .codes = "BM*"}),
         RecordBuilder::maint({.date = "01-06-00", .total = "5", .codes = "C  "})}));
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    GasLog gas;
    MaintLog maint;
    gas.open(control, false);
    gas.readOpeningDate();
    gas.readRecordCount();
    maint.open(control, false);
    maint.readRecordCount();
    std::vector<std::string> warnings;
    const LogBookEntries entries =
        LogBookEntries::read(gas, maint, [&](const std::string& text) { warnings.push_back(text); });
    ASSERT_EQ(entries.fuel.size(), 3u);
    EXPECT_EQ(entries.fuel[0].date, on(1999, 12, 20));  // record 1 takes record 2's date
    EXPECT_EQ(entries.fuel[0].record, 1);
    EXPECT_EQ(entries.fuel[2].date, on(2000, 1, 10));
    EXPECT_FALSE(entries.fuel[2].full);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("FORD.GAS record 3: no valid MM-DD-YY date (\"02-30-00\")"), std::string::npos);
    ASSERT_EQ(entries.maint.size(), 3u);  // the "D" record is no expense
    EXPECT_EQ(entries.maint[0].code, 1);  // "h" is H
    EXPECT_FALSE(entries.maint[0].loan);
    EXPECT_TRUE(entries.maint[1].loan);
    EXPECT_EQ(entries.maint[2].code, 8);  // a blank code counts under other
    Failure::closeAllFiles();
}
