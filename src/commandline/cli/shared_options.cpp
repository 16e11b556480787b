/*
 * Builds the command-line options that several subcommands have in common, so that each keeps one
 * spelling, help text and check. Each function binds a variable of the caller to an option; CLI11
 * fills it while parsing, so the variable must stay at its address until then. The validators
 * accept a value by returning an empty string and refuse it by returning the message to show.
 * chosenFormat is the exception: it is called after parsing, when both the output's name and
 * --format are known.
 */
#include "cli/shared_options.h"

#include <cctype>

#include <optional>
#include <vector>

#include "cli/subcommand.h"
#include "cli/vehicle.h"
#include "logfiles/date_key.h"
#include "platform/ascii.h"
#include "platform/utf8.h"

namespace {

// A date as MM-DD-YY, or as YYYY-MM-DD for a year the two-digit field holds
// (1969-2068, as the log's dates are read): the value becomes MM-DD-YY.
const CLI::Validator kDate(
    [](std::string& value) -> std::string {
        // Kept because `value` may be rewritten below, while the messages have to show what was
        // typed.
        const std::string given = value;
        // Only the shape and the year are tested here; month and day are left to the calendar
        // check. 2025-03-09 becomes 03-09-25, and text of another shape goes to that check
        // unchanged.
        if (value.size() == 10 && value[4] == '-' && value[7] == '-') {
            const std::string year = value.substr(0, 4);
            if (year.find_first_not_of("0123456789") == std::string::npos) {
                const int number = std::stoi(year);
                // The range spans exactly 100 years, so two digits still tell them apart: 1969
                // gives 69, 2068 gives 68. Four digits are certain here, so stoi cannot fail.
                if (number < 1969 || number > 2068)
                    return "the date field refuses " + given + " (a year from 1969 to 2068)";
                value = value.substr(5, 2) + "-" + value.substr(8, 2) + "-" + year.substr(2);
            }
        }
        if (DateText::isCalendarDate(value)) return {};
        // Asked before the typed text is put back, since it judges the MM-DD-YY form. It separates
        // a date the field would take but no calendar has, such as 02-29-25, from text the field
        // refuses too.
        const bool fieldTakesIt = DateText::isValid(value);
        value = given;
        if (fieldTakesIt) return given + " is no calendar date (February 29 only in a leap year)";
        return "the date field refuses " + given +
               " (MM-DD-YY or YYYY-MM-DD with a month 01-12 and a day that month has)";
    },
    "");

const CLI::Validator kFileName(
    [](std::string& value) -> std::string {
        if (value.empty()) return "an empty file name; give a file, or - for standard output";
        return {};
    },
    "");

// The code points of `text` as UTF-8, strictly: no overlong form, no
// surrogate, nothing past U+10FFFF; empty when `text` is not UTF-8.
std::optional<std::vector<char32_t>> codePoints(std::string_view text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const Utf8::Sequence sequence = Utf8::at(text, i);
        // A length of 0 marks bytes that are not UTF-8. Returning here also keeps the loop from
        // standing still, as `i` advances by that length.
        if (sequence.length == 0) return std::nullopt;
        points.push_back(sequence.point);
        i += sequence.length;
    }
    return points;
}

// A money symbol: UTF-8 of 1 to 8 bytes without a control character (C0, DEL
// or C1), since it goes onto terminals and into PDFs as it is.
const CLI::Validator kCurrency(
    [](std::string& value) -> std::string {
        // The limit counts bytes, not characters: a euro sign takes three of the eight.
        if (value.empty() || value.size() > 8) return "a symbol of 1 to 8 bytes";
        // Control characters are looked for among code points, not bytes. The euro sign is E2 82
        // AC, and a test of single bytes would take its 82 for a C1 control.
        const std::optional<std::vector<char32_t>> points = codePoints(value);
        if (!points) return "a symbol in UTF-8";
        for (const char32_t point : *points)
            if (point < 0x20 || (point >= 0x7F && point < 0xA0)) return "no control characters";
        return {};
    },
    "");

}  // namespace

CLI::Option* SharedOptions::folder(CLI::App& command, std::string& folder) {
    return command.add_option("-C,--folder", folder, "the vehicle's folder (default: the current one)")
        ->type_name("DIR");
}

CLI::Option* SharedOptions::folders(CLI::App& command, std::vector<std::string>& folders) {
    // expected(1, -1) lets one -C take several words but not none, and take_all keeps the words of
    // every repeated -C instead of refusing the repetition.
    return command
        .add_option("-C,--folder", folders,
                    "the folders of one or more vehicles, up to the next option; -C again for more "
                    "(default: the current one)")
        ->expected(1, -1)
        ->take_all()
        ->type_name("DIR");
}

