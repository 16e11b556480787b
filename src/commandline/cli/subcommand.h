// A subcommand of the command line as a descriptor: its name, its purpose and
// an example for the help, and the function that gives CLI11 its options and
// returns what runs once the words are parsed. command_line.cpp iterates the
// table of them; the usage lines and the help pages are made from it.
//
// Adding a subcommand: a file cli/NAME_command.cpp (and its header) that
// defines `const Subcommand NameCommand::descriptor`, one line in the table
// in command_line.cpp (with the header's include), and the file in the
// rpt1_cli sources of src/commandline/CMakeLists.txt; the registration test
// fails while any of them is missing. The options several subcommands
// share come from cli/shared_options.h by name.
#pragma once
#include <CLI/CLI.hpp>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A usage problem found after CLI11 has parsed the words: status 2, the text
// and the usage line of the subcommand.
struct UsageProblem {
    std::string text;
};

// The words of one parsed subcommand: the checks CLI11 cannot make, then the run.
class Invocation {
public:
    virtual ~Invocation() = default;
    // Throws UsageProblem for words that do not go together.
    virtual void check() const {}
    // The exit status; failures end through Failure as everywhere.
    virtual int run() = 0;
};

struct Subcommand {
    std::string_view name;
    std::string_view purpose;  // one line in the top help
    std::string_view example;  // the last line of its help
    // For a subcommand that takes a kind first (`report gas`): what the kind
    // is called in "say which report: gas or maint"; empty for none.
    std::string_view kindWord;
    // Adds the options (and the kinds) to `command`; the invocation holds the
    // values CLI11 parses into.
    std::unique_ptr<Invocation> (*define)(CLI::App& command);
};

namespace Subcommands {
// A kind of `parent` (`report gas`) as a subcommand of its own, with its example.
CLI::App& addKind(CLI::App& parent, std::string_view name, std::string_view purpose,
                  std::string_view example);
// The same, its options added by `options` only once the words reach the kind
// or the whole table is built (defineEveryKind): a run of one kind builds
// none of the other kinds' options.
CLI::App& addKind(CLI::App& parent, std::string_view name, std::string_view purpose, std::string_view example,
                  std::function<void(CLI::App&)> options);
// Adds the options of every kind of `app`'s tree not added yet: the help
// pages, the usage lines and the problems need them all.
void defineEveryKind(CLI::App& app);
// Drops the kinds of a tree about to be taken apart.
void forgetKinds();
// The folders of -C (several vehicles): none given twice, by any path to it
// ("ford", "./ford/"); the fleet would count it twice.
void checkFolders(const std::vector<std::string>& folders);
// --from and --to as a date range: FROM not after TO.
void checkDates(const std::string& from, const std::string& to);
}  // namespace Subcommands
