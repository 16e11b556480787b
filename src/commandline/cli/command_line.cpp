#include "cli/command_line.h"

#include <signal.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "cli/add_command.h"
#include "cli/edit_command.h"
#include "cli/list_command.h"
#include "cli/log_command.h"
#include "cli/chart_command.h"
#include "cli/check_command.h"
#include "cli/due_command.h"
#include "cli/export_command.h"
#include "cli/history_command.h"
#include "cli/import_command.h"
#include "cli/new_command.h"
#include "cli/remove_command.h"
#include "cli/report_command.h"
#include "cli/subcommand.h"
#include "cli/suggestion.h"
#include "cli/summary_command.h"
#include "platform/dos_files.h"
#include "platform/failure.h"
#include "platform/utf8.h"

namespace {

// The subcommands, in the order of the help.
const Subcommand* const kSubcommands[] = {
    &ReportCommand::descriptor,
    &ExportCommand::descriptor,
    &SummaryCommand::descriptor,
    &ChartCommand::descriptor,
    &HistoryCommand::descriptor,
    &NewCommand::descriptor,
    &AddCommand::descriptor,
    &EditCommand::descriptor,
    &RemoveCommand::descriptor,
    &ListCommand::descriptor,
    &LogCommand::descriptor,
    &ImportCommand::descriptor,
    &CheckCommand::descriptor,
    &DueCommand::descriptor,
};

constexpr std::string_view kVersion = "rpt1 " RPT1_VERSION;

// A word as it may be echoed to a terminal: control characters escaped (\e,
// \a, \x01), bytes that are no UTF-8 as \xNN, and the C1 controls as \u0080.
std::string echoable(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (byte < 32 || byte == 127) {
            switch (byte) {
                case 7: out += "\\a"; break;
                case 8: out += "\\b"; break;
                case 9: out += "\\t"; break;
                case 10: out += "\\n"; break;
                case 13: out += "\\r"; break;
                case 27: out += "\\e"; break;
                default:
                    std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
                    out += escaped;
            }
            continue;
        }
        if (byte < 128) {
            out += static_cast<char>(byte);
            continue;
        }
        // A whole UTF-8 sequence stands as it is, except a C1 control.
        const Utf8::Sequence sequence = Utf8::at(text, i);
        if (sequence.length == 2 && sequence.point < 0xA0) {
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(sequence.point));
            out += escaped;
            ++i;
            continue;
        }
        if (sequence.length == 0) {
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
            continue;
        }
        out.append(text.substr(i, sequence.length));
        i += sequence.length - 1;
    }
    return out;
}

// The kinds of a subcommand (report gas, report maint), as CLI11 holds them.
std::vector<const CLI::App*> kindsOf(const CLI::App& command) {
    std::vector<const CLI::App*> kinds;
    for (const CLI::App* kind : command.get_subcommands([](const CLI::App*) { return true; }))
        kinds.push_back(kind);
    return kinds;
}

// "gas|maint", or with `last` "gas or maint".
std::string kindNames(const CLI::App& command, std::string_view between, std::string_view last) {
    const std::vector<const CLI::App*> kinds = kindsOf(command);
    std::string names;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        if (i > 0) names += i + 1 == kinds.size() ? last : between;
        names += kinds[i]->get_name();
    }
    return names;
}

// The options of a subcommand as a usage line shows them: its positional
// words and required options as they are, the others in brackets.
std::string optionWords(const CLI::App& command, bool requiredOnly) {
    std::string words;
    for (const CLI::Option* option : command.get_options()) {
        if (option == command.get_help_ptr()) continue;
        std::string word;
        if (option->get_positional()) {
            word = option->get_type_name();
        } else {
            word = option->get_snames().empty() ? "--" + option->get_lnames().front()
                                                : "-" + option->get_snames().front();
            if (!option->get_type_name().empty()) word += " " + option->get_type_name();
        }
        // An option that takes several words (the folders of several vehicles).
        if (!option->get_type_name().empty() && option->get_expected_max() > 1) word += "...";
        const bool required = option->get_required() || option->get_positional();
        if (requiredOnly && !required) continue;
        words += " " + (required ? word : "[" + word + "]");
    }
    return words;
}

// The command's words from rpt1 down: "rpt1 report gas".
std::string pathOf(const CLI::App& command) {
    if (command.get_parent() == nullptr) return command.get_name();
    return pathOf(*command.get_parent()) + " " + command.get_name();
}

// The usage line of the subcommand the words reached.
std::string usageOf(const CLI::App& at) {
    if (at.get_parent() == nullptr) {
        std::string usage = "usage: rpt1";
        for (const CLI::App* command : kindsOf(at)) {
            usage += " | rpt1 " + command->get_name();
            if (!kindsOf(*command).empty()) usage += " " + kindNames(*command, "|", "|");
            usage += optionWords(*command, true) + " [options]";
        }
        return usage + " | rpt1 --help";
    }
    if (!kindsOf(at).empty()) return "usage: " + pathOf(at) + " " + kindNames(at, "|", "|") + " [options]";
    return "usage: " + pathOf(at) + optionWords(at, false);
}

