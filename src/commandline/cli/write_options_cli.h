// The options every writing subcommand shares.
#pragma once
#include <CLI/CLI.hpp>
#include <string>

#include "changes/write_options.h"

namespace WriteOptionsCli {
// --dry-run and --no-backup.
void add(CLI::App& command, WriteOptions& options);
// --units us|uk|metric for the amounts given.
void units(CLI::App& command, std::string& units);
}  // namespace WriteOptionsCli
