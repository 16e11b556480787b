/*
 * Checks which file names are accepted, how fixed-length records are read, and how reports and
 * other output reach the disk. The tests work on real files in a scratch folder that serves as the
 * current folder, so relative names land in it. Failures that would end the program arrive as
 * HeadlessExit, with the message in its text and sometimes more in its detail. The guarded names
 * and the leave to use unnamed files are process-wide, so whatever changes them puts them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <vector>
#include <set>

#include "platform/dos_files.h"
#include "platform/output_file.h"
#include "platform/record_file.h"
#include "support/headless_rig.h"

TEST(DosFiles, PlainNamesOnly) {
    // Up to eight characters, then optionally a dot and one to three more. A blank inside is
    // accepted; a path separator, an asterisk, a control byte or a second dot is not.
    const struct {
        const char* name;
        bool plain;
    } cases[] = {
        {"FORD.GAS", true},  {"VEHICLE.CTL", true}, {"A", true},         {"ABCDEFGH.XYZ", true},
        {"ABCDEFGHI", false}, {"FORD.GASX", false}, {"FORD.", false},     {".GAS", false},
        {"..", false},       {"A/B", false},        {"A\\B", false},      {"A*.GAS", false},
        {"AB CDE", true},    {"A\x01", false},      {"", false},          {"A.B.C", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DosFiles::isPlainName(c.name), c.plain);
    }
}

TEST(DosFiles, AnyDriveLetterIsTheCurrentFolderAndNamesMatchWhateverTheirCase) {
    ScratchFolder folder;
    folder.writeFile("ford.gas", "x");
    EXPECT_EQ(DosFiles::resolve("A:FORD.GAS"), "ford.gas");
    EXPECT_EQ(DosFiles::resolve("z:Ford.Gas"), "ford.gas");
    EXPECT_EQ(DosFiles::resolve("B:NEW.MNT"), "NEW.MNT");  // created as written
    EXPECT_EQ(DosFiles::resolve("1:FORD.GAS"), std::nullopt);
    // The length 10 is spelled out because the string starts with a NUL; without it the string
    // would be empty and the NUL would not be tried as a drive letter.
    EXPECT_EQ(DosFiles::resolve(std::string("\0:FORD.GAS", 10)), std::nullopt);
    EXPECT_EQ(DosFiles::resolve("A:../FORD.GAS"), std::nullopt);
}

TEST(RecordFile, RecordsFromOneZeroBytesPastTheEndAndRecordZeroRefused) {
    ScratchFolder folder;
    folder.writeFile("LOG.DAT", std::string(128, 'a') + std::string(64, 'b'));
    RecordFile file;
    file.open("A:LOG.DAT", 128);
    EXPECT_EQ(file.read(1), std::string(128, 'a'));
    // Record 2 covers bytes 128 to 255 but the file ends after 192, so its last 64 bytes are made
    // up with zeros.
    EXPECT_EQ(file.read(2), std::string(64, 'b') + std::string(64, '\0'));
    EXPECT_EQ(file.read(30000), std::string(128, '\0'));
    try {
        // FAIL returns from the test, so the line after this one is reached only if read(0) did
        // not throw.
        file.read(0);
        FAIL() << "no failure";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Bad record number");
    }
}

TEST(RecordFile, AMissingFileIsCreatedEmptyAndAReadOnlyOneStillReads) {
    ScratchFolder folder;
    RecordFile created;
    created.open("C:NEW.GAS", 128);
    EXPECT_EQ(created.length(), 0);
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "NEW.GAS"));
    folder.writeFile("OLD.GAS", std::string(128, 'r'));
    // Mode 0444 refuses writing to an ordinary user, so open has to make do with reading.
    chmod((folder.path() / "OLD.GAS").c_str(), 0444);
    RecordFile readOnly;
    readOnly.open("A:OLD.GAS", 128);
    EXPECT_EQ(readOnly.read(1), std::string(128, 'r'));
}

TEST(RecordFile, ABadNameEndsWithItsText) {
    ScratchFolder folder;
    RecordFile file;
    try {
        // Sixteen characters before the dot, twice the limit. The blanks alone would not make the
        // name bad, as "AB CDE" is a plain name.
        file.open("A:NAME WITH BLANKS.GAS", 128);
        FAIL() << "no failure";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Bad file name");
    }
}

namespace {

// A set, so that two listings compare equal whatever order the directory iterator gives.
std::set<std::string> namesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

// The log book of FORD, its fuel log on disk in lower case, guarded as a
// vehicle's start-up guards it; unguarded again when it ends.
struct GuardedLogBook {
    GuardedLogBook() {
        folder.writeFile("VEHICLE.CTL", controlRecord("FORD"));
        folder.writeFile("ford.gas", "the fuel log");
        folder.writeFile("FORD.MNT", "the maintenance log");
        // The fuel log is guarded as FORD.GAS though the disk has ford.gas; the refusals checked
        // below quote the name found on disk.
        DosFiles::guardLogBook({{"VEHICLE.CTL", "the control file"},
                                {"A:FORD.GAS", "the fuel log"},
                                {"A:FORD.MNT", "the maintenance log"}});
    }
    // An empty list lifts the guard, which would otherwise outlive this object and refuse names in
    // later tests. The folder still exists here, since members are destroyed after this body.
    ~GuardedLogBook() { DosFiles::guardLogBook({}); }
    ScratchFolder folder;
};

// Replaces path through the whole sequence: open gives a descriptor for the new content, the
// caller writes and closes it, and commit puts it in place. A refused name leaves as HeadlessExit
// for the caller to catch.
void replaceWith(const std::string& path, std::string_view bytes) {
    ReplacingFile file;
    const int fd = file.open(path);
    // ASSERT_EQ needs a void function and returns from this helper only, so a short write skips
    // the commit but the calling test goes on.
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
    file.commit();
}

}  // namespace

TEST(ReplacingFile, NoNameOfTheLogBookInAnyCaseInTheVehiclesFolder) {
    GuardedLogBook book;
    // Four reasons for refusal, each with its own wording: a log book name in another case, the
    // name of a backup, the settings' name, and the log book file itself.
    const struct {
        const char* name;
        const char* detail;
    } refused[] = {
        {"FORD.GAS", "FORD.GAS names the fuel log ford.gas in another case; the report would be read as it"},
        {"Ford.Gas", "Ford.Gas names the fuel log ford.gas in another case; the report would be read as it"},
        {"ford.mnt", "ford.mnt names the maintenance log FORD.MNT in another case; the report would be read as it"},
        {"vehicle.ctl", "vehicle.ctl names the control file VEHICLE.CTL in another case; the report would be read as it"},
        {"FORD.GAS.BAK", "FORD.GAS.BAK is the name of the backup of the fuel log, kept for it"},
        {"ford.mnt.bak", "ford.mnt.bak is the name of the backup of the maintenance log, kept for it"},
        {"RPT1.TOML", "RPT1.TOML is the name of the vehicle's settings, kept for it"},
        {"ford.gas", "ford.gas is the fuel log itself; the report would overwrite it"},
    };
    // Compared after each refusal, so a temporary file left behind would show as well as a changed
    // name.
    const std::set<std::string> before = namesIn(book.folder.path());
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        try {
            replaceWith(c.name, "a report");
            // ADD_FAILURE rather than FAIL, so that the remaining names are still tried.
            ADD_FAILURE() << "replaced";
        } catch (const HeadlessExit& exit) {
            EXPECT_EQ(exit.text, "Bad file name");
            EXPECT_EQ(exit.detail, c.detail);
        }
        EXPECT_EQ(namesIn(book.folder.path()), before);
        EXPECT_EQ(book.folder.readFile("ford.gas"), "the fuel log");
    }
    // Other names, and the log book's names in another folder, are written.
    std::filesystem::create_directory("elsewhere");
    // The last two are guarded names but in a subfolder; the guard covers the vehicle's folder
    // alone.
    for (const char* name : {"REPORT.GAS", "FORD.CSV", "elsewhere/FORD.GAS", "elsewhere/rpt1.toml"}) {
        SCOPED_TRACE(name);
        replaceWith(name, "a report");
        EXPECT_EQ(book.folder.readFile(name), "a report");
    }
}

TEST(ReplacingFile, TheEarlierFilesPermissionBitsOnlyAndNoHalfFileLeft) {
    ScratchFolder folder;
    // The set-user, set-group and sticky bits are dropped and the nine permission bits kept: 06755
    // becomes 0755. The 0666 result also shows that the umask takes nothing away.
    const struct {
        mode_t earlier, replaced;
    } modes[] = {{06755, 0755}, {04700, 0700}, {02750, 0750}, {01666, 0666}, {0640, 0640}};
    // Unnamed until complete where the file system allows it, else under one
    // temporary name beside the file from the start.
    for (const bool unnamed : {true, false}) {
        // True permits an unnamed file but cannot promise one, since the file system may not
        // support it; the checks below therefore ask file.unnamed().
        ReplacingFile::allowUnnamed(unnamed);
        for (const auto& m : modes) {
            SCOPED_TRACE(std::to_string(m.earlier) + (unnamed ? " unnamed" : " named"));
            folder.writeFile("out.txt", "last month");
            ASSERT_EQ(chmod("out.txt", m.earlier), 0);
            ReplacingFile file;
            const int fd = file.open("out.txt");
            ASSERT_EQ(::write(fd, "this month", 10), 10);
            ::close(fd);
            if (!unnamed) {
                EXPECT_FALSE(file.unnamed());
            }
            // Before the commit an unnamed file shows only out.txt in the folder, while a named
            // one shows its temporary file too.
            EXPECT_EQ(namesIn(folder.path()).size(), file.unnamed() ? 1u : 2u);
            EXPECT_EQ(folder.readFile("out.txt"), "last month");
            file.commit();
            struct stat info {};
            ASSERT_EQ(stat("out.txt", &info), 0);
            // The mask 07777 takes in the special bits, so one that survived would fail the
            // comparison.
            EXPECT_EQ(info.st_mode & 07777, m.replaced);
            EXPECT_EQ(folder.readFile("out.txt"), "this month");
            EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"out.txt"});
        }
        // The failure path: the earlier file stays, nothing is left beside it.
        ReplacingFile failed;
        ::close(failed.open("out.txt"));
        // Closing without a commit abandons the new content.
        failed.closeFile();
        EXPECT_EQ(folder.readFile("out.txt"), "this month");
        EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"out.txt"});
    }
    ReplacingFile::allowUnnamed(true);
}

TEST(TemporaryName, FitsWithinNameMaxForEveryLegalName) {
    // The lengths sit on both sides of the cut at 242: a dot, 242 bytes, the six of ".rpt1-" and
    // six random letters make 255.
    for (const std::size_t length : {1u, 100u, 242u, 243u, 254u, 255u}) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        const std::string temporary = TemporaryName::beside(name);
        EXPECT_LE(temporary.size(), static_cast<std::size_t>(NAME_MAX));
        EXPECT_EQ(temporary.substr(0, std::min<std::size_t>(length, 242) + 7),
                  "." + name.substr(0, 242) + ".rpt1-");
        EXPECT_EQ(temporary.size(), std::min<std::size_t>(length, 242) + 13);
        EXPECT_NE(TemporaryName::beside(name), temporary);  // random letters
    }
    // A name is never cut inside a character.
    const std::string accented = std::string(241, 'a') + "\xC3\xA9" + std::string(12, 'b');
    // The two-byte character takes bytes 242 and 243, so a cut at 242 would split it. It is left
    // out whole, giving 1 + 241 + 6 = 248 bytes up to the random letters.
    EXPECT_EQ(TemporaryName::beside(accented).substr(0, 248), "." + std::string(241, 'a') + ".rpt1-");
    ScratchFolder folder;
    const std::string longest(NAME_MAX, 'x');
    replaceWith(longest, "the longest name there is");
    EXPECT_EQ(folder.readFile(longest), "the longest name there is");
}

// Whatever the sizes of the pieces, and whether a piece is set in the buffer
// itself, the file holds every byte in order and the ending last, by either
// way of closing.
TEST(OutputFile, EveryPieceInOrderAndTheEndingLastWhateverTheirSizes) {
    ScratchFolder folder;
    const std::size_t buffer = OutputFile::Buffer;
    const struct {
        const char* name;
        std::vector<std::size_t> pieces;  // an odd piece is set in the buffer itself
    } cases[] = {
        {"nothing", {}},
        {"small pieces", {10, 1, 300, 7}},
        {"filling the buffer exactly", {buffer - 5, 5, 3}},
        {"across the buffer's end", {buffer - 5, 9, buffer - 1}},
        {"larger than the buffer", {3, 3 * buffer + 17, 2}},
    };
    for (const bool failurePath : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (failurePath ? ", closed by the failure path" : ""));
            std::string expected;
            OutputFile file;
            // The last argument is the ending, one byte that should appear once, after the final
            // piece.
            file.attach(::open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644), "out", "the test file", "\x1A");
            for (std::size_t i = 0; i < c.pieces.size(); ++i) {
                std::string piece(c.pieces[i], static_cast<char>('a' + i));
                // Marks where each piece begins, so a lost or shifted boundary shows up. It needs
                // a piece of at least one byte.
                piece.front() = '<';
                expected += piece;
                // Pieces at odd indexes are built directly in the buffer. One larger than the
                // buffer cannot be, so 3 * buffer + 17 goes through write although its index is 1.
                if (i % 2 == 1 && piece.size() <= buffer) {
                    std::memcpy(file.room(piece.size()), piece.data(), piece.size());
                    // Tells the file how many bytes of the room were used; room comes first, then
                    // the copy, then this.
                    file.filled(piece.size());
                } else {
                    file.write(piece);
                }
            }
            if (failurePath)
                file.closeFile();
            else
                file.close();
            EXPECT_EQ(folder.readFile("out"), expected + "\x1A");
        }
    }
}
