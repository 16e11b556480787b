// The printer's sink: 80 columns, a line ended by the sink itself at column
// 80; one print job of report text.
#pragma once
#include "platform/printer.h"
#include "reports/page_sink.h"

class PrinterSink final : public PageSink {
public:
    // Every carriage return gets its line feed; a line reaching column 80 is
    // ended by the sink.
    PrinterSink(Printer& printer, int& column, std::string title, int pageLength)
        : PageSink(pageLength), printer_(printer), column_(column), title_(std::move(title)) {}
    int column() const override { return column_; }
    void beginReport(const ReportLayout& layout) override;
    void endReport() override;

private:
    const PageForm& ownForm(const ReportLayout& layout) const override { return layout.printer; }
    void emit(std::string_view bytes) override;
    void breakLine() override { emit("\r"); }

    Printer& printer_;
    int& column_;
    std::string title_;
    std::string out_;
};
