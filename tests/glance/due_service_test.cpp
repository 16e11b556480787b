// Due dates that follow the service: a log whose maintenance odometers run
// 2,000 miles behind the fuel log's is due when one in step is, never before
// the service; a fuel log left for years gives its last odometer, not an
// estimate; and the driving rate starts at the opening reading's own date.
#include "glance/due.h"

#include <gtest/gtest.h>

#include "support/cli_runner.h"
#include "support/headless_rig.h"

namespace {

CalendarDate on(int year, int month, int day) { return {year, month, day}; }
CalendarDate dayOf(int number) { return CalendarDate::fromDayNumber(number); }

// Driven 30 miles a day from 2024-01-01 with a fill-up every 10 days; an oil
// change every 90 days (about 2,700 miles), its odometer `behind` the fuel
// log's, and tires twice a year.
LogBookEntries steady(double behind) {
    LogBookEntries entries;
    const int start = on(2024, 1, 1).dayNumber();
    for (int i = 0; i <= 90; ++i)
        entries.fuel.push_back({i + 1, dayOf(start + 10 * i), 40000.0 + 300 * i, i ? 10.0 : 0.0, i ? 35.0 : 0.0, true});
    for (int i = 1; i <= 9; ++i)
        entries.maint.push_back({dayOf(start + 90 * i + 5), 45, 0, false, 40000.0 + 30 * (90 * i + 5) - behind, "OIL"});
    for (int i = 1; i <= 4; ++i)
        entries.maint.push_back({dayOf(start + 182 * i), 90, 1, false, 40000.0 + 30 * 182 * i - behind, "TIRES"});
    std::stable_sort(entries.maint.begin(), entries.maint.end(),
                     [](const MaintEntry& a, const MaintEntry& b) { return a.date < b.date; });
    return entries;
}

// A log book started by `rpt1 new` in the current folder, and one fill-up.
void startWithAFillUp(const std::string& opened, const std::string& odometer, const std::string& filled,
                      const std::string& reading) {
    ASSERT_EQ(runCli({"new", "--name", "VAN", "--date", opened, "--odometer", odometer}).status, 0);
    const CliResult added =
        runCli({"add", "gas", "--date", filled, "--odometer", reading, "--gallons", "10", "--cost", "30"});
    ASSERT_EQ(added.status, 0) << added.err;
}

}  // namespace

TEST(DueService, OdometersBehindTheFuelLogsAreDueWhenOnesInStepAre) {
    for (int day = on(2024, 6, 1).dayNumber(); day <= on(2026, 6, 1).dayNumber(); day += 17) {
        const CalendarDate when = dayOf(day);
        SCOPED_TRACE(when.dayNumber());
        const DueList inStep = Due::of(steady(0), {}, when, 30), behind = Due::of(steady(2000), {}, when, 30);
        ASSERT_EQ(inStep.items.size(), behind.items.size());
        for (std::size_t i = 0; i < inStep.items.size(); ++i) {
            const DueItem &a = inStep.items[i], &b = behind.items[i];
            EXPECT_EQ(a.code, b.code);
            EXPECT_EQ(a.dueDate, b.dueDate);
            EXPECT_EQ(a.state, b.state);
            ASSERT_EQ(a.milesLeft.has_value(), b.milesLeft.has_value());
            if (a.milesLeft) {
                EXPECT_NEAR(*a.milesLeft, *b.milesLeft, 1e-6);
            }
            if (b.dueDate) {
                EXPECT_GE(*b.dueDate, b.lastDate);
            }
        }
    }
    // The oil change of 2024-12-31 (day 365, 50,950 by the fuel log, 48,950 as
    // logged): its median 2,700 miles are driven by 2025-03-31, 90 days on, as
    // the time interval says; by the logged odometer they were due 67 days
    // before the service.
    const DueList list = Due::of(steady(2000), {}, on(2025, 1, 15), 30);
    const auto oil = std::find_if(list.items.begin(), list.items.end(), [](const DueItem& item) { return item.code == 0; });
    ASSERT_NE(oil, list.items.end());
    EXPECT_EQ(oil->lastDate, on(2024, 12, 31));
    EXPECT_DOUBLE_EQ(oil->lastOdometer, 48950);
    EXPECT_DOUBLE_EQ(*oil->intervalMiles, 2700);
    EXPECT_DOUBLE_EQ(*oil->dueOdometer, 53650);
    EXPECT_EQ(oil->dueDate, on(2025, 3, 31));
    EXPECT_EQ(oil->state, DueState::Ok);
}

