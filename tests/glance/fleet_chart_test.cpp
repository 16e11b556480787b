// The fleet's charts take their shape from the kind, whatever the first
// vehicle holds: a vehicle without a record gives no bars and no line, the
// date axis spans the vehicles that have some, and money is labelled as money.
#include <gtest/gtest.h>

#include "glance/chart.h"
#include "support/headless_rig.h"

namespace {

CalendarDate on(int year, int month, int day) { return {year, month, day}; }

LogBookEntries car() {
    LogBookEntries entries;
    entries.fuel = {{1, on(1999, 12, 1), 1000, 0, 0, true},
                    {2, on(1999, 12, 20), 1300, 10, 30, true},
                    {3, on(2000, 2, 5), 1800, 20, 62, true},
                    {4, on(2000, 3, 5), 2100, 10, 33, true}};
    entries.maint = {{on(2000, 1, 20), 300, 6, true}, {on(2000, 3, 1), 40, 0, false}};
    return entries;
}

// A log book just started: the opening reading alone.
LogBookEntries started() {
    LogBookEntries entries;
    entries.fuel = {{1, on(2000, 1, 1), 5000, 0, 0, true}};
    return entries;
}

}  // namespace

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
