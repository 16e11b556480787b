// The options several subcommands share, each defined once and added by name:
// the vehicle's folder, the output file, the date range, the units, the
// currency, the paper and the output's format.
#pragma once
#include <CLI/CLI.hpp>
#include <initializer_list>
#include <string>

namespace SharedOptions {
// -C DIR: the vehicle's folder.
CLI::Option* folder(CLI::App& command, std::string& folder);
// -o FILE: the file to write, "-" standard output. `what` says what it takes.
CLI::Option* output(CLI::App& command, std::string& output,
                    const std::string& what = "the file to write (default and \"-\": standard output)");
// --from and --to, MM-DD-YY.
void dateRange(CLI::App& command, std::string& from, std::string& to);
// --units us|uk|metric.
CLI::Option* units(CLI::App& command, std::string& units);
// --currency SYMBOL.
CLI::Option* currency(CLI::App& command, std::string& currency);
// --paper letter|a4; `what` says which paper it is.
CLI::Option* paper(CLI::App& command, std::string& paper, const std::string& what);
// --format, one of `formats`, described by `what`.
CLI::Option* format(CLI::App& command, std::string& format, std::initializer_list<const char*> formats,
                    const std::string& what);
}  // namespace SharedOptions
