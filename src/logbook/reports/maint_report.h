// The MAINT/ACCESS/MISC-LOG report: one line per selected expense, pages with a
// header and a legend of the paid codes, maintenance codes and loan marks, and
// the sums of cost, tax and total.
#pragma once
#include <string_view>

#include "logfiles/control_record.h"
#include "logfiles/maint_log.h"
#include "reports/column_report.h"
#include "reports/report_columns.h"

// The detail line: date, odometer, description, cost, tax and total (each
// blank when zero or less), the three codes.
inline constexpr ReportColumn<MaintLine> MaintLogColumns[] = {
    ReportColumn<MaintLine>::stored(1, 8, [](const MaintLine& l) { return l.date(); }),
    ReportColumn<MaintLine>::amount(
        3, Masks::Odometer6, [](const MaintLine& l) { return l.odometer(); },
        [](const MaintLine& l) { return l.stored.odometer(); }),
    ReportColumn<MaintLine>::stored(3, 24, [](const MaintLine& l) { return l.description(); }),
    ReportColumn<MaintLine>::amount(
        1, Masks::Amount, [](const MaintLine& l) { return l.cost; },
        [](const MaintLine& l) { return l.stored.cost(); }),
    ReportColumn<MaintLine>::amount(
        2, Masks::Cents, [](const MaintLine& l) { return l.tax; },
        [](const MaintLine& l) { return l.stored.tax(); }),
    ReportColumn<MaintLine>::amount(
        1, Masks::Amount, [](const MaintLine& l) { return l.total; },
        [](const MaintLine& l) { return l.stored.total(); }),
    ReportColumn<MaintLine>::stored(3, 3, [](const MaintLine& l) { return l.codes(); }),
};

class MaintLogReport final : public ColumnReport<MaintRun, MaintLine, MaintLogColumns> {
public:
    // The name of the report, as print jobs are titled.
    static constexpr std::string_view Name = "MAINT/ACCESS/MISC-LOG";

    MaintLogReport(const ControlRecord& control, MaintRun& run)
        : ColumnReport(Name, control, run, pageLayout()) {}

    // Its pages: headings, rules, legend and the room of each page.
    static const ReportLayout& pageLayout();

private:
    Fetch fetchNext() override;
    void writeTotals(PageSink& sink) override;
};
