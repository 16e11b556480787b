// aCar's CSV export: sections "Metadata" (with the date format the export
// writes: M/d/yyyy, dd/MM/yyyy, ...), "Vehicles", "Fill-Up Records", "Event
// Records" (services and expenses) and "Trip Records", each row naming its
// vehicle; numbers grouped and costs with their currency sign ("106,421",
// "$3.969"), as the phone's locale writes them.
#include <string>

#include "imports/import_table.h"
#include "imports/source_table.h"

namespace {

// The values of a column of a section's rows, by its header's name.
std::vector<std::string> columnOf(const Import::SectionedFile& file, const Import::Section& section, std::string_view name) {
    // Values come back in the form Import::headerKey gives them, the same form the header names
    // are compared in, so callers test them against lower-case literals such as "mi". A row too
    // short to reach the column adds nothing, so the result can hold fewer values than the section
    // has rows.
    std::vector<std::string> values;
    // An empty section has no header row, and section.begin would then index a row that is not its
    // own.
    if (section.empty()) return values;
    const DelimitedText::Row& header = file.rows[section.begin];
    for (std::size_t i = 0; i < header.fields.size(); ++i) {
        // `name` is compared as it stands, so callers must pass it already in headerKey's form.
        if (Import::headerKey(header.fields[i]) != name) continue;
        // section.begin is the header row, so the data starts one after it; section.end is
        // exclusive.
        for (std::size_t row = section.begin + 1; row < section.end; ++row)
            if (i < file.rows[row].fields.size()) values.push_back(Import::headerKey(file.rows[row].fields[i]));
        // The first column of that name is the one taken; a later column with the same header is
        // not read.
        break;
    }
    return values;
}

// The one value a column holds on every row, or empty.
std::string sole(const std::vector<std::string>& values) {
    // "mi", "mi" gives "mi"; "mi", "km" gives the empty string, which callers treat as no answer.
    // front() is reached only inside the loop, so an empty list never calls it.
    for (const std::string& value : values)
        if (value != values.front()) return {};
    // front() on an empty vector is undefined, hence the test first.
    return values.empty() ? std::string() : values.front();
}

// Runs as the source's `prepare` hook and settles what the column tables cannot: date order and
// units. A fact is written only when the file gives a recognised value; otherwise it keeps what it
// held on entry.
void prepare(const Import::SectionedFile& file, Import::FileFacts& facts) {
    if (const Import::Section* metadata = file.section("Metadata")) {
        // Without such a column, or with rows that disagree, this is empty and neither test below
        // matches.
        const std::string format = sole(columnOf(file, *metadata, "date format"));
        // The first letter decides: dd/MM/yyyy makes 03/04/2023 the 3rd of April.
        if (format.starts_with("d")) facts.order = Import::DateOrder::DayFirst;
        // M/d/yyyy makes the same date March 4th. A format that opens with the year matches
        // neither letter and leaves the order as it was.
        if (format.starts_with("m")) facts.order = Import::DateOrder::MonthFirst;
    }
    // The units every row names; rows of units that differ take --units.
    if (const Import::Section* fills = file.section("Fill-Up Records")) {
        // The fill-ups decide the distance unit whenever their section exists; the events are not
        // consulted, even if the fill-ups disagree among themselves.
        const std::string distance = sole(columnOf(file, *fills, "distance unit"));
        if (distance == "mi") facts.distance = Import::Unit::Miles;
        if (distance == "km") facts.distance = Import::Unit::Kilometres;
        const std::string volume = sole(columnOf(file, *fills, "volume unit"));
        // A bare "gal" counts as US gallons; imperial gallons need one of the spellings on the
        // next line.
        if (volume == "gal" || volume == "gal (us)") facts.volume = Import::Unit::UsGallons;
        if (volume == "gal (uk)" || volume == "imp gal") facts.volume = Import::Unit::ImperialGallons;
        if (volume == "l") facts.volume = Import::Unit::Litres;
    } else if (const Import::Section* events = file.section("Event Records")) {
        // Reached only when the file has no Fill-Up Records section. No volume unit is looked for
        // here, so facts.volume stays untouched.
        const std::string distance = sole(columnOf(file, *events, "distance unit"));
        if (distance == "mi") facts.distance = Import::Unit::Miles;
        if (distance == "km") facts.distance = Import::Unit::Kilometres;
    }
}

}  // namespace

