// What is due, against tables worked out by hand: a vehicle driven 10 miles a
// day from mid-1999 to mid-2000 (the leap day of 2000 inside the spans) with
// oil changes whose filter is logged on the same day, an owner's interval, a
// code with two records and a loan; a vehicle not driven for a year. The
// owner's file: what it takes and each way it is refused.
#include "glance/due.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

CalendarDate on(int year, int month, int day) { return {year, month, day}; }

// Gallons, cost and the full tank are the same in each entry, since the tests here vary and check
// only dates and odometers.
FuelEntry fuel(int record, CalendarDate date, double odometer) { return {record, date, odometer, 10, 30, true}; }

// Turns the letter into the index the lists use: G to N become 0 to 7, so 'J' is 3, and another
// letter such as 'Q' becomes 8, the place for no known code. The cost is 40 throughout; no
// expectation here looks at it.
MaintEntry service(CalendarDate date, char code, double odometer, std::string description = "SERVICE",
                   bool loan = false) {
    return {date, 40, code >= 'G' && code <= 'N' ? code - 'G' : 8, loan, odometer, std::move(description)};
}

LogBookEntries driven() {
    LogBookEntries entries;
    // The odometer runs at 10 miles a day: 300 miles in the 30 days of June, 1830 in the 183 days
    // to 1999-12-31, 1820 in the 182 days to 2000-06-30. The due dates expected in the tests are
    // worked out from these readings, so changing one moves them.
    entries.fuel = {fuel(1, on(1999, 6, 1), 9700), fuel(2, on(1999, 7, 1), 10000),
                    fuel(3, on(1999, 12, 31), 11830), fuel(4, on(2000, 6, 30), 13650)};
    entries.maint = {
        service(on(1999, 6, 5), 'J', 9800),
        service(on(1999, 6, 15), 'H', 9850),
        service(on(1999, 7, 10), 'G', 10090),
        service(on(1999, 8, 1), 'I', 10310),
        service(on(1999, 9, 1), 'J', 10800),
        service(on(1999, 9, 15), 'H', 10780),
        service(on(1999, 10, 8), 'G', 11000),
        service(on(1999, 12, 28), 'J', 11800),
        service(on(2000, 1, 6), 'G', 11900, "OIL CHANGE"),
        service(on(2000, 1, 6), 'G', 11900, "OIL FILTER"),  // the same service
        service(on(2000, 1, 20), 'H', 11950),
        service(on(2000, 2, 1), 'I', 10310 + 1500),
        service(on(2000, 3, 1), 'Q', 12240, "WIPERS"),  // no code of G-N
        service(on(2000, 4, 10), 'G', 12850, "OIL AND FILTER"),
        service(on(2000, 4, 10), 'G', 12850, "OIL FILTER"),
        service(on(2000, 5, 1), 'G', 13050, "ON LOAN", true),  // a loan is no service
    };
    return entries;
}

// An empty optional is a demand too: the list must then hold no value there. The code is given as
// its letter, with '?' for index 8.
struct Row {
    char code;
    int services;
    std::optional<double> intervalMiles;
    std::optional<int> intervalDays, intervalMonths;
    std::optional<double> dueOdometer;
    std::optional<CalendarDate> dueDate;
    std::optional<double> milesLeft;
    std::optional<int> daysLeft;
    DueState state;
};

