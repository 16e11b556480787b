// The MAINT/ACCESS/MISC-LOG report: one line per selected expense, pages with a
// header and a legend of the paid codes, maintenance codes and loan marks, and
// the sums of cost, tax and total.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "logfiles/control_record.h"
#include "logfiles/maint_log.h"
#include "reports/report_columns.h"
#include "reports/report_writer.h"

class MaintLogReport final : public ReportWriter {
public:
    // The name of the report, as print jobs are titled.
    static constexpr std::string_view Name = "MAINT/ACCESS/MISC-LOG";

    MaintLogReport(const ControlRecord& control, MaintRun& run)
        : ReportWriter(Name, control, run.params), run_(run) {}

    // The 79-character entry line.
    static std::string formatLine(const MaintLine& line);
    // The same line, appended to `text`.
    static void appendLine(const MaintLine& line, std::string& text);
    // The columns of the line, which the screen's fields follow too.
    static std::span<const ReportColumn<MaintLine>> columns();

private:
    const ReportLayout& layout() const override;
    Fetch fetchNext() override;
    bool finished() const override { return run_.log.finished(); }
    void writeTotals(PageSink& sink) override;
    std::size_t lineRoom() const override;
    std::size_t setLine(char* out) const override;
    void appendFields(std::vector<EntryField>& fields) const override;

    MaintRun& run_;
    MaintLine line_;  // the entry just selected
};
