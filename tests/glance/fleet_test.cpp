// Several vehicles as one: the fleet's figures are the sums of each vehicle's,
// its economy pooled over every vehicle's tanks, a year that only one vehicle
// has included; the charts of three vehicles: a line each, a bar each; and
// their shape from the kind, whatever the first vehicle holds: a vehicle
// without a record gives no bars and no line, the date axis spans the
// vehicles that have some, and money is labelled as money.
#include "glance/fleet_summary.h"

#include <gtest/gtest.h>

#include "glance/chart.h"

namespace {

CalendarDate on(int year, int month, int day) { return {year, month, day}; }

LogBookEntries car() {
    LogBookEntries entries;
    // Record 1 gives only the starting odometer. The tanks after it cover 300 miles in 1999 and
    // 500 in 2000, 800 miles on 30 gallons together.
    entries.fuel = {{1, on(1999, 12, 1), 1000, 0, 0, true},
                    {2, on(1999, 12, 20), 1300, 10, 30, true},
                    {3, on(2000, 2, 5), 1800, 20, 62, true}};
    // The 300 is a loan and belongs in loans; the 40 goes under code 0 of maintenance.
    entries.maint = {{on(2000, 1, 20), 300, 6, true}, {on(2000, 3, 1), 40, 0, false}};
    return entries;
}

LogBookEntries van() {
    LogBookEntries entries;
    // 400 miles in 2000 and 600 in 2002, 1000 miles on 55 gallons, with nothing in 2001. Only 2000
    // is shared with car(), so merging has to add in one year and carry over in the others.
    entries.fuel = {{1, on(2000, 1, 1), 5000, 0, 0, true},
                    {2, on(2000, 6, 1), 5400, 25, 80, true},
                    {3, on(2002, 3, 1), 6000, 30, 99, true}};
    entries.maint = {{on(2002, 1, 2), 120, 1, false}};
    return entries;
}

// A log book just started: the opening reading alone.
LogBookEntries started() {
    LogBookEntries entries;
    entries.fuel = {{1, on(2000, 1, 1), 5000, 0, 0, true}};
    return entries;
}

// Economy is not compared because a ratio does not add up; its two parts, interval distance and
// interval gallons, do. Where one vehicle lacks the period, the caller passes an empty
// PeriodFigures, which adds 0. The key is left to the caller.
void expectSum(const PeriodFigures& got, const PeriodFigures& a, const PeriodFigures& b) {
    EXPECT_EQ(got.fills, a.fills + b.fills);
    EXPECT_DOUBLE_EQ(got.distance, a.distance + b.distance);
    EXPECT_DOUBLE_EQ(got.gallons, a.gallons + b.gallons);
    EXPECT_DOUBLE_EQ(got.fuelCost, a.fuelCost + b.fuelCost);
    EXPECT_DOUBLE_EQ(got.intervalDistance, a.intervalDistance + b.intervalDistance);
    EXPECT_DOUBLE_EQ(got.intervalGallons, a.intervalGallons + b.intervalGallons);
    for (std::size_t code = 0; code < got.maintenance.size(); ++code)
        EXPECT_DOUBLE_EQ(got.maintenance[code], a.maintenance[code] + b.maintenance[code]);
    EXPECT_DOUBLE_EQ(got.loans, a.loans + b.loans);
}

}  // namespace

TEST(FleetSummary, TheSumsOfEachVehiclesFiguresWithTheEconomyPooled) {
    const Summary a = Summary::of(car(), Grouping::Year), b = Summary::of(van(), Grouping::Year);
    const Summary fleet = FleetSummary::merged({a, b});
    expectSum(fleet.all, a.all, b.all);
    // 800 + 1000 miles on 30 + 55 gallons, not the mean of 26.7 and 18.2 mpg
    EXPECT_NEAR(*Units{}.economy(fleet.all.intervalDistance, fleet.all.intervalGallons), 1800.0 / 85, 1e-12);
    ASSERT_EQ(fleet.periods.size(), 4u);  // 1999 to 2002, 2001 without a record
    EXPECT_EQ(fleet.periods[0].key, 1999);
    expectSum(fleet.periods[0], a.periods[0], PeriodFigures{});
    // Periods are paired by year, not by position: 2000 is the car's second and the van's first.
    // The van's 2002 is its third, because its own empty 2001 takes a place.
    expectSum(fleet.periods[1], a.periods[1], b.periods[0]);
    EXPECT_EQ(fleet.periods[2].fills, 0);
    expectSum(fleet.periods[3], PeriodFigures{}, b.periods[2]);
    // The span starts with the car and ends with the van, so neither vehicle alone supplies both
    // dates.
    EXPECT_EQ(fleet.first, on(1999, 12, 1));
    EXPECT_EQ(fleet.last, on(2002, 3, 1));
    EXPECT_EQ(fleet.intervals.size(), a.intervals.size() + b.intervals.size());
    EXPECT_EQ(fleet.intervals.back().end, on(2002, 3, 1));  // by date
}

