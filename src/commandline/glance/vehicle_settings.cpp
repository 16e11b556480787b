/*
 * Reads a TOML settings file and picks out one vehicle's maintenance intervals, DUE windows and
 * kind of energy. fileText() loads the file, parsed() runs the TOML parser, and settings() walks
 * the whole tree, checking each section but keeping only what applies to the vehicle asked for.
 * The helpers throw Refused with a line number, and parsed() turns that into a Problem, as it does
 * the parser's own errors. Because the whole file is checked, a mistake in one vehicle's section
 * is reported for every vehicle, and for the energy as well as the intervals.
 */
#include "glance/vehicle_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <toml++/toml.h>

#include "platform/ascii.h"
#include "platform/dos_files.h"
#include "platform/file_bytes.h"

namespace {

// A settings file is a few lines; anything larger is no settings file.
constexpr off_t kLargest = 1 << 20;

// Thrown by the checks below and caught in parsed(), which lets them stop from any depth without
// passing a result back up.
struct Refused {
    int line;
    std::string text;
};

// Callers pass the value when its content is wrong and the key when the name is wrong or repeated,
// so the line reported is that of the faulty part.
int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }
int lineOf(const toml::key& key) { return static_cast<int>(key.source().begin.line); }

// A whole number or a decimal above 0 and at most `most`.
double positive(const toml::node& node, std::string_view key, double most, bool whole) {
    const int line = lineOf(node);
    // With `whole` set a decimal leaves this empty, so 6.0 is refused where 6 is taken. TOML also
    // allows inf and nan, which the finite test below turns away.
    std::optional<double> value;
    if (const auto* integer = node.as_integer()) value = static_cast<double>(integer->get());
    else if (const auto* decimal = node.as_floating_point(); decimal && !whole) value = decimal->get();
    if (!value || !std::isfinite(*value))
        throw Refused{line, std::string(key) + " takes " + (whole ? "a whole number" : "a number")};
    if (*value < 0) throw Refused{line, std::string(key) + " is a negative number"};
    if (*value == 0) throw Refused{line, std::string(key) + " is 0; give a number above 0, or false to leave the code out"};
    // The cast drops the fraction that a limit converted to km can have, so the message shows a
    // whole number.
    if (*value > most) throw Refused{line, std::string(key) + " is more than " + std::to_string(static_cast<long>(most))};
    return *value;
}

ServiceInterval interval(const toml::node& node, char code) {
    const std::string name(1, code);
    // Only false has a meaning here. It yields a filled-in interval marked as left out, which
    // differs from a code the file doesn't mention: that one's slot stays empty.
    if (const auto* flag = node.as_boolean()) {
        if (flag->get()) throw Refused{lineOf(node), name + " = true: give miles, km or months, or false to leave the code out"};
        return ServiceInterval{.leftOut = true};
    }
    const toml::table* table = node.as_table();
    if (!table) throw Refused{lineOf(node), name + " takes { miles = N, months = N } or false"};
    ServiceInterval result;
    bool km = false;
    for (const auto& [key, value] : *table) {
        const std::string_view word = key.str();
        if (word == "miles" || word == "km") {
            // TOML itself refuses a repeated key, so a distance already set means that both miles
            // and km were given. A distance together with months is fine.
            if (result.miles)
                throw Refused{lineOf(key), name + " gives its distance twice (miles or km, not both)"};
            // The limit applies to the number as written, before km are turned into miles.
            const double distance = positive(value, word, 10'000'000, false);
            km = word == "km";
            result.miles = km ? distance * VehicleSettings::MilesPerKm : distance;
        } else if (word == "months") {
            // positive() has let through only whole numbers from 1 to 1200, so the cast loses
            // nothing.
            result.months = static_cast<int>(positive(value, word, 1200, true));
        } else {
            throw Refused{lineOf(key), "unknown key " + std::string(word) + " in " + name + " (miles, km or months)"};
        }
    }
    // An empty table, { }, passes the loop without setting anything and is caught here.
    if (!result.miles && !result.months)
        throw Refused{lineOf(node), name + " gives no interval (miles, km or months)"};
    return result;
}

