// The report file's sink: no width; CR LF lines and the end byte, or plain text.
#pragma once
#include "reports/page_sink.h"
#include "reports/report_file.h"

class FileSink final : public UnboundedSink {
public:
    // Into the open report file; closed at the end where the report's layout says so.
    FileSink(ReportFile& file, int pageLength) : UnboundedSink(pageLength), file_(file) {}
    // The line ends here: the file has no fit test and its column restarts.
    void writeLine(std::string_view item) override;
    // Set straight into the file.
    void entry(const PageEntry& entry) override;
    void endReport() override;

private:
    const PageForm& ownForm(const ReportLayout& layout) const override { return layout.file; }
    void emit(std::string_view bytes) override;
    void breakLine() override;

    ReportFile& file_;
};
