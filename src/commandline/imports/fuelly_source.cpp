// Fuelly's web export: fuelups.csv (imperial or metric, by its headers:
// gallons and miles, or litres and km, the odometer in the same unit; headers
// may stand after a blank; newest first) and services.csv.
#include "imports/source_table.h"

namespace ImportSourceRows {

// Pure data with no logic: it tells the row reader which headings of a fill-up or a service file
// stand for which field, which fields are required and how dates and numbers are written. The
// reader picks the gas or the maint half by the kind of import. Fill-ups have no column for the
// total paid, so their cost comes out as price times volume: 10 gallons at 3.50 cost 35.
extern const Import::ImportSource fuelly;
// The extern declaration before it is needed, as a const at namespace scope is otherwise private
// to its own source. MonthFirst only settles dates that tell nothing themselves: 23-11-2020 is
// still read day first. Grouping and currency let "$1,234.50" be read as 1234.5. The code 'G' is a
// late fallback for a service, after the option's code and one from the file's facts.
const Import::ImportSource fuelly{
    .name = "fuelly",
    .title = "a Fuelly export",
    .purpose = "Fuelly's web export: fuelups.csv (imperial or metric) and services.csv",
    .example = "rpt1 import gas -C ~/logbook/ford fuelups.csv --source fuelly",
    .dates = "2019-09-12 00:00, 11-23-2020, \"2013-03-11 3:14 PM\"",
    .order = Import::DateOrder::MonthFirst,
    .numbers = {.decimal = Import::DecimalMark::Point, .grouping = true, .currency = true},
    .sections = {},
    .gas = {.section = {},
            .columns = {{Import::Field::Date, {{"fuelup_date"}}},
                        {Import::Field::Odometer, {{"odometer"}}},
                        {Import::Field::Volume, {{"gallons"}, {"litres", Import::Unit::Litres}, {"liters", Import::Unit::Litres}}},
                        {Import::Field::Price, {{"price"}}},
                        {Import::Field::Partial, {{"partial_fuelup"}}},
                        {Import::Field::Missed, {{"missed_fuelup"}}},
                        {Import::Field::Note, {{"notes"}}},
                        {Import::Field::Vehicle, {{"car_name"}}},
                        // The distance since the last fill-up names the unit of the odometer.
                        {Import::Field::Derived, {{"miles"}, {"km", Import::Unit::Kilometres}}},
                        {Import::Field::Derived, {{"model"}, {"mpg"}, {"l/100km"}, {"km/l"}, {"city_percentage"},
                                                  {"date_added"}, {"latitude"}, {"longitude"}, {"brand"}}},
                        {Import::Field::Listed, {{"tags"}}}},
            .required = {Import::Field::Date, Import::Field::Odometer, Import::Field::Volume},
            .kinds = {},
            .code = 0},
    .maint = {.section = {},
              .columns = {{Import::Field::Date, {{"service_date"}}},
                          {Import::Field::Odometer, {{"odometer"}}},
                          {Import::Field::Description, {{"services"}, {"service"}, {"service_types"}, {"type"}}},
                          {Import::Field::Cost, {{"price"}, {"cost"}, {"total_cost"}}},
                          {Import::Field::Note, {{"notes"}}},
                          {Import::Field::Vehicle, {{"car_name"}}},
                          {Import::Field::Derived, {{"km", Import::Unit::Kilometres}, {"miles"}}},
                          {Import::Field::Derived, {{"model"}, {"date_added"}}},
                          {Import::Field::Listed, {{"tags"}}}},
              .required = {Import::Field::Date, Import::Field::Cost},
              .kinds = {},
              .code = 'G'},
    .openingRow = true,
    .ownExport = false,
    .prepare = nullptr,
};

}  // namespace ImportSourceRows
