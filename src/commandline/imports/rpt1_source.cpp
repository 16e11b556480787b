// rpt1's own export (rpt1 export gas|maint): every field as stored.
#include "imports/source_table.h"

namespace ImportSourceRows {

// A const at namespace scope is private to its file unless declared extern first; without this
// line source_table.cpp could not link to the descriptor.
extern const Import::ImportSource rpt1;
// The required MPG and paid code columns keep other trackers' files out. The reverse does not
// hold: a fuel header with all ten columns below also has what lubelogger requires. Import::choose
// then decides by known headers, 10 here against 7 there, where milespergallon, paidcode and
// paidby are unknown. Adding a header to either table shifts that count. The initialisers have to
// keep the member order of ImportSource; backslashQuotes is not named and so stays false. With no
// prepare, units and codes do not come from such a hook.
const Import::ImportSource rpt1{
    .name = "rpt1",
    .title = "an rpt1 export",
    .purpose = "rpt1's own export (rpt1 export gas|maint): every record as stored",
    .example = "rpt1 import gas -C ~/logbook/ford ford-fuel.csv --source rpt1",
    .dates = "2024-01-03",
    .order = Import::DateOrder::MonthFirst,
    .numbers = {.decimal = Import::DecimalMark::Point, .grouping = false, .currency = true},
    .sections = {},
    .gas = {.section = {},
            .columns = {{Import::Field::Date, {{"date"}}},
                        {Import::Field::Odometer, {{"odometer"}}},
                        {Import::Field::Volume, {{"fuelconsumed"}}},
                        {Import::Field::Cost, {{"cost"}}},
                        {Import::Field::Full, {{"isfilltofull"}}},
                        {Import::Field::Mpg, {{"milespergallon"}}},
                        {Import::Field::Paid, {{"paidcode"}}},
                        {Import::Field::Derived, {{"paidby"}}},
                        {Import::Field::Note, {{"notes"}}},
                        {Import::Field::Missed, {{"missedfuelup"}}}},
            .required = {Import::Field::Date, Import::Field::Odometer, Import::Field::Volume, Import::Field::Full,
                         Import::Field::Mpg, Import::Field::Paid},
            .kinds = {},
            .code = 0},
    .maint = {.section = {},
              .columns = {{Import::Field::Date, {{"date"}}},
                          {Import::Field::Odometer, {{"odometer"}}},
                          {Import::Field::Description, {{"description"}}},
                          {Import::Field::Cost, {{"cost"}}},
                          {Import::Field::Tax, {{"tax"}}},
                          {Import::Field::Total, {{"total"}}},
                          {Import::Field::Paid, {{"paidcode"}}},
                          {Import::Field::Derived, {{"paidby"}}},
                          {Import::Field::Code, {{"maintcode"}}},
                          {Import::Field::Kind, {{"mainttype"}}},
                          {Import::Field::Loan, {{"loan"}}}},
              .required = {Import::Field::Date, Import::Field::Description, Import::Field::Total, Import::Field::Paid,
                           Import::Field::Code},
              .kinds = {{"(blank line)", 'D'}},
              .code = 0},
    // Its opening row (no fuel) is the log's opening reading; a row with fuel never is.
    .openingRow = false,
    .ownExport = true,
    .prepare = nullptr,
};

}  // namespace ImportSourceRows
