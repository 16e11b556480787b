// The log book's folder opened by descriptor: its files found, read, created
// and replaced there while the current folder stays where it is.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "platform/dos_files.h"
#include "platform/log_replacement.h"
#include "platform/record_file.h"
#include "support/headless_rig.h"

namespace {

// Opens a log book's folder through DosFiles and checks that finding, reading, creating, locking
// and replacing files happen there, while the program's current folder keeps its place and
// contents. The opened folder is state shared by DosFiles, RecordFile and LogReplacement, so
// FolderOpened holds it for a scope and resets it afterwards. The first test works from a folder
// with decoy files and compares names and contents before and after; the second checks that a
// failed opening keeps the folder already open. Names are gathered in a set because a directory is
// listed in no fixed order.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        out.insert(entry.path().filename().string());
    return out;
}

// The log book's folder given back to the current one at the end of a test.
struct FolderOpened {
    // The result is 0 on success and an errno value otherwise; the tests check it before they rely
    // on the folder.
    explicit FolderOpened(const std::string& path) : error(DosFiles::openFolder(path)) {}
    ~FolderOpened() { DosFiles::openFolder(""); }
    // A copy would reset the folder a second time, perhaps while another one is open.
    FolderOpened(const FolderOpened&) = delete;
    FolderOpened& operator=(const FolderOpened&) = delete;
    int error;
};

}  // namespace

TEST(LogBookFolder, ItsFilesAreFoundReadCreatedAndReplacedThereAndNothingInTheCurrentFolder) {
    ScratchFolder scratch;
    std::filesystem::create_directories("books/van");
    std::filesystem::create_directory("start");
    scratch.writeFile("books/van/van.gas", "old log");
    scratch.writeFile("books/van/VEHICLE.CTL", std::string(245, ' '));
    // Decoys of the same names where the program started: never touched.
    scratch.writeFile("start/VAN.GAS", "the start folder's");
    scratch.writeFile("start/VAN.GAS.bak", "the start folder's backup");
    ASSERT_EQ(chdir("start"), 0);
    const std::set<std::string> before = namesIn(".");
    {
        // The path is relative to the start folder, yet folderPath() gives the canonical one,
        // without "..".
        const FolderOpened opened("../books/van");
        ASSERT_EQ(opened.error, 0);
        EXPECT_NE(DosFiles::folder(), AT_FDCWD);
        EXPECT_EQ(DosFiles::folderPath(), std::filesystem::canonical(scratch.path() / "books/van").string());
        // The drive letter is dropped and an existing file is matched whatever its case, so
        // VAN.GAS becomes van.gas. With no match the name stays as asked, which is why the new log
        // is later listed as VAN.MNT.
        EXPECT_EQ(DosFiles::resolve("A:VAN.GAS"), "van.gas");
        EXPECT_EQ(DosFiles::resolve("A:VAN.MNT"), "VAN.MNT");
        EXPECT_EQ(DosFiles::findExisting("vehicle.ctl"), "VEHICLE.CTL");

        RecordFile gas;
        // The record length of 7 is the length of "old log", so record 1 is the whole file.
        gas.open("A:VAN.GAS", 7);
        EXPECT_EQ(gas.read(1), "old log");
        RecordFile maint;
        maint.open("A:VAN.MNT", 128);  // a missing log is created empty, in the log book's folder
        EXPECT_EQ(maint.length(), 0);

        WriterLock lock;
        lock.take("../books/van");
        // The lock is on the log book's folder: another writer of it waits.
        const int other = ::open("../books/van", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // Without this, flock on a descriptor of -1 would fail as well and the next check would
        // pass for the wrong reason.
        ASSERT_GE(other, 0);
        // flock locks belong to the open file description, so a second open conflicts even within
        // one process. LOCK_NB makes it fail at once instead of blocking the test.
        EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
        ::close(other);
        EXPECT_EQ(LogReplacement::readForChange("van.gas", "VEHICLE.CTL"), "old log");
        EXPECT_EQ(LogReplacement::replace("van.gas", "new log", true), "van.gas.bak");
        LogReplacement::publish({{"rpt1.toml", "[due]\n"}}, "rpt1.toml was written");
        EXPECT_TRUE(LogReplacement::holdsExactly("rpt1.toml", "[due]\n"));
    }
    // The scope has ended: the lock and the record files went first, then the folder, in reverse
    // order of declaration.
    EXPECT_EQ(DosFiles::folder(), AT_FDCWD);
    EXPECT_EQ(scratch.readFile("books/van/van.gas"), "new log");
    EXPECT_EQ(scratch.readFile("books/van/van.gas.bak"), "old log");
    // The exact set also shows that no temporary file stays behind after the replacement.
    EXPECT_EQ(namesIn(scratch.path() / "books/van"),
              (std::set<std::string>{"VEHICLE.CTL", "VAN.MNT", "rpt1.toml", "van.gas", "van.gas.bak"}));
    // Equal names do not rule out a rewritten file, so the decoys' contents are read as well.
    EXPECT_EQ(namesIn("."), before);
    EXPECT_EQ(scratch.readFile("start/VAN.GAS"), "the start folder's");
    EXPECT_EQ(scratch.readFile("start/VAN.GAS.bak"), "the start folder's backup");
    EXPECT_EQ(std::filesystem::current_path(), scratch.path() / "start");
}

TEST(LogBookFolder, AFolderThatCannotBeOpenedSaysWhyAndLeavesTheFolderAsItWas) {
    ScratchFolder scratch;
    std::filesystem::create_directory("van");
    scratch.writeFile("van/VAN.GAS", "");
    scratch.writeFile("a-file", "");
    const FolderOpened opened("van");
    ASSERT_EQ(opened.error, 0);
    const int folder = DosFiles::folder();
    EXPECT_EQ(DosFiles::openFolder("nowhere"), ENOENT);
    EXPECT_EQ(DosFiles::openFolder("a-file"), ENOTDIR);
    EXPECT_EQ(DosFiles::openFolder("a-file/x"), ENOTDIR);
    EXPECT_EQ(DosFiles::folder(), folder);
    // An equal descriptor number could still refer to a closed folder; finding a file through it
    // shows that it works.
    EXPECT_EQ(DosFiles::findExisting("van.gas"), "VAN.GAS");
}
