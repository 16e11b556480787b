// Every vehicle's files in a log book's folder are guarded from every output,
// whatever their case, by name and by device and inode.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/dos_files.h"
#include "platform/output_file.h"
#include "reports/report_file.h"
#include "support/headless_rig.h"

namespace {

// FORD's log book, entered as a subcommand enters it, with another vehicle's
// logs and backups beside it in several letter cases; unguarded when it ends.
struct TwoVehicles {
    TwoVehicles() {
        folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
        for (const char* name : {"FORD.GAS", "FORD.MNT", "VAN.GAS", "van.mnt", "Van.Gas.Bak", "VAN.MNT.bak",
                                 "rpt1.toml", "Ford.Gas.bak"})
            folder.writeFile(name, name);
        DosFiles::guardLogBook({{"VEHICLE.CTL", "the control file"},
                                {"A:FORD.GAS", "the fuel log"},
                                {"A:FORD.MNT", "the maintenance log"}});
    }
    ~TwoVehicles() { DosFiles::guardLogBook({}); }
    ScratchFolder folder;
};

// The detail of the failure replacing `path` ends with, or "replaced".
std::string replacing(const std::string& path) {
    try {
        ReplacingFile file;
        const int fd = file.open(path);
        EXPECT_EQ(::write(fd, "a report", 8), 8);
        ::close(fd);
        file.commit();
        return "replaced";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Bad file name");
        return exit.detail;
    }
}

}  // namespace

TEST(LogBookGuard, EveryVehiclesFilesByNameAndByInode) {
    TwoVehicles book;
    std::filesystem::create_directory("elsewhere");
    const struct {
        const char* onDisk;  // the guarded file
        const char* written;  // the output's name in the vehicle's folder
        const char* detail;
        const char* role = "";  // what the guarded file is
    } cases[] = {
        {"VAN.GAS", "VAN.GAS", "VAN.GAS is the fuel log itself; the report would overwrite it", "the fuel log"},
        {"VAN.GAS", "van.gas", "van.gas names the fuel log VAN.GAS in another case; the report would be read as it", "the fuel log"},
        {"van.mnt", "VAN.MNT", "VAN.MNT names the maintenance log van.mnt in another case; the report would be read as it", "the maintenance log"},
        {"Van.Gas.Bak", "VAN.GAS.BAK",
         "VAN.GAS.BAK names the backup of the fuel log Van.Gas.Bak in another case; the report would be read as it", "the backup of the fuel log"},
        {"VAN.MNT.bak", "VAN.MNT.bak", "VAN.MNT.bak is the backup of the maintenance log itself; the report would overwrite it", "the backup of the maintenance log"},
        {"Ford.Gas.bak", "ford.gas.bak",
         "ford.gas.bak names the backup of the fuel log Ford.Gas.bak in another case; the report would be read as it", "the backup of the fuel log"},
        {"rpt1.toml", "Rpt1.Toml",
         "Rpt1.Toml names the vehicle's settings rpt1.toml in another case; the report would be read as it", "the vehicle's settings"},
        // A vehicle not there yet: its name is kept for it.
        {nullptr, "BUS.GAS", "BUS.GAS is the name of the fuel log, kept for it"},
        {nullptr, "bus.mnt.bak", "bus.mnt.bak is the name of the backup of the maintenance log, kept for it"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(replacing(c.written), c.detail);
        if (c.onDisk == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(c.written));
            continue;
        }
        EXPECT_EQ(book.folder.readFile(c.onDisk), c.onDisk);
        // The same file by another name in another folder: refused by its inode.
        ASSERT_EQ(::link(c.onDisk, "elsewhere/copy.txt"), 0);
        EXPECT_EQ(replacing("elsewhere/copy.txt"),
                  "elsewhere/copy.txt is " + std::string(c.role) + " itself; the report would overwrite it");
        ::unlink("elsewhere/copy.txt");
        EXPECT_EQ(book.folder.readFile(c.onDisk), c.onDisk);
    }
    // The report files' names are no vehicle's: REPORT.GAS is written as the
    // console writes it, unless it is another name of a log.
    EXPECT_EQ(replacing("REPORT.GAS"), "replaced");
    EXPECT_EQ(replacing("report.mnt"), "replaced");
    ASSERT_EQ(::unlink("REPORT.GAS"), 0);
    ASSERT_EQ(::link("van.mnt", "REPORT.GAS"), 0);
    ReportFile report;
    try {
        report.create('A', "REPORT.GAS");
        ADD_FAILURE() << "the report file written over the maintenance log van.mnt";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.detail, "REPORT.GAS is the maintenance log itself; the report would overwrite it");
    }
    EXPECT_EQ(book.folder.readFile("van.mnt"), "van.mnt");
}

TEST(LogBookGuard, AFolderLeftBehindStaysGuardedAndAFolderWrittenIntoHasItsLogs) {
    TwoVehicles book;
    // The next vehicle's folder is entered: the first one's files stay guarded.
    std::filesystem::create_directory("next");
    ASSERT_EQ(::link("VAN.GAS", "next/out.txt"), 0);
    ASSERT_EQ(chdir("next"), 0);
    EXPECT_EQ(replacing("out.txt"), "out.txt is the fuel log itself; the report would overwrite it");
    ASSERT_EQ(chdir(".."), 0);
    EXPECT_EQ(book.folder.readFile("VAN.GAS"), "VAN.GAS");
    // A folder without VEHICLE.CTL: a log there (a copy of a log book) is not
    // written over; a new name of a log's is only a file there.
    std::filesystem::create_directory("copy");
    book.folder.writeFile("copy/TRUCK.GAS", "the copied log");
    EXPECT_EQ(replacing("copy/TRUCK.GAS"), "copy/TRUCK.GAS is the fuel log itself; the report would overwrite it");
    EXPECT_EQ(book.folder.readFile("copy/TRUCK.GAS"), "the copied log");
    EXPECT_EQ(replacing("copy/NEW.GAS"), "replaced");
    // A folder that holds VEHICLE.CTL keeps its names, read or not.
    book.folder.writeFile("copy/vehicle.ctl", controlRecord("TRUCK"));
    EXPECT_EQ(replacing("copy/BUS.MNT"), "copy/BUS.MNT is the name of the maintenance log, kept for it");
}
