// The files the program writes are the files it means: no log is overwritten
// by its report, nothing is written or created through a symbolic link, and a
// FIFO in place of a report file does not hang the program.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "logfiles/log_writer.h"
#include "menu/report_menu.h"
#include "platform/log_replacement.h"
#include "support/file_size_limit.h"
#include "support/headless_rig.h"
#include "demo/record_builder.h"

namespace fs = std::filesystem;

namespace {

// Every entry of a folder: a file's bytes, a link's target, a FIFO's kind.
std::map<std::string, std::string> contents(const fs::path& folder) {
    // Sorted by name, so two snapshots of a folder compare equal whatever order the directory
    // lists its entries in.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // Links are tested first because the other questions follow a link to its target. A FIFO
        // must not reach the reading branch either: opening one to read waits for a writer.
        if (entry.is_symlink()) {
            entries[name] = "link to " + fs::read_symlink(entry.path()).string();
        } else if (entry.is_fifo()) {
            entries[name] = "fifo";
        } else {
            std::ifstream in(entry.path(), std::ios::binary);
            entries[name] = std::string(std::istreambuf_iterator<char>(in), {});
        }
    }
    return entries;
}

// A folder apart from the rig's, holding one file that no run may change. Links in the test cases
// point into it, and a snapshot before and after shows whether anything was written or created
// through them.
struct OutsideFolder {
    OutsideFolder() {
        std::string pattern = (fs::temp_directory_path() / "rpt1-outside-XXXXXX").string();
        // mkdtemp creates the folder and writes its real name over the X's, which is why it needs
        // the string's own buffer.
        path = mkdtemp(pattern.data());
        std::ofstream(path / "KEEP.TXT") << "a file of somebody else's";
    }
    ~OutsideFolder() { fs::remove_all(path); }
    fs::path path;
};

// The smallest logs the cases need: two fuel entries, or one maintenance entry.
std::string smallLog(bool gas) {
    if (gas)
        return RecordBuilder::file({RecordBuilder::gas({.date = "01-01-90", .odometer = "100"}),
                                    RecordBuilder::gas({.date = "01-05-90", .odometer = "400"})});
    return RecordBuilder::file({RecordBuilder::maint({.date = "01-10-90", .description = "OIL"})});
}

// One run of the program: the folder it starts in, the keys it is fed and the ending it must
// reach. A normal hand-off is an ending like a failure, only with an empty detail.
struct FileCase {
    const char* name;
    const char* vehicle;
    const char* command;
    const char* keys;
    // Sets the folder up; `outside` is a folder elsewhere on the disk.
    void (*arrange)(const fs::path& outside);
    const char* text;    // how the program ended
    const char* detail;  // the failure's second line
    // Null means that the folder must come out exactly as it went in. The default lets the other
    // rows leave this out.
    const char* written = nullptr;  // the one file in the folder that the run replaced
};

}  // namespace

