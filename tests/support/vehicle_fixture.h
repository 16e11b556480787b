// A small vehicle in the rig's folder: VEHICLE.CTL for FORD on drive A, a fuel
// log and a maintenance log, and the frame started on it.
#pragma once
#include <string>
#include <vector>

#include "menu/startup.h"
#include "support/headless_rig.h"
#include "demo/record_builder.h"

inline void writeVehicle(HeadlessRig& rig, const std::vector<std::string>& gas,
                         const std::vector<std::string>& maint) {
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    rig.folder.writeFile("FORD.GAS", RecordBuilder::file(gas));
    rig.folder.writeFile("FORD.MNT", RecordBuilder::file(maint));
    Startup::run(rig.frame);
}

// Three fuel purchases after the opening record, and three expenses.
inline void writeSmallVehicle(HeadlessRig& rig) {
    writeVehicle(rig,
                 {RecordBuilder::gas({.date = "12-20-89", .odometer = "1000"}),
                  RecordBuilder::gas({.date = "01-05-90", .odometer = "1300", .gallons = "10"}),
                  RecordBuilder::gas({.date = "02-05-90", .odometer = "1600", .gallons = "10"}),
                  RecordBuilder::gas({.date = "03-05-90", .odometer = "1900", .gallons = "10"})},
                 {RecordBuilder::maint({.date = "01-10-90", .description = "OIL", .codes = "AG "}),
                  RecordBuilder::maint({.date = "02-10-90", .description = "LOAN", .codes = "BM#"}),
                  RecordBuilder::maint({.date = "03-10-90", .description = "TIRES", .codes = "CH "})});
}