// A window of DUE: 0 or a number as positive() takes it.
double windowOf(const toml::node& node, std::string_view key, double most, bool whole) {
    // positive() refuses 0, which is a valid window, so the integer 0 is answered before it is
    // called.
    if (const auto* integer = node.as_integer(); integer && integer->get() == 0) return 0;
    return positive(node, key, most, whole);
}

// within_days, within_miles or within_km of a section; false when `key` is none of them.
bool addWindow(DueWindow& window, const toml::key& key, const toml::node& value) {
    // The false result tells addCode() to go on and try the key as a maintenance code; a window
    // key with a bad value throws instead.
    const std::string_view word = key.str();
    if (word == "within_days") {
        window.days = static_cast<int>(windowOf(value, word, VehicleSettings::MostWithinDays, true));
        return true;
    }
    if (word != "within_miles" && word != "within_km") return false;
    const bool km = word == "within_km";
    // The limit is put into the unit the key names, so both spellings allow the same distance and
    // a refusal quotes the limit in the owner's own unit.
    const double most = VehicleSettings::MostWithinMiles / (km ? VehicleSettings::MilesPerKm : 1);
    const double distance = windowOf(value, word, most, false);
    window.miles = km ? distance * VehicleSettings::MilesPerKm : distance;
    return true;
}

// A section gives one distance of DUE, in miles or in km; the second named
// in the file is the line refused.
void checkWindow(const toml::table& section, std::string_view heading) {
    // addWindow() sees one key at a time and would let one distance overwrite the other, so the
    // pair is checked on the whole section first. A toml++ table is walked in key order, not file
    // order, so the later of the two is found by comparing lines.
    const toml::node* miles = section.get("within_miles");
    const toml::node* km = section.get("within_km");
    if (miles && km)
        throw Refused{std::max(lineOf(*miles), lineOf(*km)),
                      std::string(heading) + " gives its distance of DUE twice (within_miles or within_km, not both)"};
}

// A line of a section: the code's interval, every code at most once.
void addCode(OwnerIntervals& codes, const toml::key& key, const toml::node& value, std::string_view heading) {
    if (addWindow(codes.within, key, value)) return;
    const std::string_view word = key.str();
    // Lower case is accepted: 'k' counts as 'K'. A longer word becomes 0, which is outside G to N
    // and so falls into the refusal below.
    const char code = word.size() == 1 ? Ascii::upper(word[0]) : 0;
    if (code < 'G' || code > 'N')
        throw Refused{lineOf(key), "unknown key " + std::string(word) + " in " + std::string(heading) +
                                       " (the maintenance codes G to N, within_days, within_miles, within_km)"};
    // G is slot 0 and N slot 7, so K lands in slot 4. The range check above must come first, since
    // this index relies on it.
    auto& slot = codes[static_cast<std::size_t>(code - 'G')];
    // To TOML, g and G are two different keys, so the parser lets both through; here they meet in
    // one slot.
    if (slot) throw Refused{lineOf(key), std::string(1, code) + " is given twice in " + std::string(heading)};
    slot = interval(value, code);
}

// What one vehicle's energy is: "kWh" (electricity) or "fuel".
VehicleSettings::Energy energyIn(const toml::node& node, std::string_view heading) {
    // Gives nothing when the node isn't a string, so energy = 5 ends in the same refusal as an
    // unknown word. Case is ignored in both words.
    const std::optional<std::string_view> word = node.value<std::string_view>();
    if (word && Ascii::equalFolded(*word, "kWh")) return VehicleSettings::Energy::Electricity;
    if (word && Ascii::equalFolded(*word, "fuel")) return VehicleSettings::Energy::Fuel;
    throw Refused{lineOf(node), "energy" + std::string(heading.empty() ? "" : " in ") + std::string(heading) +
                                    " takes \"kWh\" (electricity) or \"fuel\" (fuel by volume, the default)"};
}

