/*
 * Fills the cover of a vehicle's history with figures already summed for the whole range, and
 * words the note on how they are counted. The cover turns miles and gallons into the owner's units
 * before formatting them, and puts a phrase where a figure can't be worked out. Only the odometer
 * readings come from the log's own records, picked by the summary's first and last dates.
 */
#include "glance/history.h"

#include "platform/screen_buffer.h"
#include "glance/summary_table.h"

CoverPage History::cover(const Summary& summary, const LogBookEntries& entries, const Units& units,
                         const ControlRecord& control, std::string_view currency) {
    CoverPage cover;
    Cp437::appendUtf8(cover.name, control.fileNameStem(), Cp437::Controls::Glyphs);
    cover.subtitle = "The vehicle's history";
    cover.range = SummaryTable::rangeText(summary);

    const PeriodFigures& all = summary.all;
    const std::string money(currency);
    // Already in the owner's units, so the cost per unit below divides by the distance that is
    // printed: 120.00 over 1,000 miles gives 0.120, and the same trip in kilometres, about
    // 1,609.3, gives 0.075. A distance of zero is never divided by.
    const double distance = units.distance(all.distance);
    // Uses the distance and gallons of the tank-to-tank intervals, not the totals printed above
    // it, so dividing the printed distance by the printed fuel can give another figure.
    const std::optional<double> economy = units.economy(all.intervalDistance, all.intervalGallons);
    cover.figures = {
        {"Distance", SummaryTable::grouped(SummaryTable::fixed(distance, 1)) + " " + std::string(units.distanceName())},
        {"Fuel", SummaryTable::grouped(SummaryTable::fixed(units.volume(all.gallons), 1)) + " " + std::string(units.volumeName())},
        {"Economy, tank to tank", economy ? SummaryTable::fixed(economy, 1) + " " + std::string(units.economyName())
                                          : std::string("no full tank to full tank in the range")},
        {"Running cost (fuel and maintenance)", money + SummaryTable::grouped(SummaryTable::fixed(all.runningCost(), 2))},
        {"Running cost per " + std::string(units.distanceUnit()),
         distance > 0 ? money + SummaryTable::fixed(all.runningCost() / distance, 3) : std::string("no distance")},
        {"Total cost (fuel, maintenance and loans)", money + SummaryTable::grouped(SummaryTable::fixed(all.totalCost(), 2))},
    };
    // The odometer of the range's first and last fuel records, in file order.
    std::optional<double> first, last;
    // Both ends of the range are included. A summary without a first date skips every record; one
    // with a first date must have a last date too, as that is read unchecked.
    for (const FuelEntry& fill : entries.fuel) {
        if (!summary.first || fill.date < *summary.first || *summary.last < fill.date) continue;
        if (!first) first = fill.odometer;
        last = fill.odometer;
    }
    // With no fuel record in the range the line is left off the cover; with just one, the same
    // reading stands on both sides of "to".
    if (first) {
        const auto reading = [&units](double odometer) {
            return SummaryTable::grouped(SummaryTable::fixed(units.distance(odometer), 1));
        };
        cover.figures.push_back({"Odometer at the first and the last fuel record",
                                 reading(*first) + " to " + reading(*last) + " " + std::string(units.distanceName())});
    }
    cover.foot = "Made by rpt1 " RPT1_VERSION " from the vehicle's log book.";
    return cover;
}

// Fixed text but for the name of the distance unit. It describes counting done elsewhere, such as
// codes outside G to N going under one "other" code, so a change to that counting must be carried
// over here by hand.
std::vector<std::string> History::note(const Units& units) {
    const std::string distance(units.distanceName());
    return {
        "Distance: each period counts from the last fill-up before it to its own last fill-up, so the "
        "driving up to a period's first fill-up is its own. The GAS-LOG report counts from the first "
        "fill-up it selects, so its " + distance + " can be lower by that first stretch.",
        "Maintenance: a record whose code lies outside G to N is counted under \"Other\" here and in the "
        "costs chart. The MAINT/ACCESS/MISC-LOG report selects the codes G to N, so its TOTAL leaves "
        "such records out.",
        "Loans (records marked * or #) are kept apart: the running cost is fuel and maintenance, the "
        "total cost adds the loans, and \"Maintenance by code\" holds no loan.",
        "Economy counts from full tank to full tank: the fuel of every fill-up after a full tank, up to "
        "and with the next full one, over the distance between the two.",
    };
}