TEST(DueService, AServiceAheadOfTheFuelLogOrBeforeItKeepsItsOwnOdometer) {
    // 500 miles ahead: the distance counts from the service's own odometer.
    const DueList ahead = Due::of(steady(-500), {}, on(2025, 1, 15), 30);
    const auto oil = std::find_if(ahead.items.begin(), ahead.items.end(), [](const DueItem& i) { return i.code == 0; });
    ASSERT_NE(oil, ahead.items.end());
    EXPECT_DOUBLE_EQ(*oil->dueOdometer, 51450 + 2700);
    // Before the first fuel record: no odometer of the fuel log's to count from.
    LogBookEntries entries = steady(0);
    entries.maint.insert(entries.maint.begin(), {{on(2023, 6, 1), 45, 2, false, 30000, "BRAKES"},
                                                 {on(2023, 10, 1), 45, 2, false, 34000, "BRAKES"},
                                                 {on(2023, 12, 1), 45, 2, false, 38000, "BRAKES"}});
    const DueList list = Due::of(entries, {}, on(2024, 1, 5), 30);
    const auto brakes = std::find_if(list.items.begin(), list.items.end(), [](const DueItem& i) { return i.code == 2; });
    ASSERT_NE(brakes, list.items.end());
    EXPECT_DOUBLE_EQ(*brakes->dueOdometer, 38000 + 4000);  // 4,000 and 4,000 miles apart
    EXPECT_EQ(brakes->dueDate, on(2024, 3, 2));  // by time: 122 and 61 days, a median of 92
}

TEST(DueService, AStaleFuelLogGivesItsLastOdometerNotAnEstimate) {
    LogBookEntries entries;
    entries.fuel = {{1, on(2020, 1, 1), 118000, 0, 0, true},
                    {2, on(2020, 5, 1), 120000, 10, 30, true},
                    {3, on(2020, 9, 26), 121672, 10, 30, true}};
    entries.maint = {{on(2020, 1, 10), 40, 0, false, 118100, "OIL"},
                     {on(2020, 4, 10), 40, 0, false, 119600, "OIL"},
                     {on(2020, 7, 10), 40, 0, false, 120900, "OIL"}};
    // 60 days on the estimate runs on at the driving rate; a day later it stops.
    const DueList fresh = Due::of(entries, {}, on(2020, 11, 25), 30);
    EXPECT_FALSE(fresh.fuelStale);
    EXPECT_GT(*fresh.odometerOn, 121672);
    const DueList stale = Due::of(entries, {}, on(2026, 12, 1), 30);
    EXPECT_TRUE(stale.fuelStale);
    EXPECT_DOUBLE_EQ(*stale.odometerOn, 121672);
    ASSERT_EQ(stale.items.size(), 1u);
    // 1,400 miles from 120,900: not reached by the last fuel record, and not
    // estimated past it: due by time alone, 91 days after the service.
    EXPECT_DOUBLE_EQ(*stale.items[0].dueOdometer, 122300);
    EXPECT_DOUBLE_EQ(*stale.items[0].milesLeft, 122300 - 121672);
    EXPECT_EQ(stale.items[0].dueDate, on(2020, 10, 9));
    EXPECT_EQ(stale.items[0].state, DueState::Overdue);

    HeadlessRig rig;
    startWithAFillUp("2020-01-01", "118000", "2020-09-26", "121672");
    const CliResult due = runCli({"due", "--on", "2026-12-01"});
    EXPECT_NE(due.out.find("Odometer 121,672 miles at the last fuel record, driven 13.7 miles a day until then\n"
                           "no fuel record since 2020-09-26\n"),
              std::string::npos)
        << due.out;
}

TEST(DueService, TheDrivingRateStartsAtTheOpeningReadingsOwnDate) {
    HeadlessRig rig;
    startWithAFillUp("2026-01-01", "1000", "2026-03-02", "2800");
    // 1,800 miles in the 60 days from the opening reading.
    const CliResult due = runCli({"due", "--on", "2026-03-10"});
    EXPECT_NE(due.out.find("Odometer about 3,040 miles, driven 30.0 miles a day\n"), std::string::npos) << due.out;
}
