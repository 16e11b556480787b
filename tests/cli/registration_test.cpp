// Every unit of the command line stands in each place it must: the files that
// hold the subcommands and the reports and the tables that list them are the
// same sets, and the README and rpt1(1) show each. A file whose row was
// forgotten still builds, and a row whose page was forgotten still runs: only
// these tests notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/command_line.h"
#include "cli/report_kinds.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = RPT1_SOURCE_DIR;

// The names of the sources of src/ called NAME<suffix>.
std::set<std::string> filesNamed(std::string_view suffix) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string file = entry.path().filename().string();
        if (file.size() > suffix.size() && file.ends_with(suffix))
            names.insert(file.substr(0, file.size() - suffix.size()));
    }
    return names;
}

std::string readText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The command lines of the README's shell blocks: "rpt1 report gas -C …" and so on.
std::set<std::string> readmeCommands() {
    std::set<std::string> lines;
    std::istringstream readme(readText(kSource / "README.md"));
    bool inBlock = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.starts_with("```")) {
            inBlock = !inBlock && line == "```sh";
            continue;
        }
        if (inBlock && line.starts_with("rpt1 ")) lines.insert(line + " ");
    }
    return lines;
}

bool anyStartsWith(const std::set<std::string>& lines, const std::string& start) {
    for (const std::string& line : lines)
        if (line.starts_with(start)) return true;
    return false;
}

// The entries of rpt1(1)'s COMMANDS section: ".B report gas" gives "report gas".
std::set<std::string> manPageCommands() {
    std::set<std::string> entries;
    std::istringstream page(readText(kSource / "docs" / "rpt1.1.in"));
    bool inCommands = false;
    for (std::string line; std::getline(page, line);) {
        if (line.starts_with(".SH ")) inCommands = line == ".SH COMMANDS";
        if (inCommands && line.starts_with(".B ")) entries.insert(line.substr(3));
    }
    return entries;
}

TEST(Registration, EverySubcommandFileHasItsRowAndItsReadmeExample) {
    std::set<std::string> inTable;
    for (const Subcommand* subcommand : CommandLine::subcommands()) inTable.insert(std::string(subcommand->name));
    EXPECT_EQ(filesNamed("_command.cpp"), inTable) << "the cli/NAME_command.cpp files and the table of subcommands";
    const std::set<std::string> examples = readmeCommands();
    for (const std::string& name : inTable)
        EXPECT_TRUE(anyStartsWith(examples, "rpt1 " + name + " ")) << "the README shows no rpt1 " << name;
}

TEST(Registration, EveryReportFileIsAKindWithItsPlaces) {
    std::set<std::string> inTable;
    for (const ReportKind& kind : ReportKinds::all()) inTable.insert(std::string(kind.name));
    EXPECT_EQ(filesNamed("_report.cpp"), inTable) << "the reports/NAME_report.cpp files and the table of kinds";
    const std::set<std::string> examples = readmeCommands();
    const std::set<std::string> entries = manPageCommands();
    for (const std::string& name : inTable) {
        EXPECT_TRUE(anyStartsWith(examples, "rpt1 report " + name + " ")) << "the README shows no report " << name;
        EXPECT_TRUE(entries.contains("report " + name)) << "rpt1(1)'s COMMANDS has no entry report " << name;
    }
}

}  // namespace
