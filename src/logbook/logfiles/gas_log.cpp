/*
 * Runs the gas-log report's scan over the fuel log and sums what it selects. GasRun::begin opens
 * the log and takes the default dates from it, accept turns the chosen dates into keys, and
 * repeated calls of fetchNext then hand out lines and feed the totals. computeAverage comes last,
 * once the scan is over, because it reads the odometer text the last taken record left behind. The
 * average state ties the steps together: accept can rule an average out, and fetchNext then leaves
 * out the opening record.
 */
#include "logfiles/gas_log.h"

#include <algorithm>
#include <cstring>

#include "logfiles/text_number.h"

void GasLog::open(const ControlRecord& control, bool createMissing) {
    file.open(control.dataFileName("GAS"), RecordLength, Role,
              createMissing ? std::nullopt : std::optional(FailureText::BadRecordNumber));
    // With a count of 0 the scan is finished before it starts, until readRecordCount has read the
    // real count.
    rewind();
    recordCount = 0;
}

// The date is also kept in the log, because nextWithin tests record 1 by it instead of by its own
// date.
std::string GasLog::readOpeningDate() {
    openingDate = std::string(readRecord(2).date());
    return openingDate;
}

bool GasLog::fetchNext(const ReportParameters& params, GasTotals& totals, GasLine& line) {
    const bool selected = nextWithin(params, line, [&](const GasRecord& record, bool opening) {
        // The opening record only where an average can be made; the others by their paid code.
        if (opening) return totals.averageState != AverageState::NotComputable;
        // Normalised first, so a stored "b" matches a selected "B".
        const char code = normalizePaidCode(record.paidCode());
        return std::find(params.paidCodes.begin(), params.paidCodes.end(), code) != params.paidCodes.end();
    });
    if (selected) totals.take(line);
    return selected;
}

void GasLine::read(const GasRecord& record, bool isOpening) {
    stored = record;
    opening = isOpening;
    gallons = textToNumber(record.gallons());
    cost = textToNumber(record.cost());
    fullTank = record.fullTank();
    paidCode = record.paidCode();
}

double GasLine::odometer() const { return textToNumber(stored.odometer()); }

double GasLine::milesPerGallon() const { return textToNumber(stored.milesPerGallon()); }

void GasTotals::take(const GasLine& line) {
    // Copied as text for each line and turned into a number once, in computeAverage.
    std::memcpy(lastOdometerText.data(), line.stored.odometer().data(), lastOdometerText.size());
    // The first line's fuel was burned before its odometer reading, so it counts in the totals but
    // not in the average. With 10 gallons at 1000 and 12 at 1300 the total is 22 gallons and the
    // average 300 / 12 = 25.
    if (averageState == AverageState::Empty) {
        firstOdometer = line.odometer();
        firstFullTank = line.fullTank;
        totalGallons += line.gallons;
        totalCost += line.cost;
        averageGallons = averageCost = 0;
        averageState = AverageState::Started;
        return;
    }
    lastFullTank = line.fullTank;
    totalGallons += line.gallons;
    averageGallons += line.gallons;
    totalCost += line.cost;
    averageCost += line.cost;
}

void GasTotals::computeAverage() {
    if (!filledUp(firstFullTank) || !filledUp(lastFullTank))
        averageState = AverageState::NotComputable;
    // With nothing taken the stored text is not read: both odometers stay 0, and so do the miles.
    if (averageState != AverageState::Empty)
        lastOdometer = textToNumber(std::string_view(lastOdometerText.data(), lastOdometerText.size()));
    miles = lastOdometer - firstOdometer;
    // No fuel bought after the first fill-up makes no average either, never a division by zero.
    if (miles == 0 || averageGallons == 0 || averageState == AverageState::NotComputable) {
        // The total gallons and cost are kept, as they hold without an average.
        averageMilesPerGallon = averageGallons = averageCost = miles = 0;
        return;
    }
    averageMilesPerGallon = miles / averageGallons;
}

void GasRun::begin(const ControlRecord& control, bool createMissing) {
    params.setDefaults();
    totals.reset();
    // The log must be open before the two dates are read. Reading the count last also leaves the
    // scan at record 1.
    log.open(control, createMissing);
    params.fromDate = log.readOpeningDate();
    params.toDate = log.readRecordCount();
}

void GasRun::accept() {
    if (!params.allPaidCodesSelected()) totals.averageState = AverageState::NotComputable;
    // The dates may have changed since begin, and the scan compares keys, not texts.
    params.fromKey = DateKey::fromText(params.fromDate);
    params.toKey = DateKey::fromText(params.toDate);
    log.rewind();
}
