// The options several subcommands share, each defined once and added by name:
// the vehicle's folder, the output file, the date range, the units, the
// currency, the paper and the output's format.
#pragma once
#include <CLI/CLI.hpp>
#include <span>
#include <string>
#include <vector>

namespace SharedOptions {
// -C DIR: the vehicle's folder.
CLI::Option* folder(CLI::App& command, std::string& folder);
// -C DIR...: the folders of one or more vehicles, each -C taking the words
// up to the next option, and -C given as often as wanted.
CLI::Option* folders(CLI::App& command, std::vector<std::string>& folders);
// --vehicle NAME: NAME.GAS and NAME.MNT in place of the vehicle VEHICLE.CTL names.
CLI::Option* vehicle(CLI::App& command, std::string& vehicle);
// -o FILE: the file to write, "-" standard output. `what` says what it takes.
CLI::Option* output(CLI::App& command, std::string& output,
                    const std::string& what = "the file to write (default and \"-\": standard output)");
// --from and --to, MM-DD-YY or YYYY-MM-DD (kept as MM-DD-YY).
void dateRange(CLI::App& command, std::string& from, std::string& to);
// One date option `name`, taken as --from and --to are.
CLI::Option* date(CLI::App& command, const std::string& name, std::string& date, const std::string& what);
// --units us|uk|metric.
CLI::Option* units(CLI::App& command, std::string& units);
// --currency SYMBOL.
CLI::Option* currency(CLI::App& command, std::string& currency);
// --paper letter|a4; `what` says which paper it is.
CLI::Option* paper(CLI::App& command, std::string& paper, const std::string& what);
// An output format and the extension of -o that names it ("" for none).
struct Format {
    std::string_view name, extension;
};
// --format, one of `formats`, described by `what`.
CLI::Option* format(CLI::App& command, std::string& format, std::span<const Format> formats,
                    const std::string& what);
// The format for `format` as given and the output's extension: the format
// the extension names when --format is not given; `format` when the
// extension names none. A --format that contradicts the extension is a
// UsageProblem.
std::string chosenFormat(const std::string& format, const std::string& output,
                         std::span<const Format> formats);
}  // namespace SharedOptions