// Goes by position, so the order of the list is tested along with its figures. A failed ASSERT_EQ
// leaves this helper but not the calling test; the one on the sizes keeps list.items[i] within
// bounds.
void expectRows(const DueList& list, const std::vector<Row>& rows) {
    ASSERT_EQ(list.items.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const DueItem& got = list.items[i];
        const Row& want = rows[i];
        SCOPED_TRACE(std::string("row ") + std::to_string(i) + " code " + want.code);
        EXPECT_EQ(got.code, want.code == '?' ? 8 : want.code - 'G');
        EXPECT_EQ(got.services, want.services);
        EXPECT_EQ(got.intervalMiles, want.intervalMiles);
        EXPECT_EQ(got.intervalDays, want.intervalDays);
        EXPECT_EQ(got.intervalMonths, want.intervalMonths);
        EXPECT_EQ(got.dueOdometer, want.dueOdometer);
        EXPECT_EQ(got.dueDate, want.dueDate);
        // Both sides must agree on having a value before either is dereferenced. Miles get a
        // tolerance because the odometer on a day is computed with divisions; dates and days are
        // compared exactly.
        ASSERT_EQ(got.milesLeft.has_value(), want.milesLeft.has_value());
        if (got.milesLeft) {
            EXPECT_NEAR(*got.milesLeft, *want.milesLeft, 1e-9);
        }
        EXPECT_EQ(got.daysLeft, want.daysLeft);
        EXPECT_EQ(got.state, want.state);
    }
}

// Reads the owner's text for the vehicle FORD. If it is refused, the line and the reason are
// recorded first, because std::get then throws std::bad_variant_access, which says nothing of the
// cause.
OwnerIntervals owner(std::string_view text) {
    auto parsed = VehicleSettings::parse(text, "FORD", true);
    if (auto* problem = std::get_if<VehicleSettings::Problem>(&parsed))
        ADD_FAILURE() << "line " << problem->line << ": " << problem->text;
    return std::get<OwnerIntervals>(parsed);
}

}  // namespace

TEST(Due, TheDrivingRateAndTheOdometerOnADay) {
    const DueList list = Due::of(driven(), {}, on(2000, 7, 1), 30);
    EXPECT_EQ(list.rate.lastFuel, on(2000, 6, 30));
    EXPECT_DOUBLE_EQ(*list.rate.milesPerDay, 10);  // 3650 miles in the 365 days from 1999-07-01
    // A day past the last fuel the rate carries the reading on: 13,650 + 10.
    EXPECT_DOUBLE_EQ(*list.odometerOn, 13660);
    EXPECT_FALSE(list.fuelStale);
    // Between two fuel entries the reading is interpolated: 1999-12-01 is 153 of the 183 days
    // along, which gives 11,530.
    EXPECT_DOUBLE_EQ(*Due::odometerOn(driven().fuel, list.rate, on(1999, 12, 1)), 10000 + 1830.0 * 153 / 183);
    // The limit from both sides: 61 days after the fuel of 2000-06-30 is stale, 60 days is not.
    EXPECT_TRUE(Due::of(driven(), {}, on(2000, 8, 30), 30).fuelStale);  // 61 days
    EXPECT_FALSE(Due::of(driven(), {}, on(2000, 8, 29), 30).fuelStale);
}

TEST(Due, MediansOfTheLogsServicesAndTheOwnersIntervalMostUrgentFirst) {
    const OwnerIntervals intervals = owner("[due]\nH = { miles = 5000, months = 12 }\n");
    // The due date is the earlier of the one by time and the one by distance. G by time falls on
    // 2000-07-09, before the last 100 miles are driven on 2000-07-11; J by time would be
    // 2000-04-09, so its miles decide. With 30 days of notice, 8 days left is Due and 203 is Ok.
    // For H the owner's figures replace the log's medians, so intervalDays stays empty.
    expectRows(Due::of(driven(), intervals, on(2000, 7, 1), 30),
               {// 1000 and 1000 miles, 88 and 118 days: due at 12,800 miles, reached on 2000-04-06
                {'J', 3, 1000.0, 103, {}, 12800.0, on(2000, 4, 6), -860.0, -86, DueState::Overdue},
                // 910, 900, 950 miles and 90, 90, 95 days: the filters of a date are no interval of 0
                {'G', 4, 910.0, 90, {}, 13760.0, on(2000, 7, 9), 100.0, 8, DueState::Due},
                // the owner's: 12 months comes before 5,000 miles at 10 a day (2001-05-26)
                {'H', 3, 5000.0, {}, 12, 16950.0, on(2001, 1, 20), 3290.0, 203, DueState::Ok},
                {'I', 2, {}, {}, {}, {}, {}, {}, {}, DueState::NoInterval},
                {'?', 1, {}, {}, {}, {}, {}, {}, {}, DueState::NoInterval}});
}

