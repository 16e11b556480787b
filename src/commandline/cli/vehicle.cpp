/*
 * Finds and reads what belongs to one vehicle: its control record, its two logs and its energy
 * setting. enter comes first: it opens the folder, reads the control record, puts a given vehicle
 * name into it and has the log book's files guarded. The record it returns is what readLogs,
 * logLength and energy work from. They look in the folder that DosFiles currently holds, so
 * opening another folder redirects them.
 */
#include "cli/vehicle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <map>

#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/screen_buffer.h"

// "FORD" passes; "FORD.GAS", "MY FORD" and a name of nine characters do not.
bool Vehicle::isVehicleName(std::string_view name) {
    return !name.empty() && name.size() <= 8 && name.find('.') == std::string_view::npos &&
           name.find(' ') == std::string_view::npos && DosFiles::isPlainName(name);
}

// A character outside ASCII is one byte in the record but two or three here, so the result may be
// longer than 8 bytes.
std::string Vehicle::nameOf(const ControlRecord& control) {
    std::string name;
    Cp437::appendUtf8(name, control.fileNameStem(), Cp437::Controls::Glyphs);
    return name;
}

ControlRecord Vehicle::chosen(ControlRecord control, const std::string& vehicle) {
    // A DOS name, as DOS shows it: in capitals.
    control.set(ControlRecord::FileName, Ascii::uppered(vehicle));
    return control;
}

// With VEHICLE.CTL naming FORD and OPEL asked for, the list holds VEHICLE.CTL and the .GAS and
// .MNT of both, the logs with the drive letter in front. When both records name the same vehicle,
// the record's own guard is enough.
void Vehicle::guard(const ControlRecord& asRead, const ControlRecord& control) {
    if (asRead.fileNameStem() == control.fileNameStem()) {
        control.guardLogBookFiles();
        return;
    }
    // The logs of both vehicles are the owner's, whichever is read.
    std::vector<std::pair<std::string, std::string>> guarded{{"VEHICLE.CTL", "the control file"}};
    auto add = [&](std::string_view stem) {
        const std::string drive(1, control.defaultDrive());
        guarded.emplace_back(drive + ":" + std::string(stem) + ".GAS", "the fuel log");
        guarded.emplace_back(drive + ":" + std::string(stem) + ".MNT", "the maintenance log");
    };
    // A control file that names no vehicle has no logs to add; an empty stem would put a bare
    // ".GAS" on the list.
    if (asRead.namesVehicle()) add(asRead.fileNameStem());
    add(control.fileNameStem());
    DosFiles::guardLogBook(std::move(guarded));
}

void Vehicle::openFolder(const std::string& folder) {
    if (const int error = DosFiles::openFolder(folder)) Failure::endWithErrno(error, "opening the folder", folder);
}

ControlRecord Vehicle::enter(const std::string& folder, RecordFile& file, const std::string& vehicle) {
    const bool given = !folder.empty();
    openFolder(folder);
    // Made before the open, which takes it as the text for a missing file. The hint about -C is
    // left out when a folder was given.
    std::string missing = "no VEHICLE.CTL in " + Failure::printable(DosFiles::folderPath());
    if (!given) missing += " (give the vehicle's folder with -C DIR)";
    file.open("VEHICLE.CTL", ControlRecord::Length, "the control file", FailureText::FileNotFound,
              missing);
    ControlRecord asRead;
    file.read(1, asRead.bytes.data());
    if (vehicle.empty()) {
        guard(asRead, asRead);
        return asRead;
    }
    const ControlRecord control = chosen(asRead, vehicle);
    guard(asRead, control);
    const std::string name(control.fileNameStem());
    // One of the two logs is enough to accept the name, so a mistyped vehicle ends here with both
    // file names in the message.
    if (!DosFiles::findExisting(name + ".GAS") && !DosFiles::findExisting(name + ".MNT"))
        Failure::end(FailureText::FileNotFound,
                     "no " + name + ".GAS or " + name + ".MNT in " + Failure::printable(DosFiles::folderPath()));
    return control;
}

