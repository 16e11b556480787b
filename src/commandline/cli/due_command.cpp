/*
 * Works out which service is due for one or more vehicles and delivers the list as text, CSV,
 * calendar, PDF or print job, with a notice on request. DueInvocation binds the command line to a
 * DueOptions, refuses combinations that make no sense and hands a completed copy to
 * DueCommand::run(). That enters the folders one after the other, gets a DueList for each from the
 * log and the owner's settings, and renders them together once all are read. Lists keep distances
 * in miles; they are converted to the chosen units where they are written. With --init the run
 * instead ends after writing a settings file.
 */
#include "cli/due_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "cli/command_output.h"
#include "cli/due_calendar.h"
#include "cli/due_notice.h"
#include "cli/due_sheet.h"
#include "cli/csv.h"
#include "cli/shared_options.h"
#include "cli/vehicle.h"
#include "glance/summary_table.h"
#include "platform/dos_files.h"
#include "platform/log_replacement.h"
#include "platform/screen_buffer.h"

namespace {

std::string distance(const Units& units, double miles) { return DueCommand::distanceText(units, miles); }
std::string iso(const CalendarDate& date) { return DueCommand::iso(date); }
std::string_view stateName(DueState state) { return DueCommand::stateName(state); }

// Codes above 7 have no single description, so the control record is asked only for 0 to 7. The
// result can be empty; codeName() is the variant that always gives a name.
std::string description(const ControlRecord& control, int code) {
    if (code > 7) return "other codes";
    return Cp437::fieldToUtf8(control.maintCode(code));
}

// Columns of UTF-8 text: each code point is one column.
std::size_t columns(std::string_view text) {
    // A UTF-8 continuation byte has 10 as its top bits, so counting the other bytes counts code
    // points: "Öl" is 3 bytes but 2 columns.
    std::size_t count = 0;
    for (const char ch : text)
        if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++count;
    return count;
}

// Text wider than the column is kept whole and pushes the rest to the right. The comparison comes
// before the subtraction because an unsigned difference below zero would wrap to a huge fill.
std::string padded(std::string_view text, std::size_t width, bool right) {
    const std::size_t have = columns(text);
    const std::string fill(have < width ? width - have : 0, ' ');
    return right ? fill + std::string(text) : std::string(text) + fill;
}

// State, code, description, last date and odometer, due date and odometer,
// and how far and how long until then: 79 columns.
std::string row(std::string_view state, std::string_view code, std::string_view text, std::string_view lastDate,
                std::string_view lastAt, std::string_view dueDate, std::string_view dueAt,
                std::string_view left, std::string_view days) {
    // The widths add up to 71 and the eight blanks between them make 79; a change to one has to
    // keep the total within the terminal's 80. Words are aligned left, dates and figures right.
    // Blanks at the end are cut, so a row whose last cells are empty is shorter.
    std::string line = padded(state, 7, false) + ' ' + padded(code, 1, false) + ' ' + padded(text, 13, false) +
                       ' ' + padded(lastDate, 10, true) + ' ' + padded(lastAt, 8, true) + ' ' +
                       padded(dueDate, 10, true) + ' ' + padded(dueAt, 8, true) + ' ' + padded(left, 8, true) +
                       ' ' + padded(days, 6, true);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::string itemRow(const DueItem& item, const ControlRecord& control, const Units& units) {
    const std::string code = item.code > 7 ? "-" : std::string(1, static_cast<char>('G' + item.code));
    std::string text = description(control, item.code);
    if (columns(text) > 13) text = text.substr(0, 13);  // a description is 13 bytes at most
    const std::string lastAt = item.lastOdometer > 0 ? distance(units, item.lastOdometer) : "-";
    // Only an item without any interval gets the note. One that has an interval but whose state
    // could not be told goes on to the full row, with "-" in the cells that are not known.
    if (item.state == DueState::NoInterval && !item.intervalMiles && !item.intervalDays && !item.intervalMonths) {
        std::string line = row("", code, text, iso(item.lastDate), lastAt, "", "", "", "");
        return line + "  no interval known";
    }
    // What is left keeps its sign here, so a service past due shows a negative distance or number
    // of days.
    return row(stateName(item.state), code, text, iso(item.lastDate), lastAt,
               item.dueDate ? iso(*item.dueDate) : "-", item.dueOdometer ? distance(units, *item.dueOdometer) : "-",
               item.milesLeft ? distance(units, *item.milesLeft) : "-",
               item.daysLeft ? std::to_string(*item.daysLeft) : "-");
}

// A distance rounded for the owner to edit: to 100 from 1,000 up, else to 10.
long roundDistance(double value) {
    // 12,849 is divided by 100, rounded to 128 and becomes 12,800; 437 goes by tens and becomes
    // 440. A value below 5 would round to 0, which the minimum turns into 1.
    const double step = value >= 1000 ? 100 : 10;
    return std::max(1L, std::lround(value / step) * static_cast<long>(step));
}

}  // namespace

std::string DueCommand::iso(const CalendarDate& date) {
    std::string text;
    date.appendIso(text);
    return text;
}

std::string DueCommand::distanceText(const Units& units, double miles) {
    // The conversion comes before the rounding, so kilometres are rounded as kilometres and not
    // from whole miles: 100 miles show as 161 km.
    return SummaryTable::grouped(SummaryTable::fixed(std::round(units.distance(miles)), 0));
}

// NoInterval has no word, which leaves its cell in the table blank; csvRows() puts its own words
// there. The return after the switch covers a value outside the enumeration.
std::string_view DueCommand::stateName(DueState state) {
    switch (state) {
        case DueState::Overdue: return "OVERDUE";
        case DueState::Due: return "DUE";
        case DueState::Ok: return "ok";
        case DueState::NoInterval: return "";
    }
    return "";
}

// A code without a description is called by its letter, such as "code G". The letter is made only
// for codes 0 to 7, since description() never returns an empty name for the higher ones.
std::string DueCommand::codeName(const ControlRecord& control, int code) {
    const std::string name = description(control, code);
    return name.empty() ? "code " + std::string(1, static_cast<char>('G' + code)) : name;
}

std::vector<std::string> DueCommand::lines(const DueList& list, const ControlRecord& control, const Units& units,
                                           const std::string& label, bool quiet) {
    std::vector<std::string> out;
    // These point into list.items, which is const and outlives the call, so no item is copied.
    std::vector<const DueItem*> shown;
    for (const DueItem& item : list.items) {
        if (item.code > 7) continue;  // the other codes are in the CSV only
        if (quiet && item.state != DueState::Overdue && item.state != DueState::Due) continue;
        shown.push_back(&item);
    }
    // Quiet output is bare rows, and an empty result when nothing is due. The vehicle's name is
    // missing here on purpose: run() puts it above the rows when there are several vehicles.
    if (quiet) {
        for (const DueItem* item : shown) out.push_back(itemRow(*item, control, units));
        return out;
    }
    out.push_back(label + ": what is due on " + iso(list.on));
    const std::string unit(units.distanceName());
    if (!list.odometerOn) {
        out.push_back("No fuel record: the odometer is not known, distances are not estimated");
    } else {
        // A stale fuel log's odometer is its last reading's, not an estimate.
        std::string line = (list.fuelStale ? "Odometer " : "Odometer about ") + distance(units, *list.odometerOn) +
                           " " + unit + (list.fuelStale ? " at the last fuel record" : "");
        // The daily distance is a separate optional: an odometer can be known without a rate, and
        // the line then ends after the reading.
        if (list.rate.milesPerDay)
            line += ", driven " + SummaryTable::fixed(units.distance(*list.rate.milesPerDay), 1) + " " + unit +
                    (list.fuelStale ? " a day until then" : " a day");
        out.push_back(line);
    }
    // Whoever fills the list must set the last fuel date whenever fuelStale is true, as it is read
    // here without a test.
    if (list.fuelStale) out.push_back("no fuel record since " + iso(*list.rate.lastFuel));
    out.emplace_back();
    if (shown.empty()) {
        out.push_back("No maintenance record of the codes G to N");
        return out;
    }
    // The headings go through row() like the data, so a changed column width moves both together.
    out.push_back(row("", "", "", "Last done", "", "Due", "", "Due in", ""));
    out.push_back(row("State", "", "Code", "date", unit, "date", unit, unit, "days"));
    for (const DueItem* item : shown) out.push_back(itemRow(*item, control, units));
    return out;
}

// The rows come without a header line, which run() writes once before the first vehicle. The order
// of the fields here has to match CsvHeader. Unlike the text table, the rows include the codes
// above 7.
std::string DueCommand::csvRows(const DueList& list, const ControlRecord& control, const Units& units,
                                const std::string& label) {
    std::string out;
    // The comma is written before the test, so a missing value leaves an empty field and the later
    // columns stay in place. Values are rounded to one decimal, after conversion for distances:
    // 12.34 becomes 123.4, then 123, then 12.3. Days and months pass false, since they must not be
    // converted.
    auto number = [&](std::optional<double> value, bool isDistance) {
        out += ',';
        if (value) Csv::appendNumber(out, std::round((isDistance ? units.distance(*value) : *value) * 10) / 10);
    };
    for (const DueItem& item : list.items) {
        Csv::appendField(out, label);
        out += ',';
        out += item.code > 7 ? "other" : std::string(1, static_cast<char>('G' + item.code));
        out += ',';
        Csv::appendField(out, item.code > 7 ? std::string() : description(control, item.code));
        out += ',' + std::to_string(item.services) + ',' + iso(item.lastDate);
        number(item.lastOdometer > 0 ? std::optional(item.lastOdometer) : std::nullopt, true);
        out += ',';
        // The stored bytes go in as they are, because appendText() trims and converts them itself
        // and guards against formulas. The label and the code's description go through
        // appendField() instead, which takes text that is already UTF-8.
        Csv::appendText(out, item.lastDescription);
        out += ',';
        // The interval's source stays empty when there is none. The same flag later splits
        // NoInterval in two: "unknown" when an interval exists but gave no state, "no interval"
        // when there is nothing to count from.
        const bool known = item.intervalMiles || item.intervalDays || item.intervalMonths;
        if (known) out += item.owners ? "owner" : "log";
        number(item.intervalMiles, true);
        number(item.intervalMonths ? std::optional<double>(*item.intervalMonths) : std::nullopt, false);
        number(item.intervalDays ? std::optional<double>(*item.intervalDays) : std::nullopt, false);
        out += ',';
        if (item.dueDate) out += iso(*item.dueDate);
        number(item.dueOdometer, true);
        number(item.milesLeft, true);
        number(item.daysLeft ? std::optional<double>(*item.daysLeft) : std::nullopt, false);
        out += ',';
        out += item.state == DueState::NoInterval ? (known ? "unknown" : "no interval") : stateName(item.state);
        out += "\r\n";
    }
    return out;
}

// Returns the whole text of a new settings file without writing it; run() publishes it. Lines that
// are only suggestions begin with "#", so that they take no effect until the owner removes the
// sign.
std::string DueCommand::settingsFile(const DueList& list, const ControlRecord& control, const Units& units,
                                     const std::string& section, int withinDays,
                                     std::optional<double> withinMiles) {
    const bool km = units.system == Units::Metric;
    std::string out =
        "# rpt1.toml: the service intervals of the vehicles in this folder, read by\n"
        "# `rpt1 due`. Each maintenance code G to N takes miles (or km) and months,\n"
        "# either or both: G = { miles = 5000, months = 6 }. CODE = false leaves a\n"
        "# code out (repairs are not periodic); a code without a line keeps the\n"
        "# estimate from the log. [due.NAME] holds those of the vehicle NAME, read\n"
        "# with --vehicle NAME.\n#\n"
        "# A code is DUE within_days before its due date (--within DAYS), or, with\n"
        "# within_miles or within_km, that distance before its due odometer\n"
        "# (--within-distance N).\n#\n"
        "# Estimated on " + iso(list.on) + " from the maintenance log of " + Vehicle::nameOf(control) + ".\n"
        "[" + section + "]\n"
        "within_days = " + std::to_string(withinDays) + "\n";
    const std::string windowKey = km ? "within_km" : "within_miles";
    // A window that was given is written as a live setting, rounded to a whole unit. Otherwise the
    // line is only a suggestion taken from the daily distance: 31 miles a day over 30 days is 930,
    // written as 930, while 41 a day is 1,230 and becomes 1,200. Without a usable rate a fixed
    // figure stands as the example.
    if (withinMiles) {
        out += windowKey + " = " + std::to_string(std::lround(units.distance(*withinMiles))) + "\n";
    } else if (list.rate.milesPerDay && *list.rate.milesPerDay > 0) {
        const double driven = units.distance(*list.rate.milesPerDay * withinDays);
        out += "# " + windowKey + " = " + std::to_string(roundDistance(driven)) + "  # about " +
               std::to_string(withinDays) + " days of driving\n";
    } else {
        out += "# " + windowKey + " = " + std::string(km ? "800" : "500") + "\n";
    }
    // Stays false until a code gets a live line, so the file can end with a hint when the log
    // yielded no interval.
    bool any = false;
    // The loop goes over the codes and not over the items, so that a code without a record is also
    // listed, in the order G to N.
    for (int code = 0; code < 8; ++code) {
        const DueItem* found = nullptr;
        for (const DueItem& item : list.items)
            if (item.code == code) found = &item;
        const char letter = static_cast<char>('G' + code);
        const std::string name = description(control, code);
        // This opens a comment line that each branch below must finish with its own line end;
        // otherwise the setting after it would become part of the comment.
        out += "# " + std::string(1, letter) + (name.empty() ? "" : " " + name) + ": ";
        if (!found) {
            out += "no record\n";
            continue;
        }
        const std::string services = std::to_string(found->services) + (found->services == 1 ? " service" : " services");
        // The interval in days decides whether there is an estimate; the one in distance is an
        // optional addition to it. With too few services the code gets a commented-out "= false"
        // for the owner to enable.
        if (!found->intervalDays) {
            out += services + ", too few for an interval\n# " + std::string(1, letter) + " = false\n";
            continue;
        }
        any = true;
        out += services + ", a median";
        if (found->intervalMiles) out += " " + distance(units, *found->intervalMiles) + " " + std::string(units.distanceName()) + " and";
        out += " " + std::to_string(*found->intervalDays) + " days apart\n";
        // The divisor is the mean length of a month in days, 365.2425 / 12. An interval of 182
        // days gives 5.98 and so 6 months; one of 10 days would round to 0 and is raised to 1.
        const long months = std::max(1L, std::lround(*found->intervalDays / 30.436875));
        out += std::string(1, letter) + " = { ";
        if (found->intervalMiles)
            out += std::string(km ? "km" : "miles") + " = " + std::to_string(roundDistance(units.distance(*found->intervalMiles))) + ", ";
        out += "months = " + std::to_string(months) + " }\n";
    }
    if (!any) out += "# (no code has three services yet: give the intervals by hand)\n";
    return out;
}

namespace {

// The output file, when one is given, may be no file of any vehicle's log
// book: each vehicle's are guarded in its folder in turn.
void checkOutput(const std::vector<DueVehicle>& vehicles, const std::string& output) {
    if (vehicles.size() < 2) return;  // the one vehicle's files are guarded already
    // Every vehicle's folder is guarded since it was entered: the output, as
    // given from where the program started, is checked against them all.
    DosFiles::checkStandardStreams();
    // "-" is standard output, where no file is replaced.
    if (output != "-") DosFiles::checkReplaceable(output);
}

std::time_t now() { return std::time(nullptr); }

}  // namespace

// Returns 0 when nothing is due and 1 when something is. It also returns 1 when --init finds a
// settings file in place, 2 for an unusable notice target or settings file, and 3 when the notice
// failed, which takes the place of the 0 or 1.
int DueCommand::run(const DueOptions& options) {
    const Units units = Units::named(options.units).value_or(Units{});
    // A date in options.on must be one that fromText() accepts, because the result is read without
    // a test; an empty one means today.
    const CalendarDate on = options.on.empty() ? CalendarDate::today() : *CalendarDate::fromText(options.on);
    // A single empty name stands for no folder given, so the loop below runs once in either case.
    // The messages test for it and say "this folder" or leave out the path.
    const std::vector<std::string> folders = options.folders.empty() ? std::vector<std::string>{""} : options.folders;
    CommandOutput output(options.output);  // a relative path counts from here
    DueNotice::Target target;
    if (options.notify) {
        // The target is settled before any folder is entered, so a mistake in it ends the run with
        // no log read and no output written.
        auto found = DueNotice::target(options.notifyUrl, options.notifyFile);
        if (const auto* problem = std::get_if<std::string>(&found)) {
            std::fprintf(stderr, "rpt1: %s\n", problem->c_str());
            return 2;
        }
        target = std::get<DueNotice::Target>(found);
    }
    // The option is in the units shown and the lists are in miles, so it is divided by what one
    // mile is in those units: 500 km become about 311 miles. Without the option the owner's
    // setting can still apply.
    const std::optional<double> givenMiles =
        options.withinDistance ? std::optional(*options.withinDistance / units.distance(1)) : std::nullopt;
    std::vector<DueVehicle> vehicles;
    std::vector<std::string> names;
    for (const std::string& folder : folders) {
        RecordFile controlFile;
        // The label and the list start out empty. The list is filled further down in this pass,
        // the label only after the loop, when all the names are known.
        DueVehicle vehicle{{}, Vehicle::enter(folder, controlFile, options.vehicle), {}};
        const LogBookEntries entries = Vehicle::readLogs(vehicle.control, !options.quiet);
        OwnerIntervals owner;
        // With --init the settings are not read and the owner's intervals stay empty, so the new
        // file holds estimates from the log alone.
        if (!options.init) {
            // This path is only for messages: "ford" and "ford/" both show as "ford/rpt1.toml".
            // The file is read by its bare name in the folder that was entered.
            const std::string shown = folder.empty() ? std::string(VehicleSettings::FileName)
                                                     : folder + (folder.back() == '/' ? "" : "/") +
                                                           std::string(VehicleSettings::FileName);
            auto settings = VehicleSettings::read(std::string(VehicleSettings::FileName), Vehicle::nameOf(vehicle.control),
                                                  options.vehicle.empty(), DosFiles::folder());
            if (const auto* problem = std::get_if<VehicleSettings::Problem>(&settings)) {
                std::fprintf(stderr, "rpt1: %s%s: %s\n", Failure::printable(shown).c_str(),
                             problem->line > 0 ? (" line " + std::to_string(problem->line)).c_str() : "",
                             Failure::printable(problem->text).c_str());
                return 2;
            }
            owner = std::get<OwnerIntervals>(settings);
        }
        // The options' window of DUE, else the owner's, else 30 days alone.
        const int withinDays = options.within.value_or(owner.within.days.value_or(DefaultWithinDays));
        // Days and distance are chosen independently of each other: --within 10 together with an
        // owner's within_miles of 500 uses both. There is no default distance, so it can stay
        // unset.
        const std::optional<double> withinMiles = givenMiles ? givenMiles : owner.within.miles;
        vehicle.list = Due::of(entries, owner, on, withinDays, withinMiles);
        if (options.init) {
            // The one file of the folder the program writes for the owner,
            // made under the writer's lock and never over one that is there.
            const std::string shown = folder.empty() ? std::string(".") : folder;
            // The lock is taken before the test for an existing file. The other way round, two
            // runs could both find nothing there and both go on to write.
            WriterLock lock;
            lock.take(shown);
            struct stat info {};
            // Only a clear "no such file" lets the run go on. A symbolic link counts as present
            // even if its target is missing, since it is not followed, and so does an error such
            // as a denied access.
            if (fstatat(DosFiles::folder(), VehicleSettings::FileName.data(), &info, AT_SYMLINK_NOFOLLOW) == 0 ||
                errno != ENOENT) {
                std::fprintf(stderr, "rpt1: %s already holds a rpt1.toml; edit it, or move it away for a new one\n",
                             folder.empty() ? "this folder" : Failure::printable(folder).c_str());
                return 1;
            }
            LogReplacement::checkFolderWritable(shown);
            LogReplacement::publish(
                {{std::string(VehicleSettings::FileName),
                  settingsFile(vehicle.list, vehicle.control, units,
                               options.vehicle.empty() ? "due" : "due." + Vehicle::nameOf(vehicle.control),
                               withinDays, withinMiles)}},
                std::string(VehicleSettings::FileName) + " was written");
            // Leaves from inside the loop after the first folder, which is why check() allows just
            // one with --init. The output is never opened on this path.
            return 0;
        }
        names.push_back(Vehicle::nameOf(vehicle.control));
        vehicles.push_back(std::move(vehicle));
    }
    // Labels are made from all the names and folders together. Names, folders and vehicles have
    // one entry for each pass of the loop, so the same index means the same vehicle in all three.
    const std::vector<std::string> labels = vehicleLabels(names, folders);
    for (std::size_t i = 0; i < vehicles.size(); ++i) vehicles[i].label = labels[i];
    checkOutput(vehicles, options.output);

    std::string text;
    bool due = false;
    // Worked out from all the vehicles whatever the format, since both the exit status and the
    // notice depend on it.
    for (const DueVehicle& vehicle : vehicles) due = due || vehicle.list.anythingDue();
    if (options.format == "csv") {
        text = std::string(CsvHeader) + "\r\n";
        for (const DueVehicle& vehicle : vehicles) text += csvRows(vehicle.list, vehicle.control, units, vehicle.label);
    } else if (options.format == "ics") {
        // The moment of writing is passed in here; the lists themselves are for the day in `on`,
        // which can be another.
        text = DueCalendar::of(vehicles, units, now());
    } else if (options.format == "text") {
        // Quiet mode leaves out vehicles with nothing due, so the whole text can be empty. It
        // names a vehicle only when there are several, while the full list puts an empty line
        // between vehicles instead.
        for (const DueVehicle& vehicle : vehicles) {
            if (options.quiet && !vehicle.list.anythingDue()) continue;
            if (!text.empty() && !options.quiet) text += "\n";
            if (options.quiet && vehicles.size() > 1) text += vehicle.label + ":\n";
            for (const std::string& line : lines(vehicle.list, vehicle.control, units, vehicle.label, options.quiet))
                text += line + "\n";
        }
    }
    const Paper paper = Paper::named(options.paper).value_or(Paper::systemDefault());
    // The printer gets the sheet's data and the finished text as well, because the printer's own
    // format setting can ask for the text. The output file is not opened in this case.
    if (options.printer) {
        SpoolerPrinter printer;
        DueSheet::print(printer, vehicles, units, CalendarDate::today(), paper, text);
    } else {
        OutputFile out;
        out.attach(output.open(), output.name(), "the list of what is due");
        if (options.format == "pdf")
            DueSheet::write(vehicles, units, CalendarDate::today(), paper, [&out](std::string_view bytes) { out.write(bytes); });
        else
            out.write(text);
        // The file is closed before the commit, so that everything has been handed over by the
        // time the output is made final.
        out.close();
        output.commit();
    }
    // The notice comes after the list has been delivered, so a failure to send it changes the
    // status but does not cost the user the list.
    if (options.notify) {
        // Checked on every run, so that a URL or token that cannot go is told
        // before the day something is due; posted only when something is.
        const std::string problem =
            DueNotice::post(DueNotice::request(vehicles, units, options.notifyFormat, target), due);
        if (!problem.empty()) {
            std::fprintf(stderr, "rpt1: the notice was not sent: %s\n", Failure::printable(problem).c_str());
            return 3;
        }
    }
    return due ? 1 : 0;
}

namespace {

// The extension is what lets -o choose a format; text has none and is the fallback in run(). A
// name added here also needs its own branch in DueCommand::run(), which would otherwise write an
// empty text for it.
constexpr SharedOptions::Format kFormats[] = {{"text", ""}, {"csv", ".csv"}, {"ics", ".ics"}, {"pdf", ".pdf"}};

// CLI11 keeps references to the fields of options_ and fills them while it parses. The object
// therefore has to exist before parsing, stay at the same address and live through check() and
// run().
class DueInvocation final : public Invocation {
public:
    explicit DueInvocation(CLI::App& command) {
        options_.format.clear();  // by -o's extension, else text
        SharedOptions::folders(command, options_.folders);
        SharedOptions::vehicle(command, options_.vehicle);
        // The returned option is kept because --printer, declared further down, has to name it as
        // excluded; the same goes for the format. Both must be declared before it.
        CLI::Option* output = SharedOptions::output(command, options_.output);
        SharedOptions::date(command, "--on", options_.on, "the day the list is for (default: today)");
        // The empty description keeps the range check from adding its own wording to the help
        // text, where the limits are already given.
        command.add_option("--within", options_.within,
                           "DUE within this many days of the due date, 0 to 3650 (default: rpt1.toml's "
                           "within_days, else 30)")
            ->check(CLI::Range(0, VehicleSettings::MostWithinDays).description(""))
            ->type_name("DAYS");
        command.add_option("--within-distance", options_.withinDistance,
                           "DUE also within this distance of the due odometer, in the units shown "
                           "(default: rpt1.toml's within_miles or within_km, else none)")
            ->check(CLI::Range(0.0, VehicleSettings::MostWithinMiles).description(""))
            ->type_name("N");
        SharedOptions::units(command, options_.units);
        command.add_flag("--quiet", options_.quiet,
                             "only the OVERDUE and DUE lines, nothing when there are none, and no "
                             "warnings of single records: for cron");
        CLI::Option* format = SharedOptions::format(
            command, options_.format, kFormats,
            "text: a table in 80 columns; csv: RFC 4180, every code; ics: an iCalendar file, an "
            "all-day event for each due date; pdf: a sheet for the glovebox, a page for each vehicle "
            "(default: by the extension of -o, else text)");
        SharedOptions::paper(command, options_.paper, "the sheet's paper, also the printer's");
        command.add_flag("--printer", options_.printer,
                         "the sheet as one job through lp, as the reports are printed (with "
                         "RPT1_PRINTER_FORMAT=text the list's text), instead of a file")
            ->excludes(format)
            ->excludes(output);
        // The URL may be left out, so a bare --notify is valid and leaves notifyUrl empty. Whether
        // a notice is wanted must be read from the option's count, not from the URL.
        notify_ = command.add_option("--notify", options_.notifyUrl,
                                     "post one notice when something is OVERDUE or DUE: to URL, else the "
                                     "url of --notify-file, else RPT1_NOTIFY_URL; status 3 when it fails")
                      ->expected(0, 1)
                      ->type_name("[URL]");
        notifyFile_ = command.add_option("--notify-file", options_.notifyFile,
                                         "the notice's url and token (TOML: url = \"...\", token = \"...\"), a "
                                         "file only its owner may read; implies --notify")
                          ->type_name("FILE");
        command.add_option("--notify-format", options_.notifyFormat,
                           "ntfy: the text as the body with Title, Priority and Tags headers; json: a "
                           "document of the items for a webhook (default: ntfy)")
            ->check(CLI::IsMember({"ntfy", "json"}).description(""))
            ->type_name("ntfy|json");
        command.add_flag("--init", options_.init,
                         "write rpt1.toml into the folder with the intervals estimated from the log "
                         "and the window of DUE, commented, for the owner to edit; never over an "
                         "existing one");
    }
    // Refuses the combinations that the parser's own checks and exclusions do not cover. The
    // format is resolved first, so a format that comes from the extension of -o counts like one
    // given by name.
    void check() const override {
        const std::string format = SharedOptions::chosenFormat(options_.format, options_.output, kFormats);
        if (options_.init && (options_.quiet || !format.empty() || options_.output != "-"))
            throw UsageProblem{"rpt1: --init writes a file; it goes with neither --quiet, --format nor -o"};
        if (options_.init && (notify_->count() > 0 || notifyFile_->count() > 0))
            throw UsageProblem{"rpt1: --init writes a file; it goes with no --notify"};
        if (options_.init && options_.printer)
            throw UsageProblem{"rpt1: --init writes a file; it goes with no --printer"};
        // Only a terminal is refused: a PDF sent to standard output through a pipe or into a file
        // passes.
        if (format == "pdf" && options_.output == "-" && isatty(STDOUT_FILENO))
            throw UsageProblem{"rpt1: a PDF is not for the terminal: give -o FILE"};
        if (!options_.paper.empty() && format != "pdf" && !options_.printer)
            throw UsageProblem{"rpt1: --paper goes with --format pdf or --printer"};
        if (options_.init && options_.folders.size() > 1)
            throw UsageProblem{"rpt1: --init writes the rpt1.toml of one folder; give one -C DIR"};
    }
    // Works on a copy, so options_ stays as it was parsed. Here --notify-file alone also turns the
    // notice on, and a format that neither the option nor the extension settled becomes "text".
    int run() override {
        DueOptions options = options_;
        options.notify = notify_->count() > 0 || notifyFile_->count() > 0;
        options.format = SharedOptions::chosenFormat(options.format, options.output, kFormats);
        if (options.format.empty()) options.format = "text";
        return DueCommand::run(options);
    }

private:
    DueOptions options_;
    // Both options belong to the CLI::App and are only borrowed. The constructor sets them, and
    // check() and run() read their counts without a test for null, so the command has to outlive
    // this object.
    CLI::Option* notify_ = nullptr;
    CLI::Option* notifyFile_ = nullptr;
};

}  // namespace

// The function at the end declares the options on the command and returns the object they are
// bound to; whoever calls it must keep that object until the command has run.
const Subcommand DueCommand::descriptor{
    "due", "what service is due next by distance and time; status 1 when something is due",
    "rpt1 due --quiet -C ~/logbook/ford", "",
    [](CLI::App& command) -> std::unique_ptr<Invocation> { return std::make_unique<DueInvocation>(command); }};
