/*
 * Drives the GAS-LOG report with scripted keys and compares what reaches the printer, the report
 * file or the screen with texts built from the fixture. The closing keys pick the destination: Py
 * prints, F writes the file, S shows screens. Printer and file tests get their result from runGas
 * in one call, while the screen tests build a HeadlessRig, write the vehicle's logs, run
 * REPORT.GAS and then read the screens kept at the pauses. The expected texts are exact, so a
 * change of one blank in the report's layout shows up here.
 */
#include "reports/gas_report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "gas_report_fixture.h"

using namespace GasFixture;


// The opening record and 49 purchases fill the first page. One more record follows in the log but
// lies past the TO date, so the report must still close the full page with a footer and put the
// totals under a new header, instead of treating the page as the last one.
TEST(GasLogReport, The50thSelectedRecordFollowedByLaterDatesStillGetsAFooter) {
    const PrinterTakesText text;  // the job of report text, as with RPT1_PRINTER_FORMAT=text
    std::vector<std::string> fuel = fuelLog(49);
    // The odometer of 99999 would upset the miles total if this record were counted, so the totals
    // also prove that it is left out.
    fuel.push_back(RecordBuilder::gas({.date = "12-01-90", .odometer = "99999"}));
    // TO is the last record's date by default: bring it back to the 49th purchase.
    const ReportRun run = runGas(fuel, "<F1><End>" + dateOf(49).substr(0, 2) +
                                           dateOf(49).substr(3, 2) + "90<Enter>Py");
    std::string expected;
    expected += kHeader + openingLine() + kCrLf;
    for (int i = 1; i <= 49; ++i) expected += purchaseLine(i) + kCrLf;
    expected += kFooter + fill(7) + kHeader;
    // 49 purchases of 300 miles, 10 gallons and $12.50 give 14700, 490 and $612.50, and 14700 /
    // 490 is the average of 30.0.
    expected += totals({dateOf(1), dateOf(49), tenths(14700, 8), tenths(490, 8), money(612.5),
                        tenths(14700, 8), tenths(490, 8), money(612.5), " 30.0"});
    // The second page holds 5 header lines and 8 lines of totals, so 53 blank lines bring it to
    // 66.
    expected += fill(66 - 5 - 8);
    EXPECT_EQ(run.printed, expected);
}

namespace {

// Record 1 with a date of its own and a foreign paid code, a negative and
// not-filled purchase with a lower-case code and code-page-437 comments, one
// whose figures overflow their masks, and one with a blank paid code.
std::vector<std::string> unusualLog() {
    // The text after \x80 is a literal of its own because A is a hex digit and would otherwise be
    // read as part of the escape.
    return {
        RecordBuilder::gas({.date = "99-99-99", .odometer = "0", .paidCode = 'Z',
                            .comments = "OPENING"}),
        RecordBuilder::gas({.date = "01-05-90", .odometer = "-12.5", .gallons = "-3",
                            .fullTank = 'n', .paidCode = 'b', .comments = "\x80" "A VA \xB1\xDB"}),
        RecordBuilder::gas({.date = "01-06-90", .odometer = "1234567", .gallons = "1000",
                            .milesPerGallon = "12.25", .cost = "999.999", .paidCode = 'C'}),
        RecordBuilder::gas({.date = "01-07-90", .odometer = "5", .gallons = "1", .cost = "2",
                            .paidCode = ' ', .comments = "BLANK CODE"}),
    };
}

// The date 99-99-99 prints as blanks. The zero odometer is still printed, while amounts that are
// not above zero leave their columns blank.
const std::string kOpeningLine = " " + blanks(8) + "   " + "     0.0" + "   " + blanks(5) +
                                 "    Y   " + blanks(5) + "   " + blanks(6) + "     Z   " +
                                 pad("OPENING", 18);
const std::string kNegativeLine = " 01-05-90   " + std::string("   -12.5") + "   " + blanks(5) +
                                  "    n   " + blanks(5) + "   " + blanks(6) + "     b   " +
                                  pad("\x80" "A VA \xB1\xDB", 18);
// A figure too wide for its mask gets a leading % and pushes the rest to the right. Three of them
// add two columns each, so this line is 83 columns long instead of 77.
const std::string kOverflowLine = " 01-06-90   " + std::string("%1234567.0") + "   " + "%1000.0" +
                                  "    Y   " + " 12.3" + "   " + "%1000.00" + "     C   " +
                                  blanks(18);
const std::string kBlankCodeLine = " 01-07-90   " + std::string("     5.0") + "   " + "  1.0" +
                                   "    Y   " + blanks(5) + "   " + "  2.00" + "         " +
                                   pad("BLANK CODE", 18);

}  // namespace

TEST(GasLogReport, DetailLinesAsStoredWithBlanksAndOverflows) {
    const ReportRun run = runGas(unusualLog(), "<F1><Enter>F");
    // The record with the blank paid code is neither listed nor added: gallons are -3 + 1000 = 997
    // and the cost is 999.999, rounded to $1,000.00. Its date still supplies the default TO date.
    // The average is 1234567 / 997 = 1238.3.
    const std::string expected =
        kHeader + kOpeningLine + kCrLf + kNegativeLine + kCrLf + kOverflowLine + kCrLf +
        totals({"01-05-90", "01-07-90", "%1234567.0", "   997.0", " $1,000.00", "%1234567.0",
                "   997.0", " $1,000.00", "%1238.3"}) +
        "\x1A";
    EXPECT_EQ(run.file, expected);
}

