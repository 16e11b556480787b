/*
 * Scans a gas log from front to back and gathers its totals. After open, readRecordCount has to
 * run before fetchNext, because open leaves the count at 0, and readOpeningDate supplies the date
 * by which record 1 is tested. fetchNext hands each line it selects to GasTotals::take, and
 * computeAverage turns those sums into miles per gallon.
 */
#include "logfiles/gas_log.h"

#include <algorithm>

#include "logfiles/text_number.h"

namespace {

namespace Offset {
constexpr int Date = 5, Odometer = 13, Gallons = 21, FullTank = 29, MilesPerGallon = 30,
              Cost = 38, PaidCode = 46, Comments = 47;
}

std::string_view field(const char* record, int offset, int width) {
    return std::string_view(record + offset, static_cast<std::size_t>(width));
}

bool notFilledUp(char flag) { return flag == 'N' || flag == 'n'; }

}  // namespace

char normalizePaidCode(char code) {
    return (code >= 'a' && code <= 'f') ? static_cast<char>(code - 'a' + 'A') : code;
}

// Rounds to the nearest whole record: at 128 bytes a record, a file of 300 bytes gives 364 / 128 =
// 2 and one of 330 bytes gives 394 / 128 = 3.
int lastRecordNumber(std::int64_t fileLength, int recordLength) {
    const std::int64_t records = (fileLength + recordLength / 2) / recordLength;
    return static_cast<int>(std::min<std::int64_t>(records, 0x7FFFFFFF));
}

// The count is a signed 16-bit number, low byte first: bytes 44 and 1 give 44 + 256 = 300. A high
// byte of 128 or more makes it negative, and a scan then ends at once.
int recordCountOf(const char* record) {
    const auto low = static_cast<unsigned char>(record[1]);
    const auto high = static_cast<unsigned char>(record[2]);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void GasLog::open(const ControlRecord& control, bool createMissing) {
    const std::string name = control.dataFileName("GAS");
    if (createMissing)
        file.open(name, RecordLength, Role);
    else
        file.openExisting(name, RecordLength, Role, FailureText::BadRecordNumber);
    nextRecord = 1;
    recordCount = 0;
}

std::string GasLog::readOpeningDate() {
    char record[RecordLength];
    file.read(2, record);
    openingDate = std::string(field(record, Offset::Date, 8));
    return openingDate;
}

// The count stands in the file's last record, which is found from the file's length. The scan goes
// back to record 1 as well.
std::string GasLog::readRecordCount() {
    char record[RecordLength];
    file.read(lastRecordNumber(file.length(), RecordLength), record);
    recordCount = recordCountOf(record);
    nextRecord = 1;
    return std::string(field(record, Offset::Date, 8));
}

bool GasLog::fetchNext(const ReportParameters& params, GasTotals& totals, GasLine& line) {
    char record[RecordLength];
    while (nextRecord <= recordCount) {
        file.read(nextRecord, record);
        const bool opening = nextRecord == 1;
        // Record 1 is tested by openingDate, which readOpeningDate takes from record 2, so its own
        // date field plays no part.
        const DateKey key =
            DateKey::fromText(opening ? std::string_view(openingDate) : field(record, Offset::Date, 8));
        if (key < params.fromKey) {
            ++nextRecord;
            continue;
        }
        if (key > params.toKey) {
            nextRecord = recordCount + 1;  // the log is in date order: nothing later is read
            return false;
        }
        if (opening && totals.averageState == AverageState::NotComputable) {
            ++nextRecord;
            continue;
        }
        // Record 1 needs no paid code, so it can give the starting odometer whatever codes are
        // selected.
        if (!opening) {
            const char code = normalizePaidCode(record[Offset::PaidCode]);
            if (std::find(params.paidCodes.begin(), params.paidCodes.end(), code) ==
                params.paidCodes.end()) {
                ++nextRecord;
                continue;
            }
        }
        line.odometer = textToNumber(field(record, Offset::Odometer, 8));
        line.gallons = textToNumber(field(record, Offset::Gallons, 8));
        line.milesPerGallon = textToNumber(field(record, Offset::MilesPerGallon, 8));
        line.cost = textToNumber(field(record, Offset::Cost, 8));
        line.printDate.assign(opening ? std::string_view("        ") : field(record, Offset::Date, 8));
        line.fullTank = record[Offset::FullTank];
        line.paidCode = record[Offset::PaidCode];
        line.comments.assign(field(record, Offset::Comments, 18));
        ++nextRecord;
        totals.take(line);
        return true;
    }
    return false;
}

// The first line taken sets the starting odometer. Its fuel counts in the totals but not in the
// average, since the measured miles begin after it. Lines of 1000 miles with 10 gallons and 1200
// miles with 8 gallons give 18 gallons in total, but an average of 200 / 8 = 25.
void GasTotals::take(const GasLine& line) {
    if (averageState == AverageState::Empty) {
        firstOdometer = lastOdometer = line.odometer;
        firstFullTank = line.fullTank;
        totalGallons += line.gallons;
        totalCost += line.cost;
        averageGallons = averageCost = 0;
        averageState = AverageState::Started;
        return;
    }
    lastOdometer = line.odometer;
    lastFullTank = line.fullTank;
    totalGallons += line.gallons;
    averageGallons += line.gallons;
    totalCost += line.cost;
    averageCost += line.cost;
}

// Fuel bought matches miles driven when the tank was full at both ends, so an "N" at either end
// rules the average out. The average's own sums are then zeroed, while totalGallons and totalCost
// stay.
void GasTotals::computeAverage() {
    if (notFilledUp(firstFullTank) || notFilledUp(lastFullTank))
        averageState = AverageState::NotComputable;
    miles = lastOdometer - firstOdometer;
    // No fuel bought after the first fill-up makes no average either, never a division by zero.
    if (miles == 0 || averageGallons == 0 || averageState == AverageState::NotComputable) {
        averageMilesPerGallon = averageGallons = averageCost = miles = 0;
        return;
    }
    averageMilesPerGallon = miles / averageGallons;
}
