#include "reports/maint_report.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "support/report_rig.h"

namespace {

const std::string kCrLf = "\r\n";
const std::string kBlank = " " + kCrLf;
const std::string kHeader =
    kBlank + "MARVAL LEDGERCO" + blanks(9) + "** MAINTENANCE/ACCESSORIES/MISC. **" + blanks(10) +
    "FORD    " + kCrLf + kBlank +
    "   DATE    ODOMETER      DESCRIPTION              COST     TAX     TOTAL   CODE" + kCrLf +
    " ========  ========  ========================    ======   =====   =======  ====" + kCrLf;
const std::string kDashes =
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -" + kCrLf;
// On the printer legend lines 3 and 4 fill 80 columns and the printer ends them.
const std::string kPrinterFooter =
    kDashes + kBlank + " PAID:   A = CASH           " + blanks(7) + "B = VISA           " +
    blanks(2) + "C = MASTERCARD     " + kCrLf + "         D = CHECK          " + blanks(7) +
    "E = COMPANY        " + blanks(2) + "F = GAS CARD       " + kCrLf +
    " MAINT:  G = OIL/LUBE     " + " " + "H = TIRES        " + " " + "I = BRAKES       " + " " +
    "J = TUNE-UP      " + kCrLf + "         K = ACCESSORIES  " + " " + "L = REPAIRS      " +
    " " + "M = INSURANCE    " + " " + "N = MISC.        " + kCrLf +
    " LOAN:   * = Paid Off      # = Not Paid Off" + kCrLf;
const std::string kFileFooter =
    kDashes + kBlank + " PAID:  A = CASH           " + blanks(7) + "B = VISA           " +
    blanks(2) + "C = MASTERCARD     " + kCrLf + "        D = CHECK          " + blanks(7) +
    "E = COMPANY        " + blanks(2) + "F = GAS CARD       " + kCrLf +
    " MAINT: G = OIL/LUBE     " + " " + "H = TIRES        " + " " + "I = BRAKES       " + " " +
    "J = TUNE-UP      " + kCrLf + "        K = ACCESSORIES  " + " " + "L = REPAIRS      " + " " +
    "M = INSURANCE    " + " " + "N = MISC.        " + kCrLf +
    " LOAN:  * = Paid Off      # = Not Paid Off" + kCrLf;

// "$1,234.56" right-aligned in a mask of `positions` before the point.
std::string dollars(double value, int positions) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", value);
    std::string digits = text;
    if (value >= 1000) digits.insert(digits.size() - 6, ",");
    return blanks(static_cast<std::size_t>(positions + 3) - digits.size()) + digits;
}

std::string totals(double cost, double tax, double total) {
    return " " + std::string(78, '=') + kCrLf + kBlank + "   TOTALS:     COST = " +
           dollars(cost, 8) + "     TAX = " + dollars(tax, 7) + "     TOTAL = " +
           dollars(total, 8) + kCrLf;
}

std::string fill(int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i) out += kBlank;
    return out;
}

std::string dateOf(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-90", (1 + i / 28) % 100, 1 + i % 28);
    return text;
}

std::string entryDescription(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "ENTRY %02d", i % 100);
    return text;
}

// `entries` expenses of $10.00 and $0.75 tax each.
std::vector<std::string> expenseLog(int entries) {
    std::vector<std::string> records;
    for (int i = 0; i < entries; ++i)
        records.push_back(RecordBuilder::maint({.date = dateOf(i),
                                                .odometer = std::to_string(1000 + i),
                                                .description = entryDescription(i),
                                                .cost = "10.00", .tax = "0.75",
                                                .total = "10.75", .codes = "AG "}));
    return records;
}

std::string entryLine(int i) {
    char odometer[16];
    std::snprintf(odometer, sizeof odometer, "%6d", (1000 + i) % 1000000);
    return " " + dateOf(i) + "   " + odometer + "   " + pad(entryDescription(i), 24) + " " + "    10.00" + "  " + "  0.75" + " " +
           "    10.75" + "   " + "AG ";
}

std::string expectedReport(int entries, int pageLength, const std::string& footer) {
    std::string out;
    int next = 0;
    for (;;) {
        out += kHeader;
        int onPage = 5;
        while (next < entries && onPage < pageLength - 11) {
            out += entryLine(next++) + kCrLf;
            ++onPage;
        }
        if (next == entries) {
            return out + totals(10.0 * entries, 0.75 * entries, 10.75 * entries) +
                   fill(pageLength - onPage - 3);
        }
        out += footer + fill(4);
    }
}

ReportRun runMaint(const std::vector<std::string>& expenses, const std::string& keys) {
    HeadlessRig rig(keys);
    writeVehicle(rig, {RecordBuilder::gas({}), RecordBuilder::gas({})}, expenses);
    return runReport(rig, "REPORT.MNT");
}

}  // namespace

