// Fuelio's backup CSV (vehicle-N-sync.csv): sections "## Vehicle" (its units
// and date format), "## Log" (the fill-ups, each with its tank and fuel type),
// "## CostCategories" and "## Costs" (the other expenses, each of a category),
// then sections the log book does not read. Every field is quoted; dates are
// yyyy-MM-dd with a time ("2024-03-10 16:01").
#include <string>

#include "imports/import_table.h"
#include "imports/source_table.h"

namespace {

// The fields of the row after a section's header, by the header's names.
std::string fieldOf(const Import::SectionedFile& file, const Import::Section& section, std::size_t row,
                    std::string_view name) {
    if (section.begin + row >= section.end) return {};
    const DelimitedText::Row& header = file.rows[section.begin];
    const DelimitedText::Row& values = file.rows[section.begin + row];
    for (std::size_t i = 0; i < header.fields.size() && i < values.fields.size(); ++i)
        if (Import::headerKey(header.fields[i]) == name) return Import::headerKey(values.fields[i]);
    return {};
}

// Fuelio's units of volume: 0 litres, 1 US gallons, 2 imperial gallons (3 and
// up: kWh, kg and the like, no volume of fuel).
Import::Unit volumeOf(const std::string& code) {
    if (code == "0") return Import::Unit::Litres;
    if (code == "1") return Import::Unit::UsGallons;
    if (code == "2") return Import::Unit::ImperialGallons;
    return Import::Unit::Given;
}

// A tank of fuel by volume: Fuelio's fuel types 100-399 (petrol, diesel,
// ethanol) and 700 (flex).
bool liquid(const std::string& type) { return !type.empty() && (type[0] == '1' || type[0] == '2' || type[0] == '3' || type[0] == '7'); }

// The maintenance code of a cost category: Fuelio's own categories by their
// number (the same in every language), one of the owner's by its name;
// 0 leaves the row to --code (default L).
char codeOf(const std::string& id, const std::string& name) {
    if (id == "1") return 'G';   // Service
    if (id == "2") return 'L';   // Maintenance
    if (id == "4") return 'N';   // Registration
    if (id == "9") return 'K';   // Tuning
    if (id == "31") return 'M';  // Insurance
    if (id == "32") return 'K';  // Accessories
    const auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
    if (has("insur")) return 'M';
    if (has("tax") || has("regist") || has("licen")) return 'N';
    if (has("tyre") || has("tire")) return 'H';
    if (has("brake")) return 'I';
    if (has("oil") || has("lube") || has("service")) return 'G';
    if (has("tune")) return 'J';
    if (has("access") || has("tuning") || has("upgrade")) return 'K';
    if (has("repair")) return 'L';
    return 0;
}

void prepare(const Import::SectionedFile& file, Import::FileFacts& facts) {
    if (const Import::Section* vehicle = file.section("## Vehicle")) {
        if (const std::string dist = fieldOf(file, *vehicle, 1, "distunit"); dist == "0")
            facts.distance = Import::Unit::Kilometres;
        else if (dist == "1")
            facts.distance = Import::Unit::Miles;
        // The volume of the tank of fuel: the first tank's, or the second's
        // where the first is gas or a battery.
        const std::string first = fieldOf(file, *vehicle, 1, "tank1type"), second = fieldOf(file, *vehicle, 1, "tank2type");
        const bool secondTank = !liquid(first) && fieldOf(file, *vehicle, 1, "tankcount") == "2" && liquid(second);
        facts.volume = volumeOf(fieldOf(file, *vehicle, 1, secondTank ? "fuelunittank2" : "fuelunit"));
        const std::string format = fieldOf(file, *vehicle, 1, "importcsvdateformat");
        if (format.starts_with("dd")) facts.order = Import::DateOrder::DayFirst;
        if (format.starts_with("mm")) facts.order = Import::DateOrder::MonthFirst;
    }
    if (const Import::Section* categories = file.section("## CostCategories"))
        for (std::size_t row = 1; categories->begin + row < categories->end; ++row) {
            const std::string id = fieldOf(file, *categories, row, "costtypeid");
            if (const char code = codeOf(id, fieldOf(file, *categories, row, "name")); code != 0)
                facts.kinds.emplace_back(id, code);
        }
    // A cost that is a template for new ones, or an income, is no expense.
    if (const Import::Section* costs = file.section("## Costs"))
        for (std::size_t row = 1; costs->begin + row < costs->end; ++row)
            if (fieldOf(file, *costs, row, "istemplate") == "1" || fieldOf(file, *costs, row, "isincome") == "1")
                facts.leftOut.push_back(file.rows[costs->begin + row].line);
}

}  // namespace

