/*
 * Checks the control record and both logs for what would spoil a report, and analyses date order
 * for scans that stop at the first date past their range. For a log, a Checker copies the whole
 * records into an image, then tests the length, the stored count, the dates, the odometers and the
 * single fields, gathering problems in that order. The count comes before the others because it
 * limits them to the records the reports read. LogOrder works on date keys alone: earlyStop finds
 * where a scan would end too soon, and outOfOrder picks the records to leave out.
 */
#include "logfiles/log_check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "logfiles/gas_log.h"
#include "logfiles/log_records.h"
#include "logfiles/log_writer.h"
#include "logfiles/maint_log.h"
#include "logfiles/text_number.h"
#include "platform/ascii.h"
#include "platform/dos_files.h"

namespace {

constexpr int kRecord = 128;

// What the checks of both logs share: the problems found so far and the file's records.
struct Checker {
    // A reference, so the file's bytes must outlive the Checker.
    const LogFileBytes& log;
    LogKind kind;
    std::vector<LogProblem> problems;
    LogImage image;

    Checker(const LogFileBytes& file, LogKind logKind) : log(file), kind(logKind) {
        image.kind = kind;
        // The division drops an incomplete tail: 300 bytes give 2 records, and length() reports
        // the 44 bytes left over.
        image.records.resize(file.bytes.size() / kRecord);
        for (std::size_t i = 0; i < image.records.size(); ++i)
            std::memcpy(image.records[i].data(), file.bytes.data() + i * kRecord, kRecord);
    }
    // `record` counts from 1, with 0 for the whole file, while the field functions below take an
    // index from 0.
    void add(int record, std::string_view stored, std::string text, LogProblem::Kind problemKind = LogProblem::Kind::Error) {
        problems.push_back({problemKind, log.name, record, std::string(stored), std::move(text)});
    }
    // A view into the image's record, valid as long as the image keeps its records.
    std::string_view field(int index, int offset, int width) const {
        return std::string_view(image.records[static_cast<std::size_t>(index)].data() + offset,
                                static_cast<std::size_t>(width));
    }
    std::string_view date(int index) const { return field(index, 5, 8); }
    // A "D" in the first byte marks a blank line, in the maintenance log alone; its number fields
    // are not checked.
    bool blankLine(int index) const {
        return kind == LogKind::Maint && image.records[static_cast<std::size_t>(index)][0] == 'D';
    }