// The settings of a file: [due] and [due.NAME], energy at the top for the
// folder's own vehicle and in [vehicle.NAME] for another.
struct Settings {
    // These defaults stand when the file has no section for the vehicle: no intervals of the
    // owner's, and fuel.
    OwnerIntervals due;
    VehicleSettings::Energy energy = VehicleSettings::Energy::Fuel;
};

// `ownVehicle` decides where the answer comes from: the top-level energy and the codes directly in
// [due] for the folder's own vehicle, the named tables for another. Every section is still
// checked, whichever is chosen.
Settings settings(const toml::table& root, std::string_view vehicle, bool ownVehicle) {
    Settings chosen;
    for (const auto& [key, value] : root) {
        if (key.str() == "energy") {
            // Checked before asking whose it is, so a wrong word is refused even when another
            // vehicle is being looked up.
            const VehicleSettings::Energy energy = energyIn(value, "");
            if (ownVehicle) chosen.energy = energy;
            continue;
        }
        if (key.str() == "vehicle") {
            const toml::table* vehicles = value.as_table();
            if (!vehicles) throw Refused{lineOf(value), "vehicle is a table of vehicles: [vehicle.NAME]"};
            for (const auto& [name, entry] : *vehicles) {
                const std::string_view word = name.str();
                const std::string heading = "[vehicle." + std::string(word) + "]";
                // Null for a plain value directly under [vehicle], such as energy = "kWh" without
                // a name; that is refused along with names over eight characters or with a dot.
                const toml::table* other = entry.as_table();
                if (!other || !DosFiles::isPlainName(word) || word.size() > 8 ||
                    word.find('.') != std::string_view::npos)
                    throw Refused{lineOf(name), "unknown key " + std::string(word) +
                                                    " in [vehicle] ([vehicle.NAME] for the vehicle NAME)"};
                for (const auto& [setting, line] : *other) {
                    if (setting.str() != "energy")
                        throw Refused{lineOf(setting), "unknown key " + std::string(setting.str()) + " in " + heading +
                                                           " (energy)"};
                    const VehicleSettings::Energy energy = energyIn(line, heading);
                    // The folder's own vehicle never takes its energy from here, even if a section
                    // bears its name. Names are compared without regard to case.
                    if (!ownVehicle && Ascii::equalFolded(word, vehicle)) chosen.energy = energy;
                }
            }
            continue;
        }
        if (key.str() != "due")
            throw Refused{lineOf(key), "unknown key " + std::string(key.str()) +
                                           " (the file holds energy, [vehicle.NAME] and [due])"};
        const toml::table* due = value.as_table();
        if (!due) throw Refused{lineOf(value), "due is a table: [due]"};
        // The codes of the folder's own vehicle, and a table for each other one.
        OwnerIntervals own;
        checkWindow(*due, "[due]");
        for (const auto& [name, entry] : *due) {
            const std::string_view word = name.str();
            // One-character keys are taken for codes and within_ keys for windows before a vehicle
            // name is considered. A misspelt one, such as within_weeks, thus gets addCode()'s
            // message, which lists the valid keys.
            if (word.size() == 1 || word.starts_with("within_")) {
                addCode(own, name, entry, "[due]");
                continue;
            }
            const toml::table* other = entry.as_table();
            if (!other || !DosFiles::isPlainName(word) || word.size() > 8 ||
                word.find('.') != std::string_view::npos)
                throw Refused{lineOf(name), "unknown key " + std::string(word) +
                                                " in [due] (the codes G to N, or [due.NAME] for the vehicle NAME)"};
            // Filled for every named vehicle, so that its lines are checked, and copied to the
            // result only on a match.
            OwnerIntervals codes;
            checkWindow(*other, "[due." + std::string(word) + "]");
            for (const auto& [code, line] : *other)
                addCode(codes, code, line, "[due." + std::string(word) + "]");
            if (!ownVehicle && Ascii::equalFolded(word, vehicle)) chosen.due = codes;
        }
        // Another vehicle doesn't inherit these: without a [due.NAME] of its own it ends up with
        // no intervals.
        if (ownVehicle) chosen.due = own;
    }
    return chosen;
}

