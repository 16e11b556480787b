/*
 * Adds kinds below a subcommand, with their options either at once or put off until needed, and
 * checks word combinations that CLI11 cannot. A put-off option function waits in one process-wide
 * map under its kind's address until the kind is about to be parsed or defineEveryKind walks the
 * tree. The map holds bare pointers into the CLI11 tree, so forgetKinds belongs before that tree
 * is destroyed.
 */
#include "cli/subcommand.h"

#include <map>
#include <utility>

#include <sys/stat.h>

#include "logfiles/date_key.h"
#include "platform/failure.h"

CLI::App& Subcommands::addKind(CLI::App& parent, std::string_view name, std::string_view purpose,
                               std::string_view example) {
    CLI::App* kind = parent.add_subcommand(std::string(name), std::string(purpose));
    kind->footer("Example: " + std::string(example));
    kind->allow_extras();
    return *kind;
}

namespace {

// The kinds whose options wait, by their CLI11 subcommand.
std::map<const CLI::App*, std::function<void(CLI::App&)>>& waitingKinds() {
    static std::map<const CLI::App*, std::function<void(CLI::App&)>> kinds;
    return kinds;
}

void defineWaiting(CLI::App& kind) {
    const auto found = waitingKinds().find(&kind);
    if (found == waitingKinds().end()) return;
    // Taken out of the map before it runs: a second call for this kind then finds nothing, and no
    // option is added twice.
    const std::function<void(CLI::App&)> options = std::move(found->second);
    waitingKinds().erase(found);
    options(kind);
}

}  // namespace

CLI::App& Subcommands::addKind(CLI::App& parent, std::string_view name, std::string_view purpose,
                               std::string_view example, std::function<void(CLI::App&)> options) {
    CLI::App& kind = addKind(parent, name, purpose, example);
    waitingKinds().insert_or_assign(&kind, std::move(options));
    kind.preparse_callback([&kind](std::size_t) { defineWaiting(kind); });  // before its words are read
    return kind;
}

void Subcommands::defineEveryKind(CLI::App& app) {
    // With a filter CLI11 returns the subcommands defined; without one it would return only those
    // parsed.
    for (CLI::App* below : app.get_subcommands([](const CLI::App*) { return true; })) {
        defineWaiting(*below);
        // Comes after defineWaiting, so kinds that the options themselves add are reached too.
        defineEveryKind(*below);
    }
}

void Subcommands::forgetKinds() { waitingKinds().clear(); }

void Subcommands::checkDates(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return;
    // An equal FROM and TO pass, as a range of one day.
    if (DateKey::fromText(from) > DateKey::fromText(to))
        throw UsageProblem{"rpt1: --from " + from + " is after --to " + to};
}

void Subcommands::checkFolders(const std::vector<std::string>& folders) {
    std::vector<std::pair<struct stat, std::string>> seen;
    for (const std::string& folder : folders) {
        struct stat info {};
        // Device and inode tell folders apart, so links and differing spellings of one folder
        // match.
        if (stat(folder.c_str(), &info) != 0) continue;  // its run says what is wrong with it
        for (const auto& [other, name] : seen)
            if (other.st_dev == info.st_dev && other.st_ino == info.st_ino)
                throw UsageProblem{"rpt1: -C " + Failure::printable(name) +
                                   (name == folder ? " is given twice" : " and " + Failure::printable(folder) + " are one folder") +
                                   ": each vehicle is read once"};
        seen.emplace_back(info, folder);
    }
}
