// A report of one line an entry, its line made from a table of columns: what
// the log book's reports have in common. A report gives its page layout, its
// table of columns, its selection of the next entry (which reads the entry
// into `line_` and takes it into the report's own totals) and its totals
// block; this base gives the printed line, the screen's fields and the end of
// the scan, from the run the report reads (a GasRun, a MaintRun: parameters,
// the log's scan, totals).
#pragma once
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/control_record.h"
#include "reports/page_sink.h"
#include "reports/report_columns.h"
#include "reports/report_writer.h"

template <typename Run, typename Line, const auto& Columns>
class ColumnReport : public ReportWriter {
public:
    // The detail line of an entry.
    static std::string formatLine(const Line& line) {
        std::string text;
        appendLine(line, text);
        return text;
    }
    // The same line, appended to `text`.
    static void appendLine(const Line& line, std::string& text) {
        ReportColumns::appendLine<Columns>(line, text);
    }
    // The columns of the line, which the screen's fields follow too.
    static std::span<const ReportColumn<Line>> columns() { return Columns; }

protected:
    ColumnReport(std::string_view name, const ControlRecord& control, Run& run,
                 const ReportLayout& pages)
        : ReportWriter(name, control, run.params), run_(run), pages_(pages) {}
    ~ColumnReport() = default;

    const ReportLayout& layout() const final { return pages_; }
    bool finished() const final { return run_.log.finished(); }
    std::size_t lineRoom() const final {
        static const std::size_t room = ReportColumns::lineRoom<Line>(Columns);
        return room;
    }
    std::size_t setLine(char* out) const final {
        return ReportColumns::setLineOf<Columns>(line_, out);
    }
    void appendFields(std::vector<EntryField>& fields) const final {
        ReportColumns::appendFields<Line>(Columns, line_, fields);
    }

    Run& run_;
    Line line_;  // the entry just selected

private:
    const ReportLayout& pages_;
};
