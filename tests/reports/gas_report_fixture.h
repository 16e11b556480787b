// The GAS-LOG report's texts written out, and the fuel logs of its tests.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "support/report_rig.h"

namespace GasFixture {

// The report's own texts, written out.
inline const std::string kCrLf = "\r\n";
inline const std::string kBlank = " " + kCrLf;
// Five lines, counting the two blank ones; expectedReport starts its line count at 5 for them.
inline const std::string kHeader =
    kBlank + "MARVAL LEDGERCO" + blanks(18) + "** GAS-LOG **" + blanks(23) + "FORD    " + kCrLf +
    kBlank + "   DATE     ODOMETER   # GAL  FULL   MPG   COST ($)  PAID      COMMENTS       " +
    kCrLf + " ========   ========   =====  ====  =====  ========  ====  ================== " +
    kCrLf;
// Four lines, the number expectedReport subtracts when it fills up a page.
inline const std::string kFooter =
    " - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -  " + kCrLf +
    kBlank + "   PAID CODES:  A = CASH           " + "  " + "B = VISA           " + "  " +
    "C = MASTERCARD     " + kCrLf + "                D = CHECK          " + "  " +
    "E = COMPANY        " + "  " + "F = GAS CARD       " + kCrLf;

// Texts already padded to their printed width, because totals adds no padding of its own.
struct Figures {
    std::string from, to, miles, gallons, cost, averageMiles, averageGallons, averageCost,
        average;
};

// Eight lines, which expectedReport subtracts when the last page is filled too.
inline std::string totals(const Figures& f) {
    return " ============================================================================ " +
           kCrLf + kBlank + "  TOTALS:  " + f.from + " TO " + f.to + kCrLf +
           "            MILES = " + f.miles + "     GALLONS = " + f.gallons +
           "     COST = " + f.cost + kCrLf + kBlank + "           FOR AVERAGE MILES PER GALLON" +
           kCrLf + "            MILES = " + f.averageMiles + "     GALLONS = " +
           f.averageGallons + "     COST = " + f.averageCost + kCrLf +
           "            AVERAGE MILES PER GALLON = " + f.average + kCrLf;
}

// A count of zero or less gives an empty string, so a page that is already full gets nothing.
inline std::string fill(int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i) out += kBlank;
    return out;
}

// Uses 28 days in each month so that no day is out of range: 1 gives 01-02-90, 27 gives 01-28-90
// and 28 gives 02-01-90. Months stay within 12 up to i = 335.
inline std::string dateOf(int i) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d-90", (1 + i / 28) % 100, 1 + i % 28);
    return text;
}

// The opening record and `purchases` fill-ups of 10 gallons every 300 miles at $12.50.
inline std::vector<std::string> fuelLog(int purchases) {
    std::vector<std::string> records{
        RecordBuilder::gas({.date = "12-31-89", .odometer = "1000.0", .comments = "OPENING"})};
    for (int i = 1; i <= purchases; ++i) {
        char odometer[16], comment[32];
        // The first purchase stands at 1300.0; 300 miles on 10 gallons make the 30.0 miles per
        // gallon below.
        std::snprintf(odometer, sizeof odometer, "%d.0", 1000 + 300 * i);
        std::snprintf(comment, sizeof comment, "TRIP %02d", i);
        records.push_back(RecordBuilder::gas({.date = dateOf(i), .odometer = odometer,
                                              .gallons = "10.0", .milesPerGallon = "30.0",
                                              .cost = "12.50", .paidCode = 'A',
                                              .comments = comment}));
    }
    return records;
}

// The date prints as blanks although the opening record has one, and so do gallons, miles per
// gallon and cost. Y and A are printed although fuelLog sets neither for this record.
inline std::string openingLine() {
    return " " + blanks(8) + "   " + "  1000.0" + "   " + blanks(5) + "    Y   " + blanks(5) +
           "   " + blanks(6) + "     A   " + pad("OPENING", 18);
}

// Repeats the odometer, comment and amounts that fuelLog gives purchase i, so the two must be
// changed together.
inline std::string purchaseLine(int i) {
    char odometer[16], comment[32];
    std::snprintf(odometer, sizeof odometer, "%8.1f", 1000.0 + 300 * i);
    std::snprintf(comment, sizeof comment, "TRIP %02d", i);
    return " " + dateOf(i) + "   " + odometer + "   " + " 10.0" + "    Y   " + " 30.0" + "   " +
           " 12.50" + "     A   " + pad(comment, 18);
}

inline std::string money(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", value);
    std::string digits = text;
    // Six characters from the end is just before the last three whole digits: $1250.00 becomes
    // $1,250.00.
    if (value >= 1000) digits.insert(digits.size() - 6, ",");
    // Pads to ten characters. The subtraction is unsigned, so the text must not be longer than
    // that: $99,999.99 just fits.
    return std::string(10 - digits.size(), ' ') + digits;
}

inline std::string tenths(double value, int width) {
    char text[32];
    std::snprintf(text, sizeof text, "%*.1f", width, value);
    return text;
}

// The whole report of fuelLog(purchases), every record selected: pages of
// `perPage` detail lines, each closed by the footer and filled to the page length
// (`filledTotals`: the last page too).
inline std::string expectedReport(int purchases, int pageLength, int perPage, bool filledTotals) {
    // Builds the detail lines first, then deals them out to pages. perPage must be at least 1, or
    // the loop below would never advance.
    std::vector<std::string> lines{openingLine()};
    for (int i = 1; i <= purchases; ++i) lines.push_back(purchaseLine(i));
    const double miles = 300.0 * purchases;
    // The totals start at the first purchase, not at the opening record, and the averages cover
    // the same miles, gallons and cost.
    const Figures figures{dateOf(1),
                          dateOf(purchases),
                          tenths(miles, 8),
                          tenths(10.0 * purchases, 8),
                          money(12.5 * purchases),
                          tenths(miles, 8),
                          tenths(10.0 * purchases, 8),
                          money(12.5 * purchases),
                          " 30.0"};
    std::string out;
    std::size_t next = 0;
    for (;;) {
        out += kHeader;
        // Counts the lines used on the page, beginning with the five of the header.
        int onPage = 5;
        int details = 0;
        while (next < lines.size() && details < perPage) {
            out += lines[next++] + kCrLf;
            ++details;
            ++onPage;
        }
        // Tested after the details, so when the last line exactly fills a page the totals follow
        // on that page in place of the footer, and no page without details is begun.
        if (next == lines.size()) {
            out += totals(figures);
            // With a page length of 66 and ten details, 66 - 15 - 8 leaves 43 blank lines.
            if (filledTotals) out += fill(pageLength - onPage - 8);
            return out;
        }
        out += kFooter + fill(pageLength - onPage - 4);
    }
}

// Writes the vehicle's files before the report runs, with one maintenance record of default values
// beside the given fuel log. The keys are the script that answers the report's prompts.
inline ReportRun runGas(const std::vector<std::string>& fuel, const std::string& keys) {
    HeadlessRig rig(keys);
    writeVehicle(rig, fuel, {RecordBuilder::maint({})});
    return runReport(rig, "REPORT.GAS");
}

}  // namespace GasFixture
