/*
 * Replaces, publishes, recovers and locks log files in a fresh scratch folder, then checks the
 * names, bytes, modes and inodes left there. File names are relative, so a ScratchFolder must be
 * alive as the current folder before a test touches a file. Replacing and publishing run both with
 * hard links and with links refused, and the bytes and names must come out the same. Comparing or
 * counting the names in the whole folder also catches a temporary file left behind.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/log_replacement.h"
#include "support/headless_rig.h"

namespace {

// The names in the current folder.
std::set<std::string> names() {
    std::set<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(".")) out.insert(entry.path().filename().string());
    return out;
}

// A missing name gives 0, which also differs from the earlier log's inode, so the copied case
// relies on the backup's bytes being checked first.
ino_t inodeOf(const std::string& name) {
    struct stat info {};
    return lstat(name.c_str(), &info) == 0 ? info.st_ino : 0;
}

// The failure's text and detail of `body`, or "none".
template <typename Body>
std::string failureOf(Body body) {
    try {
        // Only HeadlessExit is turned into text; another exception goes on to the test framework
        // and fails the test.
        body();
    } catch (const HeadlessExit& exit) {
        return exit.text + ": " + exit.detail;
    }
    return "none";
}

// Links refused, as a FAT file system refuses them, while it lives.
struct NoLinks {
    NoLinks() { LogReplacement::refuseLinks(true); }
    // The switch belongs to the class and not to an object, so it must be set back here or later
    // tests would run without links.
    ~NoLinks() { LogReplacement::refuseLinks(false); }
    // A copy's destructor would allow links again while the first guard still lives.
    NoLinks(const NoLinks&) = delete;
    NoLinks& operator=(const NoLinks&) = delete;
};

}  // namespace

TEST(LogReplacement, TheEarlierLogBecomesTheBakAsItIsNamedOnDiskWithLinksOrWithout) {
    for (const bool links : {true, false}) {
        for (const char* backup : {"FORD.GAS.bak", "ford.gas.bak"}) {
            SCOPED_TRACE(std::string(backup) + (links ? " linked" : " copied"));
            ScratchFolder folder;
            folder.writeFile("FORD.GAS", "old log");
            folder.writeFile(backup, "older log");
            // An unusual mode, so that a backup made with default permissions would show in the
            // mode check below.
            chmod("FORD.GAS", 0640);
            // Read before the replacement, because afterwards FORD.GAS names the new file.
            const ino_t earlier = inodeOf("FORD.GAS");
            // The optional lets the guard be made for one case only and still last to the end of
            // the loop body.
            std::optional<NoLinks> fat;
            if (!links) fat.emplace();
            // The result is the backup's name as found on disk: with ford.gas.bak there, that name
            // is reused and no second FORD.GAS.bak appears beside it.
            EXPECT_EQ(LogReplacement::replace("FORD.GAS", "new log", true), backup);
            EXPECT_EQ(folder.readFile("FORD.GAS"), "new log");
            EXPECT_EQ(folder.readFile(backup), "old log");
            // A link keeps the earlier file itself; a copy is a file of its own.
            EXPECT_EQ(inodeOf(backup) == earlier, links);
            struct stat info {};
            ASSERT_EQ(stat(backup, &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0640u);
            EXPECT_EQ(names(), (std::set<std::string>{"FORD.GAS", backup}));
        }
    }
}

TEST(LogReplacement, WithoutABackupTheBakStaysAsItWas) {
    ScratchFolder folder;
    folder.writeFile("FORD.GAS", "old log");
    folder.writeFile("FORD.GAS.bak", "older log");
    // An empty result says that no backup was made.
    EXPECT_EQ(LogReplacement::replace("FORD.GAS", "new log", false), "");
    EXPECT_EQ(folder.readFile("FORD.GAS"), "new log");
    EXPECT_EQ(folder.readFile("FORD.GAS.bak"), "older log");
    EXPECT_EQ(names().size(), 2u);
}

TEST(LogReplacement, TheNextWriterFinishesWhatAKilledOneLeft) {
    const struct {
        const char* name;
        const char* left;      // the leftover's name
        const char* bytes;     // its bytes; null: a second link to FORD.GAS
        const char* backup;    // the .bak as it is named on disk ("" none)
        const char* bakAfter;  // the bytes of FORD.GAS.bak (any case) after
        bool removed;          // the leftover is gone (else it stays as it is)
    } cases[] = {
        {"a link to the log: the log was not replaced", ".FORD.GAS.bak.rpt1-AbCdEf", nullptr, "FORD.GAS.bak", "older", true},
        {"the earlier log: the log was replaced", ".FORD.GAS.bak.rpt1-AbCdEf", "earlier", "FORD.GAS.bak", "earlier", true},
        {"over the .bak as it is named", ".FORD.GAS.bak.rpt1-AbCdEf", "earlier", "ford.gas.bak", "earlier", true},
        {"with no .bak yet", ".FORD.GAS.bak.rpt1-AbCdEf", "earlier", "", "earlier", true},
        {"a copy with the log's bytes", ".FORD.GAS.bak.rpt1-AbCdEf", "log", "FORD.GAS.bak", "older", true},
        {"an earlier version's backup link", ".FORD.GAS.bak.rpt1-4242-0", "earlier", "FORD.GAS.bak", "earlier", true},
        {"a half-written log", ".FORD.GAS.rpt1-AbCdEf", "half", "FORD.GAS.bak", "older", true},
        {"a maintenance log's", ".ford.mnt.rpt1-AbCdEf", "half", "FORD.GAS.bak", "older", true},
        {"a control record's", ".VEHICLE.CTL.rpt1-AbCdEf", "half", "FORD.GAS.bak", "older", true},
        {"a settings file's", ".rpt1.toml.rpt1-AbCdEf", "half", "FORD.GAS.bak", "older", true},
        {"a report file's", ".REPORT.GAS.rpt1-AbCdEf", "half", "FORD.GAS.bak", "older", false},
        {"another output's", ".notes.txt.rpt1-AbCdEf", "half", "FORD.GAS.bak", "older", false},
        {"not a temporary", ".FORD.GAS.rpt1-", "half", "FORD.GAS.bak", "older", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScratchFolder folder;
        folder.writeFile("FORD.GAS", "log");
        if (*c.backup) folder.writeFile(c.backup, "older");
        if (c.bytes) {
            // A leftover is named by a dot, the file it was meant for, ".rpt1-" and a suffix:
            // .FORD.GAS.bak.rpt1-AbCdEf was to become FORD.GAS.bak.
            folder.writeFile(c.left, c.bytes);
        } else {
            ASSERT_EQ(link("FORD.GAS", c.left), 0);
        }
        WriterLock lock;
        // Taking the folder's lock is what clears the leftovers; nothing else runs between the
        // setup and the checks.
        lock.take(".");
        EXPECT_EQ(std::filesystem::exists(c.left), !c.removed);
        EXPECT_EQ(folder.readFile("FORD.GAS"), "log");
        const std::string backup = *c.backup ? c.backup : "FORD.GAS.bak";
        EXPECT_EQ(folder.readFile(backup), c.bakAfter);
        // The log and its backup make 2, and a leftover that stays makes 3. With no .bak at the
        // start it is still 2, since the leftover becomes the .bak. The lock adds no file of its
        // own.
        EXPECT_EQ(names().size(), 2u + (c.removed ? 0 : 1));
    }
}

// Root may write despite the permission bits, so trying a write would not show the protection; the
// bits themselves must count.
TEST(LogReplacement, NoWritePermissionBitIsWriteProtectedForRootToo) {
    for (const bool file : {true, false}) {
        SCOPED_TRACE(file ? "the log" : "its folder");
        ScratchFolder folder;
        folder.writeFile("VEHICLE.CTL", std::string(256, ' '));
        folder.writeFile("FORD.GAS", "log");
        chmod(file ? "FORD.GAS" : ".", file ? 0444 : 0555);
        const std::string failure = failureOf([] { LogReplacement::readForChange("FORD.GAS", "VEHICLE.CTL"); });
        // Write permission comes back before the checks, since an ordinary user could not empty a
        // read-only folder when the scratch folder is removed.
        chmod(".", 0755);
        // The first 19 characters are the failure's text and the colon that failureOf puts after
        // it.
        EXPECT_EQ(failure.substr(0, 19), "Disk Write Protect:");
        EXPECT_NE(failure.find(file ? "the file is read-only" : "the folder is read-only"), std::string::npos);
        EXPECT_EQ(folder.readFile("FORD.GAS"), "log");
    }
}

TEST(LogReplacement, PublishedFilesAppearInOrderNeverOverOneThereAndGoWhenOneIsRefused) {
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "with links" : "without links");
        std::optional<NoLinks> fat;
        if (!links) fat.emplace();
        ScratchFolder folder;
        LogReplacement::publish({{"VAN.GAS", "opening"}, {"VAN.MNT", ""}, {"VEHICLE.CTL", "control"}}, "made");
        EXPECT_EQ(names(), (std::set<std::string>{"VAN.GAS", "VAN.MNT", "VEHICLE.CTL"}));
        EXPECT_EQ(folder.readFile("VAN.GAS"), "opening");
        EXPECT_EQ(folder.readFile("VEHICLE.CTL"), "control");

        // The third name is taken: the two published before it are removed,
        // the file there is untouched.
        ScratchFolder second;
        second.writeFile("VEHICLE.CTL", "someone's");
        EXPECT_EQ(failureOf([] {
                      LogReplacement::publish({{"VAN.GAS", "opening"}, {"VAN.MNT", ""}, {"VEHICLE.CTL", "control"}},
                                              "made");
                  }),
                  "Bad file name: VEHICLE.CTL is there already; nothing was written over it");
        // One name left also shows that no temporary file stayed behind.
        EXPECT_EQ(names(), std::set<std::string>{"VEHICLE.CTL"});
        EXPECT_EQ(second.readFile("VEHICLE.CTL"), "someone's");
    }
}

TEST(LogReplacement, TheLockIsOnTheFolderItself) {
    ScratchFolder folder;
    WriterLock first;
    first.take(".");
    // flock locks are per open file: a second opening of the folder is refused.
    const int other = open(".", O_RDONLY | O_DIRECTORY);
    // Must stop the test here: flock on a bad descriptor fails too, and the next check would then
    // pass without a lock.
    ASSERT_GE(other, 0);
    // LOCK_NB makes the refusal immediate; a waiting call would hang, as this same thread holds
    // the first lock.
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    close(other);
}

TEST(LogReplacement, ABakThatIsTheLogItselfBecomesTheEarlierLogAlone) {
    // Log and .bak two names of one file, as a change killed between the two
    // renames of an earlier version left them.
    ScratchFolder folder;
    folder.writeFile("FORD.GAS", "old log");
    ASSERT_EQ(link("FORD.GAS", "FORD.GAS.bak"), 0);
    EXPECT_EQ(LogReplacement::replace("FORD.GAS", "new log", true), "FORD.GAS.bak");
    EXPECT_EQ(folder.readFile("FORD.GAS"), "new log");
    EXPECT_EQ(folder.readFile("FORD.GAS.bak"), "old log");
    EXPECT_EQ(names(), (std::set<std::string>{"FORD.GAS", "FORD.GAS.bak"}));
    struct stat info {};
    ASSERT_EQ(stat("FORD.GAS.bak", &info), 0);
    // The old file starts with two names, a count of 2. Once the new log takes the name FORD.GAS,
    // only the .bak still names it, so the count is 1.
    EXPECT_EQ(info.st_nlink, 1u);
}
