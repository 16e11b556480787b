// Spritmonitor's CSV exports, each a file of its own: the fuelings (Date;
// Odometer;Trip;Quantity;Total price;Currency;Type;...;Fuel;Note;...) and the
// costs (Date;Odometer;Cost type;Total price;Currency;Note;Repetition); a
// semicolon between fields, dates DD.MM.YYYY, numbers without grouping in the
// site's language (a decimal comma in German), newest first. A fueling's Type
// is 1 full, 2 partial, 3 the first one and 0 one the site leaves out of its
// consumption; its Fuel a number of the site's list of fuels. A quote in a
// quoted note is written \".
#include "imports/source_table.h"

namespace ImportSourceRows {

extern const Import::ImportSource spritmonitor;
const Import::ImportSource spritmonitor{
    .name = "spritmonitor",
    .title = "a Spritmonitor export",
    .purpose = "Spritmonitor's fuelings and costs CSV",
    .example = "rpt1 import gas -C ~/logbook/ford 1724509_fuelings.csv --source spritmonitor",
    .dates = "23.02.2010",
    .order = Import::DateOrder::DayFirst,
    .numbers = {.decimal = Import::DecimalMark::FromFile, .grouping = false, .currency = false},
    .sections = {},
    .gas = {.section = {},
            .columns = {{Import::Field::Date, {{"date"}}},
                        {Import::Field::Odometer, {{"odometer"}}},
                        {Import::Field::Volume, {{"quantity"}}},
                        {Import::Field::Cost, {{"total price"}}},
                        {Import::Field::Kind, {{"type"}, {"fueling type"}}},
                        {Import::Field::Energy, {{"fuel"}, {"fuel sort"}}},
                        {Import::Field::Note, {{"note"}}},
                        {Import::Field::Listed, {{"currency"}, {"company"}}},
                        {Import::Field::Derived, {{"trip"}, {"distance"}, {"tires"}, {"roads"}, {"driving style"},
                                                  {"consumption"}, {"bc-consumption"}, {"bc-quantity"}, {"bc-speed"},
                                                  {"country"}, {"area"}, {"location"}, {"latitude"}, {"longitude"}}}},
            .required = {Import::Field::Date, Import::Field::Odometer, Import::Field::Volume, Import::Field::Kind,
                         Import::Field::Energy},
            // The first fueling and one left out of the consumption start the chain again.
            .kinds = {{"1", 'Y'}, {"2", 'N'}, {"3", 'M'}, {"0", 'M'}},
            .code = 0,
            .energies = {{"1", Import::Energy::Fuel, "diesel"},
                         {"2", Import::Energy::Fuel, "biodiesel"},
                         {"3", Import::Energy::Fuel, "vegetable oil"},
                         {"4", Import::Energy::Fuel, "premium diesel"},
                         {"6", Import::Energy::Fuel, "normal gasoline"},
                         {"7", Import::Energy::Fuel, "super gasoline"},
                         {"8", Import::Energy::Fuel, "superplus gasoline"},
                         {"9", Import::Energy::Fuel, "premium gasoline 100"},
                         {"12", Import::Energy::Lpg, "LPG"},
                         {"13", Import::Energy::Cng, "CNG H"},
                         {"14", Import::Energy::Cng, "CNG L"},
                         {"15", Import::Energy::Fuel, "bio-alcohol"},
                         {"16", Import::Energy::Fuel, "two-stroke"},
                         {"18", Import::Energy::Fuel, "premium gasoline 95"},
                         {"19", Import::Energy::Electricity, "electricity"},
                         {"20", Import::Energy::Fuel, "E10"},
                         {"21", Import::Energy::Other, "AdBlue"},
                         {"22", Import::Energy::Fuel, "premium gasoline 100+"},
                         {"23", Import::Energy::Hydrogen, "hydrogen"},
                         {"24", Import::Energy::Electricity, "green electricity"},
                         {"25", Import::Energy::Fuel, "GTL diesel"},
                         {"26", Import::Energy::Fuel, "HVO100"}}},
    .maint = {.section = {},
              .columns = {{Import::Field::Date, {{"date"}}},
                          {Import::Field::Odometer, {{"odometer"}}},
                          {Import::Field::Kind, {{"cost type"}, {"type"}}},
                          {Import::Field::Cost, {{"total price"}, {"costs"}}},
                          {Import::Field::Note, {{"note"}}},
                          {Import::Field::Listed, {{"currency"}}},
                          {Import::Field::Derived, {{"repetition"}, {"trip"}}}},
              .required = {Import::Field::Date, Import::Field::Kind, Import::Field::Cost},
              // The site's cost types, in English; a refund or a bonus is no expense.
              .kinds = {{"maintenance", 'G'}, {"change oil", 'G'}, {"change tires", 'H'}, {"repair", 'L'},
                        {"spare parts", 'L'}, {"insurance", 'M'}, {"tax", 'N'}, {"registration", 'N'},
                        {"tuning", 'K'}, {"accessories", 'K'}, {"refund", 0}, {"ghg bonus", 0}},
              .code = 0},
    .openingRow = true,
    .ownExport = false,
    .backslashQuotes = true,
    .prepare = nullptr,
};

}  // namespace ImportSourceRows
