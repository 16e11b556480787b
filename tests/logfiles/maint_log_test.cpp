/*
 * Checks the scan over a maintenance log: which entries it selects, where it stops and what it
 * adds up. Each test builds the bytes of a log, and the rig writes them to a scratch folder, opens
 * the log and presets the report range to the log's own dates. A test may then narrow the
 * parameters before it calls fetchNext, directly or through scan(), which repeats it until the log
 * is finished. The log keeps its place between calls, so a second scan has to set nextRecord back
 * first.
 */
#include "logfiles/maint_log.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/headless_rig.h"
#include "demo/record_builder.h"

namespace {

struct MaintLogRig {
    explicit MaintLogRig(const std::string& bytes) {
        folder.writeFile("ford.mnt", bytes);  // found whatever the case of its name
        const std::string record = controlRecord("FORD");
        std::copy(record.begin(), record.end(), control.bytes.begin());
        log.open(control);
        // The value that comes back here serves as the TO date, so both ends of the range come
        // from the file; with a single record they are equal.
        params.toDate = log.readRecordCount();
        params.fromDate = log.readFirstDate();
        // The keys are worked out once from the texts. A test that narrows the range therefore
        // sets the keys, as a later change to the dates would not reach them.
        params.fromKey = DateKey::fromText(params.fromDate);
        params.toKey = DateKey::fromText(params.toDate);
    }
    // The results of the scan: "S:description", "D" for a blank line, "-" for none.
    std::vector<std::string> scan() {
        std::vector<std::string> results;
        MaintLine line;
        // One fetch can pass over several records, so there may be fewer results than records.
        while (!log.finished()) {
            switch (log.fetchNext(params, totals, line)) {
                case MaintFetch::Selected: results.push_back(std::string(line.description().substr(0, 2))); break;
                case MaintFetch::BlankLine: results.push_back("D"); break;
                case MaintFetch::NoRecord: results.push_back("-"); break;
            }
        }
        return results;
    }
    // Members are destroyed in reverse order, so the log goes before the folder that holds its
    // file.
    ScratchFolder folder;
    ControlRecord control;
    MaintLog log;
    ReportParameters params;
    MaintTotals totals;
};

std::string entry(const char* name, const char* codes, const char* date = "01-10-90",
                  char mark = ' ') {
    return RecordBuilder::maint({.mark = mark, .date = date, .odometer = "1000",
                                 .description = name, .cost = "10", .tax = "1", .total = "11",
                                 .codes = codes});
}

}  // namespace