TEST(Due, TheLastServiceAndWhatTheOwnerLeavesOut) {
    const DueList list = Due::of(driven(), owner("[due]\nG = false\nj = { months = 1 }\n"), on(2000, 7, 1), 7);
    ASSERT_EQ(list.items.size(), 4u);
    EXPECT_EQ(list.items[0].code, 'J' - 'G');  // 1999-12-28 and a month: overdue
    EXPECT_EQ(list.items[0].dueDate, on(2000, 1, 28));
    // 930 and 1170 miles: 13,000 miles, reached 117 days after 1999-12-31
    EXPECT_EQ(list.items[1].code, 'H' - 'G');
    // The median of two spans is their mean, here 1050 miles on top of the 11,950 at the last
    // service.
    EXPECT_EQ(list.items[1].dueDate, on(2000, 4, 26));
    EXPECT_EQ(list.items[1].state, DueState::Overdue);
    EXPECT_TRUE(list.anythingDue());
    for (const DueItem& item : list.items) EXPECT_NE(item.code, 0);

    // A second list without the owner's table, because the first has no G and the result of
    // find_if is dereferenced at once.
    const DueList all = Due::of(driven(), {}, on(2000, 7, 1), 30);
    const DueItem& oil = *std::find_if(all.items.begin(), all.items.end(),
                                       [](const DueItem& item) { return item.code == 0; });
    EXPECT_EQ(oil.lastDate, on(2000, 4, 10));  // the loan of 2000-05-01 is none
    EXPECT_DOUBLE_EQ(oil.lastOdometer, 12850);
    // Two records share 2000-04-10; the description comes from the later one in the log.
    EXPECT_EQ(oil.lastDescription, "OIL FILTER");
    EXPECT_EQ(all.items.back().lastDescription, "WIPERS");
}

TEST(Due, AVehicleNotDrivenForAYearIsDueByTimeAlone) {
    LogBookEntries entries;
    // The reading of 8650 is the same a year apart, so the last 365 days hold no miles. The rate
    // is then a real 0, not an empty optional, and nothing may be divided by it to find a date.
    entries.fuel = {fuel(1, on(1998, 6, 1), 5000), fuel(2, on(1999, 1, 1), 8650), fuel(3, on(2000, 1, 1), 8650)};
    entries.maint = {service(on(1998, 7, 1), 'G', 5300), service(on(1998, 10, 1), 'G', 6300),
                     service(on(1999, 1, 1), 'G', 8650)};
    const DueList list = Due::of(entries, {}, on(2000, 3, 15), 30);
    EXPECT_DOUBLE_EQ(*list.rate.milesPerDay, 0);
    EXPECT_DOUBLE_EQ(*list.odometerOn, 8650);
    EXPECT_TRUE(list.fuelStale);  // 74 days
    // 1000 and 2350 miles, 92 and 92 days: 10,325 miles is never reached
    expectRows(list, {{'G', 3, 1675.0, 92, {}, 10325.0, on(1999, 4, 3), 1675.0, -347, DueState::Overdue}});
    // Seen from 1999-01-02, the due date of 1999-04-03 is 91 days ahead, outside the 30 days of
    // notice.
    EXPECT_FALSE(Due::of(entries, {}, on(1999, 1, 2), 30).anythingDue());
}

TEST(Due, MonthsEndOnTheMonthsLastDay) {
    // Six months after August 31 there is no day 31, so the day is cut to the last of February: 29
    // in 2000, 28 in 2001. A month after December carries into the next year.
    EXPECT_EQ(Due::addMonths(on(1999, 8, 31), 6), on(2000, 2, 29));
    EXPECT_EQ(Due::addMonths(on(2000, 8, 31), 6), on(2001, 2, 28));
    EXPECT_EQ(Due::addMonths(on(1999, 12, 15), 1), on(2000, 1, 15));
    // The values come unsorted. An even count takes the mean of the middle two: 2 and 3 give 2.5.
    EXPECT_DOUBLE_EQ(Due::median({3, 1, 2}), 2);
    EXPECT_DOUBLE_EQ(Due::median({4, 1, 3, 2}), 2.5);
}

