// The charts' model: round value ticks, date ticks that read as months or
// years, stacked bars and rolling sums, as tables of cases; and the charts a
// small log book gives.
#include "glance/chart_parts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "glance/chart.h"
#include "glance/costs_chart.h"
#include "glance/distance_chart.h"
#include "glance/economy_chart.h"
#include "glance/price_chart.h"
#include "support/headless_rig.h"

TEST(ChartScale, RoundRangesWithAtMostTheTicksAsked) {
    // The step is the finest round one that keeps within the tick limit. For 0 to 1237 with 7
    // ticks, a step of 200 would end at 1400 and need 8, so 500 is taken and the axis ends at 1500
    // with 4. Equal bounds are widened to give the axis some height: 20 becomes 18 to 22, and 0
    // becomes 0 to 1.
    const struct {
        double low, high;
        int most;
        double min, max, step;
    } cases[] = {
        {0, 9.7, 8, 0, 10, 2},      {0, 100, 8, 0, 100, 20},   {23.1, 31.6, 8, 22, 32, 2},
        {0, 1237, 7, 0, 1500, 500}, {-3, 7, 6, -5, 10, 5},     {0, 0, 8, 0, 1, 0.2},
        {20, 20, 8, 18, 22, 1},     {31.6, 23.1, 8, 22, 32, 2},  // either order
        {3.05, 3.94, 7, 3, 4, 0.2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const ChartScale::Range range = ChartScale::roundRange(c.low, c.high, c.most);
        EXPECT_NEAR(range.min, c.min, 1e-9);
        EXPECT_NEAR(range.max, c.max, 1e-9);
        EXPECT_NEAR(range.step, c.step, 1e-12);
        // A range has one tick more than it has steps: 22 to 32 by 2 is 5 steps and 6 ticks.
        // Rounding is needed because a step such as 0.2 has no exact binary form, and plain
        // truncation could lose a tick.
        EXPECT_LE(std::lround((range.max - range.min) / range.step) + 1, c.most);
    }
}

// Bounds no chart should meet but a damaged log can give: each returns, with a
// finite axis and at most the ticks asked for.
TEST(ChartScale, RangesFromExtremeBoundsEnd) {
    // The largest finite double is here because the span from -top to top overflows to infinity
    // although both bounds are finite. The cases near 1e-310 and 4.9e-324 go the other way, where
    // a step worked out by division can underflow to zero.
    const double inf = HUGE_VAL, nan = std::nan(""), top = 1.7976931348623157e308;
    const struct {
        double low, high;
        int most;
    } cases[] = {
        {0, inf, 7},      {-inf, 5, 7},   {nan, nan, 7},      {inf, -inf, 7},  {0, top, 7},
        {-top, top, 7},   {0, 4.9e-324, 7}, {1e-310, 2e-310, 8}, {-1, 1, 2},     {top, top, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + " to " + std::to_string(c.high));
        const ChartScale::Range range = ChartScale::roundRange(c.low, c.high, c.most);
        EXPECT_TRUE(std::isfinite(range.min) && std::isfinite(range.max));
        EXPECT_GT(range.step, 0);
        // This also fails if either end is NaN, since comparisons with NaN are false.
        EXPECT_LE(range.min, range.max);
        const std::vector<Tick> ticks = ChartScale::valueTicks(range);
        EXPECT_GE(ticks.size(), 1u);
        // One tick over the limit is allowed. With ends on multiples of the step, as in the table
        // above, -1 to 1 needs a tick below zero, one at zero and one above, which is three where
        // the case asks for two.
        EXPECT_LE(ticks.size(), static_cast<std::size_t>(c.most) + 1);
        for (const Tick& tick : ticks) EXPECT_TRUE(std::isfinite(tick.value));
    }
    EXPECT_LE(ChartScale::valueTicks({0, 1, 0}).size(), 101u);  // no step: a bounded count
    // A positive step can be as bad as none: 1e-300 over 0 to 1 would call for about 1e300 ticks,
    // so the count needs its own cap.
    EXPECT_LE(ChartScale::valueTicks({0, 1, 1e-300}).size(), 101u);
}

TEST(ChartScale, ValueTickLabels) {
    // The labels of one axis share the decimals its step needs: with a step of 0.2 the value 5
    // reads "5.0", and with 0.05 zero reads "0.00". Whole steps show no decimals, and thousands
    // get commas.
    const struct {
        ChartScale::Range range;
        const char* prefix;
        std::vector<std::string> labels;
    } cases[] = {
        {{0, 1500, 500}, "$", {"$0", "$500", "$1,000", "$1,500"}},
        {{4.4, 5.2, 0.2}, "", {"4.4", "4.6", "4.8", "5.0", "5.2"}},
        {{-5, 10, 5}, "", {"-5", "0", "5", "10"}},
        {{0, 2000000, 1000000}, "", {"0", "1,000,000", "2,000,000"}},
        {{0, 0.15, 0.05}, "", {"0.00", "0.05", "0.10", "0.15"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> labels;
        for (const Tick& tick : ChartScale::valueTicks(c.range, c.prefix)) labels.push_back(tick.label);
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(ChartScale, DateTicksAtMonthOrYearStarts) {
    auto day = [](int year, int month, int dayOfMonth) {
        return static_cast<double>(CalendarDate{year, month, dayOfMonth}.dayNumber());
    };
    // The spacing widens until the ticks fit. From 2025-01-05 to 2026-11-17 there are 22 month
    // starts, too many for 10, while quarters give 7; the first is April because 1 January lies
    // before the range. The range from 1998-07 has 10 half-years, which just fit a limit of 10,
    // but a limit of 6 turns them into years, starting at 1999 as January 1998 is outside.
    const struct {
        double first, last;
        int most;
        std::vector<std::string> labels;
    } cases[] = {
        {day(2025, 1, 5), day(2026, 11, 17), 10,
         {"2025-04", "2025-07", "2025-10", "2026-01", "2026-04", "2026-07", "2026-10"}},
        {day(2025, 1, 1), day(2025, 4, 30), 10, {"2025-01", "2025-02", "2025-03", "2025-04"}},
        {day(2000, 1, 1), day(2030, 6, 30), 10, {"2000", "2005", "2010", "2015", "2020", "2025", "2030"}},
        {day(1998, 7, 1), day(2003, 2, 1), 10,
         {"1998-07", "1999-01", "1999-07", "2000-01", "2000-07", "2001-01", "2001-07", "2002-01", "2002-07", "2003-01"}},
        {day(1998, 7, 1), day(2003, 2, 1), 6, {"1999", "2000", "2001", "2002", "2003"}},
        {day(2025, 3, 15), day(2025, 3, 20), 10, {}},  // no month starts inside
    };
    for (const auto& c : cases) {
        std::vector<std::string> labels;
        for (const Tick& tick : ChartScale::dateTicks(c.first, c.last, c.most)) {
            labels.push_back(tick.label);
            // Both ends are inclusive, so a range that opens on 2025-01-01 keeps its tick on that
            // very day.
            EXPECT_GE(tick.value, c.first);
            EXPECT_LE(tick.value, c.last);
        }
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(ChartScale, StacksRollingSumsAndDayNumbers) {
    // Each top is the running total so far, so a zero layer repeats the top below it and has no
    // height.
    EXPECT_EQ(ChartScale::stack({3, 0, 2}), (std::vector<double>{3, 3, 5}));
    EXPECT_EQ(ChartScale::stack({}), std::vector<double>{});
    // Each pair holds the sums of both lists over the last two places, or fewer at the start: the
    // third is 2 + 3 = 5 with 1 + 1 = 2, the fourth 3 + 4 = 7 with 1 + 0 = 1.
    EXPECT_EQ(ChartScale::rollingSums({1, 2, 3, 4}, {1, 1, 1, 0}, 2),
              (std::vector<std::pair<double, double>>{{1, 1}, {3, 2}, {5, 2}, {7, 1}}));
    EXPECT_EQ((CalendarDate{1970, 1, 1}.dayNumber()), 0);
    // Thirty years with 7 leap days make 10957 days up to 2000-01-01, and January's 31 and
    // February's 29 add 60. A calendar without the leap day in 2000 would be one short.
    EXPECT_EQ((CalendarDate{2000, 3, 1}.dayNumber()), 11017);
    EXPECT_EQ((CalendarDate{1969, 12, 31}.dayNumber()), -1);
    // The round trip runs from late 1968 into 2079, so it covers negative day numbers as well as
    // the leap day of 2000.
    for (int days = -400; days < 40000; days += 13) EXPECT_EQ(CalendarDate::fromDayNumber(days).dayNumber(), days);
}

TEST(Charts, WhatASmallLogBookShows) {
    LogBookEntries entries;
    // The first record is an opening reading with no fuel. The third is not a full tank, so its 8
    // gallons have to be carried into the interval that the fourth one closes.
    entries.fuel = {{1, {1999, 12, 1}, 1000, 0, 0, true}, {2, {1999, 12, 10}, 1300, 10, 30, true},
                    {3, {1999, 12, 28}, 1500, 8, 24, false}, {4, {2000, 1, 5}, 1800, 10, 31, true}};
    entries.maint = {{{1999, 12, 15}, 50, 0, false}, {{2000, 1, 20}, 300, 6, true}};
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    // The default grouping is chosen from a summary, so the entries are first summed by month just
    // to ask for it, then summed again with the answer.
    const Summary summary = Summary::of(entries, Charts::defaultGrouping(Summary::of(entries, Grouping::Month)));
    EXPECT_EQ(summary.grouping, Grouping::Month);  // a range of three years or less

    const Chart costs = CostsChart::build(summary, Units{}, control, "$");
    std::vector<std::string> layers;
    for (const StackLayer& layer : costs.layers) layers.push_back(layer.name);
    EXPECT_EQ(layers, (std::vector<std::string>{"Fuel", "OIL/LUBE", "Loans"}));  // only what the range holds
    ASSERT_EQ(costs.bars.size(), 2u);
    // Tops are cumulative in layer order. December has fuel of 30 + 24 = 54, then 50 of oil makes
    // 104, and no loan leaves it at 104; January has 31, no oil, then 300 of loans for 331.
    EXPECT_EQ(costs.bars[0].tops, (std::vector<double>{54, 104, 104}));
    EXPECT_EQ(costs.bars[1].tops, (std::vector<double>{31, 31, 331}));
    EXPECT_EQ(costs.y.min, 0);
    EXPECT_GE(costs.y.max, 331);
    EXPECT_TRUE(costs.legend());
    EXPECT_EQ(costs.title, "FORD: costs by month");
    // The range ends at the last entry of either kind, here the maintenance of 20 January and not
    // the fill-up of 5 January.
    EXPECT_EQ(costs.subtitle, "1999-12-01 to 2000-01-20");

    const Chart economy = EconomyChart::build(summary, *Units::named("metric"), control, "$");
    ASSERT_EQ(economy.series.size(), 3u);
    ASSERT_EQ(economy.series[0].points.size(), 2u);  // one point a tank-to-tank interval
    // The second interval runs from 1300 to 1800 miles on 8 + 10 = 18 gallons, about 8.47 litres
    // per 100 km. The next check pools both intervals, 28 gallons over 800 miles, or about 8.23.
    EXPECT_NEAR(economy.series[0].points[1].second, 100 * 18 * 3.785411784 / (500 * 1.609344), 1e-9);
    EXPECT_NEAR(economy.series[2].points[0].second, 100 * 28 * 3.785411784 / (800 * 1.609344), 1e-9);
    EXPECT_EQ(economy.y.title, "L/100 km");

    const Chart distance = DistanceChart::build(summary, Units{}, control, "$");
    EXPECT_FALSE(distance.legend());  // one series, no legend
    // Miles count in the month of the record that ends them, so the 300 driven between 28 December
    // and 5 January all go to January.
    EXPECT_EQ(distance.bars[0].tops, std::vector<double>{500});
    EXPECT_EQ(distance.bars[1].tops, std::vector<double>{300});

    const Chart price = PriceChart::build(summary, Units{}, control, "$");
    ASSERT_EQ(price.series[1].points.size(), 3u);
    // Total cost over total gallons, (30 + 24 + 31) / (10 + 8 + 10), and not the mean of the three
    // prices, which would be slightly lower. The opening reading has no fuel and so gives no
    // point.
    EXPECT_NEAR(price.series[1].points[2].second, 85.0 / 28, 1e-12);  // pooled over the fill-ups so far
    EXPECT_EQ(price.y.ticks.front().label.front(), '$');
}

TEST(Charts, BarsAreLabelledUnderTheirMiddleAndLayersStayApart) {
    LogBookEntries entries;
    entries.fuel = {{1, {1999, 11, 1}, 1000, 0, 0, true}, {2, {1999, 12, 10}, 1300, 10, 30, true},
                    {3, {2000, 1, 5}, 1800, 10, 31, true}, {4, {2001, 3, 5}, 2400, 10, 31, true}};
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    for (const Grouping grouping : {Grouping::Month, Grouping::Year}) {
        const Chart distance = DistanceChart::build(Summary::of(entries, grouping), Units{}, control, "$");
        // The front() and back() calls below are undefined on an empty vector, so the test has to
        // stop here if there are no scales.
        ASSERT_FALSE(distance.x.scales.empty());
        // Every choice of labels stands under bars' middles, the sparser ones
        // on a subset of the denser ones' bars; months give way to years.
        for (const Scale& scale : distance.x.scales)
            for (const Tick& tick : scale.ticks) {
                const bool onABar = std::any_of(distance.bars.begin(), distance.bars.end(), [&](const Bar& bar) {
                    // Compared without a tolerance: a label has to stand at exactly the middle of
                    // its bar.
                    return tick.value == (bar.from + bar.to) / 2;
                });
                EXPECT_TRUE(onABar) << tick.label;
            }
        // Scales run from sparsest to densest, and the last one labels each bar.
        const Scale& densest = distance.x.scales.back();
        EXPECT_EQ(densest.ticks.size(), distance.bars.size());
        EXPECT_EQ(densest.ticks.front().label, grouping == Grouping::Month ? "1999-11" : "1999");
        // By month, the sparsest labels are years, and the first January in the range is that of
        // 2000. By year, the sparsest scale passes over 1999, though the densest one starts there.
        EXPECT_EQ(distance.x.scales.front().ticks.front().label, grouping == Grouping::Month ? "2000" : "2000");
    }
    // Okabe-Ito's eight apart from each other, the next eight lighter and hatched.
    for (int a = 0; a < 16; ++a) {
        EXPECT_EQ(Palette::hatched(a), a >= Palette::Distinct);
        for (int b = a + 1; b < 16; ++b) {
            const Rgb x = Palette::colour(a), y = Palette::colour(b);
            // The distance is the sum of the three channel differences. As b is above a, testing b
            // alone is enough to put both in the first eight. Colour 3 is thus held apart from 11,
            // its lighter partner, but not from 12.
            const double apart = std::fabs(x.red - y.red) + std::fabs(x.green - y.green) + std::fabs(x.blue - y.blue);
            // The first eight apart by colour alone; a lighter one from its own hue by lightness.
            if (b < Palette::Distinct || b == a + Palette::Distinct) {
                EXPECT_GT(apart, 0.3) << a << " " << b;
            }
        }
    }
    const Chart metric = EconomyChart::build(Summary::of(entries, Grouping::Month), *Units::named("metric"), control, "$");
    // Litres per 100 km fall as economy improves, so the metric axis has to say which way is good;
    // with the default units the note stays empty.
    EXPECT_EQ(metric.y.note, "lower is better");
    EXPECT_EQ(EconomyChart::build(Summary::of(entries, Grouping::Month), Units{}, control, "$").y.note, "");
}
