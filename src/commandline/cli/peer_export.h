// A log written in a vehicle tracker's own import format (`rpt1 export gas|maint
// --to lubelogger|fuelly`): the tracker's headers, dates it reads whatever its
// locale (YYYY-MM-DD), and amounts in the units asked for, so that its
// import takes the file as it is and `rpt1 import --source` reads it back.
//
// The opening record of the fuel log, a reading with no fuel, has no row: a
// tracker takes its first fill-up as the baseline, and the reading is given
// to `rpt1 new --odometer` when the file is read back into a new log. A full
// fill-up after fill-ups that were not recorded is marked as the tracker
// marks it (MissedFuelUp, missed_fuelup).
#pragma once
#include <string_view>

#include "cli/csv.h"
#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "platform/output_file.h"

namespace PeerExport {

// The trackers an export writes for, by their --to names.
enum class Peer { LubeLogger, Fuelly };

// The amounts of a row: as stored (miles, US gallons), UK (miles, imperial
// gallons) or metric (km, litres).
enum class Amounts { Us, Uk, Metric };

struct Format {
    Peer peer = Peer::LubeLogger;
    Amounts amounts = Amounts::Us;
    Csv::Guard guard = Csv::Guard::Formulas;
};

// "lubelogger", "fuelly": the peer of that name, or none.
const Peer* named(std::string_view name);
// What a peer cannot take in these units, or empty: Fuelly names US gallons
// or litres, no imperial gallons.
std::string_view refusal(Peer peer, Amounts amounts);

// The log, opened and its count (and, for the fuel log, its opening date)
// read, as the peer's header and rows into `out`, each row ended with CR LF.
void writeGas(GasLog& log, OutputFile& out, const ControlRecord& control, const Format& format);
void writeMaint(MaintLog& log, OutputFile& out, const ControlRecord& control, const Format& format);

}  // namespace PeerExport