TEST(VehicleSettings, TheOwnersIntervalsForEachVehicleOfTheFolder) {
    constexpr std::string_view text =
        "# intervals\n[due]\nG = { miles = 5000, months = 6 }\nH = { km = 8000 }\nL = false\n"
        "[due.VAN]\nG = { months = 3 }\n";
    const OwnerIntervals own = owner(text);
    EXPECT_EQ(own[0]->miles, 5000.0);
    EXPECT_EQ(own[0]->months, 6);
    // Kilometres become miles on reading: 8000 / 1.609344.
    EXPECT_NEAR(*own[1]->miles, 4970.97, 0.01);
    EXPECT_TRUE(own[5]->leftOut);
    EXPECT_FALSE(own[2].has_value());
    // The name matches [due.VAN] in either case. A vehicle's own table stands alone: neither G's
    // miles nor H is taken over from [due].
    const auto van = std::get<OwnerIntervals>(VehicleSettings::parse(text, "van", false));
    EXPECT_EQ(van[0]->months, 3);
    EXPECT_FALSE(van[0]->miles.has_value());
    EXPECT_FALSE(van[1].has_value());
    // With false as the last argument, [due] does not reach a vehicle that has no table of its
    // own; owner() passes true and does get it.
    const auto other = std::get<OwnerIntervals>(VehicleSettings::parse(text, "TRUCK", false));
    EXPECT_FALSE(other[0].has_value());
}

TEST(VehicleSettings, ABadFileIsOneLineAndWhatIsWrong) {
    // The line is the one where the bad key or table stands, blank lines counted. Tables of other
    // vehicles are checked as well: [due.VAN] is refused while reading for FORD.
    const struct {
        std::string_view text;
        int line;
        std::string_view says;
    } cases[] = {
        {"[due]\nG = { miles = 5000 \n", 2, ""},  // the parser's own words
        {"[due]\nG = { miles = -5000 }\n", 2, "miles is a negative number"},
        {"[due]\n\nH = { mile = 5000 }\n", 3, "unknown key mile in H (miles, km or months)"},
        {"[due]\nG = { miles = 0 }\n", 2, "miles is 0"},
        {"[due]\nG = { months = 1.5 }\n", 2, "months takes a whole number"},
        {"[due]\nG = { miles = \"5000\" }\n", 2, "miles takes a number"},
        {"[due]\nG = { miles = 5000, km = 8000 }\n", 2, "G gives its distance twice"},
        {"[due]\nG = {}\n", 2, "G gives no interval"},
        {"[due]\nG = true\n", 2, "G = true"},
        {"[due]\nQ = { miles = 5000 }\n", 2, "unknown key Q in [due]"},
        {"[due]\nG = false\ng = false\n", 3, "G is given twice"},
        {"[dues]\nG = false\n", 1, "unknown key dues"},
        {"due = 3\n", 1, "due is a table"},
        {"[due.VAN]\nG = { weeks = 3 }\n", 2, "unknown key weeks in G"},
        {"[due.\"A/B\"]\nG = false\n", 1, "unknown key A/B in [due]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = VehicleSettings::parse(c.text, "FORD", true);
        const auto* problem = std::get_if<VehicleSettings::Problem>(&parsed);
        ASSERT_NE(problem, nullptr);
        EXPECT_EQ(problem->line, c.line);
        // An empty string is found in any text, so for the first case only the line number and the
        // presence of some text are tested.
        EXPECT_NE(problem->text.find(c.says), std::string::npos) << problem->text;
        EXPECT_FALSE(problem->text.empty());
    }
}
