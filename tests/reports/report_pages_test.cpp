// What both reports share, as one typed test: their printed and filed pages
// byte for byte at either page length, across the page breaks, and the pages
// of a range that selects nothing. Each report gives its log, its keys and the
// pages it must make.
#include <gtest/gtest.h>

#include "gas_report_fixture.h"
#include "maint_report_fixture.h"

namespace {

struct PagesCase {
    const char* destination;  // "Py": the printer; "F": the report file
    int pageLength;
    int records;  // the log's records after the opening one (gas) or in all (maintenance)
};

// The GAS-LOG report: F1, the opening record and `records` fill-ups.
struct GasReportKind {
    static constexpr const char* Key = "<F1>";
    static std::vector<PagesCase> cases() {
        return {{"Py", 66, 49}, {"Py", 66, 50}, {"Py", 66, 51}, {"Py", 22, 6}, {"Py", 22, 7},
                {"F", 66, 51},  {"F", 66, 52},  {"F", 66, 53},  {"F", 22, 8},  {"F", 22, 9}};
    }
    static ReportRun run(int records, const std::string& keys) {
        return GasFixture::runGas(GasFixture::fuelLog(records), keys);
    }
    static std::string expected(const PagesCase& c, bool printer) {
        return GasFixture::expectedReport(c.records, c.pageLength, c.pageLength - (printer ? 16 : 14), printer);
    }
    // FROM after TO over three fill-ups: the header and the totals of nothing.
    static std::string nothingSelected() {
        using namespace GasFixture;
        return kHeader +
               totals({"12-31-90", dateOf(3), "     0.0", "     0.0", "     $0.00", "     0.0", "     0.0",
                       "     $0.00", "  0.0"}) +
               fill(66 - 13);
    }
};

// The MAINT/ACCESS/MISC-LOG report: F3 and `records` expenses.
struct MaintReportKind {
    static constexpr const char* Key = "<F3>";
    static std::vector<PagesCase> cases() {
        return {{"Py", 66, 50}, {"Py", 66, 51}, {"Py", 66, 52}, {"Py", 22, 6}, {"Py", 22, 7},
                {"F", 66, 50},  {"F", 66, 51},  {"F", 66, 52},  {"F", 22, 13}};
    }
    static ReportRun run(int records, const std::string& keys) {
        return MaintFixture::runMaint(MaintFixture::expenseLog(records), keys);
    }
    static std::string expected(const PagesCase& c, bool printer) {
        return MaintFixture::expectedReport(c.records, c.pageLength,
                                            printer ? MaintFixture::kPrinterFooter : MaintFixture::kFileFooter);
    }
    static std::string nothingSelected() {
        using namespace MaintFixture;
        return kHeader + totals(0, 0, 0) + fill(66 - 8);
    }
};

template <typename Kind>
class ReportPages : public testing::Test {};
using ReportKinds = testing::Types<GasReportKind, MaintReportKind>;
TYPED_TEST_SUITE(ReportPages, ReportKinds);

}  // namespace

TYPED_TEST(ReportPages, PrintedAndFiledByteForByte) {
    const PrinterTakesText text;  // the job of report text, as with RPT1_PRINTER_FORMAT=text
    for (const PagesCase& c : TypeParam::cases()) {
        SCOPED_TRACE(std::string(c.destination) + " page " + std::to_string(c.pageLength) + ", records " +
                     std::to_string(c.records));
        const bool printer = c.destination[0] == 'P';
        const std::string length = c.pageLength == 66 ? "" : "<Home>0" + std::to_string(c.pageLength);
        const ReportRun run = TypeParam::run(c.records, TypeParam::Key + length + "<Enter>" + c.destination);
        const std::string expected = TypeParam::expected(c, printer);
        if (printer) {
            EXPECT_EQ(run.printJobs, 1);
            EXPECT_EQ(run.printed, expected);
        } else {
            EXPECT_EQ(run.file, expected + "\x1A");  // the end byte, by the report or the restart after it
        }
        EXPECT_EQ(run.exitText, "handoff RPT.EXE");  // the program hands off to RPT.EXE after either
    }
}

TYPED_TEST(ReportPages, NothingSelectedGivesTheHeaderAndZeroTotals) {
    const PrinterTakesText text;
    // FROM after TO: nothing is in the range.
    const ReportRun run = TypeParam::run(3, std::string(TypeParam::Key) + "123190<Enter>Py");
    EXPECT_EQ(run.printed, TypeParam::nothingSelected());
}
