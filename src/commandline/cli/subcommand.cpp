#include "cli/subcommand.h"

#include "logfiles/date_key.h"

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
