/*
 * Fills the cover page from a finished summary: the title comes from the control file's name, the
 * five labelled figures from the whole-range totals. Amounts are converted by `Units` first and
 * turned into rounded text last, so the cost per mile or km is not built from rounded numbers.
 */
#include "glance/history.h"

#include "platform/screen_buffer.h"
#include "glance/summary_table.h"

CoverPage History::cover(const Summary& summary, const Units& units, const ControlRecord& control,
                         std::string_view currency) {
    CoverPage cover;
    Cp437::appendUtf8(cover.name, control.fileNameStem(), Cp437::Controls::Glyphs);
    cover.subtitle = "The vehicle's history";
    cover.range = SummaryTable::rangeText(summary);

    const PeriodFigures& all = summary.all;
    const std::string money(currency);
    const double distance = units.distance(all.distance);
    // Uses the tank-to-tank sums, not the distance and fuel shown above it. It is empty unless
    // both sums are above 0, and a text then takes the number's place.
    const std::optional<double> economy = units.economy(all.intervalDistance, all.intervalGallons);
    cover.figures = {
        {"Distance", SummaryTable::grouped(SummaryTable::fixed(distance, 1)) + " " + std::string(units.distanceName())},
        {"Fuel", SummaryTable::grouped(SummaryTable::fixed(units.volume(all.gallons), 1)) + " " + std::string(units.volumeName())},
        {"Economy, tank to tank", economy ? SummaryTable::fixed(economy, 1) + " " + std::string(units.economyName())
                                          : std::string("no full tank to full tank in the range")},
        {"Running cost (fuel and maintenance)", money + SummaryTable::grouped(SummaryTable::fixed(all.runningCost(), 2))},
        {"Running cost per " + std::string(units.distanceUnit()),
         distance > 0 ? money + SummaryTable::fixed(all.runningCost() / distance, 3) : std::string("no distance")},
    };
    cover.foot = "Made by rpt1 " RPT1_VERSION " from the vehicle's log book.";
    return cover;
}