CLI::Option* SharedOptions::vehicle(CLI::App& command, std::string& vehicle) {
    return command
        .add_option("--vehicle", vehicle,
                    "read NAME.GAS and NAME.MNT of the folder in place of the vehicle VEHICLE.CTL names")
        ->check(CLI::Validator(
            [](std::string& value) -> std::string {
                // The name is checked but not changed, so the caller gets it in the case it was
                // typed; capitals are used only for the comparison with REPORT.
                if (!Vehicle::isVehicleName(value))
                    return value + " is no vehicle name: 1 to 8 characters of a DOS file name, no path";
                // Read in capitals, as DOS names it: REPORT's logs are the report files.
                if (Ascii::uppered(value) == "REPORT")
                    return value + " is no vehicle name: the logs of REPORT would be the report files REPORT.GAS and REPORT.MNT";
                return {};
            },
            ""))
        ->type_name("NAME");
}

CLI::Option* SharedOptions::output(CLI::App& command, std::string& output, const std::string& what) {
    return command.add_option("-o,--output", output, what)->check(kFileName)->type_name("FILE");
}

void SharedOptions::dateRange(CLI::App& command, std::string& from, std::string& to) {
    // transform, not check: CLI11 drops what a check does to the value, and a date typed as
    // YYYY-MM-DD would reach the caller unconverted.
    command.add_option("--from", from, "the first date kept, MM-DD-YY or YYYY-MM-DD (default: the log's first)")
        ->transform(kDate)
        ->type_name("DATE");
    command.add_option("--to", to, "the last date kept, MM-DD-YY or YYYY-MM-DD (default: the log's last)")
        ->transform(kDate)
        ->type_name("DATE");
}

CLI::Option* SharedOptions::date(CLI::App& command, const std::string& name, std::string& date,
                                 const std::string& what) {
    return command.add_option(name, date, what + ", MM-DD-YY or YYYY-MM-DD")->transform(kDate)->type_name("DATE");
}

CLI::Option* SharedOptions::units(CLI::App& command, std::string& units) {
    // Case counts here, unlike for --paper: `UK` is refused.
    return command
        .add_option("--units", units,
                    "us: miles, US gallons, mpg (as stored); uk: miles, imperial gallons; "
                    "metric: km, litres, L/100 km (default: us)")
        ->check(CLI::IsMember({"us", "uk", "metric"}).description(""))
        ->type_name("us|uk|metric");
}

CLI::Option* SharedOptions::currency(CLI::App& command, std::string& currency) {
    return command.add_option("--currency", currency, "the money's symbol in the headings (default: $)")
        ->check(kCurrency)
        ->type_name("SYMBOL");
}

CLI::Option* SharedOptions::paper(CLI::App& command, std::string& paper, const std::string& what) {
    // ignore_case lets `A4` pass, but a check leaves the value as typed, so whoever reads it must
    // cope with either case.
    return command
        .add_option("--paper", paper,
                    what + " (default: the system's, from PAPERSIZE or /etc/papersize, else letter)")
        ->check(CLI::IsMember({"letter", "a4"}, CLI::ignore_case).description(""))
        ->type_name("letter|a4");
}

CLI::Option* SharedOptions::format(CLI::App& command, std::string& format,
                                   std::span<const Format> formats, const std::string& what) {
    // The names are copied into strings for the membership check, and the same loop joins them for
    // the help: dos, text and pdf give `dos|text|pdf`.
    std::vector<std::string> names;
    std::string type;
    for (const Format& each : formats) {
        names.emplace_back(each.name);
        type += (type.empty() ? "" : "|") + std::string(each.name);
    }
    return command.add_option("--format", format, what)
        ->check(CLI::IsMember(names).description(""))
        ->type_name(type);
}

std::string SharedOptions::chosenFormat(const std::string& format, const std::string& output,
                                        std::span<const Format> formats) {
    const std::size_t dot = output.rfind('.');
    // A slash after the last dot means that the dot belongs to a folder, so `out.d/ford` and
    // `./ford` have no extension. Lowering the rest makes `ford.PDF` count as `.pdf`.
    const std::string extension = dot == std::string::npos || output.find('/', dot) != std::string::npos
                                      ? std::string()
                                      : Ascii::lowered(output.substr(dot));
    // Formats without an extension are passed over; otherwise an output without one would match
    // them. Should two rows share an extension, the later one wins.
    const Format* named = nullptr;
    for (const Format& each : formats)
        if (!each.extension.empty() && each.extension == extension) named = &each;
    // The result may still be empty, when neither --format nor the extension says anything; the
    // caller then applies its own default.
    if (named == nullptr) return format;
    if (format.empty()) return std::string(named->name);
    // With `-o ford.pdf`, --format pdf is accepted as a repetition, while --format text throws.
    if (format != named->name)
        throw UsageProblem{"rpt1: -o " + output + " names the " + std::string(named->name) +
                           " format, not --format " + format};
    return format;
}
