// Drivvo's CSV export: sections "##Refuelling", "##Service" and "##Expense",
// each with a header row in the app's language (the names read here are its
// English ones); a refuelling row holds up to three fuels, each with its
// price, cost and volume ("Second fuel", "Third fuel"); dates 2026-06-18
// 17:42:08; full tank Yes or No.
#include "imports/source_table.h"

namespace {

// The names of the fuels the app offers, in English and Portuguese.
const std::vector<Import::RowEnergy> kFuels = {
    {"gasoline*", Import::Energy::Fuel, "gasoline"}, {"gas. *", Import::Energy::Fuel, "gasoline"},
    {"gasolina*", Import::Energy::Fuel, "gasoline"}, {"ethanol*", Import::Energy::Fuel, "ethanol"},
    {"etanol*", Import::Energy::Fuel, "ethanol"},    {"diesel*", Import::Energy::Fuel, "diesel"},
    {"electric*", Import::Energy::Electricity, "electricity"}, {"elétrico*", Import::Energy::Electricity, "electricity"},
    {"lpg*", Import::Energy::Lpg, "LPG"},            {"glp*", Import::Energy::Lpg, "LPG"},
    {"cng*", Import::Energy::Cng, "CNG"},            {"gnv*", Import::Energy::Cng, "CNG"},
};

}  // namespace

namespace ImportSourceRows {

// Declared extern first because a const object at namespace scope is otherwise local to its file,
// and a reference from another source file would not link. The definition uses kFuels while it is
// being initialised, and objects of one file are initialised in the order they are defined, so
// kFuels has to stay above it. Moved below, the list could be used before its constructor had run.
extern const Import::ImportSource drivvo;
// With no `prepare` hook, the distance unit comes from the header itself: "odometer (km)" carries
// kilometres, "odometer (mi)" miles, and a bare "odometer" names none. Cost and volume of the
// second and third fuel are taken from the names ending in #2 and #3; only the first fuel's are
// required. The maintenance table serves ##Service and, through moreSections, ##Expense, which is
// why Kind and Listed accept the headers of both: "type of service" or "type of expense". The
// kinds then turn the text into a code, so "tire rotation" becomes H and "insurance" M. A
// maintenance row may lack an odometer reading.
const Import::ImportSource drivvo{
    .name = "drivvo",
    .title = "a Drivvo export",
    .purpose = "Drivvo's CSV export: its ##Refuelling, ##Service and ##Expense sections",
    .example = "rpt1 import gas -C ~/logbook/ford drivvo.csv --source drivvo",
    .dates = "2026-06-18 17:42:08",
    .order = Import::DateOrder::FromFile,
    .numbers = {.decimal = Import::DecimalMark::FromFile, .grouping = false, .currency = true},
    .sections = {"#*"},
    .gas = {.section = "##Refuelling",
            .columns = {{Import::Field::Odometer, {{"odometer (km)", Import::Unit::Kilometres},
                                                   {"odometer (mi)", Import::Unit::Miles}, {"odometer"}}},
                        {Import::Field::Date, {{"date"}}},
                        {Import::Field::Energy, {{"fuel"}}},
                        {Import::Field::Price, {{"price / l"}, {"price / gal"}}},
                        {Import::Field::Cost, {{"total cost"}}},
                        {Import::Field::Volume, {{"volume"}}},
                        {Import::Field::Full, {{"filled tank completely"}, {"full tank"}}},
                        {Import::Field::Energy2, {{"second fuel"}}},
                        {Import::Field::Cost2, {{"total cost#2"}}},
                        {Import::Field::Volume2, {{"volume#2"}}},
                        {Import::Field::Energy3, {{"third fuel"}}},
                        {Import::Field::Cost3, {{"total cost#3"}}},
                        {Import::Field::Volume3, {{"volume#3"}}},
                        {Import::Field::Note, {{"notes"}}},
                        {Import::Field::Listed, {{"gas station"}, {"driver"}, {"reason"}}},
                        {Import::Field::Derived, {{"price / l#2"}, {"price / l#3"}, {"price / gal#2"}, {"price / gal#3"},
                                                  {"filled tank completely*"}, {"full tank*"}, {"fuel efficiency"},
                                                  {"distance"}, {"payment method"}}}},
            .required = {Import::Field::Odometer, Import::Field::Date, Import::Field::Volume, Import::Field::Cost},
            .energies = kFuels},
    .maint = {.section = "##Service",
              .columns = {{Import::Field::Odometer, {{"odometer (km)", Import::Unit::Kilometres},
                                                     {"odometer (mi)", Import::Unit::Miles}, {"odometer"}}},
                          {Import::Field::Date, {{"date"}}},
                          {Import::Field::Cost, {{"total cost"}}},
                          {Import::Field::Kind, {{"type of service"}, {"type of expense"}}},
                          {Import::Field::Note, {{"notes"}}},
                          {Import::Field::Listed, {{"service location"}, {"expense location"}, {"driver"}, {"reason"}}},
                          {Import::Field::Derived, {{"payment method"}}}},
              .required = {Import::Field::Date, Import::Field::Cost, Import::Field::Kind},
              // The app's own types of service and expense, in English.
              .kinds = {{"oil change", 'G'}, {"oil filter", 'G'}, {"air filter", 'G'}, {"lubrication", 'G'},
                        {"tires", 'H'}, {"tire rotation", 'H'}, {"tyres", 'H'}, {"brakes", 'I'}, {"brake pads", 'I'},
                        {"tune-up", 'J'}, {"spark plugs", 'J'}, {"accessories", 'K'}, {"repair", 'L'},
                        {"insurance", 'M'}, {"tax", 'N'}, {"registration", 'N'}, {"licensing", 'N'},
                        {"inspection", 'L'}},
              .code = 0,
              .moreSections = {"##Expense"}},
    .openingRow = true,
    .ownExport = false,
    .prepare = nullptr,
};

}  // namespace ImportSourceRows