TEST(GasLogReport, AClearedPaidCodeLeavesOutRecordOneAndTheAverage) {
    const ReportRun run = runGas(unusualLog(), "<F1><End><End><End><End> <Enter>F");
    // With one code blanked, the record coded C drops out and the one with a blank code comes in;
    // the lower-case b still matches. Gallons are -3 + 1 = -2, and with nothing left to average
    // the last four figures print as zeros.
    const std::string expected =
        kHeader + kNegativeLine + kCrLf + kBlankCodeLine + kCrLf +
        totals({"01-05-90", "01-07-90", "     0.0", "    -2.0", "     $2.00", "     0.0",
                "     0.0", "     $0.00", "  0.0"}) +
        "\x1A";
    EXPECT_EQ(run.file, expected);
}

TEST(GasLogReport, ALineThatReachesColumn80IsEndedByThePrinter) {
    const PrinterTakesText text;  // the job of report text, as with RPT1_PRINTER_FORMAT=text
    const ReportRun run = runGas(unusualLog(), "<F1><Enter>Py");
    // The printer ends the line after column 80, so the last 3 of its 83 columns, all blanks, land
    // on a line of their own.
    const std::string broken = kOverflowLine.substr(0, 80) + kCrLf + kOverflowLine.substr(80) + kCrLf;
    EXPECT_NE(run.printed.find(kNegativeLine + kCrLf + broken), std::string::npos);
    // The page is filled as if the line were one: one printed line more than the page length.
    int lineEnds = 0;
    for (std::size_t at = run.printed.find(kCrLf); at != std::string::npos;
         at = run.printed.find(kCrLf, at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, 67);
}


TEST(GasLogReport, ScreenPagesOf16LinesThenTheTotals) {
    // The opening line and 16 purchases make 17 detail lines, one more than a screen page takes,
    // so purchase 16 opens the second page.
    HeadlessRig rig("<F1><Enter>S");
    writeVehicle(rig, fuelLog(16), {RecordBuilder::maint({})});
    runReport(rig, "REPORT.GAS");
    using std::chrono::milliseconds;
    // The page with the legend stays for 3 seconds and the totals for 4. This must be an ASSERT,
    // since the code below reads both kept screens.
    ASSERT_EQ(rig.terminal.pauses, (std::vector<milliseconds>{milliseconds(3000), milliseconds(4000)}));
    const ScreenBuffer& first = rig.terminal.pausedScreens.at(0);
    EXPECT_EQ(first.text(1, 1, 15), "MARVAL LEDGERCO");
    EXPECT_EQ(first.at(1, 1).fg, 11);
    EXPECT_EQ(first.at(3, 4).fg, 15);
    EXPECT_EQ(first.text(5, 1, 77), openingLine());  // the screen's columns match the printed line
    EXPECT_EQ(first.text(20, 1, 77), purchaseLine(15));
    EXPECT_EQ(first.at(20, 13).fg, 2);
    EXPECT_EQ(first.text(21, 2, 20), "- - - - - - - - - - ");
    EXPECT_EQ(first.text(22, 1, 20), "   PAID CODES:  A = ");
    EXPECT_EQ(first.text(23, 17, 5), "D = C");
    EXPECT_EQ(first.at(22, 5).fg, 6);
    const ScreenBuffer& last = rig.terminal.pausedScreens.at(1);
    EXPECT_EQ(last.text(5, 1, 77), purchaseLine(16));
    EXPECT_EQ(last.text(6, 1, 20), " ===================");
    EXPECT_EQ(last.at(6, 2).fg, 15);
    EXPECT_EQ(last.text(8, 1, 12), "   TOTALS:  ");
    EXPECT_EQ(last.at(8, 4).fg, 12);
    EXPECT_EQ(last.text(9, 1, 20), "            MILES = ");
    EXPECT_EQ(last.at(9, 13).fg, 6);
    EXPECT_EQ(last.at(9, 22).fg, 11);
    EXPECT_EQ(last.text(11, 1, 40), "            FOR AVERAGE MILES PER GALLON");
    EXPECT_EQ(last.text(13, 1, 44), "            AVERAGE MILES PER GALLON =  30.0");
}

TEST(GasLogReport, ScreenTotalsClearTheScreenWhenTheyWouldNotFit) {
    const struct {
        int purchases;
        int totalsRow;
    } cases[] = {{12, 18}, {13, 1}};  // last detail line on row 17, then on row 18
    for (const auto& c : cases) {
        // Names the purchase count in a failure message, as both cases share the same checks.
        SCOPED_TRACE(c.purchases);
        HeadlessRig rig("<F1><Enter>S");
        writeVehicle(rig, fuelLog(c.purchases), {RecordBuilder::maint({})});
        runReport(rig, "REPORT.GAS");
        const ScreenBuffer& end = rig.terminal.pausedScreens.back();
        // With 12 purchases the 13 detail lines end on row 17 and the totals still follow them.
        // One line more and the screen is cleared first, so the totals start on row 1.
        if (c.totalsRow == 1) {
            EXPECT_EQ(end.text(1, 1, 3), " ==");
        } else {
            // Eight rows from row 18: the last two scroll rows 1-24 up by two.
            EXPECT_EQ(end.text(16, 1, 3), " ==");
            // The average is the eighth line of the totals: written on row 25, it ends up on row
            // 23 after the two scrolls.
            EXPECT_EQ(end.text(23, 1, 20), "            AVERAGE ");
        }
    }
}
