/*
 * Writes small fuel logs of 128-byte records to a scratch folder and checks which records GasLog
 * selects and what GasTotals makes of them. A GasLogRig opens the log, reads the opening date and
 * then the record count, and takes the two dates returned as the default range. A test may change
 * the range or the paid codes before the scan. The scan moves the log forward and adds to the
 * totals, so a rig serves for one scan.
 */
#include "logfiles/gas_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/headless_rig.h"
#include "demo/record_builder.h"

namespace {

struct GasLogRig {
    explicit GasLogRig(const std::string& bytes) {
        folder.writeFile("FORD.GAS", bytes);
        std::string record = controlRecord("FORD");
        std::copy(record.begin(), record.end(), control.bytes.begin());
        log.open(control);
        params.fromDate = log.readOpeningDate();
        // readRecordCount() returns the last record's date and leaves the count itself in
        // log.recordCount.
        params.toDate = log.readRecordCount();
        select(params.fromDate, params.toDate);
    }
    void select(const std::string& from, const std::string& to) {
        params.fromKey = DateKey::fromText(from);
        params.toKey = DateKey::fromText(to);
    }
    // Runs the scan to its end; the odometers of the selected records.
    std::vector<double> scan() {
        // With a paid code cleared, fill-ups may be missing from the selection and miles over
        // gallons would be wrong. This state keeps the miles and the average at 0.
        if (!params.allPaidCodesSelected()) totals.averageState = AverageState::NotComputable;
        std::vector<double> odometers;
        GasLine line;
        while (!log.finished()) {
            if (log.fetchNext(params, totals, line)) odometers.push_back(line.odometer());
        }
        // Comes after the loop because the average depends on the last selected record's odometer
        // and tank.
        totals.computeAverage();
        return odometers;
    }
    ScratchFolder folder;
    ControlRecord control;
    GasLog log;
    ReportParameters params;
    GasTotals totals;
};

GasFields purchase(const char* date, const char* odometer, char paid = 'A', char full = 'Y',
                   const char* gallons = "10.0", const char* cost = "30.00") {
    return {.date = date, .odometer = odometer, .gallons = gallons, .fullTank = full,
            .cost = cost, .paidCode = paid};
}

}  // namespace

TEST(GasLog, DefaultsComeFromRecord2AndTheLastRecord) {
    GasLogRig rig(RecordBuilder::file({RecordBuilder::gas(purchase("12-01-89", "900", 'Z')),
                                       RecordBuilder::gas(purchase("01-05-90", "1000")),
                                       RecordBuilder::gas(purchase("02-05-90", "1300"))}));
    EXPECT_EQ(rig.params.fromDate, "01-05-90");
    EXPECT_EQ(rig.params.toDate, "02-05-90");
    EXPECT_EQ(rig.log.recordCount, 3);
}

// Neither the date 99-99-99 nor the paid code Z keeps record 1 out, because it goes by record 2's
// date and skips the paid code test. The third fetch passes over records 3 and 4 in one call.
TEST(GasLog, RecordOneTakesTheOpeningDateIsExemptFromPaidCodesAndPrintsNoDate) {
    GasLogRig rig(RecordBuilder::file({RecordBuilder::gas(purchase("99-99-99", "900", 'Z')),
                                       RecordBuilder::gas(purchase("01-05-90", "1000", 'b')),
                                       RecordBuilder::gas(purchase("01-06-90", "1100", ' ')),
                                       RecordBuilder::gas(purchase("01-07-90", "1200", 'G')),
                                       RecordBuilder::gas(purchase("01-08-90", "1300"))}));
    GasLine line;
    ASSERT_TRUE(rig.log.fetchNext(rig.params, rig.totals, line));
    EXPECT_EQ(line.printDate(), "        ");
    EXPECT_EQ(line.odometer(), 900);
    ASSERT_TRUE(rig.log.fetchNext(rig.params, rig.totals, line));
    EXPECT_EQ(line.paidCode, 'b');  // selected as code B, kept as stored
    ASSERT_TRUE(rig.log.fetchNext(rig.params, rig.totals, line));
    EXPECT_EQ(line.odometer(), 1300);  // blank and "G" paid codes are not selected
    EXPECT_TRUE(rig.log.finished());
}

