/*
 * Reads the maintenance log for a report, keeping the records that match the chosen codes and loan
 * filter and summing their amounts. A run's begin opens the log and takes the default date range
 * from it; accept then turns the dates, as they stand by then, into keys and rewinds, so it must
 * come before the first fetch.
 */
#include "logfiles/maint_log.h"

#include <algorithm>

#include "logfiles/date_key.h"
#include "logfiles/log_records.h"
#include "logfiles/text_number.h"

namespace {

template <std::size_t N>
bool selected(const std::array<char, N>& selections, char code) {
    return std::find(selections.begin(), selections.end(), code) != selections.end();
}

bool passesLoanFilter(const ReportParameters& params, char mark) {
    // This choice overrides the other two. With both of those 'Y' instead, no record passes: a
    // blank mark fails the first test, any other mark the second.
    if (params.loansAll == 'Y') return true;
    const bool loan = mark != ' ';
    if (params.loansOnly == 'Y' && !loan) return false;
    if (params.notLoans == 'Y' && loan) return false;
    return true;
}

}  // namespace

char normalizeMaintCode(char code) {
    // Only 'g' to 'n' are folded, so 'h' becomes 'H' while 'z' stays as it is.
    return (code >= 'g' && code <= 'n') ? static_cast<char>(code - 'g' + 'G') : code;
}

void MaintLog::open(const ControlRecord& control, bool createMissing) {
    file.open(control.dataFileName("MNT"), RecordLength, Role,
              createMissing ? std::nullopt : std::optional(FailureText::BadRecordNumber));
    rewind();
    recordCount = 0;
}

std::string MaintLog::readFirstDate() { return std::string(readRecord(1).date()); }

MaintFetch MaintLog::fetchNext(const ReportParameters& params, MaintTotals& totals,
                               MaintLine& line) {
    const MaintFetch fetched = nextWithin(params, line, [&](const MaintRecord& record) {
        // Three characters in order: how it was paid, the maintenance code, the loan mark.
        const std::string_view codes = record.codes();
        return selected(params.paidCodes, normalizePaidCode(codes[0])) &&
               selected(params.maintCodes, normalizeMaintCode(codes[1])) && passesLoanFilter(params, codes[2]);
    });
    // Any other outcome leaves the totals untouched.
    if (fetched == MaintFetch::Selected) {
        totals.costSum += line.cost;
        totals.taxSum += line.tax;
        totals.totalSum += line.total;
    }
    return fetched;
}

void MaintRun::begin(const ControlRecord& control, bool createMissing) {
    params.setDefaults();
    totals.reset();
    log.open(control, createMissing);
    // Needs the open log, as open sets the record count back to 0.
    params.toDate = log.readRecordCount();
    params.fromDate = log.readFirstDate();
}

void MaintRun::accept() {
    params.settleLoans();
    params.fromKey = DateKey::fromText(params.fromDate);
    params.toKey = DateKey::fromText(params.toDate);
    log.rewind();
}

void MaintLine::read(const MaintRecord& record) {
    stored = record;
    cost = textToNumber(record.cost());
    tax = textToNumber(record.tax());
    total = textToNumber(record.total());
}

// Converted from the kept record on each call, unlike the amounts, which read converts once.
double MaintLine::odometer() const { return textToNumber(stored.odometer()); }
