// `rpt1 new`: a log book started in a folder: VEHICLE.CTL naming the vehicle
// and describing its codes, the fuel log with its opening reading, and an
// empty maintenance log.
#pragma once
#include <string>
#include <vector>

#include "changes/write_options.h"
#include "cli/subcommand.h"

struct NewOptions {
    WriteOptions write;
    std::string name, date, odometer, units = "us";
    std::vector<std::string> paid, maint;  // "A=TEXT", "G=TEXT"
};

namespace NewCommand {
extern const Subcommand descriptor;
int run(const NewOptions& options);
// Why `name` cannot name a vehicle, or empty: 1-8 characters a DOS file name
// allows, one blank inside at most, and not REPORT.
std::string nameProblem(const std::string& name);
}  // namespace NewCommand