// The rows fall into three groups: a report name that already belongs to a log or the control
// file, by vehicle name or by link; a report name that is a link or FIFO; and a control file or
// fuel log that is itself a link. A refused run must leave both folders as they were.
TEST(FilesWritten, NoLogOverwrittenNothingWrittenThroughALink) {
    const FileCase cases[] = {
        {"vehicle named REPORT, gas-log file", "REPORT", "  ", "<F1><Enter>F", nullptr,
         "Bad file name", "REPORT.GAS is the fuel log itself; the report would overwrite it"},
        {"vehicle named REPORT, maintenance file", "REPORT", "  ", "<F3><Enter>F", nullptr,
         "Bad file name",
         "REPORT.MNT is the maintenance log itself; the report would overwrite it"},
        {"REPORT.GAS a hard link to the log", "FORD", "  ", "<F1><Enter>F",
         [](const fs::path&) { fs::create_hard_link("FORD.GAS", "REPORT.GAS"); }, "Bad file name",
         "REPORT.GAS is the fuel log itself; the report would overwrite it"},
        {"REPORT.GAS a hard link to the other log, not open", "FORD", "  ", "<F1><Enter>F",
         [](const fs::path&) { fs::create_hard_link("FORD.MNT", "REPORT.GAS"); }, "Bad file name",
         "REPORT.GAS is the maintenance log itself; the report would overwrite it"},
        {"REPORT.MNT a hard link to VEHICLE.CTL", "FORD", "  ", "<F3><Enter>F",
         [](const fs::path&) { fs::create_hard_link("VEHICLE.CTL", "REPORT.MNT"); }, "Bad file name",
         "REPORT.MNT is the control file itself; the report would overwrite it"},
        {"REPORT.MNT a hard link to a file elsewhere: replaced, not written through", "FORD", "  ",
         "<F3><Enter>F<F10>",
         [](const fs::path& outside) { fs::create_hard_link(outside / "KEEP.TXT", "REPORT.MNT"); },
         "handoff RPT.EXE", "", "REPORT.MNT"},
        {"REPORT.MNT a symbolic link to the log", "FORD", "  ", "<F3><Enter>F",
         [](const fs::path&) { fs::create_symlink("FORD.MNT", "REPORT.MNT"); }, "Bad file name",
         "REPORT.MNT is the maintenance log itself; the report would overwrite it"},
        {"REPORT.GAS a link to a file elsewhere", "FORD", "  ", "<F1><Enter>F",
         [](const fs::path& outside) { fs::create_symlink(outside / "KEEP.TXT", "REPORT.GAS"); },
         "Bad file name", "REPORT.GAS is a symbolic link; links are not written through"},
        {"REPORT.GAS a dangling link", "FORD", "  ", "<F1><Enter>F",
         [](const fs::path& outside) { fs::create_symlink(outside / "NEW.TXT", "REPORT.GAS"); },
         "Bad file name", "REPORT.GAS is a symbolic link; links are not written through"},
        {"REPORT.GAS a FIFO", "FORD", "  ", "<F1><Enter>F",
         [](const fs::path&) { mkfifo("REPORT.GAS", 0644); }, "Bad file name",
         "REPORT.GAS is a FIFO; reports go into regular files"},
        {"VEHICLE.CTL a link elsewhere, with a command", "FORD", "F1", "",
         [](const fs::path& outside) {
             // The command F1 has to be blanked in the file, so this start would write through the
             // link. It is refused before any key is read, hence the empty key list.
             fs::rename("VEHICLE.CTL", outside / "CTL.DAT");
             fs::create_symlink(outside / "CTL.DAT", "VEHICLE.CTL");
         },
         "Bad file name",
         "VEHICLE.CTL is a symbolic link to no regular file in this folder; record 1 is written back "
         "through a link only to a file beside it"},
        {"VEHICLE.CTL a link elsewhere, no command: read, not written", "FORD", "  ", "<F10>",
         [](const fs::path& outside) {
             // The same link as in the row before, but the command is already blank. Nothing has
             // to be written back, so the record is read through the link and the run ends
             // normally.
             fs::rename("VEHICLE.CTL", outside / "CTL.DAT");
             fs::create_symlink(outside / "CTL.DAT", "VEHICLE.CTL");
         },
         "handoff RPT.EXE", ""},
        {"VEHICLE.CTL a dangling link", "FORD", "  ", "",
         [](const fs::path& outside) {
             // Refused even with a blank command, since there is no record to read. NEW.CTL must
             // not come into being in the outside folder.
             fs::remove("VEHICLE.CTL");
             fs::create_symlink(outside / "NEW.CTL", "VEHICLE.CTL");
         },
         "Bad file name", "VEHICLE.CTL is a symbolic link to nothing; links are not written through"},
        {"the fuel log a dangling link", "FORD", "  ", "<F1>",
         [](const fs::path& outside) {
             // The log is opened only once F1 is pressed, so the control file is read normally and
             // the failure comes from the fuel log.
             fs::remove("FORD.GAS");
             fs::create_symlink(outside / "NEW.GAS", "FORD.GAS");
         },
         "Bad file name", "FORD.GAS is a symbolic link to nothing; links are not written through"},
        {"the fuel log a link elsewhere: read", "FORD", "  ", "<F1><Esc><F10>",
         [](const fs::path& outside) {
             // A log is only read, so a link to an existing file elsewhere is accepted: the form
             // opens, Esc leaves it and F10 hands off.
             fs::rename("FORD.GAS", outside / "FORD.GAS");
             fs::create_symlink(outside / "FORD.GAS", "FORD.GAS");
         },
         "handoff RPT.EXE", ""},
    };
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are new for each row, so nothing a row sets up reaches the next one.
        OutsideFolder outside;
        HeadlessRig rig(c.keys);
        const std::string stem = c.vehicle;
        rig.folder.writeFile("VEHICLE.CTL", controlRecord(c.vehicle, 'A', c.command));
        rig.folder.writeFile(stem + ".GAS", smallLog(true));
        rig.folder.writeFile(stem + ".MNT", smallLog(false));
        // Runs after the rig and its files exist, because the rows name VEHICLE.CTL and the logs
        // by relative path and link, move or remove them.
        if (c.arrange) c.arrange(outside.path);
        // Taken after the arrangement, so the links and FIFOs it made belong to the expected
        // state.
        const auto inside = contents(rig.folder.path());
        const auto elsewhere = contents(outside.path);
        try {
            // Init makes the run begin with the start-up, which reads the control file that was
            // just arranged.
            rig.frame.selection = PendingSelection::Init;
            rig.console.clear();
            ReportMenu::run(rig.frame);
        } catch (const HeadlessExit& exit) {
            EXPECT_EQ(exit.text, c.text);
            EXPECT_EQ(exit.detail, c.detail);
        }
        auto after = contents(rig.folder.path());
        if (c.written) {
            // The heading shows that a real report took the place of the old file, not just an
            // empty or cut-off one.
            EXPECT_NE(after[c.written].find("MAINTENANCE/ACCESSORIES/MISC."), std::string::npos);
            // A count of 1 means the name no longer shares its file with KEEP.TXT. Writing into
            // the existing file would have left the count at 2 and changed both.
            EXPECT_EQ(fs::hard_link_count(rig.folder.path() / c.written), 1u);
            // The old bytes are put back in the snapshot, so that the comparison below still
            // covers every other entry.
            after[c.written] = inside.at(c.written);
        }
        // Compares names as well as bytes, so a temporary file left behind fails here too.
        EXPECT_EQ(after, inside);
        EXPECT_EQ(contents(outside.path), elsewhere);
    }
}

