// `rpt1 due`: what service is due next for each maintenance code, from the
// log's own history or the owner's intervals in rpt1.toml, for one vehicle or
// several; the status tells a cron job whether anything is due.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "cli/subcommand.h"
#include "glance/due.h"
#include "glance/units.h"
#include "logfiles/control_record.h"

struct DueOptions {
    std::vector<std::string> folders;  // empty: the current folder
    std::string vehicle;               // empty: the one VEHICLE.CTL names
    std::string on;                    // MM-DD-YY; empty: today
    std::optional<int> within;         // days; empty: rpt1.toml's, else 30
    std::optional<double> withinDistance;  // in the units shown; empty: rpt1.toml's, else none
    std::string units = "us";
    bool quiet = false;
    std::string format = "text";  // text, csv, ics or pdf
    std::string output = "-";
    bool init = false;
    bool printer = false;       // the sheet (or the text) through lp
    std::string paper;          // empty: the system's
    bool notify = false;        // --notify or --notify-file given
    std::string notifyUrl;      // empty: the file's, else RPT1_NOTIFY_URL
    std::string notifyFile;     // url and token
    std::string notifyFormat = "ntfy";  // or json
};

// One vehicle's list of what is due, as the outputs take it.
struct DueVehicle {
    std::string label;  // as the text heads its block: "FORD", "FORD (ford-2)"
    ControlRecord control;
    DueList list;
};

namespace DueCommand {
extern const Subcommand descriptor;
inline constexpr int DefaultWithinDays = 30;
// 0 when nothing is overdue or due, 1 when something is, 2 for a bad
// rpt1.toml or notify file, 3 when the notice could not be posted.
int run(const DueOptions& options);
// The texts the outputs share: a date as YYYY-MM-DD; a whole distance in the
// units shown, its thousands grouped; a state's name ("OVERDUE", "DUE",
// "ok"); the description of a code (0-7) in UTF-8, "code G" when it has none;
// a text of a record as stored (code page 437) in UTF-8, its trailing blanks
// dropped.
std::string iso(const CalendarDate& date);
std::string distanceText(const Units& units, double miles);
std::string_view stateName(DueState state);
std::string codeName(const ControlRecord& control, int code);
// The text block of one vehicle; `quiet` keeps only the OVERDUE and DUE lines.
std::vector<std::string> lines(const DueList& list, const ControlRecord& control, const Units& units,
                               const std::string& label, bool quiet);
// The CSV rows of one vehicle (the header apart), CR LF.
std::string csvRows(const DueList& list, const ControlRecord& control, const Units& units,
                    const std::string& label);
inline constexpr std::string_view CsvHeader =
    "Vehicle,Code,Description,Services,LastDate,LastOdometer,LastDescription,Interval,"
    "IntervalDistance,IntervalMonths,IntervalDays,DueDate,DueOdometer,DistanceLeft,DaysLeft,State";
// The commented rpt1.toml of the estimated intervals and the window of DUE
// (`withinMiles` empty: none given), for the owner to edit.
std::string settingsFile(const DueList& list, const ControlRecord& control, const Units& units,
                         const std::string& section, int withinDays, std::optional<double> withinMiles);
}  // namespace DueCommand
