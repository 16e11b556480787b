// `rpt1 export gas|maint`: a log as CSV, one row per record in file order,
// with header names that spreadsheets and vehicle trackers read; with --to,
// in a tracker's own import format (cli/peer_export.h).
#pragma once
#include <string>

#include "cli/csv.h"
#include "cli/subcommand.h"
#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "logfiles/maint_log.h"
#include "platform/output_file.h"

struct ExportOptions {
    bool maintenance = false;
    std::string folder;  // empty: the current folder
    std::string vehicle;  // empty: the one VEHICLE.CTL names
    std::string output = "-";
    bool literalText = false;  // texts exactly as stored, no formula guard
    std::string to = "rpt1";   // rpt1's own columns, or a tracker's (lubelogger, fuelly)
    std::string units;         // a tracker's amounts: us, uk or metric; empty: us
};

namespace ExportCommand {
extern const Subcommand descriptor;
int run(const ExportOptions& options);
// The last record to export: the count, or the file's end (warned of on
// standard error) when the count claims more records than the file holds.
int lastRecord(const RecordFile& file, int recordLength, int count);
// A log, opened and its count read, as CSV rows after the header into `out`;
// a record without a valid date, or a count past the file's end, is warned of
// on standard error.
void writeGas(GasLog& log, OutputFile& out, const ControlRecord& control, Csv::Guard guard);
void writeMaint(MaintLog& log, OutputFile& out, const ControlRecord& control, Csv::Guard guard);
}
