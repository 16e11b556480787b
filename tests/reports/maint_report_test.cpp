/*
 * Checks the maintenance report in two ways: as file text for records with odd amounts and marks,
 * and as screens for the page breaks. The file test runs the same expenses twice, first with the
 * default choices and then with loans only, so the two expected texts differ just by the records
 * that drop out and their sums. The screen test uses the fixture's regular log and reads the
 * screens kept at the pauses.
 */
#include "reports/maint_report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "maint_report_fixture.h"

using namespace MaintFixture;


TEST(MaintLogReport, BlankLinesLoansAndAmountsAsStored) {
    std::vector<std::string> expenses{
        RecordBuilder::maint({.date = "01-01-90", .odometer = "0", .description = "ZERO AND MINUS",
                              .cost = "0", .tax = "-1.5", .total = "-1.5", .codes = "bh "}),
        RecordBuilder::maint({.mark = 'D', .date = "01-02-90", .codes = "ZZZ"}),
        RecordBuilder::maint({.date = "01-03-90", .odometer = "54321",
                              .description = "LOAN \x9B\xE1", .cost = "123456.78",
                              .tax = "1000", .total = "9999999", .codes = "DM#"}),
        RecordBuilder::maint({.date = "01-04-90", .odometer = "7", .description = "PAID OFF",
                              .cost = "1", .tax = "0.1", .total = "1.1", .codes = "en*"}),
    };
    // Zero and negative figures leave their columns blank on the line, but the tax of -1.5 still
    // counts in the totals below. The codes print in lower case, as stored.
    const std::string zeroLine = " 01-01-90   " + blanks(6) + "   " + pad("ZERO AND MINUS", 24) +
                                 " " + blanks(9) + "  " + blanks(6) + " " + blanks(9) + "   bh ";
    // The three amounts are wider than their masks and take a leading %, which stretches the line
    // from 79 to 87 columns. A file has no line width, so it stays in one piece.
    const std::string loanLine = " 01-03-90   " + std::string(" 54321") + "   " +
                                 pad("LOAN \x9B\xE1", 24) + " " + "%123,456.78" + "  " +
                                 "%1000.00" + " " + "%9,999,999.00" + "   DM#";
    const std::string paidOffLine = " 01-04-90   " + std::string("     7") + "   " +
                                    pad("PAID OFF", 24) + " " + "     1.00" + "  " + "  0.10" +
                                    " " + "     1.10" + "   en*";
    // The record marked D prints as one blank line and adds nothing, whatever its codes. The tax
    // is -1.5 + 1000 + 0.1 = 998.60. Header, entries and totals take 5 + 4 + 3 = 12 lines, and the
    // page is filled to 66 before byte 26 ends the file.
    const std::string everything = kHeader + zeroLine + kCrLf + kBlank + loanLine + kCrLf +
                                   paidOffLine + kCrLf +
                                   " " + std::string(78, '=') + kCrLf + kBlank +
                                   "   TOTALS:     COST = " + "$123,457.78" + "     TAX = " +
                                   "   $998.60" + "     TOTAL = " + "%$9,999,998.60" + kCrLf +
                                   fill(66 - 12) + "\x1A";
    EXPECT_EQ(runMaint(expenses, "<F3><Enter>F").file, everything);

    // LOANS ONLY: the blank-line record still takes its line; the entry without a mark goes.
    std::string keys = "<F3>";
    // Steps through the fields of the selection up to the one that takes the Y.
    for (int i = 0; i < 17; ++i) keys += "<End>";
    // Without the first record its -1.5 is gone from both sums, so the tax rises to $1,000.10 and
    // the total to $10,000,000.10. One line less is printed, hence 11 instead of 12 in the fill.
    const std::string loansOnly = kHeader + kBlank + loanLine + kCrLf + paidOffLine + kCrLf +
                                  " " + std::string(78, '=') + kCrLf + kBlank +
                                  "   TOTALS:     COST = " + "$123,457.78" + "     TAX = " +
                                  " $1,000.10" + "     TOTAL = " + "%$10,000,000.10" + kCrLf +
                                  fill(66 - 11) + "\x1A";
    EXPECT_EQ(runMaint(expenses, keys + "Y<Enter>F").file, loansOnly);
}


TEST(MaintLogReport, ScreenPagesOf13EntriesThenTheTotals) {
    HeadlessRig rig("<F3><Enter>s");
    // 13 entries fill rows 5 to 17 of a screen, so the 14th must open a second page.
    writeVehicle(rig, {RecordBuilder::gas({}), RecordBuilder::gas({})}, expenseLog(14));
    runReport(rig, "REPORT.MNT");
    // Stops the test here if a page is missing, because both screens are read below.
    ASSERT_EQ(rig.terminal.pausedScreens.size(), 2u);
    const ScreenBuffer& first = rig.terminal.pausedScreens.at(0);
    EXPECT_EQ(first.text(5, 1, 79), entryLine(0));
    EXPECT_EQ(first.text(17, 1, 79), entryLine(12));
    EXPECT_EQ(first.at(17, 77).fg, 2);
    // The legend follows the dashes directly, without the blank line of the printed footer, and so
    // ends on row 23.
    EXPECT_EQ(first.text(18, 1, 6), " - - -");
    EXPECT_EQ(first.text(19, 1, 13), " PAID:   A = ");
    EXPECT_EQ(first.text(21, 64, 17), "J = TUNE-UP      ");  // 80 columns, one row each
    EXPECT_EQ(first.text(22, 1, 13), "         K = ");
    EXPECT_EQ(first.text(23, 1, 43), " LOAN:   * = Paid Off      # = Not Paid Off");
    EXPECT_EQ(first.at(23, 3).fg, 6);
    const ScreenBuffer& last = rig.terminal.pausedScreens.at(1);
    // After the single entry on row 5 come the rule, a blank row and the sums on row 8.
    EXPECT_EQ(last.text(5, 1, 79), entryLine(13));
    EXPECT_EQ(last.text(6, 1, 10), " =========");
    EXPECT_EQ(last.text(8, 1, 22), "   TOTALS:     COST = ");
    EXPECT_EQ(last.at(8, 4).fg, 12);
    EXPECT_EQ(last.at(8, 16).fg, 6);
    EXPECT_EQ(last.at(8, 30).fg, 11);
}
