#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/dos_files.h"
#include "platform/record_file.h"
#include "support/headless_rig.h"

TEST(DosFiles, PlainNamesOnly) {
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
    EXPECT_EQ(DosFiles::resolve(std::string("\0:FORD.GAS", 10)), std::nullopt);
    EXPECT_EQ(DosFiles::resolve("A:../FORD.GAS"), std::nullopt);
}

TEST(RecordFile, RecordsFromOneZeroBytesPastTheEndAndRecordZeroRefused) {
    ScratchFolder folder;
    folder.writeFile("LOG.DAT", std::string(128, 'a') + std::string(64, 'b'));
    RecordFile file;
    file.open("A:LOG.DAT", 128);
    EXPECT_EQ(file.read(1), std::string(128, 'a'));
    EXPECT_EQ(file.read(2), std::string(64, 'b') + std::string(64, '\0'));
    EXPECT_EQ(file.read(30000), std::string(128, '\0'));
    try {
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
    chmod((folder.path() / "OLD.GAS").c_str(), 0444);
    RecordFile readOnly;
    readOnly.open("A:OLD.GAS", 128);
    EXPECT_EQ(readOnly.read(1), std::string(128, 'r'));
}

TEST(RecordFile, ABadNameEndsWithItsText) {
    ScratchFolder folder;
    RecordFile file;
    try {
        file.open("A:NAME WITH BLANKS.GAS", 128);
        FAIL() << "no failure";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Bad file name");
    }
}
