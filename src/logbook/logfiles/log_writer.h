// Writing the logs: new records encoded field by field as the log book's
// programs store them, and the edits a log takes (records merged in date
// order, a record removed), each made on the whole log held in memory. Records
// an edit moves get the new count; the others keep their bytes. The fuel log's
// miles per gallon is recomputed where an edit changes the tank-to-tank figure.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/date_key.h"

namespace RecordText {
// `value` right-aligned in `width` with `decimals` decimals; empty when it
// does not fit (or is not finite).
std::optional<std::string> number(double value, int width, int decimals);
// With the most decimals, `most` down to `fewest`, that fit.
std::optional<std::string> numberFitting(double value, int width, int most, int fewest);
// UTF-8 text as code page 437; a character without a code-page-437 form is
// "?" and counted in `unmapped`.
std::string fromUtf8(std::string_view utf8, int& unmapped);
// The first control character of code-page-437 text, if any.
bool hasControl(std::string_view cp437);
// A calendar date as stored, MM-DD-YY; the year must be 1969-2068.
std::string dateText(const CalendarDate& date);
// YYYY-MM-DD or MM-DD-YY (the century rule for a two-digit year); empty for
// any other text or a date the calendar lacks.
std::optional<CalendarDate> parseDate(std::string_view text);
}  // namespace RecordText

using LogRecordBytes = std::array<char, 128>;

// A fill-up as it is to be stored. Texts are code page 437.
struct NewFuelRecord {
    CalendarDate date;
    double odometer = 0, gallons = 0, cost = 0;
    bool full = true;
    char paid = 'A';
    std::string note;
    bool missed = false;  // full after fill-ups that were not recorded: stored as M
};

// An expense as it is to be stored.
struct NewMaintRecord {
    CalendarDate date;
    std::optional<double> odometer;
    std::string description;
    double cost = 0;
    std::optional<double> tax;  // none: a blank field
    double total = 0;
    char paid = 'A', code = 'G';
    char loan = ' ';  // blank, '*' paid off, '#' open
    bool blankLine = false;
};

// A new record, or why it cannot be stored ("--odometer 123456789 does not fit
// its 8 places").
struct Encoded {
    LogRecordBytes bytes{};
    std::string refusal;
};

namespace LogEncoding {
// The record without its count and, for the fuel log, a blank MPG: the edit
// fills both in. Refused: gallons, a cost, tax or total below 0 (the reports
// print it blank and count it in their totals), and a total more than half a
// cent from the cost and tax.
Encoded gas(const NewFuelRecord& entry, bool opening = false);
Encoded maint(const NewMaintRecord& entry);
// The count of records in use in bytes 1-2, bytes 3-4 zero.
void setCount(LogRecordBytes& record, int count);
}  // namespace LogEncoding

enum class LogKind { Gas, Maint };

// A log's records in memory, and what an edit did to them.
struct LogImage {
    static constexpr int RecordLength = 128;
    static constexpr int MaxRecords = 32767;  // the count is a 16-bit signed number
    LogKind kind = LogKind::Gas;
    std::vector<LogRecordBytes> records;

    // The records of a file's bytes; a length that is no multiple of a record,
    // or a last record whose count differs from the records held, gives a
    // refusal instead: such a log is mended first (rpt1 check names it).
    static std::optional<LogImage> fromBytes(LogKind kind, std::string_view bytes, std::string& refusal);
    std::string bytes() const;
    // The same bytes where they lie: the records are one block in memory.
    std::string_view view() const {
        static_assert(sizeof(LogRecordBytes) == RecordLength);
        return {records.empty() ? "" : records.front().data(), records.size() * RecordLength};
    }
    int size() const { return static_cast<int>(records.size()); }
    // The record's date key; record 1 of the fuel log sorts before every other.
    DateKey keyOf(int index) const;
    // The stored odometer, if the field holds a digit (a maintenance blank line does not).
    std::optional<double> odometerOf(int index) const;
};

// A new record placed in a log: its number, and the numbers of the records
// it lies between (0 for none).
struct Placement {
    int number = 0;
    int before = 0, after = 0;
};

// The outcome of an edit: the records written (their numbers in the new log),
// or a refusal naming the record, nothing changed.
struct EditResult {
    std::vector<int> written;
    std::vector<Placement> added;  // the new records, in the order given
    std::string refusal;
    int refusedIndex = -1;  // the index in the given records of the one refused
};

namespace LogEdit {
// Where `added` goes in the log, as insert places it: for each place of the
// merged log the old record's index, or -1 - the index in `added`.
std::vector<int> mergedOrder(const LogImage& log, const std::vector<LogRecordBytes>& added);
// The records merged into the log in date order: each after every record of
// an earlier date (after record 1 in the fuel log), and among its own date in
// the order of the odometers (one without an odometer after the records of
// its date, in the order given); an odometer below the record before it, or above
// the one after it, is refused. The fuel log's MPG is stored for each new full
// fill-up and recomputed for the next full fill-up after each new record;
// with `storeAddedMpg` false the new records keep the MPG they hold (a log
// read back from its own export).
EditResult insert(LogImage& log, const std::vector<LogRecordBytes>& added, bool storeAddedMpg = true);
// The same with their places as mergedOrder gave them for this log and these records.
EditResult insert(LogImage& log, const std::vector<LogRecordBytes>& added, bool storeAddedMpg, std::vector<int> origin);
// Record `number` removed; the records after it move down, the MPG of the
// next full fill-up recomputed, the new last record given the count.
EditResult remove(LogImage& log, int number);
// Record `number` replaced by `record`: in its place while its date keeps the
// log in date order, else moved where insert would place it (record 1 of the
// fuel log stays first); an odometer below the record
// before its place or above the one after it is refused. The record gets the
// count. Where `figures` (its date, odometer, gallons or tank flag changed) or
// it moved, the fuel log's MPG is stored for it (blank for a partial
// fill-up), for the next full fill-up after it and for the next one after the
// place it left; else every MPG stays as stored. `added` holds its place.
EditResult replace(LogImage& log, int number, const LogRecordBytes& record, bool figures = true);
// The tank-to-tank MPG of record `index` (0-based) of a fuel log: the miles
// since the previous full fill-up (or record 1) over the gallons bought since,
// partial fill-ups included. Empty for a partial fill-up or when there is no
// figure (no gallons).
std::optional<double> tankToTank(const LogImage& log, int index);
}  // namespace LogEdit
