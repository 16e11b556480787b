// LubeLogger's CSV exports: its fuel records, and its service, repair,
// upgrade and tax records, each a file of its own. Dates and costs are
// written as the server's locale writes them (5/8/2020 or 08.05.2020,
// $16.24 or 16,24 €).
#include <string>

#include "imports/source_table.h"
#include "imports/import_table.h"

namespace {

// Which of its record kinds a maintenance file holds: a tax file has no
// odometer; the others are told by the file's name (as LubeLogger names
// them), a service record when it does not tell.
void prepare(const Import::SectionedFile& file, Import::FileFacts& facts) {
    const std::string name = Import::headerKey(file.name.substr(file.name.rfind('/') + 1));
    bool odometer = false;
    if (!file.sections.empty() && !file.sections.front().empty())
        for (const std::string_view header : file.rows[file.sections.front().begin].fields)
            odometer = odometer || Import::headerKey(header) == "odometer";
    if (!odometer || name.find("tax") != std::string::npos)
        facts.code = 'N';  // REGISTRATION
    else if (name.find("repair") != std::string::npos || name.find("collision") != std::string::npos)
        facts.code = 'L';  // REPAIRS
    else if (name.find("upgrade") != std::string::npos)
        facts.code = 'K';  // ACCESSORIES
    else
        facts.code = 'G';  // OIL & LUBE: a service record
}

}  // namespace

namespace ImportSourceRows {

extern const Import::ImportSource lubelogger;
const Import::ImportSource lubelogger{
    .name = "lubelogger",
    .title = "a LubeLogger export",
    .purpose = "LubeLogger's fuel, service, repair, upgrade and tax record exports",
    .example = "rpt1 import maint -C ~/logbook/ford ServiceRecords.csv --source lubelogger",
    .dates = "5/8/2020, 08/05/2020, 08.05.2020 (the server's locale)",
    .order = Import::DateOrder::MonthFirst,
    .numbers = {.decimal = Import::DecimalMark::FromFile, .grouping = true, .currency = true},
    .sections = {},
    .gas = {.section = {},
            .columns = {{Import::Field::Date, {{"date"}}},
                        {Import::Field::Odometer, {{"odometer"}}},
                        {Import::Field::Volume, {{"fuelconsumed"}}},
                        {Import::Field::Cost, {{"cost"}}},
                        {Import::Field::Price, {{"price"}}},
                        {Import::Field::Full, {{"isfilltofull"}}},
                        {Import::Field::Partial, {{"partialfuelup"}}},
                        {Import::Field::Missed, {{"missedfuelup"}}},
                        {Import::Field::Note, {{"notes"}}},
                        {Import::Field::Derived, {{"fueleconomy"}, {"id"}}},
                        {Import::Field::Listed, {{"tags"}, {"extrafield_*"}}}},
            .required = {Import::Field::Date, Import::Field::Odometer, Import::Field::Volume},
            .kinds = {},
            .code = 0},
    .maint = {.section = {},
              .columns = {{Import::Field::Date, {{"date"}}},
                          {Import::Field::Odometer, {{"odometer"}}},
                          {Import::Field::Description, {{"description"}}},
                          {Import::Field::Note, {{"notes"}}},
                          {Import::Field::Cost, {{"cost"}}},
                          {Import::Field::Derived, {{"id"}}},
                          {Import::Field::Listed, {{"tags"}, {"extrafield_*"}}}},
              .required = {Import::Field::Date, Import::Field::Description, Import::Field::Cost},
              .kinds = {},
              .code = 'G'},
    .openingRow = true,
    .ownExport = false,
    .prepare = prepare,
};

}  // namespace ImportSourceRows
