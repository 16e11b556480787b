#include "cli/subcommand.h"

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

void Subcommands::checkDates(const std::string& from, const std::string& to) {
    if (from.empty() || to.empty()) return;
    if (DateKey::fromText(from) > DateKey::fromText(to))
        throw UsageProblem{"rpt1: --from " + from + " is after --to " + to};
}

void Subcommands::checkFolders(const std::vector<std::string>& folders) {
    std::vector<std::pair<struct stat, std::string>> seen;
    for (const std::string& folder : folders) {
        struct stat info {};
        if (stat(folder.c_str(), &info) != 0) continue;  // its run says what is wrong with it
        for (const auto& [other, name] : seen)
            if (other.st_dev == info.st_dev && other.st_ino == info.st_ino)
                throw UsageProblem{"rpt1: -C " + Failure::printable(name) +
                                   (name == folder ? " is given twice" : " and " + Failure::printable(folder) + " are one folder") +
                                   ": each vehicle is read once"};
        seen.emplace_back(info, folder);
    }
}