TEST(GasLog, AClearedPaidCodeDropsRecordOneAndAdmitsBlankCodes) {
    GasLogRig rig(RecordBuilder::file({RecordBuilder::gas(purchase("", "900")),
                                       RecordBuilder::gas(purchase("01-05-90", "1000", 'C')),
                                       RecordBuilder::gas(purchase("01-06-90", "1100", ' ')),
                                       RecordBuilder::gas(purchase("01-07-90", "1200", 'A'))}));
    // Blanking the place of C drops the 1000 record. The blank is now among the wanted codes and
    // matches the blank stored in the 1100 record. Record 1 loses its exemption, although its own
    // code is A.
    rig.params.paidCodes[2] = ' ';
    EXPECT_EQ(rig.scan(), (std::vector<double>{1100, 1200}));
    // The odometers 1100 and 1200 would give 100 miles, but the state set in scan() leaves 0. The
    // gallons of both records still add up.
    EXPECT_EQ(rig.totals.miles, 0);
    EXPECT_EQ(rig.totals.averageMilesPerGallon, 0);
    EXPECT_EQ(rig.totals.totalGallons, 20);
}

// The record of 03-05-90 lies past 02-28-90 and ends the scan, so the 1200 and 1300 records are
// missed although their January dates are in range.
TEST(GasLog, TheScanStopsAtTheFirstRecordAfterTheToDate) {
    GasLogRig rig(RecordBuilder::file({RecordBuilder::gas(purchase("", "900")),
                                       RecordBuilder::gas(purchase("01-05-90", "1000")),
                                       RecordBuilder::gas(purchase("03-05-90", "1100")),
                                       RecordBuilder::gas(purchase("01-07-90", "1200")),
                                       RecordBuilder::gas(purchase("01-08-90", "1300"))}));
    rig.select("01-05-90", "02-28-90");
    EXPECT_EQ(rig.scan(), (std::vector<double>{900, 1000}));
}

// The years 00 and 01 must sort after 99, as 2000 and 2001. Record 1 counts as 11-05-99, so the
// range from 12-01-99 leaves 900 out and the one from 01-01-90 takes it in.
TEST(GasLog, ALogThatCrossesTheCenturySelectsByTheFullYear) {
    const std::string log = RecordBuilder::file({RecordBuilder::gas(purchase("", "900")),
                                                 RecordBuilder::gas(purchase("11-05-99", "1000")),
                                                 RecordBuilder::gas(purchase("12-20-99", "1100")),
                                                 RecordBuilder::gas(purchase("01-07-00", "1200")),
                                                 RecordBuilder::gas(purchase("06-08-00", "1300")),
                                                 RecordBuilder::gas(purchase("02-01-01", "1400"))});
    const struct {
        const char* from;
        const char* to;
        std::vector<double> selected;
    } cases[] = {
        {nullptr, nullptr, {900, 1000, 1100, 1200, 1300, 1400}},  // the form's defaults
        {"01-01-00", "12-31-00", {1200, 1300}},
        {"12-01-99", "02-15-00", {1100, 1200}},
        {"01-01-01", "12-31-01", {1400}},
        {"01-01-90", "12-31-99", {900, 1000, 1100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from ? c.from : "defaults");
        // Each case needs a fresh rig, as a scan leaves the log at its end and the totals filled.
        GasLogRig rig(log);
        if (c.from) rig.select(c.from, c.to);
        EXPECT_EQ(rig.scan(), c.selected);
    }
}

TEST(GasLog, ACountSmallerThanTheFileLeavesTheRestUnread) {
    std::string bytes = RecordBuilder::file({RecordBuilder::gas(purchase("", "900")),
                                             RecordBuilder::gas(purchase("01-05-90", "1000")),
                                             RecordBuilder::gas(purchase("01-06-90", "1100")),
                                             RecordBuilder::gas(purchase("01-07-90", "1200"))});
    // Record 4 starts at byte 3 * 128 = 384 and holds its count from its byte 1 on, low byte
    // first. The next byte is already 0, so one change turns 4 into 2.
    bytes[3 * 128 + 1] = 2;  // the last record says two records are in use
    GasLogRig rig(bytes);
    // The range covers the whole year, so it is the count and not a date that stops the scan.
    rig.select("01-01-90", "12-31-90");
    EXPECT_EQ(rig.scan(), (std::vector<double>{900, 1000}));
}

// The odometers give 1300 - 1000 = 300 miles. The average leaves out the 10 gallons of record 1
// and counts 4 + 6 = 10, which makes 30 MPG, while totalGallons has 20. A partial fill-up in
// between does not prevent an average.
TEST(GasLog, AverageIsMilesOverFuelBoughtAfterTheFirstFillUp) {
    GasLogRig rig(RecordBuilder::file({RecordBuilder::gas(purchase("", "1000.0")),
                                       RecordBuilder::gas(purchase("01-05-90", "1100", 'A', 'n', "4.0")),
                                       RecordBuilder::gas(purchase("01-06-90", "1300.0", 'A', 'Y', "6.0"))}));
    rig.scan();
    EXPECT_EQ(rig.totals.miles, 300);
    EXPECT_EQ(rig.totals.averageGallons, 10);
    EXPECT_EQ(rig.totals.averageMilesPerGallon, 30);
    EXPECT_EQ(rig.totals.totalGallons, 20);
}

// An average needs a full tank at both ends and some fuel after the first. If one of these fails,
// the miles and averages stay 0, but the cost is still totalled.
TEST(GasLog, NoAverageWhenTheFirstOrLastTankWasNotFilledOrNoFuelFollowed) {
    const struct {
        const char* name;
        char firstFull, lastFull;
        const char* lastGallons;
    } cases[] = {{"first not full", 'N', 'Y', "10"},
                 {"last not full", 'Y', 'n', "10"},
                 {"no fuel after the first", 'Y', 'Y', "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GasLogRig rig(RecordBuilder::file(
            {RecordBuilder::gas(purchase("", "1000", 'A', c.firstFull)),
             RecordBuilder::gas(purchase("01-05-90", "1300", 'A', c.lastFull, c.lastGallons))}));
        rig.scan();
        EXPECT_EQ(rig.totals.miles, 0);
        EXPECT_EQ(rig.totals.averageGallons, 0);
        EXPECT_EQ(rig.totals.averageCost, 0);
        EXPECT_EQ(rig.totals.averageMilesPerGallon, 0);
        EXPECT_GT(rig.totals.totalCost, 0);
    }
}

