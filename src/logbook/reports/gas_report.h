// The GAS-LOG report: one line per selected fuel purchase, pages with a header
// and a paid-code legend, and the totals with the average miles per gallon.
#pragma once
#include <string_view>

#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "reports/column_report.h"
#include "reports/report_columns.h"

// The detail line: date, odometer (0.0 printed), gallons, full tank, MPG,
// cost (blank when zero or less), paid code, comments.
inline constexpr ReportColumn<GasLine> GasLogColumns[] = {
    ReportColumn<GasLine>::stored(1, 8, [](const GasLine& l) { return l.printDate(); }),
    ReportColumn<GasLine>::numeric(
        3, Masks::Odometer, [](const GasLine& l) { return l.odometer(); },
        [](const GasLine& l) { return l.stored.odometer(); }),
    ReportColumn<GasLine>::amount(
        3, Masks::Tenths, [](const GasLine& l) { return l.gallons; },
        [](const GasLine& l) { return l.stored.gallons(); }),
    ReportColumn<GasLine>::stored(
        4, 1, [](const GasLine& l) { return std::string_view(&l.fullTank, 1); }),
    ReportColumn<GasLine>::amount(
        3, Masks::Tenths, [](const GasLine& l) { return l.milesPerGallon(); },
        [](const GasLine& l) { return l.stored.milesPerGallon(); }),
    ReportColumn<GasLine>::amount(
        3, Masks::Cents, [](const GasLine& l) { return l.cost; },
        [](const GasLine& l) { return l.stored.cost(); }),
    ReportColumn<GasLine>::stored(
        5, 1, [](const GasLine& l) { return std::string_view(&l.paidCode, 1); }),
    ReportColumn<GasLine>::stored(3, 18, [](const GasLine& l) { return l.comments(); }),
};

class GasLogReport final : public ColumnReport<GasRun, GasLine, GasLogColumns> {
public:
    // The name of the report, as print jobs are titled.
    static constexpr std::string_view Name = "GAS-LOG";

    GasLogReport(const ControlRecord& control, GasRun& run)
        : ColumnReport(Name, control, run, pageLayout()) {}

    // Its pages: headings, rules, legend and the room of each page.
    static const ReportLayout& pageLayout();

private:
    Fetch fetchNext() override;
    // The totals block; the average is computed before its first line.
    void writeTotals(PageSink& sink) override;
    void writeFigures(PageSink& sink, double gallons, double cost);
};
