// The GAS-LOG report: one line per selected fuel purchase, pages with a header
// and a paid-code legend, and the totals with the average miles per gallon.
#pragma once
#include <span>
#include <string>
#include <vector>

#include "logfiles/control_record.h"
#include "logfiles/gas_log.h"
#include "reports/report_columns.h"
#include "reports/report_writer.h"

class GasLogReport final : public ReportWriter {
public:
    // The name of the report, as print jobs are titled.
    static constexpr std::string_view Name = "GAS-LOG";

    GasLogReport(const ControlRecord& control, GasRun& run)
        : ReportWriter(Name, control, run.params), run_(run) {}

    // The 77-character detail line.
    static std::string formatLine(const GasLine& line);
    // The same line, appended to `text`.
    static void appendLine(const GasLine& line, std::string& text);
    // The columns of the line, which the screen's fields follow too.
    static std::span<const ReportColumn<GasLine>> columns();

private:
    const ReportLayout& layout() const override;
    Fetch fetchNext() override;
    bool finished() const override { return run_.log.finished(); }
    // The totals block; the average is computed before its first line.
    void writeTotals(PageSink& sink) override;
    void writeFigures(PageSink& sink, double gallons, double cost);
    std::size_t lineRoom() const override;
    std::size_t setLine(char* out) const override;
    void appendFields(std::vector<EntryField>& fields) const override;

    GasRun& run_;
    GasLine line_;  // the entry just selected
};
