// The MAINT/ACCESS/MISC-LOG report's texts written out, and the maintenance
// logs of its tests.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "support/report_rig.h"

namespace MaintFixture {

inline const std::string kCrLf = "\r\n";
// An empty report line is a single blank and a line end, not a bare line end, and the fill at the
// foot of a page uses the same form.
inline const std::string kBlank = " " + kCrLf;
// Five lines in all, which is where expectedReport starts its count of lines on a page.
inline const std::string kHeader =
    kBlank + "MARVAL LEDGERCO" + blanks(9) + "** MAINTENANCE/ACCESSORIES/MISC. **" + blanks(10) +
    "FORD    " + kCrLf + kBlank +
    "   DATE    ODOMETER      DESCRIPTION              COST     TAX     TOTAL   CODE" + kCrLf +
    " ========  ========  ========================    ======   =====   =======  ====" + kCrLf;
inline const std::string kDashes =
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -" + kCrLf;
// On the printer legend lines 3 and 4 fill 80 columns and the printer ends them.
inline const std::string kPrinterFooter =
    kDashes + kBlank + " PAID:   A = CASH           " + blanks(7) + "B = VISA           " +
    blanks(2) + "C = MASTERCARD     " + kCrLf + "         D = CHECK          " + blanks(7) +
    "E = COMPANY        " + blanks(2) + "F = GAS CARD       " + kCrLf +
    " MAINT:  G = OIL/LUBE     " + " " + "H = TIRES        " + " " + "I = BRAKES       " + " " +
    "J = TUNE-UP      " + kCrLf + "         K = ACCESSORIES  " + " " + "L = REPAIRS      " +
    " " + "M = INSURANCE    " + " " + "N = MISC.        " + kCrLf +
    " LOAN:   * = Paid Off      # = Not Paid Off" + kCrLf;
// One blank less after the headings than on the printer, so the two MAINT legend lines are 79
// columns wide instead of 80.
inline const std::string kFileFooter =
    kDashes + kBlank + " PAID:  A = CASH           " + blanks(7) + "B = VISA           " +
    blanks(2) + "C = MASTERCARD     " + kCrLf + "        D = CHECK          " + blanks(7) +
    "E = COMPANY        " + blanks(2) + "F = GAS CARD       " + kCrLf +
    " MAINT: G = OIL/LUBE     " + " " + "H = TIRES        " + " " + "I = BRAKES       " + " " +
    "J = TUNE-UP      " + kCrLf + "        K = ACCESSORIES  " + " " + "L = REPAIRS      " + " " +
    "M = INSURANCE    " + " " + "N = MISC.        " + kCrLf +
    " LOAN:  * = Paid Off      # = Not Paid Off" + kCrLf;

// "$1,234.56" right-aligned in a mask of `positions` before the point.
inline std::string dollars(double value, int positions) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", value);
    std::string digits = text;
    // The last six characters are three digits, the point and two decimals, so the comma goes in
    // front of them: $1234.56 becomes $1,234.56. Only one comma is set, so values must stay below
    // a million.
    if (value >= 1000) digits.insert(digits.size() - 6, ",");
    // The 3 stands for the point and two decimals. With 8 positions the width is 11, and $1,234.56
    // gets 2 blanks. The text must not be longer than the width, because the subtraction is
    // unsigned and would wrap round.
    return blanks(static_cast<std::size_t>(positions + 3) - digits.size()) + digits;
}

// Three lines: the rule, a blank line and the sums. expectedReport relies on that count when it
// fills the last page.
inline std::string totals(double cost, double tax, double total) {
    return " " + std::string(78, '=') + kCrLf + kBlank + "   TOTALS:     COST = " +
           dollars(cost, 8) + "     TAX = " + dollars(tax, 7) + "     TOTAL = " +
           dollars(total, 8) + kCrLf;
}

inline std::string fill(int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i) out += kBlank;
    return out;
}

// Counts 28 days to a month so that no day is invalid in a short month: 0 gives 01-01-90, 27 gives
// 01-28-90 and 28 gives 02-01-90. The month passes 12 from 336 on, so logs must stay shorter than
// that for real dates.
inline std::string dateOf(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-90", (1 + i / 28) % 100, 1 + i % 28);
    return text;
}

// The number has two digits and starts again at 00 after 100 entries, which keeps the width fixed.
inline std::string entryDescription(int i) {
    char text[32];
    std::snprintf(text, sizeof text, "ENTRY %02d", i % 100);
    return text;
}

// `entries` expenses of $10.00 and $0.75 tax each.
inline std::vector<std::string> expenseLog(int entries) {
    std::vector<std::string> records;
    for (int i = 0; i < entries; ++i)
        records.push_back(RecordBuilder::maint({.date = dateOf(i),
                                                .odometer = std::to_string(1000 + i),
                                                .description = entryDescription(i),
                                                .cost = "10.00", .tax = "0.75",
                                                .total = "10.75", .codes = "AG "}));
    return records;
}

// The printed form of the record that expenseLog stores at the same index, 79 columns wide. Dates,
// odometer and amounts here must change together with those in expenseLog.
inline std::string entryLine(int i) {
    char odometer[16];
    std::snprintf(odometer, sizeof odometer, "%6d", (1000 + i) % 1000000);
    return " " + dateOf(i) + "   " + odometer + "   " + pad(entryDescription(i), 24) + " " + "    10.00" + "  " + "  0.75" + " " +
           "    10.75" + "   " + "AG ";
}

// Builds the whole report as pages of header, entries and footer, with the totals on the last
// page. The page length must be above 16 when there are entries, or no entry would ever fit and
// the loop would not end.
inline std::string expectedReport(int entries, int pageLength, const std::string& footer) {
    std::string out;
    int next = 0;
    for (;;) {
        out += kHeader;
        int onPage = 5;
        // The 11 lines kept free are the footer's 7 and the 4 blank lines after it. A page of 66
        // lines thus takes 50 entries after its 5 header lines.
        while (next < entries && onPage < pageLength - 11) {
            out += entryLine(next++) + kCrLf;
            ++onPage;
        }
        // Tested before the footer is added, so entries that exactly fill a page get their totals
        // on that same page: 50 entries give 55 lines, 3 of totals and 8 of fill.
        if (next == entries) {
            return out + totals(10.0 * entries, 0.75 * entries, 10.75 * entries) +
                   fill(pageLength - onPage - 3);
        }
        out += footer + fill(4);
    }
}

// Runs the report once on a new rig. The two gas records only give the vehicle a fuel log; the
// expenses are what the report lists.
inline ReportRun runMaint(const std::vector<std::string>& expenses, const std::string& keys) {
    HeadlessRig rig(keys);
    writeVehicle(rig, {RecordBuilder::gas({}), RecordBuilder::gas({})}, expenses);
    return runReport(rig, "REPORT.MNT");
}

}  // namespace MaintFixture