TEST(GasLog, ACountBeyondTheFileReadsZeroRecordsAndEndsTheScan) {
    std::string bytes = RecordBuilder::file({RecordBuilder::gas(purchase("", "900")),
                                             RecordBuilder::gas(purchase("01-05-90", "1000")),
                                             RecordBuilder::gas(purchase("01-06-90", "1100"))});
    bytes[2 * 128 + 1] = '\xFF';
    bytes[2 * 128 + 2] = '\x7F';  // 32767
    GasLogRig rig(bytes);
    EXPECT_EQ(rig.log.recordCount, 32767);
    // The file ends after record 3. Reads beyond it must add no odometer, and finished() must
    // become true, or scan() would never return.
    EXPECT_EQ(rig.scan(), (std::vector<double>{900, 1000, 1100}));
    EXPECT_TRUE(rig.log.finished());
}

// Half a record or more counts as a whole one: 448 bytes are 3.5 records and give 4, while 447
// bytes give 3.
TEST(GasLog, RecordNumberOfTheLastRecordRoundsHalfUp) {
    EXPECT_EQ(lastRecordNumber(0, 128), 0);
    EXPECT_EQ(lastRecordNumber(63, 128), 0);
    EXPECT_EQ(lastRecordNumber(64, 128), 1);
    EXPECT_EQ(lastRecordNumber(3 * 128 + 64, 128), 4);
    EXPECT_EQ(lastRecordNumber(3 * 128 + 63, 128), 3);
}

// No FORD.GAS is written first. readOpeningDate() stands outside the try block and must get
// through; the failure is expected from readRecordCount(), and the file exists afterwards.
TEST(GasLog, AnEmptyLogEndsWithBadRecordNumber) {
    ScratchFolder folder;
    ControlRecord control;
    const std::string record = controlRecord("FORD");
    std::copy(record.begin(), record.end(), control.bytes.begin());
    GasLog log;
    log.open(control);
    log.readOpeningDate();
    try {
        log.readRecordCount();
        FAIL() << "no failure";
    } catch (const HeadlessExit& exit) {
        EXPECT_EQ(exit.text, "Bad record number");
        EXPECT_EQ(exit.detail, "FORD.GAS is empty");
    }
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "FORD.GAS"));
}
