// The one writer of the log book's reports. A report gives its layout, its
// entries one by one and its totals; the writer lays them out in pages on any
// page sink: each page's header, its entries until the sink's page has no
// room, the footer's rule and legend, and at the end the totals block's rule,
// a blank line and the report's own totals.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "logfiles/control_record.h"
#include "logfiles/report_parameters.h"
#include "reports/numeric_mask.h"
#include "reports/page_sink.h"

class ReportWriter : public PageEntry {
public:
    // The report's pages into `sink`.
    void writeTo(PageSink& sink);
    // The print job's and the PDF's title: the report and the vehicle.
    std::string jobTitle() const;
    int pageLength() const { return params_.pageLength; }

protected:
    enum class Fetch { Entry, BlankLine, NoEntry };

    ReportWriter(std::string_view name, const ControlRecord& control,
                 const ReportParameters& params)
        : control_(control), name_(name), params_(params) {}
    ~ReportWriter() = default;

    virtual const ReportLayout& layout() const = 0;
    // The next entry of the scan, a blank line, or a record not selected.
    virtual Fetch fetchNext() = 0;
    virtual bool finished() const = 0;
    // The totals' lines after their rule and blank line, with the sink's labels.
    virtual void writeTotals(PageSink& sink) = 0;

private:
    void writeLegendLine(PageSink& sink, const LegendLine& line);

    const ControlRecord& control_;
    std::string_view name_;
    const ReportParameters& params_;
};
