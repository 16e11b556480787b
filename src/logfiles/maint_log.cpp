/*
 * Scans a maintenance log in file order and turns the records that pass the date, code and loan
 * tests into report lines, adding their amounts to the sums. readRecordCount has to run between
 * open and the first fetchNext, because a count of 0 ends the scan at once. Rejected records are
 * passed over inside fetchNext, so the caller sees a line, a blank line or the end.
 */
#include "logfiles/maint_log.h"

#include <algorithm>

#include "logfiles/date_key.h"
#include "logfiles/gas_log.h"
#include "logfiles/text_number.h"

namespace {

namespace Offset {
constexpr int Mark = 0, Date = 5, Odometer = 13, Description = 19, Cost = 43, Tax = 52,
              Total = 59, Codes = 68;
}

std::string_view field(const char* record, int offset, int width) {
    return std::string_view(record + offset, static_cast<std::size_t>(width));
}

template <std::size_t N>
bool selected(const std::array<char, N>& selections, char code) {
    return std::find(selections.begin(), selections.end(), code) != selections.end();
}

// A "Y" in loansAll overrides the other two. Otherwise a mark other than a blank means a loan:
// with both loansOnly and notLoans at "Y" nothing passes, and with neither everything does.
bool passesLoanFilter(const ReportParameters& params, char mark) {
    if (params.loansAll == 'Y') return true;
    const bool loan = mark != ' ';
    if (params.loansOnly == 'Y' && !loan) return false;
    if (params.notLoans == 'Y' && loan) return false;
    return true;
}

}  // namespace

char normalizeMaintCode(char code) {
    return (code >= 'g' && code <= 'n') ? static_cast<char>(code - 'g' + 'G') : code;
}

void MaintLog::open(const ControlRecord& control, bool createMissing) {
    const std::string name = control.dataFileName("MNT");
    if (createMissing)
        file.open(name, RecordLength, Role);
    else
        file.openExisting(name, RecordLength, Role, FailureText::BadRecordNumber);
    nextRecord = 1;
    recordCount = 0;
}

std::string MaintLog::readRecordCount() {
    char record[RecordLength];
    file.read(lastRecordNumber(file.length(), RecordLength), record);
    recordCount = recordCountOf(record);
    nextRecord = 1;
    return std::string(field(record, Offset::Date, 8));
}

std::string MaintLog::readFirstDate() {
    char record[RecordLength];
    file.read(1, record);
    return std::string(field(record, Offset::Date, 8));
}

MaintFetch MaintLog::fetchNext(const ReportParameters& params, MaintTotals& totals,
                               MaintLine& line) {
    char record[RecordLength];
    for (; nextRecord <= recordCount; ++nextRecord) {
        file.read(nextRecord, record);
        const DateKey key = DateKey::fromText(field(record, Offset::Date, 8));
        if (key < params.fromKey) continue;
        // With a count of 40, nextRecord becomes 41, which also makes finished() true.
        if (key > params.toKey) {
            nextRecord = recordCount + 1;  // the log is in date order: nothing later is read
            return MaintFetch::NoRecord;
        }
        // A blank-line record needs just a date in range, so it is tested before the codes.
        // Returning skips the loop's own step; without the increment here the next call would give
        // the same blank line again.
        if (record[Offset::Mark] == 'D') {
            ++nextRecord;
            return MaintFetch::BlankLine;
        }
        const char* codes = record + Offset::Codes;
        // Codes are compared in upper case, while the line keeps them as stored.
        if (!selected(params.paidCodes, normalizePaidCode(codes[0]))) continue;
        if (!selected(params.maintCodes, normalizeMaintCode(codes[1]))) continue;
        if (!passesLoanFilter(params, codes[2])) continue;
        line.date.assign(field(record, Offset::Date, 8));
        line.odometer = textToNumber(field(record, Offset::Odometer, 6));
        line.description.assign(field(record, Offset::Description, 24));
        line.cost = textToNumber(field(record, Offset::Cost, 9));
        line.tax = textToNumber(field(record, Offset::Tax, 7));
        line.total = textToNumber(field(record, Offset::Total, 9));
        line.codes.assign(field(record, Offset::Codes, 3));
        ++nextRecord;
        // totalSum adds the record's own total field, so it need not equal costSum plus taxSum.
        totals.costSum += line.cost;
        totals.taxSum += line.tax;
        totals.totalSum += line.total;
        return MaintFetch::Selected;
    }
    return MaintFetch::NoRecord;
}