TEST(MaintLog, CodeAndLoanSelections) {
    // The three characters are the paid code, the maintenance code and the loan mark. The entries
    // share one date, so the codes alone decide.
    const std::string bytes = RecordBuilder::file({
        entry("e1", "AG "), entry("e2", "bh*"), entry("e3", " G "), entry("e4", "AP "),
        entry("e5", "A  "), entry("e6", "BH#"), entry("e7", "CIX"), entry("e8", "Bn "),
    });
    const struct {
        const char* name;
        // -1 leaves the table alone; otherwise this is the index of the letter to blank. A blanked
        // place matches a blank code: clearing B drops e2, e6 and e8 but lets in e3.
        int paidCleared, maintCleared;
        // A loan is an entry whose third character is not blank, so '*', '#' and 'X' count alike.
        char all, only, notLoans;
        std::vector<std::string> selected;
    } cases[] = {
        {"defaults", -1, -1, 'Y', ' ', ' ', {"e1", "e2", "e6", "e7", "e8"}},
        {"paid B cleared", 1, -1, 'Y', ' ', ' ', {"e1", "e3", "e7"}},
        {"maint G cleared", -1, 0, 'Y', ' ', ' ', {"e2", "e5", "e6", "e7", "e8"}},
        {"loans only", -1, -1, ' ', 'Y', ' ', {"e2", "e6", "e7"}},
        {"not loans", -1, -1, ' ', ' ', 'Y', {"e1", "e8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MaintLogRig rig(bytes);
        if (c.paidCleared >= 0) rig.params.paidCodes[static_cast<std::size_t>(c.paidCleared)] = ' ';
        if (c.maintCleared >= 0) rig.params.maintCodes[static_cast<std::size_t>(c.maintCleared)] = ' ';
        rig.params.loansAll = c.all;
        rig.params.loansOnly = c.only;
        rig.params.notLoans = c.notLoans;
        std::vector<std::string> results = rig.scan();
        // A scan whose last records are skipped ends with "-", as it does for e8 once B is
        // cleared.
        std::erase(results, "-");
        EXPECT_EQ(results, c.selected);
    }
}

TEST(MaintLog, ARangeAcrossTheCenturySelectsByTheFullYear) {
    MaintLogRig rig(RecordBuilder::file({entry("N1", "AG", "11-20-99"), entry("D1", "AG", "12-10-99"),
                                         entry("J1", "AG", "01-15-00"), entry("F1", "AG", "02-10-00"),
                                         entry("M1", "AG", "03-01-00")}));
    EXPECT_EQ(rig.scan(), (std::vector<std::string>{"N1", "D1", "J1", "F1", "M1"}));
    // The first scan ran to the end of the log; this takes it back to the first record.
    rig.log.nextRecord = 1;
    // As keys the range is 991201 to 1000215: N1 (991120) is passed over within the fetch that
    // returns D1, and M1 is 1000301.
    rig.params.fromKey = DateKey::fromText("12-01-99");
    rig.params.toKey = DateKey::fromText("02-15-00");
    EXPECT_EQ(rig.scan(), (std::vector<std::string>{"D1", "J1", "F1", "-"}));  // "-": M1 ends the scan
}

TEST(MaintLog, BlankLineRecordsAndTheirPlaceAmongTheDateTests) {
    MaintLogRig rig(RecordBuilder::file({
        entry("e1", "AG ", "01-01-90"),
        entry("xx", "ZZZ", "01-02-90", 'D'),  // inside the range, whatever its codes
        entry("e3", "AG ", "01-03-90", 'd'),  // lower case: an ordinary entry
        entry("xx", "AG ", "02-01-90", 'D'),  // after the TO date: ends the scan
        entry("e5", "AG ", "01-05-90"),
    }));
    // The fourth record has key 900201, beyond 900131, so e5 is not reached although its own date
    // is in range.
    rig.params.toKey = DateKey::fromText("01-31-90");
    EXPECT_EQ(rig.scan(), (std::vector<std::string>{"e1", "D", "e3", "-"}));
    EXPECT_EQ(rig.totals.costSum, 20);  // the blank line adds nothing
}

TEST(MaintLog, AFetchThatSkipsTheRestReturnsNoRecord) {
    MaintLogRig rig(RecordBuilder::file({entry("e1", "AG ", "01-05-90"),
                                         entry("e2", "AP ", "01-06-90"),
                                         entry("e3", "AP ", "01-07-90")}));
    // One fetch passes over both e2 and e3, hence a single "-".
    EXPECT_EQ(rig.scan(), (std::vector<std::string>{"e1", "-"}));
}

TEST(MaintLog, SumsAndLineAsStored) {
    // The blank after \x82 ends the escape, which would otherwise take in a following F as a hex
    // digit. The amounts are exact in binary, so they can be compared for equality.
    MaintLogRig rig(RecordBuilder::file({RecordBuilder::maint(
        {.date = "01-05-90", .odometer = "  1234", .description = "OIL \x82 FILTER",
         .cost = "12.50", .tax = "3.75", .total = "16.25", .codes = "bh*"})}));
    MaintLine line;
    ASSERT_EQ(rig.log.fetchNext(rig.params, rig.totals, line), MaintFetch::Selected);
    EXPECT_EQ(line.cost, 12.5);
    EXPECT_EQ(line.tax, 3.75);
    EXPECT_EQ(line.total, 16.25);
    EXPECT_EQ(line.codes(), "bh*");
    EXPECT_EQ(line.description(), "OIL \x82 FILTER            ");
    EXPECT_EQ(rig.totals.costSum, 12.5);
    EXPECT_EQ(rig.totals.taxSum, 3.75);
    EXPECT_EQ(rig.totals.totalSum, 16.25);
    EXPECT_EQ(rig.params.fromDate, rig.params.toDate);  // one record is first and last
}

TEST(MaintLog, ACountBelowOneScansNothing) {
    for (int count : {0, -1}) {
        SCOPED_TRACE(count);
        std::string bytes = RecordBuilder::file({entry("e1", "AG ")});
        // The count is stored low byte first: 0 gives 00 00 and -1 gives FF FF. The entry itself
        // stays in the file, so the count alone stops the fetch.
        bytes[1] = static_cast<char>(count & 0xFF);
        bytes[2] = static_cast<char>((count >> 8) & 0xFF);
        MaintLogRig rig(bytes);
        MaintLine line;
        EXPECT_EQ(rig.log.fetchNext(rig.params, rig.totals, line), MaintFetch::NoRecord);
        EXPECT_TRUE(rig.log.finished());
        EXPECT_EQ(rig.totals.costSum, 0);
    }
}
