// The files `rpt1 import` reads, as a table: one descriptor a source (rpt1's
// own export, each vehicle tracker's), each in a file NAME_source.cpp of its
// own. A descriptor says what a file of the source holds: for each log the
// header names (and their aliases) of its columns, the sections of a
// sectioned file, its date and number forms, where its units come from, what
// a row is and which maintenance code it gets. Everything the command shows
// about the sources (--source, --help, the choice of --source auto) is made
// from this table.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Import {

// What a column holds.
enum class Field : unsigned char {
    Date,         // the day, perhaps with a time after it
    Time,         // a time of day of its own
    Odometer,     // the odometer reading
    Volume,       // the fuel bought
    Cost,         // the amount paid (for the maintenance log: before tax)
    Price,        // the price of one unit of fuel: the cost is price x volume
    Full,         // yes: the tank was filled
    Partial,      // yes: the tank was not filled
    Missed,       // yes: fill-ups before this one were not recorded
    Note,         // the fill-up's note, or an expense's notes
    Description,  // an expense's description
    Tax,
    Total,
    Paid,      // rpt1's paid code A-F
    Code,      // rpt1's maintenance code G-N
    Loan,      // rpt1's loan mark: paid-off, open or empty
    Mpg,       // the miles per gallon as stored (rpt1's own export)
    Vehicle,   // the name of the vehicle a row is of
    Kind,      // what the row is: matched against the feed's kinds
    Energy,    // what the fill-up bought: matched against the feed's energies
    // A second and a third fuel bought at the same fill-up (Drivvo's blocks):
    // its energy, volume and cost, added to the fill-up's.
    Energy2, Volume2, Cost2, Energy3, Volume3, Cost3,
    Listed,    // read but not stored: named once on standard error
    Derived,   // made from other columns (a code's description): neither read nor named
};

// The unit a header names: a column "litres" holds litres, and the file's
// other volumes are litres too. Given: the units --units names.
enum class Unit : unsigned char { Given, Miles, Kilometres, UsGallons, ImperialGallons, Litres };

// One header name of a column, lower case, blanks and underscores as they
// are written; a name that ends in '*' matches every header it starts
// ("extrafield_*"); one that ends in "#N" the Nth header of that name
// ("volume#2": the second "Volume").
struct ColumnName {
    std::string_view name;
    Unit unit = Unit::Given;
};

struct Column {
    Field field;
    std::vector<ColumnName> names;  // the first is the one the manual shows
};

// What a row of a Kind column's value is, and the maintenance code it gets
// ('D' for a blank line of the report; 0 for a row that is not read). In the
// fuel log's feed the code is the tank's: 'Y' filled, 'N' not filled, 'M'
// filled after fill-ups that were not recorded (0: not read).
struct RowKind {
    std::string_view value;  // lower case
    char code;
};

// What a vehicle runs on, and what a fill-up buys: fuel by volume (petrol,
// diesel, ethanol), electricity in kWh, or a fuel of its own.
enum class Energy : unsigned char { Fuel, Electricity, Lpg, Cng, Hydrogen, Other };

// What a value of an Energy column is, with its name for a refusal ("CNG").
// A value that ends in '*' matches every value it starts ("5*": 501, 502).
struct RowEnergy {
    std::string_view value;  // lower case
    Energy energy;
    std::string_view name;
};

// What a source puts into one log.
struct LogFeed {
    std::string_view section;      // its section of a sectioned file; empty: the file's first table
    std::vector<Column> columns;   // none: the source feeds no such log
    std::vector<Field> required;   // columns a file must have (to be this source, and to be read)
    std::vector<RowKind> kinds;    // the values of its Kind column
    char code = 0;                 // the maintenance code of a row of no kind; 0: --code's
    std::vector<RowEnergy> energies;  // the values of its Energy column; any other: not said
    // More sections read into the same log, each with a header of the same
    // names (Drivvo's services and its other expenses).
    std::vector<std::string_view> moreSections;
    bool zeroIsNoOdometer = false;  // an odometer of 0 is none given (Fuelio's costs)
    bool feeds() const { return !columns.empty(); }
};

// How the numbers of a file are written.
enum class DecimalMark : unsigned char { Point, Comma, FromFile };
struct NumberForm {
    DecimalMark decimal = DecimalMark::Point;
    bool grouping = false;  // thousands grouped ("1,234.50", "1.234,50", "1 234,50")
    bool currency = false;  // a currency sign or code before or after ("$16.24", "16,24 €")
};

// Which comes first in a date of three numbers, 03/04/2024.
enum class DateOrder : unsigned char { MonthFirst, DayFirst, FromFile };

struct SectionedFile;  // import_table.h
struct FileFacts;      // import_table.h

struct ImportSource {
    std::string_view name;     // --source NAME
    std::string_view title;    // "a Fuelly export": "read as a Fuelly export"
    std::string_view purpose;  // a line for --help and the manual
    std::string_view example;  // an import of such a file
    std::string_view dates;    // the date forms it writes, for the manual
    DateOrder order = DateOrder::FromFile;
    NumberForm numbers;
    // The titles of a sectioned file's sections, as written; a title that ends
    // in '*' stands for every title it starts ("## *": each of Fuelio's).
    std::vector<std::string_view> sections;
    LogFeed gas, maint;
    // Its first fill-up may stand at the opening reading: the row then takes
    // the opening record's place instead of counting its fuel over no miles.
    bool openingRow = true;
    // rpt1's own export: the MPG, paid codes and loan marks as stored.
    bool ownExport = false;
    // A quote inside a quoted field is written \" (and a backslash \\).
    bool backslashQuotes = false;
    // What the file itself says of its units, date order and kinds (a vehicle
    // section, a metadata line, a table of categories), or nothing.
    void (*prepare)(const SectionedFile& file, FileFacts& facts) = nullptr;

    const LogFeed& feed(bool maintenance) const { return maintenance ? maint : gas; }
};

namespace ImportSources {
// Every source, in the order --help lists them.
const std::vector<const ImportSource*>& all();
// The source of that name, or none.
const ImportSource* named(std::string_view name);
// "auto|rpt1|lubelogger|...": the values of --source.
std::string names(std::string_view separator);
}  // namespace ImportSources

}  // namespace Import