// The words no option took, in the order given: "unknown option --year",
// "unexpected argument 2025".
std::string unexpectedWords(const std::vector<std::string>& words) {
    std::string problem;
    for (const std::string& word : words) {
        if (!problem.empty()) problem += "; ";
        problem += (word.size() > 1 && word[0] == '-' ? "unknown option " : "unexpected argument ") + word;
    }
    return problem;
}

// The deepest subcommand the words reached.
const CLI::App* reached(const CLI::App& app) {
    const CLI::App* at = &app;
    for (std::vector<CLI::App*> below = at->get_subcommands(); !below.empty();
         below = at->get_subcommands())
        at = below.front();
    return at;
}

const Subcommand* descriptorOf(const CLI::App& command) {
    for (const Subcommand* subcommand : kSubcommands)
        if (subcommand->name == command.get_name()) return subcommand;
    return nullptr;
}

// The option `name` of `command`, or else of its first kind that has it.
const CLI::Option* optionNamed(const CLI::App& command, const std::string& name, std::string& where) {
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option != nullptr && option != command.get_help_ptr()) {
        where = pathOf(command);
        return option;
    }
    for (const CLI::App* kind : kindsOf(command)) {
        if ((option = optionNamed(*kind, name, where)) != nullptr) {
            where = pathOf(command) + " " + (command.get_parent() == nullptr ? "SUBCOMMAND" : kindNames(command, "|", "|"));
            return option;
        }
    }
    return nullptr;
}

// Words given before the subcommand that takes them (`rpt1 -C DIR summary`,
// `rpt1 report --from DATE gas`): an option belongs to the subcommand that
// defines it, and rpt1 itself takes none but --help and --version.
std::optional<std::string> misplaced(const CLI::App& app) {
    const CLI::App* at = reached(app);
    // With no subcommand reached, the words left at rpt1 itself.
    const CLI::App* first = at->get_parent() == nullptr ? at : at->get_parent();
    for (const CLI::App* level = first; level != nullptr; level = level->get_parent()) {
        const std::vector<std::string> left = level->remaining(false);
        if (left.empty()) continue;
        const std::string& word = left.front();
        if (word.size() < 2 || word[0] != '-') {
            // A word where the subcommand goes: the subcommand it most likely means.
            if (level->get_parent() == nullptr) {
                std::vector<std::string> names;
                for (const Subcommand* subcommand : kSubcommands) names.emplace_back(subcommand->name);
                if (const std::optional<std::string> meant = Suggestion::closest(word, names))
                    return "rpt1: no subcommand " + word + "; did you mean " + *meant + "?";
            }
            return "rpt1: " + unexpectedWords(left);
        }
        const std::string name = word.substr(0, word[1] == '-' ? word.find('=') : 2);
        std::string where;
        const CLI::Option* option = optionNamed(*at, name, where);
        if (option == nullptr) return "rpt1: " + unexpectedWords(left);
        where += " " + name;
        if (!option->get_type_name().empty()) where += " " + option->get_type_name();
        return "rpt1: " + name + " is an option of the subcommand: " + where;
    }
    return std::nullopt;
}

// What went wrong, said as a Linux tool says it.
std::string problemOf(const CLI::App& app, const CLI::ParseError& error) {
    if (const std::optional<std::string> problem = misplaced(app)) return *problem;
    const CLI::App* at = reached(app);
    const std::vector<std::string> left = at->remaining(true);
    const Subcommand* subcommand = at == &app ? nullptr : descriptorOf(*at);
    if (subcommand != nullptr && !subcommand->kindWord.empty()) {
        std::string problem = "rpt1 " + at->get_name() + ": say which " + std::string(subcommand->kindWord) +
                              ": " + kindNames(*at, ", ", " or ");
        if (!left.empty()) {
            std::vector<std::string> kinds;
            for (const CLI::App* kind : kindsOf(*at)) kinds.push_back(kind->get_name());
            problem += " (not " + left.front() + Suggestion::didYouMean(left.front(), kinds) + ")";
        }
        return problem;
    }
    if (!left.empty()) return "rpt1: " + unexpectedWords(left);
    return "rpt1: " + std::string(error.what());
}

// Whatever was written to standard output reached it; else status 1.
int checkedStandardOutput(int status) {
    std::cout.flush();
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return status;
    const int error = errno;
    std::fprintf(stderr, "rpt1: %s\n",
                 Failure::describeErrno(error, "writing", "standard output").c_str());
    return 1;
}

}  // namespace

std::span<const Subcommand* const> CommandLine::subcommands() { return kSubcommands; }