    void length();
    int count();
    void dates(int records);
    void odometers(int records);
    void number(int index, int offset, int width, std::string_view name);
    void amount(int index, int offset, int width, std::string_view name);
};

void Checker::length() {
    if (log.bytes.size() % kRecord == 0) return;
    add(0, {}, "its length, " + std::to_string(log.bytes.size()) + " bytes, is no multiple of 128: the last " +
                   std::to_string(log.bytes.size() % kRecord) + " bytes are no whole record");
}

// The records the reports read, after the count's problems.
int Checker::count() {
    const int held = image.size();
    if (held == 0) return 0;
    // The last record is found by rounding, as the reports do. A tail of 64 bytes or more gives a
    // number past the whole records: 340 bytes hold 2 but round to 3. No count can be taken from
    // the image then, so the number held stands in.
    const int last = lastRecordNumber(static_cast<std::int64_t>(log.bytes.size()), kRecord);
    const int counted = last <= held ? recordCountOf(image.records[static_cast<std::size_t>(last - 1)].data()) : held;
    if (counted == held) return held;
    const std::string stored = std::to_string(counted);
    // A count of 7 in a file of 10 hides 3 records. A negative count is taken as 0 here, so that
    // no more are called hidden than the file holds.
    if (counted < held)
        add(last, stored, "the count in the last record is " + stored + ", the file holds " + std::to_string(held) +
                              " records: " + std::to_string(held - std::max(counted, 0)) + " are hidden from the reports");
    else
        add(last, stored, "the count in the last record is " + stored + ", the file holds " + std::to_string(held) +
                              " records: the reports read " + std::to_string(counted - held) + " past its end");
    // Held to the image's size, so the loops that follow stay inside its records.
    return std::clamp(counted, 0, held);
}

void Checker::dates(int records) {
    const int first = kind == LogKind::Gas ? 1 : 0;  // record 1 of the fuel log takes record 2's date
    int previous = -1;
    for (int i = first; i < records; ++i) {
        if (!DateText::isCalendarDate(date(i))) {
            add(i + 1, date(i), "no calendar date (MM-DD-YY)");
            continue;
        }
        // Compared with the last record that had a calendar date, so a bad date between two good
        // ones does not hide a step back.
        if (previous >= 0 && image.keyOf(i) < image.keyOf(previous))
            add(i + 1, date(i), "dated before record " + std::to_string(previous + 1) + " (" +
                                    std::string(date(previous)) + ") before it");
        previous = i;
    }
    // The fuel log needs two records from here on, since record 1 borrows the date of record 2.
    if (records < first + 1) return;
    std::vector<DateKey> keys;
    // keyOf gives the fuel log's record 1 a key below the dates, so record 2's key takes its
    // place. The range tested runs from the first date to the last record's, which are the
    // reports' defaults.
    for (int i = 0; i < records; ++i) keys.push_back(image.keyOf(i == 0 && first == 1 ? 1 : i));
    if (const auto stop = LogOrder::earlyStop(keys, keys[static_cast<std::size_t>(first)], keys.back()))
        add(stop->record, date(stop->record - 1),
            "dated after the last record: the reports stop at record " + std::to_string(stop->record) + ": " +
                std::to_string(stop->notRead) + (stop->notRead == 1 ? " later record is not read" : " later records are not read"));
}

void Checker::odometers(int records) {
    int previous = -1;
    for (int i = 0; i < records; ++i) {
        const std::optional<double> odometer = image.odometerOf(i);
        // A number that is not finite is left to number(), and would spoil the comparisons after
        // it.
        if (!odometer || !std::isfinite(*odometer)) continue;
        if (previous >= 0 && *odometer < *image.odometerOf(previous))
            add(i + 1, field(i, 13, kind == LogKind::Gas ? 8 : 6),
                "the odometer is below record " + std::to_string(previous + 1) + "'s (" +
                    std::string(field(previous, 13, kind == LogKind::Gas ? 8 : 6)) + ")");
        // Moved on even after a fall, so one low reading is reported once: of 1000, 900, 950 only
        // 900 is a problem.
        previous = i;
    }
}

void Checker::number(int index, int offset, int width, std::string_view name) {
    const std::string_view stored = field(index, offset, width);
    if (!std::isfinite(textToNumber(stored)))
        add(index + 1, stored, "the " + std::string(name) + " is no finite number");
}

// An amount below 0: the reports' masks print it blank, and their totals count it.
void Checker::amount(int index, int offset, int width, std::string_view name) {
    // A field that reads as no number at all compares false here, and number() reports it.
    const std::string_view stored = field(index, offset, width);
    if (textToNumber(stored) < 0)
        add(index + 1, stored,
            "note: the " + std::string(name) +
                " is below 0: a negative amount prints blank in the reports and still counts in their totals",
            LogProblem::Kind::Note);
}

// Normalised before the range test, so the small letters a to f pass as well.
bool isPaidCode(char code) { return normalizePaidCode(code) >= 'A' && normalizePaidCode(code) <= 'F'; }
bool isMaintCode(char code) { return normalizeMaintCode(code) >= 'G' && normalizeMaintCode(code) <= 'N'; }

}  // namespace

// A missing vehicle name ends the check at once, because the other tests look at that name; those
// two can both report.
std::vector<LogProblem> LogCheck::control(const ControlRecord& control, std::string_view name) {
    std::vector<LogProblem> problems;
    auto add = [&](std::string stored, std::string text) {
        problems.push_back({LogProblem::Kind::Error, std::string(name), 1, std::move(stored), std::move(text)});
    };
    if (!control.namesVehicle()) {
        add({}, "names no vehicle (its file name is empty)");
        return problems;
    }
    const std::string stem(control.fileNameStem());
    if (!DosFiles::isPlainName(stem)) add(stem, "the file name is no plain DOS file name");
    // Compared in capitals, so "Report" is caught too.
    if (Ascii::uppered(stem) == "REPORT") add(stem, "the vehicle's logs would be the report files REPORT.GAS and REPORT.MNT");
    return problems;
}

// An empty or missing fuel log is an error, as its report cannot run; maint() takes the same state
// as no problem.
std::vector<LogProblem> LogCheck::gas(const LogFileBytes& log) {
    Checker check(log, LogKind::Gas);
    if (!log.exists || log.bytes.empty()) {
        std::string text = "the fuel log is empty: its report ends with \"Bad record number\"";
        if (log.backup) text += " (" + *log.backup + " holds the earlier log)";
        check.add(0, {}, text);
        return check.problems;
    }
    check.length();
    const int records = check.count();
    check.dates(records);
    check.odometers(records);
    for (int i = 0; i < records; ++i) {
        check.number(i, 13, 8, "odometer");
        check.number(i, 21, 8, "gallons");
        check.number(i, 30, 8, "MPG");
        check.number(i, 38, 8, "cost");
        check.amount(i, 21, 8, "gallons");
        check.amount(i, 38, 8, "cost");
        // Record 1 opens the log: the report takes it whatever its paid code, and it has no
        // earlier fill-up to work an MPG from.
        if (i == 0) continue;
        const char paid = check.image.records[static_cast<std::size_t>(i)][46];
        if (!isPaidCode(paid)) check.add(i + 1, std::string(1, paid), "the paid code is none of A-F: no report prints it");
        const std::string_view stored = check.field(i, 30, 8);
        const std::optional<double> figure = LogEdit::tankToTank(check.image, i);
        // Nothing to compare where no figure can be made, where a falling odometer makes it
        // negative, or where the stored field has no digit.
        if (!figure || *figure < 0 || stored.find_first_of("0123456789") == std::string_view::npos) continue;
        // The stored MPG may be off by one unit of its single decimal, and 1e-9 absorbs the error
        // of binary fractions. For a figure of 24.96, a stored 24.9 passes and 24.8 gets the note.
        if (std::fabs(textToNumber(stored) - *figure) > 0.1 + 1e-9) {
            char text[96];
            std::snprintf(text, sizeof text, "note: the stored MPG differs from the tank-to-tank figure %.1f", *figure);
            check.add(i + 1, stored, text, LogProblem::Kind::Note);
        }
    }
    return check.problems;
}

