/*
 * Binds the options of writing subcommands to the caller's variables, which must outlive the
 * parsing because CLI11 keeps references to them.
 */
#include "cli/write_options_cli.h"

void WriteOptionsCli::add(CLI::App& command, WriteOptions& options) {
    command.add_flag("--dry-run", options.dryRun, "show what would be written and write nothing");
    command.add_flag("--no-backup", options.noBackup,
                     "keep no copy of the earlier log (default: NAME.GAS.bak or NAME.MNT.bak)");
}

void WriteOptionsCli::units(CLI::App& command, std::string& units) {
    // The empty description leaves the list of allowed values to type_name.
    command.add_option("--units", units,
                       "what the amounts given are in: us: miles, US gallons; uk: miles, imperial "
                       "gallons; metric: km, litres (default: us)")
        ->check(CLI::IsMember({"us", "uk", "metric"}).description(""))
        ->type_name("us|uk|metric");
}
