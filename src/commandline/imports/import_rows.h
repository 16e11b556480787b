// The rows of a file to import read as entries of a log: dates in the one
// form the file uses (the day or the month first, from the file or as asked),
// numbers in the source's form (a decimal comma, grouped thousands, currency
// signs), amounts in miles and US gallons, what each row is. A row that cannot
// be read carries its refusal; the log's own checks come after.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "imports/import_table.h"
#include "logfiles/date_key.h"

namespace Import {

// A fill-up's tank: filled, not filled, or filled after fill-ups that were
// not recorded (the economy's chain starts again there).
enum class Fill : unsigned char { Full, Partial, Missed };

struct Entry {
    int line = 0;
    std::string refusal;  // not empty: why the row cannot be read
    bool other = false;   // a row of another car, or of a kind that is not read
    CalendarDate date;
    std::optional<double> odometer;  // miles
    double gallons = 0;              // US gallons
    bool noFuel = false;             // no fuel given at all (an opening reading)
    double cost = 0;
    std::optional<double> tax, total, mpg;
    Fill fill = Fill::Full;
    char paid = 'A', code = 0, loan = ' ';
    bool blankLine = false;  // a blank line of the maintenance report
    std::string text;        // the fill-up's note or the expense's description, UTF-8
    std::string vehicle;
    // What the fill-up bought, when the row says (its Energy column), with the
    // name of that energy and the value as written; and the volume as written
    // (kWh for a vehicle that runs on electricity, whatever --units says).
    std::optional<Energy> energy;
    std::string energyName;
    double volume = 0;
};

struct ReadOptions {
    bool maintenance = false;
    Unit distance = Unit::Miles, volume = Unit::UsGallons;  // what --units gives
    DateOrder order = DateOrder::FromFile;                  // --dates, or FromFile
    std::string car;                                        // --car, or empty
    char code = 0;                                          // --code, or 0
};

struct ReadRows {
    std::vector<Entry> entries;     // in the file's order
    std::vector<std::string> cars;  // the names of the vehicle column, as first written
    std::string refusal;            // not empty: the file as a whole cannot be read
};

// The rows of the section the feed reads, through the columns found, each
// given to `take` as it is read; then what holds for the file as a whole.
struct FileRows {
    std::size_t count = 0;          // the rows read
    std::vector<std::string> cars;  // the names of the vehicle column, as first written
    std::string refusal;            // not empty: the file as a whole cannot be read
};
FileRows forEachRow(const ImportSource& source, const SectionedFile& file, const ColumnMap& columns,
                    const FileFacts& facts, const ReadOptions& options, const std::function<void(Entry&)>& take);
// The same, every entry kept.
ReadRows readRows(const ImportSource& source, const SectionedFile& file, const ColumnMap& columns,
                  const FileFacts& facts, const ReadOptions& options);

// A date as trackers write it: 2024-01-03, 2024/01/03, 01-03-2024, 1/3/24,
// 03.01.2024, each perhaps with a time after it ("2013-03-11 3:14 PM",
// "2024-01-03T10:00:00"). Three numbers with the year last take `order`
// (FromFile: none); a year of two digits is 1969-2068.
std::optional<CalendarDate> dateOf(std::string_view text, DateOrder order);
// A number in `form`: blanks (and no-break spaces) around it, a currency
// sign before or after, a minus sign or parentheses; with `decimal` FromFile
// a point or a comma, the last of both the decimal mark. Empty for no number.
std::optional<double> numberOf(std::string_view text, const NumberForm& form, DecimalMark decimal);

}  // namespace Import