namespace {

struct Defined {
    CLI::App* command;
    std::unique_ptr<Invocation> invocation;
};

// rpt1 itself, with the subcommands of `table` and their options.
void define(CLI::App& app, std::span<const Subcommand* const> table, std::vector<Defined>& defined) {
    app.footer("Each subcommand has its --help: rpt1 report gas --help.");
    app.set_version_flag("--version", std::string(kVersion));
    app.require_subcommand(1);
    app.allow_extras();
    for (const Subcommand* subcommand : table) {
        CLI::App* command = app.add_subcommand(std::string(subcommand->name), std::string(subcommand->purpose));
        command->footer("Example: " + std::string(subcommand->example));
        command->allow_extras();
        std::unique_ptr<Invocation> invocation = subcommand->define(*command);
        if (!subcommand->kindWord.empty()) command->require_subcommand(1);
        defined.push_back({command, std::move(invocation)});
    }
}

constexpr const char* kDescription =
    "rpt1: the vehicle log book without the screen, one subcommand for each thing it\n"
    "makes. Without arguments, rpt1 is the interactive program.";

// The part of the table a run needs when its words are plain: the subcommand
// they start with, where no later word names any subcommand (none at all for
// --version alone). Empty where the whole table is needed.
std::optional<std::span<const Subcommand* const>> quickTable(int argc, char** argv) {
    const std::span<const Subcommand* const> all = kSubcommands;
    if (argc == 2 && std::string_view(argv[1]) == "--version") return all.first(0);
    if (argc < 2) return std::nullopt;
    const Subcommand* const* first = nullptr;
    for (const Subcommand* const& subcommand : all)
        if (subcommand->name == argv[1]) first = &subcommand;
    if (first == nullptr) return std::nullopt;
    for (int i = 2; i < argc; ++i)
        for (const Subcommand* subcommand : all)
            if (subcommand->name == argv[i]) return std::nullopt;
    return std::span<const Subcommand* const>(first, 1);
}

// The folders of -C, where the subcommand reached takes several: none twice.
void checkFolders(const CLI::App& app) {
    if (const CLI::Option* folders = reached(app)->get_option_no_throw("-C"); folders && folders->count() > 1)
        Subcommands::checkFolders(folders->as<std::vector<std::string>>());
}

// The words of a run that goes on to its work, kept to the end of the process
// (reachable, never freed): taking the tree apart would only cost time as the
// program ends.
struct QuickWords {
    CLI::App app{kDescription, "rpt1"};
    std::vector<Defined> defined;
};
QuickWords* gKeptWords = nullptr;

int runChosen(Invocation& chosen) {
    Failure::installSignalHandlers();
    Failure::reportOnOneLine();
    // The vehicle's folder the run read its log book from is given up at its
    // end, however it ends: a run in the same process finds its files where
    // it starts, as a new program would.
    struct FolderGivenBack {
        ~FolderGivenBack() { DosFiles::openFolder(""); }
    } givenBack;
    return chosen.run();
}

}  // namespace

int CommandLine::run(int argc, char** argv) {
    Subcommands::forgetKinds();  // an earlier run's, in a process that runs several
    // Most runs start with their subcommand: only its options are built then,
    // not every subcommand's. Help, every problem with the words and anything
    // else but a clean parse is made again over the whole table, so that the
    // help pages, the usage lines and the problems read the same either way.
    if (const std::optional<std::span<const Subcommand* const>> table = quickTable(argc, argv)) {
        auto words = std::make_unique<QuickWords>();
        CLI::App& app = words->app;
        std::vector<Defined>& defined = words->defined;
        define(app, *table, defined);
        Invocation* chosen = nullptr;
        try {
            app.parse(argc, argv);
            if (!misplaced(app) && reached(app)->remaining(true).empty()) {
                for (const Defined& each : defined)
                    if (each.command->parsed()) chosen = each.invocation.get();
                if (chosen != nullptr) {
                    checkFolders(app);
                    chosen->check();
                }
            }
        } catch (const CLI::Success& done) {
            if (table->empty()) return checkedStandardOutput(app.exit(done));  // --version
            chosen = nullptr;
        } catch (const CLI::ParseError&) {
            chosen = nullptr;
        } catch (const UsageProblem&) {
            chosen = nullptr;
        }
        if (chosen != nullptr) {
            // A process that runs several (as the tests do) keeps only the last.
            delete gKeptWords;
            gKeptWords = words.release();
            return runChosen(*chosen);
        }
    }

    Subcommands::forgetKinds();  // the quick tree's, if any, is gone
    CLI::App app{kDescription, "rpt1"};
    std::vector<Defined> defined;
    define(app, kSubcommands, defined);
    Subcommands::defineEveryKind(app);

    Invocation* chosen = nullptr;
    try {
        app.parse(argc, argv);
        if (const std::optional<std::string> problem = misplaced(app)) throw UsageProblem{*problem};
        const std::vector<std::string> left = reached(app)->remaining(true);
        if (!left.empty()) throw UsageProblem{"rpt1: " + unexpectedWords(left)};
        for (const Defined& each : defined)
            if (each.command->parsed()) chosen = each.invocation.get();
        checkFolders(app);
        chosen->check();
    } catch (const CLI::Success& done) {  // --help and --version
        return checkedStandardOutput(app.exit(done));
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "%s\n%s\n", echoable(problemOf(app, error)).c_str(), usageOf(*reached(app)).c_str());
        return 2;
    } catch (const UsageProblem& problem) {
        std::fprintf(stderr, "%s\n%s\n", echoable(problem.text).c_str(), usageOf(*reached(app)).c_str());
        return 2;
    }
    return runChosen(*chosen);
}
