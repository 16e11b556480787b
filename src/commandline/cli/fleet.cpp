/*
 * Reads a fleet in two passes: open() visits each folder for its control record, energy and label,
 * and readLogs() later goes back into one folder for its entries. FleetVehicle carries what the
 * second visit needs, so open() comes first. The two checks work on the same list.
 */
#include "cli/fleet.h"

#include "cli/vehicle.h"
#include "logfiles/gas_log.h"
#include "platform/dos_files.h"

std::vector<FleetVehicle> Fleet::open(const std::vector<std::string>& folders, const std::string& vehicle) {
    const std::vector<std::string> given = folders.empty() ? std::vector<std::string>{""} : folders;
    std::vector<FleetVehicle> vehicles;
    std::vector<std::string> names;
    vehicles.reserve(given.size());
    names.reserve(given.size());
    for (const std::string& folder : given) {
        RecordFile controlFile;
        FleetVehicle read;
        read.folder = folder;
        read.control = Vehicle::enter(folder, controlFile, vehicle);
        // Kept as the bytes in the file, since control may name another vehicle after enter();
        // readLogs() hands both to guard().
        controlFile.read(1, read.asRead.bytes.data());
        read.energy = Vehicle::energy(read.control, vehicle.empty());
        {
            // A vehicle without a fuel log fails now, before any output.
            GasLog gas;
            gas.open(read.control, false);
        }
        names.push_back(Vehicle::nameOf(read.control));
        vehicles.push_back(std::move(read));
    }
    // Labels wait for the whole list, since only then is a shared name known. The index ties them
    // together, as names, given and vehicles run in step.
    const std::vector<std::string> labels = vehicleLabels(names, given);
    for (std::size_t i = 0; i < vehicles.size(); ++i) vehicles[i].label = labels[i];
    return vehicles;
}

LogBookEntries Fleet::readLogs(const FleetVehicle& vehicle, bool warn) {
    Vehicle::openFolder(vehicle.folder);
    Vehicle::guard(vehicle.asRead, vehicle.control);
    return Vehicle::readLogs(vehicle.control, warn);
}

std::string Fleet::mixedEnergies(const std::vector<FleetVehicle>& vehicles) {
    const FleetVehicle* fuel = nullptr;
    const FleetVehicle* electric = nullptr;
    for (const FleetVehicle& vehicle : vehicles) {
        // A reference to the pointer, so the assignment below sets electric or fuel itself and
        // keeps the first vehicle of each.
        const FleetVehicle*& first = vehicle.energy == VehicleSettings::Energy::Electricity ? electric : fuel;
        if (!first) first = &vehicle;
    }
    if (!fuel || !electric) return {};
    return fuel->label + " runs on fuel and " + electric->label +
           " on electricity (rpt1.toml): gallons and kWh add up to no fleet figure; give them apart";
}

void Fleet::checkOutput(const std::vector<FleetVehicle>& vehicles, const std::string& output) {
    if (vehicles.size() < 2) return;  // the one vehicle's files are guarded already
    // Every vehicle's folder is guarded since it was entered: the output, as
    // given from where the program started, is checked against them all.
    DosFiles::checkStandardStreams();
    if (output != "-") DosFiles::checkReplaceable(output);
}