namespace ImportSourceRows {

extern const Import::ImportSource fuelio;
const Import::ImportSource fuelio{
    .name = "fuelio",
    .title = "a Fuelio backup",
    .purpose = "Fuelio's backup CSV: its ## Log fill-ups, its ## Costs by ## CostCategories",
    .example = "rpt1 import gas -C ~/logbook/ford vehicle-1-sync.csv --source fuelio",
    .dates = "2024-03-10 16:01 (its ImportCSVDateFormat)",
    .order = Import::DateOrder::FromFile,
    .numbers = {.decimal = Import::DecimalMark::Point, .grouping = false, .currency = false},
    .sections = {"## *"},
    .gas = {.section = "## Log",
            .columns = {{Import::Field::Date, {{"data"}, {"date"}}},
                        {Import::Field::Odometer, {{"odo (km)", Import::Unit::Kilometres}, {"odo (mi)", Import::Unit::Miles}, {"odo"}}},
                        {Import::Field::Volume, {{"fuel (litres)", Import::Unit::Litres},
                                                 {"fuel (us gallons)", Import::Unit::UsGallons},
                                                 {"fuel (imp. gallons)", Import::Unit::ImperialGallons},
                                                 {"fuel (kwh)"}, {"kg"}, {"fuel"}}},
                        {Import::Field::Full, {{"full"}}},
                        {Import::Field::Cost, {{"price (optional)"}, {"price"}}},
                        {Import::Field::Price, {{"volumeprice"}}},
                        {Import::Field::Missed, {{"missed"}}},
                        {Import::Field::Note, {{"notes (optional)"}, {"notes"}}},
                        {Import::Field::Energy, {{"fueltype"}}},
                        {Import::Field::Listed, {{"city (optional)"}}},
                        {Import::Field::Derived, {{"l/100km (optional)"}, {"mpg (optional)"}, {"km/l (optional)"},
                                                  {"latitude (optional)"}, {"longitude (optional)"}, {"tanknumber"},
                                                  {"stationid (optional)"}, {"excludedistance"}, {"uniqueid"},
                                                  {"tankcalc"}, {"weather"}, {"guid"}, {"lastupdated"}}}},
            .required = {Import::Field::Date, Import::Field::Odometer, Import::Field::Volume, Import::Field::Full},
            .kinds = {},
            .code = 0,
            // Fuelio's fuel types: 1xx petrol, 2xx diesel, 3xx ethanol, 4xx LPG,
            // 5xx CNG, 6xx electricity, 700 flex; 0 and -1: none given.
            .energies = {{"1*", Import::Energy::Fuel, "petrol"},
                         {"2*", Import::Energy::Fuel, "diesel"},
                         {"3*", Import::Energy::Fuel, "ethanol"},
                         {"4*", Import::Energy::Lpg, "LPG"},
                         {"5*", Import::Energy::Cng, "CNG"},
                         {"6*", Import::Energy::Electricity, "electricity"},
                         {"7*", Import::Energy::Fuel, "flex fuel"}},
            .moreSections = {},
            .zeroIsNoOdometer = false},
    .maint = {.section = "## Costs",
              .columns = {{Import::Field::Description, {{"costtitle"}}},
                          {Import::Field::Date, {{"date"}}},
                          {Import::Field::Odometer, {{"odo"}}},
                          {Import::Field::Kind, {{"costtypeid"}}},
                          {Import::Field::Note, {{"notes"}}},
                          {Import::Field::Cost, {{"cost"}}},
                          {Import::Field::Derived, {{"flag"}, {"idr"}, {"read"}, {"remindodo"}, {"reminddate"},
                                                    {"istemplate"}, {"repeatodo"}, {"repeatmonths"}, {"isincome"},
                                                    {"uniqueid"}, {"guid"}, {"lastupdated"}}}},
              .required = {Import::Field::Description, Import::Field::Date, Import::Field::Kind, Import::Field::Cost},
              .kinds = {},
              .code = 0,
              .energies = {},
              .moreSections = {},
              .zeroIsNoOdometer = true},
    .openingRow = true,
    .ownExport = false,
    .prepare = prepare,
};

}  // namespace ImportSourceRows
