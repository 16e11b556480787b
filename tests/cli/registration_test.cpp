// Every unit of the command line stands in each place it must: the files that
// hold the subcommands and the reports and the tables that list them are the
// same sets, and the README and rpt1(1) show each. A file whose row was
// forgotten still builds, and a row whose page was forgotten still runs: only
// these tests notice.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_line.h"
#include "cli/report_kinds.h"
#include "glance/chart.h"
#include "support/cli_runner.h"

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

// The history holds the cover, the summary, then every chart and every report
// the tables place in it, in their places: a kind added to a table is a page
// of the history without a word of this test changed.
TEST(Registration, TheHistoryHoldsEveryKindOfTheTablesInItsPlace) {
    std::vector<std::string> expected{"Cover", "Summary by year"};
    for (const ChartKind* chart : Charts::inHistory()) expected.emplace_back(chart->outline);
    for (const ReportKind* report : ReportKinds::inHistory()) expected.emplace_back(report->outline);

    const fs::path pdf = fs::temp_directory_path() / ("rpt1-history-" + std::to_string(getpid()) + ".pdf");
    const CliResult result = runCli({"history", "-C", (kSource / "demo").string(), "-o", pdf.string()});
    ASSERT_EQ(result.status, 0) << result.err << result.text << " " << result.detail;
    // The outline as poppler reads it: one <item page="N">NAME</item> an entry.
    std::vector<std::string> outline;
    const std::string command = "pdftohtml -xml -stdout -i -q '" + pdf.string() + "'";
    if (FILE* xml = popen(command.c_str(), "r")) {
        std::string text;
        char buffer[4096];
        for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, xml)) > 0;) text.append(buffer, n);
        pclose(xml);
        const std::string item = "<item page=\"";
        for (std::size_t at = text.find(item); at != std::string::npos; at = text.find(item, at + 1)) {
            const std::size_t name = text.find('>', at) + 1;
            outline.push_back(text.substr(name, text.find('<', name) - name));
        }
    }
    fs::remove(pdf);
    EXPECT_EQ(outline, expected);
}

}  // namespace