std::variant<Settings, VehicleSettings::Problem> parsed(std::string_view text, std::string_view vehicle,
                                                        bool ownVehicle) {
    // Syntax errors come from the parser and errors of meaning from settings(); callers get both
    // as a Problem with a line and needn't tell them apart.
    try {
        const toml::table root = toml::parse(text);
        return settings(root, vehicle, ownVehicle);
    } catch (const toml::parse_error& error) {
        return VehicleSettings::Problem{static_cast<int>(error.source().begin.line), std::string(error.description())};
    } catch (const Refused& refused) {
        return VehicleSettings::Problem{refused.line, refused.text};
    }
}

// The text of the file `path` in the open folder `folder`: none for no file,
// or why it cannot be read.
std::variant<std::optional<std::string>, VehicleSettings::Problem> fileText(const std::string& path, int folder) {
    // A path that isn't absolute is resolved in `folder`, not in the working directory. O_NONBLOCK
    // keeps the open from waiting for a writer if the path is a FIFO, which the check for a
    // regular file then refuses.
    const int fd = openat(folder, path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return std::optional<std::string>{};
        return VehicleSettings::Problem{0, std::strerror(errno)};
    }
    struct stat info {};
    std::string text;
    // Failures are held as text until after the close that all branches share, since close() may
    // change errno.
    std::string problem;
    // The open descriptor is examined rather than the path, so the type and size belong to the
    // very file that is read, even if the path is replaced meanwhile.
    if (fstat(fd, &info) != 0) problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) problem = "not a regular file";
    else if (info.st_size > kLargest) problem = "larger than 1 MiB";
    else {
        if (const int error = FileBytes::readAll(fd, text, static_cast<std::size_t>(info.st_size)))
            problem = std::strerror(error);
    }
    ::close(fd);
    if (!problem.empty()) return VehicleSettings::Problem{0, problem};
    // An empty file gives an empty string, not an empty optional: it goes through the parser and
    // comes out as the defaults.
    return std::optional<std::string>(std::move(text));
}

}  // namespace

std::variant<OwnerIntervals, VehicleSettings::Problem> VehicleSettings::parse(std::string_view text,
                                                                            std::string_view vehicle,
                                                                            bool ownVehicle) {
    // The energy entries are checked here too, so a wrong one stops the intervals from being
    // returned.
    auto read = parsed(text, vehicle, ownVehicle);
    if (auto* problem = std::get_if<Problem>(&read)) return *problem;
    return std::get<Settings>(read).due;
}

std::variant<OwnerIntervals, VehicleSettings::Problem> VehicleSettings::read(const std::string& path,
                                                                           std::string_view vehicle,
                                                                           bool ownVehicle, int folder) {
    auto text = fileText(path, folder);
    if (auto* problem = std::get_if<Problem>(&text)) return *problem;
    const std::optional<std::string>& found = std::get<std::optional<std::string>>(text);
    // Without a file the owner has set nothing, the same result as from a file without a section
    // for the vehicle.
    if (!found) return OwnerIntervals{};
    return parse(*found, vehicle, ownVehicle);
}

std::variant<VehicleSettings::Energy, VehicleSettings::Problem> VehicleSettings::energyOf(std::string_view text,
                                                                                        std::string_view vehicle,
                                                                                        bool ownVehicle) {
    auto read = parsed(text, vehicle, ownVehicle);
    if (auto* problem = std::get_if<Problem>(&read)) return *problem;
    return std::get<Settings>(read).energy;
}

std::variant<VehicleSettings::Energy, VehicleSettings::Problem> VehicleSettings::readEnergy(const std::string& path,
                                                                                          std::string_view vehicle,
                                                                                          bool ownVehicle, int folder) {
    auto text = fileText(path, folder);
    if (auto* problem = std::get_if<Problem>(&text)) return *problem;
    const std::optional<std::string>& found = std::get<std::optional<std::string>>(text);
    // Matches the default in Settings, so a missing file and one that doesn't mention energy give
    // the same answer.
    if (!found) return Energy::Fuel;
    return energyOf(*found, vehicle, ownVehicle);
}