TEST(FilesWritten, AFailedReportLeavesTheEarlierOneWholeAndNoTemporaryFile) {
    HeadlessRig rig("<F1><Enter>F");
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    std::vector<std::string> records{RecordBuilder::gas({.date = "01-01-90", .odometer = "100"})};
    // Enough entries to take the report well past the 8192 bytes allowed below, so that the
    // writing fails partway.
    for (int i = 0; i < 400; ++i) records.push_back(RecordBuilder::gas({.date = "01-05-90", .odometer = "400"}));
    rig.folder.writeFile("FORD.GAS", RecordBuilder::file(records));
    rig.folder.writeFile("REPORT.GAS", "last month's report");
    const auto before = contents(rig.folder.path());
    const std::string ended = [&] {
        // The limit lives only inside the lambda. The log and the old report are written before it
        // applies, and it is gone again before the folder is checked.
        const FileSizeLimit limit(8192);
        return rig.runProgram();
    }();
    EXPECT_EQ(ended, "Disk full");
    EXPECT_EQ(contents(rig.folder.path()), before);
}

// Takes entries through the writer's side (encode, insert, replace the file) and then through the
// report, so the two must agree on the stored form.
TEST(FilesWritten, TheInteractiveReportReadsALogAsItsWriterLeavesIt) {
    HeadlessRig rig("<F1><Enter>F<F10>");
    rig.folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
    LogImage log;
    NewFuelRecord entry{{2025, 1, 1}, 1000, 0, 0, true, 'A', "OPENING READING"};
    log.records.push_back(LogEncoding::gas(entry, true).bytes);
    LogEdit::insert(log, {});
    // Added out of order: the second is inserted before the first.
    entry = {{2025, 1, 20}, 1500, 10, 35.5, true, 'B', "HIGHWAY"};
    // An empty refusal means that the entry was accepted.
    ASSERT_EQ(LogEdit::insert(log, {LogEncoding::gas(entry).bytes}).refusal, "");
    entry = {{2025, 1, 10}, 1200, 8, 28, false, 'C', ""};
    ASSERT_EQ(LogEdit::insert(log, {LogEncoding::gas(entry).bytes}).refusal, "");
    LogReplacement::replace("FORD.GAS", log.bytes(), true);
    rig.runProgram();
    const std::string report = rig.folder.readFile("REPORT.GAS");
    // The opening reading prints with its date, gallons, mileage and cost columns blank.
    const std::size_t opening = report.find("              1000.0            Y                      A   OPENING READING");
    const std::size_t partial = report.find(" 01-10-25     1200.0     8.0    N            28.00     C");
    // The partial fill of 01-10 has no mileage of its own; its gallons count towards the next full
    // one: (1500 - 1000) / (8 + 10) = 27.8.
    const std::size_t full = report.find(" 01-20-25     1500.0    10.0    Y    27.8    35.50     B   HIGHWAY");
    EXPECT_NE(opening, std::string::npos) << report;
    // find gives npos, the largest value, for a missing line. With full known to be found, these
    // two comparisons also prove that partial was.
    EXPECT_LT(opening, partial);
    EXPECT_LT(partial, full);
    EXPECT_NE(full, std::string::npos) << report;
    EXPECT_NE(report.find("AVERAGE MILES PER GALLON =  27.8"), std::string::npos) << report;
}