LogBookEntries Vehicle::readLogs(const ControlRecord& control, bool warn) {
    GasLog gas;
    MaintLog maint;
    gas.open(control, false);
    // No maintenance log is a vehicle without expenses yet, as an empty one is.
    if (logLength(control, "MNT")) {
        maint.open(control, false);
    } else if (warn) {
        const std::string name = control.dataFileName("MNT");
        // Shows the name without its drive: "C:FORD.MNT" is printed as "FORD.MNT". Without a
        // colon, npos + 1 is 0 and the whole name is shown.
        std::fprintf(stderr, "rpt1: %s does not exist; the maintenance log is taken as empty\n",
                     Failure::printable(name.substr(name.find(':') + 1)).c_str());
    }
    // Stands in for the missing log with no bytes, so the steps below treat it like an empty one.
    if (!maint.file.isOpen()) maint.file.openBytes({}, MaintLog::RecordLength);
    // An empty log has no first record to take the date or the count from.
    if (gas.file.length() > 0) {
        gas.readOpeningDate();
        gas.readRecordCount();
    }
    if (maint.file.length() > 0) maint.readRecordCount();
    return LogBookEntries::read(gas, maint, [warn](const std::string& warning) {
        if (warn) std::fprintf(stderr, "rpt1: %s\n", warning.c_str());
    });
}

std::optional<std::int64_t> Vehicle::logLength(const ControlRecord& control, std::string_view extension) {
    const std::optional<std::string> path = DosFiles::resolve(control.dataFileName(extension));
    struct stat info {};
    if (path && fstatat(DosFiles::folder(), path->c_str(), &info, 0) == 0) return info.st_size;
    // The path is tested first, because errno means something only after fstatat has failed.
    if (!path || errno == ENOENT) return std::nullopt;
    return -1;
}

std::vector<std::string> vehicleLabels(const std::vector<std::string>& names,
                                       const std::vector<std::string>& folders) {
    std::map<std::string, int> count;
    for (const std::string& name : names) ++count[name];
    std::vector<std::string> labels;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A name that occurs once needs no folder after it.
        if (count[names[i]] < 2) {
            labels.push_back(names[i]);
            continue;
        }
        std::error_code ignored;
        // An empty folder stands for the current one. Made absolute and normalised, "." still
        // yields a real folder name.
        std::filesystem::path folder = std::filesystem::absolute(folders[i].empty() ? "." : folders[i], ignored)
                                           .lexically_normal();
        // A path ending in a slash has no file name: "/logs/ford-2/" becomes "/logs/ford-2", and
        // the label gets "ford-2".
        if (!folder.has_filename()) folder = folder.parent_path();
        labels.push_back(names[i] + " (" + Failure::printable(folder.filename().string()) + ")");
    }
    return labels;
}

VehicleSettings::Energy Vehicle::energy(const ControlRecord& control, bool ownVehicle) {
    const auto read = VehicleSettings::readEnergy(std::string(VehicleSettings::FileName), nameOf(control), ownVehicle,
                                                  DosFiles::folder());
    if (const auto* problem = std::get_if<VehicleSettings::Problem>(&read)) {
        std::fprintf(stderr, "rpt1: %s%s: %s; the vehicle is taken to run on fuel\n",
                     std::string(VehicleSettings::FileName).c_str(),
                     problem->line > 0 ? (" line " + std::to_string(problem->line)).c_str() : "",
                     Failure::printable(problem->text).c_str());
        return VehicleSettings::Energy::Fuel;
    }
    return std::get<VehicleSettings::Energy>(read);
}

Units Vehicle::unitsFor(Units units, VehicleSettings::Energy energy) {
    units.electric = energy == VehicleSettings::Energy::Electricity;
    return units;
}