TEST(FleetCharts, ThreeVehiclesALineEachOrABarEachPeriod) {
    // The car is there twice under different labels: equal figures must still give two separate
    // series or bars.
    const std::vector<Summary> summaries{Summary::of(car(), Grouping::Year), Summary::of(van(), Grouping::Year),
                                         Summary::of(car(), Grouping::Year)};
    const std::vector<std::string> labels{"FORD (a)", "VAN", "FORD (b)"};
    ControlRecord control;
    const Chart economy = Charts::fleet(*Charts::named("economy"), summaries, labels, Units{}, control, "$");
    ASSERT_EQ(economy.series.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(economy.series[i].name, labels[i]);
        EXPECT_EQ(economy.series[i].colour, static_cast<int>(i));
        EXPECT_EQ(economy.series[i].kind, Series::Kind::Line);
    }
    EXPECT_EQ(economy.title, "3 vehicles: fuel economy, tank to tank");
    EXPECT_TRUE(economy.legend());

    const Chart distance = Charts::fleet(*Charts::named("distance"), summaries, labels, Units{}, control, "$");
    ASSERT_EQ(distance.layers.size(), 3u);
    EXPECT_EQ(distance.layers[1].name, "VAN");
    // Bars lie period by period with the vehicles in order inside each, so index 3 (1 * 3 + 0) is
    // the first bar of 2000.
    ASSERT_EQ(distance.bars.size(), 4u * 3);  // 1999 to 2002, three bars each
    // 2000: the car's 500 miles, the van's 400, the car's again, side by side.
    const Bar* bars = &distance.bars[3];
    const double heights[] = {500, 400, 500};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(bars[i].tops.back(), heights[i]);
        // The tops are running heights, one layer on another. Each bar may rise only in its own
        // vehicle's layer: for the van, tops[0] is 0 and tops[1] is 400.
        EXPECT_DOUBLE_EQ(bars[i].tops[i] - (i > 0 ? bars[i].tops[i - 1] : 0), heights[i]);  // its own colour
        if (i > 0) {
            EXPECT_DOUBLE_EQ(bars[i].from, bars[i - 1].to);
        }
    }
    EXPECT_GE(distance.y.max, 500);
}

TEST(FleetChart, TheShapeComesFromTheKindWhateverTheFirstVehicleHolds) {
    const std::vector<std::string> labels{"VAN", "FORD"};
    for (const ChartKind* kind : Charts::all()) {
        SCOPED_TRACE(std::string(kind->name));
        for (const Grouping grouping : {Grouping::Month, Grouping::Year}) {
            const std::vector<Summary> summaries{Summary::of(started(), grouping), Summary::of(car(), grouping)};
            EXPECT_FALSE(Charts::showsAnything(kind->build(summaries[0], Units{}, ControlRecord{}, "$")));
            ASSERT_TRUE(Charts::showsAnything(kind->build(summaries[1], Units{}, ControlRecord{}, "$")));
            const Chart chart = Charts::fleet(*kind, summaries, labels, Units{}, ControlRecord{}, "$");
            if (kind->shape == ChartShape::Bars) {
                EXPECT_TRUE(chart.series.empty());
                ASSERT_FALSE(chart.bars.empty());
                EXPECT_EQ(chart.layers.size(), 2u);
                // The axis starts at the car's first period, not at day 0 (1970).
                EXPECT_GE(chart.x.min, on(1999, 1, 1).dayNumber());
                for (const Bar& bar : chart.bars) EXPECT_GE(bar.from, chart.x.min);
            } else {
                EXPECT_TRUE(chart.bars.empty());
                ASSERT_EQ(chart.series.size(), 1u);  // the car's line; the van has none
                EXPECT_EQ(chart.series[0].name, "FORD");
                EXPECT_GE(chart.x.min, on(1999, 11, 1).dayNumber());
            }
            ASSERT_FALSE(chart.y.ticks.empty());
            for (const Tick& tick : chart.y.ticks) EXPECT_EQ(tick.label.starts_with("$"), kind->money) << tick.label;
        }
    }
}