TEST(MaintLogReport, PrintedAndFiledPagesByteForByte) {
    const PrinterTakesText text;  // the job of report text, as with RPT1_PRINTER_FORMAT=text
    const struct {
        const char* destination;
        int pageLength;
        int entries;
    } cases[] = {
        {"Py", 66, 50}, {"Py", 66, 51}, {"Py", 66, 52}, {"Py", 22, 6}, {"Py", 22, 7},
        {"F", 66, 50},  {"F", 66, 51},  {"F", 66, 52},  {"F", 22, 13},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.destination) + " page " + std::to_string(c.pageLength) +
                     ", entries " + std::to_string(c.entries));
        const bool printer = c.destination[0] == 'P';
        std::string keys = c.pageLength == 66 ? "" : "<Home>0" + std::to_string(c.pageLength);
        const ReportRun run = runMaint(expenseLog(c.entries), "<F3>" + keys + "<Enter>" + c.destination);
        const std::string expected =
            expectedReport(c.entries, c.pageLength, printer ? kPrinterFooter : kFileFooter);
        if (printer) {
            EXPECT_EQ(run.printJobs, 1);
            EXPECT_EQ(run.printed, expected);
        } else {
            EXPECT_EQ(run.file, expected + "\x1A");  // completed by the restart after the run
        }
    }
}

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
    const std::string zeroLine = " 01-01-90   " + blanks(6) + "   " + pad("ZERO AND MINUS", 24) +
                                 " " + blanks(9) + "  " + blanks(6) + " " + blanks(9) + "   bh ";
    const std::string loanLine = " 01-03-90   " + std::string(" 54321") + "   " +
                                 pad("LOAN \x9B\xE1", 24) + " " + "%123,456.78" + "  " +
                                 "%1000.00" + " " + "%9,999,999.00" + "   DM#";
    const std::string paidOffLine = " 01-04-90   " + std::string("     7") + "   " +
                                    pad("PAID OFF", 24) + " " + "     1.00" + "  " + "  0.10" +
                                    " " + "     1.10" + "   en*";
    const std::string everything = kHeader + zeroLine + kCrLf + kBlank + loanLine + kCrLf +
                                   paidOffLine + kCrLf +
                                   " " + std::string(78, '=') + kCrLf + kBlank +
                                   "   TOTALS:     COST = " + "$123,457.78" + "     TAX = " +
                                   "   $998.60" + "     TOTAL = " + "%$9,999,998.60" + kCrLf +
                                   fill(66 - 12) + "\x1A";
    EXPECT_EQ(runMaint(expenses, "<F3><Enter>F").file, everything);

    // LOANS ONLY: the blank-line record still takes its line; the entry without a mark goes.
    std::string keys = "<F3>";
    for (int i = 0; i < 17; ++i) keys += "<End>";
    const std::string loansOnly = kHeader + kBlank + loanLine + kCrLf + paidOffLine + kCrLf +
                                  " " + std::string(78, '=') + kCrLf + kBlank +
                                  "   TOTALS:     COST = " + "$123,457.78" + "     TAX = " +
                                  " $1,000.10" + "     TOTAL = " + "%$10,000,000.10" + kCrLf +
                                  fill(66 - 11) + "\x1A";
    EXPECT_EQ(runMaint(expenses, keys + "Y<Enter>F").file, loansOnly);
}

TEST(MaintLogReport, NoEntrySelectedGivesTheHeaderAndZeroSums) {
    const PrinterTakesText text;  // the job of report text, as with RPT1_PRINTER_FORMAT=text
    // FROM after TO: nothing is in the range.
    const ReportRun run = runMaint(expenseLog(3), "<F3>123190<Enter>Py");
    EXPECT_EQ(run.printed, kHeader + totals(0, 0, 0) + fill(66 - 8));
}

TEST(MaintLogReport, ScreenPagesOf13EntriesThenTheTotals) {
    HeadlessRig rig("<F3><Enter>s");
    writeVehicle(rig, {RecordBuilder::gas({}), RecordBuilder::gas({})}, expenseLog(14));
    runReport(rig, "REPORT.MNT");
    ASSERT_EQ(rig.terminal.pausedScreens.size(), 2u);
    const ScreenBuffer& first = rig.terminal.pausedScreens.at(0);
    EXPECT_EQ(first.text(5, 1, 79), entryLine(0));
    EXPECT_EQ(first.text(17, 1, 79), entryLine(12));
    EXPECT_EQ(first.at(17, 77).fg, 2);
    EXPECT_EQ(first.text(18, 1, 6), " - - -");
    EXPECT_EQ(first.text(19, 1, 13), " PAID:   A = ");
    EXPECT_EQ(first.text(21, 64, 17), "J = TUNE-UP      ");  // 80 columns, one row each
    EXPECT_EQ(first.text(22, 1, 13), "         K = ");
    EXPECT_EQ(first.text(23, 1, 43), " LOAN:   * = Paid Off      # = Not Paid Off");
    EXPECT_EQ(first.at(23, 3).fg, 6);
    const ScreenBuffer& last = rig.terminal.pausedScreens.at(1);
    EXPECT_EQ(last.text(5, 1, 79), entryLine(13));
    EXPECT_EQ(last.text(6, 1, 10), " =========");
    EXPECT_EQ(last.text(8, 1, 22), "   TOTALS:     COST = ");
    EXPECT_EQ(last.at(8, 4).fg, 12);
    EXPECT_EQ(last.at(8, 16).fg, 6);
    EXPECT_EQ(last.at(8, 30).fg, 11);
}
