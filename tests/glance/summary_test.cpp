// The summary against figures worked out by hand for small logs: partial
// fill-ups pooled into an interval that crosses a year's end, a period with
// fuel but no full fill-up, an empty month between two others, loans and
// codes of either case or none, a range that cuts an interval; the units.
#include "glance/summary.h"
#include "glance/summary_table.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/headless_rig.h"
#include "demo/record_builder.h"

namespace {

// Builds small logs in memory or as files, sums them up by year or month and compares the results
// with figures written here as plain fractions. fixture() supplies the log for the tests of
// grouping, ranges and table layout, and expectPeriods() checks a list of periods against Expected
// rows. The tests that read from disk write a control record and both logs into a ScratchFolder,
// open the logs, read their counts and pass them to LogBookEntries::read, which hands its warnings
// to a callback. Failure::closeAllFiles ends such a read. The last two tests check how
// SummaryTable measures and aligns text.
CalendarDate on(int year, int month, int day) { return {year, month, day}; }

// 1999-12 to 2001-02: record 1, a full fill-up, a partial one before the year's
// end, a full one after it, a partial one in March 2000, a full one in 2001.
LogBookEntries fixture() {
    LogBookEntries entries;
    // The fields are record number, date, odometer, gallons, cost and whether the tank was filled.
    // The full tanks, records 1, 2, 4 and 6, bound three intervals: 300 miles on 10 gallons, 500
    // on 8 + 10, and 800 on 9 + 12. Changing one record shifts the expected figures of several
    // tests.
    entries.fuel = {{1, on(1999, 12, 1), 1000, 0, 0, true},
                    {2, on(1999, 12, 10), 1300, 10, 30, true},
                    {3, on(1999, 12, 28), 1500, 8, 24, false},
                    {4, on(2000, 1, 5), 1800, 10, 31, true},
                    {5, on(2000, 3, 10), 2100, 9, 27, false},
                    {6, on(2001, 2, 1), 2600, 12, 40, true}};
    // The third field is an index into the codes G to N, so G is 0 and M is 6; 8 stands for a code
    // outside that range. A loan is summed apart from maintenance, which is why the 300 never
    // shows up in a maintenance total.
    entries.maint = {{on(1999, 12, 15), 50, 0, false},   // G
                     {on(2000, 1, 20), 300, 6, true},    // M, a loan
                     {on(2000, 3, 1), 20, 8, false}};    // no code of G-N
    return entries;
}

// Rows are filled by position, so the order of these fields must match the braces in the tests. An
// economy of nullopt means that no interval ends in the period, which is not the same as an
// economy of 0.
struct Expected {
    int key, fills;
    double distance, gallons, fuelCost;
    std::optional<double> economy;  // mpg
    double maintenance, loans;
};

// An ASSERT here leaves only this function, not the test that called it, so a caller's later
// checks still run. The size is asserted first because the loop indexes both lists.
void expectPeriods(const std::vector<PeriodFigures>& periods, const std::vector<Expected>& expected) {
    ASSERT_EQ(periods.size(), expected.size());
    const Units us;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const PeriodFigures& got = periods[i];
        const Expected& want = expected[i];
        // The key alone tells the two groupings apart: years have four digits, month numbers are
        // larger. The choice affects only the name shown when a check fails.
        SCOPED_TRACE(Summary::periodName(want.key > 9999 ? Grouping::Month : Grouping::Year, want.key));
        EXPECT_EQ(got.key, want.key);
        EXPECT_EQ(got.fills, want.fills);
        EXPECT_DOUBLE_EQ(got.distance, want.distance);
        EXPECT_DOUBLE_EQ(got.gallons, want.gallons);
        EXPECT_DOUBLE_EQ(got.fuelCost, want.fuelCost);
        const std::optional<double> economy = us.economy(got.intervalDistance, got.intervalGallons);
        // Asserted rather than expected, as *want.economy below may be read only when both sides
        // hold a value.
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
    // An interval counts whole in the year its closing full tank falls in. The 8 gallons of record
    // 3 are therefore in the gallons of 1999 (10 + 8 = 18), but in the economy of 2000, 500 miles
    // on 8 + 10. Distance goes by record instead: 2000 runs from 1500 to 2100, 600 miles.
    expectPeriods(summary.periods, {{1999, 2, 500, 18, 54, 300.0 / 10, 50, 0},
                                    {2000, 2, 600, 19, 58, 500.0 / 18, 20, 300},
                                    {2001, 1, 500, 12, 40, 800.0 / 21, 0, 0}});
    // The total has key 0. Its economy divides the summed miles by the summed gallons, 300 + 500 +
    // 800 over 10 + 18 + 21, and is not a mean of the yearly figures.
    expectPeriods({summary.all}, {{0, 5, 1600, 49, 152, 1600.0 / 49, 70, 300}});
    // Running cost is fuel and maintenance, 152 + 70; the total adds the loan of 300.
    EXPECT_DOUBLE_EQ(summary.all.runningCost(), 222);
    EXPECT_DOUBLE_EQ(summary.all.totalCost(), 522);
    EXPECT_DOUBLE_EQ(summary.periods[0].maintenance[0], 50);  // under G
    EXPECT_DOUBLE_EQ(summary.periods[1].maintenance[8], 20);  // under other
    EXPECT_EQ(summary.intervals.size(), 3u);
    // Six fuel records give five fills, since the opening reading bought no fuel.
    EXPECT_EQ(summary.fills.size(), 5u);
}

TEST(Summary, ByMonthListsTheEmptyMonthsAndAMonthWithoutAFullFillUp) {
    const Summary summary = Summary::of(fixture(), Grouping::Month);
    ASSERT_EQ(summary.periods.size(), 15u);  // 1999-12 to 2001-02
    const int december = on(1999, 12, 1).monthNumber();
    // January 2000 closes the interval begun in December, hence 500 miles over 18 gallons although
    // the month itself has 300 miles and 10 gallons. March has fuel but only a partial fill-up, so
    // no interval ends there and it has no economy.
    std::vector<Expected> expected{{december, 2, 500, 18, 54, 30, 50, 0},
                                   {december + 1, 1, 300, 10, 31, 500.0 / 18, 0, 300},
                                   {december + 2, 0, 0, 0, 0, std::nullopt, 0, 0},  // February 2000
                                   {december + 3, 1, 300, 9, 27, std::nullopt, 20, 0}};
    // April 2000 to January 2001, ten months without a record, are still listed with zeros.
    // February 2001 then closes the 800-mile interval, which takes in March's 9 gallons.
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
    // With no end given, the range is open; as it begins after the last record, there are no
    // periods and no first date.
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
        {"uk", 100, 10 * 3.785411784 / 4.54609, 100 / (10 * 3.785411784 / 4.54609)},
        {"metric", 160.9344, 37.85411784, 100 * 37.85411784 / 160.9344},
    };
    // Input is in miles and US gallons. Ten US gallons are about 8.33 imperial ones, so the uk
    // economy is about 12 miles per gallon. The metric economy is turned round, litres per 100 km,
    // about 23.5 here, so a lower figure is better. Without distance or without fuel there is no
    // economy in any of the three.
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
    // Both logs are opened through the control record, which names the vehicle, and their counts
    // are read before the entries. The gas log's opening date is read as well, since its first
    // record carries a blank date.
    gas.open(control, false);
    gas.readOpeningDate();
    gas.readRecordCount();
    maint.open(control, false);
    maint.readRecordCount();
    std::vector<std::string> warnings;
    const LogBookEntries entries =
        LogBookEntries::read(gas, maint, [&](const std::string& text) { warnings.push_back(text); });
    // Of the four gas records, only the one dated February 30 is dropped. The records that the
    // count claims beyond the file's end add neither entries nor warnings, so a single warning
    // remains.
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

namespace {

// Both logs of a scratch vehicle FORD read as the glance reads them.
LogBookEntries readScratchLogs(ScratchFolder& folder, const std::vector<std::string>& gas,
                               const std::vector<std::string>& maint, std::vector<std::string>& warnings) {
    folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    folder.writeFile("FORD.GAS", RecordBuilder::file(gas));
    folder.writeFile("FORD.MNT", RecordBuilder::file(maint));
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    GasLog gasLog;
    MaintLog maintLog;
    gasLog.open(control, false);
    gasLog.readOpeningDate();
    gasLog.readRecordCount();
    maintLog.open(control, false);
    maintLog.readRecordCount();
    LogBookEntries entries =
        LogBookEntries::read(gasLog, maintLog, [&](const std::string& text) { warnings.push_back(text); });
    Failure::closeAllFiles();
    return entries;
}

}  // namespace

// Figures no log should hold: each counts as blank or is left out, with one
// warning naming the record, and what remains adds up.
TEST(Summary, DamagedFiguresCountAsBlankOrAreLeftOutWithAWarning) {
    // Five full fill-ups 300 miles apart: 30, 25, 30 and 30 mpg, 900 miles on 32 gallons.
    struct Fill {
        // Kept as text, because several cases need figures that a double could not carry into the
        // log, such as 9E999.
        const char *odometer, *gallons, *cost;
    };
    const std::vector<Fill> sound{{"1000", "0", "0"}, {"1300", "10", "30"}, {"1600", "12", "36"},
                                  {"1900", "10", "30"}, {"2200", "10", "30"}};
    const struct {
        const char* name;
        // Record numbers count from 1, and a change replaces all three figures of that record, so
        // the undamaged ones must be repeated.
        std::vector<std::pair<int, Fill>> changes;  // record number, its figures
        // A blanked cost leaves the distance alone: without record 3's 36, the 126 becomes 90.
        // Costs of 1E308 and 2.7E306 are finite doubles and yet refused, which is a different
        // check from the one for 9E999.
        double distance, fuelCost;
        // Leaving out record 3's tank drops its miles along with its gallons. The other tanks ran
        // 300 miles on 10 gallons each, so 30 mpg remains; keeping the miles alone would give 1200
        // / 30 = 40. For the wrapped odometer, three tanks remain: 900 miles on 10 + 12 + 10
        // gallons.
        std::optional<double> economy;
        std::vector<std::string> warnings;
    } cases[] = {
        {"sound", {}, 1200, 126, 1200.0 / 42, {}},
        {"a cost of 9E999", {{3, {"1600", "12", "9E999"}}}, 1200, 90, 1200.0 / 42,
         {"FORD.GAS record 3: the cost \"9E999\" is no finite number; it counts as blank"}},
        {"two costs whose sum is too large", {{3, {"1600", "12", "1E306"}}, {4, {"1900", "10", "2.7E306"}}}, 1200,
         1e306 + 60, 1200.0 / 42,
         {"FORD.GAS record 4: the cost \"2.7E306\" is beyond what the sums can hold; it counts as blank"}},
        {"a cost too large alone", {{3, {"1600", "12", "1E308"}}}, 1200, 90, 1200.0 / 42,
         {"FORD.GAS record 3: the cost \"1E308\" is beyond what the sums can hold; it counts as blank"}},
        {"gallons of 4E-324", {{3, {"1600", "4E-324", "36"}}}, 1200, 126, 600.0 / 20,
         {"FORD.GAS record 3: the gallons \"4E-324\" are too few to divide by; they count as blank",
          "FORD.GAS record 3: gallons of 0, none bought; the tank is left out of the economy"}},
        {"no gallons", {{3, {"1600", "0", "36"}}}, 1200, 126, 600.0 / 20,
         {"FORD.GAS record 3: gallons of 0, none bought; the tank is left out of the economy"}},
        {"negative gallons", {{3, {"1600", "-12", "36"}}}, 1200, 126, 600.0 / 20,
         {"FORD.GAS record 3: gallons of -12, none bought; the tank is left out of the economy"}},
        // 1000, 1300, 1600, then 300 and 600: the odometer wrapped after record 3.
        {"an odometer that wrapped", {{4, {"300", "10", "30"}}, {5, {"600", "10", "30"}}}, 900, 126, 900.0 / 32,
         {"FORD.GAS records 3 and 4: the odometer goes back by 1300; the distance between them is left out",
          "FORD.GAS records 3 and 4: the odometer at the full tank goes back; the tank is left out of the economy"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Fill> fills = sound;
        for (const auto& [number, fill] : c.changes) fills[static_cast<std::size_t>(number - 1)] = fill;
        std::vector<std::string> gas;
        for (std::size_t i = 0; i < fills.size(); ++i) {
            // One fill a month from January on, which works for up to nine fills because of the
            // fixed leading zero. The first date is left blank and is taken from record 2.
            const std::string date = "0" + std::to_string(i + 1) + "-10-25";
            gas.push_back(RecordBuilder::gas({.date = i == 0 ? "        " : date, .odometer = fills[i].odometer,
                                              .gallons = fills[i].gallons, .cost = fills[i].cost}));
        }
        ScratchFolder folder;
        std::vector<std::string> warnings;
        const LogBookEntries entries = readScratchLogs(folder, gas, {RecordBuilder::maint({.date = "01-15-25"})}, warnings);
        // The whole list is compared, so an extra, missing or reordered warning fails too.
        EXPECT_EQ(warnings, c.warnings);
        const Summary summary = Summary::of(entries, Grouping::Month);
        EXPECT_DOUBLE_EQ(summary.all.distance, c.distance);
        EXPECT_DOUBLE_EQ(summary.all.fuelCost, c.fuelCost);
        const std::optional<double> economy = Units{}.economy(summary.all.intervalDistance, summary.all.intervalGallons);
        ASSERT_EQ(economy.has_value(), c.economy.has_value());
        if (economy) {
            EXPECT_NEAR(*economy, *c.economy, 1e-9);
        }
        // A total can look right while one month holds a negative distance, so the months are
        // checked one by one.
        for (const PeriodFigures& period : summary.periods) EXPECT_GE(period.distance, 0);
    }
}

TEST(SummaryTable, DisplayWidthReadFromTheUtf8) {
    // Byte length does not give the width: the euro sign and 元 both take three bytes but one and
    // two columns, and two of the four-byte characters differ in the same way. A combining mark
    // adds no column, and a byte that is not valid UTF-8 takes one.
    const struct {
        std::string_view text;
        std::size_t columns;
    } cases[] = {
        {"$", 1},       {"\xE2\x82\xAC", 1} /* € */, {"\xC2\xA3", 1} /* £ */, {"CHF", 3},
        {"\xE5\x85\x83", 2} /* 元, wide */,      {"\xEF\xBF\xA5", 2} /* ￥, fullwidth */,
        {"e\xCC\x81", 1} /* e and a combining acute */, {"\xF0\x9F\x9A\x97", 2} /* 🚗 */,
        {"\xF0\x90\x8D\x88", 1} /* 𐍈, four bytes, narrow */, {"\xFF$", 2} /* no UTF-8, then $ */,
        {"\xE2\x82", 2} /* a sequence cut short: two bytes, one column each */,
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryTable::displayWidth(c.text), c.columns) << c.text;
}

// Any currency symbol lays the table out as an ASCII symbol of its display
// width does: with the symbol put back in its place, the lines are the same.
TEST(SummaryTable, ColumnsStayInPlaceForAnyCurrencySymbol) {
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    const Summary summary = Summary::of(fixture(), Grouping::Month);
    for (const std::string currency : {"\xE2\x82\xAC", "\xC2\xA3", "\xE5\x85\x83", "e\xCC\x81", "CHF"}) {
        SCOPED_TRACE(currency);
        // A symbol two columns wide is stood in for by "$$", and CHF by "$$$".
        const std::string ascii(SummaryTable::displayWidth(currency), '$');
        const std::vector<std::string> expected = SummaryTable::lines(summary, *Units::named("metric"), control, ascii);
        std::vector<std::string> lines = SummaryTable::lines(summary, *Units::named("metric"), control, currency);
        for (std::string& line : lines)
            for (std::size_t at = line.find(currency); at != std::string::npos; at = line.find(currency, at))
                line.replace(at, currency.size(), ascii);
        EXPECT_EQ(lines, expected);
    }
}