std::vector<LogProblem> LogCheck::maint(const LogFileBytes& log) {
    Checker check(log, LogKind::Maint);
    if (!log.exists || log.bytes.empty()) return check.problems;
    check.length();
    const int records = check.count();
    check.dates(records);
    check.odometers(records);
    for (int i = 0; i < records; ++i) {
        // The dates of blank lines were checked above, since the scan tests them too; the amounts
        // and codes are skipped.
        if (check.blankLine(i)) continue;
        check.number(i, 13, 6, "odometer");
        check.number(i, 43, 9, "cost");
        check.number(i, 52, 7, "tax");
        check.number(i, 59, 9, "total");
        check.amount(i, 43, 9, "cost");
        check.amount(i, 52, 7, "tax");
        check.amount(i, 59, 9, "total");
        const auto& record = check.image.records[static_cast<std::size_t>(i)];
        if (!isPaidCode(record[68])) check.add(i + 1, std::string(1, record[68]), "the paid code is none of A-F: no report prints it");
        if (!isMaintCode(record[69])) check.add(i + 1, std::string(1, record[69]), "the maintenance code is none of G-N: no report prints it");
        const double cost = textToNumber(check.field(i, 43, 9)), tax = textToNumber(check.field(i, 52, 7));
        const double total = textToNumber(check.field(i, 59, 9));
        // A cent of difference passes: with cost 10.00 and tax 0.80 a total of 10.81 is accepted
        // and 10.82 reported. Fields that are not finite were reported above.
        if (std::isfinite(total) && std::isfinite(cost + tax) && std::fabs(total - (cost + tax)) > 0.01 + 1e-9) {
            char text[96];
            std::snprintf(text, sizeof text, "the total differs from cost + tax (%.2f)", cost + tax);
            check.add(i + 1, check.field(i, 59, 9), text);
        }
    }
    return check.problems;
}

// Only the first key past `to` matters, because the scan ends there. With the keys 10, 20, 40, 25,
// 30 and the range 10 to 30, record 3 stops the scan and 2 records are not read. Where nothing in
// the range follows it, the stop costs nothing and the result is empty.
std::optional<LogOrder::EarlyStop> LogOrder::earlyStop(const std::vector<DateKey>& keys, DateKey from, DateKey to) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (!(keys[i] > to)) continue;
        const auto notRead = std::count_if(keys.begin() + static_cast<std::ptrdiff_t>(i) + 1, keys.end(),
                                           [&](DateKey key) { return !(key < from) && !(key > to); });
        if (notRead == 0) return std::nullopt;
        return EarlyStop{static_cast<int>(i) + 1, static_cast<int>(notRead)};
    }
    return std::nullopt;
}

// Marks the records outside one longest run in order. For the keys 10, 30, 20, 25 the run is 10,
// 20, 25, so only the second record is marked.
std::vector<bool> LogOrder::outOfOrder(const std::vector<DateKey>& keys) {
    // A log in date order, the usual case, keeps every record.
    if (std::is_sorted(keys.begin(), keys.end())) return std::vector<bool>(keys.size(), false);
    // Patience sorting for the longest non-decreasing run, with links back.
    std::vector<std::size_t> tails, previous(keys.size(), keys.size());
    // tails[n] is the index of the record with the lowest key that ends a run of n + 1 records;
    // the keys at these indexes never decrease.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The upper bound, not the lower, lets a record with an equal key lengthen the run, so
        // several records of one day stay in order.
        const auto at = std::upper_bound(tails.begin(), tails.end(), keys[i],
                                         [&](DateKey key, std::size_t t) { return key < keys[t]; });
        // The link goes to the end of the run that is one shorter, as it stands now; later records
        // may replace that tail.
        if (at != tails.begin()) previous[i] = *(at - 1);
        if (at == tails.end())
            tails.push_back(i);
        else
            *at = i;
    }
    std::vector<bool> out(keys.size(), true);
    // Follows the links from the end of the longest run. A link of keys.size() means no earlier
    // record and ends the loop.
    for (std::size_t i = tails.empty() ? keys.size() : tails.back(); i < keys.size(); i = previous[i]) out[i] = false;
    return out;
}