namespace ImportSourceRows {

// A const object at namespace scope has internal linkage by default; this declaration gives the
// definition below external linkage, so that other source files can refer to it.
extern const Import::ImportSource acar;
// Dates and units depend on `prepare`: order is FromFile, and the odometer and volume columns
// carry no unit of their own. The unit columns it reads therefore stand under Derived. A fill-up
// must have a volume but may lack price and cost; an event must have a cost but may lack an
// odometer reading. Designated initialisers have to follow the order in which the struct declares
// its members.
const Import::ImportSource acar{
    .name = "acar",
    .title = "an aCar export",
    .purpose = "aCar's CSV export: its Fill-Up Records and Event Records",
    .example = "rpt1 import gas -C ~/logbook/ford aCar-export.csv --source acar --car Altima",
    .dates = "7/15/2023, 15/07/2023 (the Date Format of its Metadata)",
    .order = Import::DateOrder::FromFile,
    .numbers = {.decimal = Import::DecimalMark::FromFile, .grouping = true, .currency = true},
    .sections = {"Metadata", "Vehicles", "Fill-Up Records", "Event Records", "Trip Records"},
    .gas = {.section = "Fill-Up Records",
            .columns = {{Import::Field::Vehicle, {{"vehicle"}}},
                        {Import::Field::Date, {{"date"}}},
                        {Import::Field::Odometer, {{"odometer reading"}}},
                        {Import::Field::Volume, {{"volume"}}},
                        {Import::Field::Price, {{"price per unit"}}},
                        {Import::Field::Cost, {{"total cost"}}},
                        {Import::Field::Partial, {{"partial fill-up?"}}},
                        {Import::Field::Missed, {{"previously missed fill-ups?"}}},
                        {Import::Field::Energy, {{"fuel category"}}},
                        {Import::Field::Note, {{"notes"}}},
                        {Import::Field::Listed, {{"tags"}, {"fuel brand"}}},
                        {Import::Field::Derived, {{"time"}, {"distance unit"}, {"volume unit"}, {"payment"},
                                                  {"fuel efficiency"}, {"fuel efficiency unit"}, {"fuel type"},
                                                  {"has fuel additive?"}, {"fuel additive name"},
                                                  {"fueling station address"}, {"place *"}, {"device *"},
                                                  {"latitude"}, {"longitude"}, {"driving mode"},
                                                  {"city driving percentage"}, {"highway driving percentage"},
                                                  {"average speed"}}}},
            .required = {Import::Field::Vehicle, Import::Field::Date, Import::Field::Odometer, Import::Field::Volume},
            .energies = {{"gasoline", Import::Energy::Fuel, "gasoline"},
                         {"diesel", Import::Energy::Fuel, "diesel"},
                         {"ethanol", Import::Energy::Fuel, "ethanol"},
                         {"flex*", Import::Energy::Fuel, "flex fuel"},
                         {"electric*", Import::Energy::Electricity, "electricity"},
                         {"lpg", Import::Energy::Lpg, "LPG"},
                         {"cng", Import::Energy::Cng, "CNG"},
                         {"hydrogen", Import::Energy::Hydrogen, "hydrogen"}}},
    .maint = {.section = "Event Records",
              .columns = {{Import::Field::Vehicle, {{"vehicle"}}},
                          {Import::Field::Date, {{"date"}}},
                          {Import::Field::Odometer, {{"odometer reading"}}},
                          {Import::Field::Kind, {{"type"}}},
                          {Import::Field::Description, {{"sub types"}}},
                          {Import::Field::Cost, {{"total cost"}}},
                          {Import::Field::Note, {{"notes"}}},
                          {Import::Field::Listed, {{"tags"}}},
                          {Import::Field::Derived, {{"time"}, {"distance unit"}, {"payment"}, {"place *"},
                                                    {"device *"}}}},
              .required = {Import::Field::Vehicle, Import::Field::Date, Import::Field::Kind, Import::Field::Cost},
              .kinds = {{"service", 'G'}},
              .code = 0},
    .openingRow = true,
    .ownExport = false,
    .prepare = prepare,
};

}  // namespace ImportSourceRows
