// The PDF's sink: each page of page-length lines one page of the document,
// into a file, as the printer's job or into another's document.
#pragma once
#include <memory>

#include "drawing/pdf_document.h"
#include "platform/output_file.h"
#include "platform/printer.h"
#include "reports/page_sink.h"

// The report file's lines, each page of page-length lines one PDF page.
class PdfSink final : public UnboundedSink {
public:
    // Into a document that another part writes as well (the history): the
    // report's end ends its last page, not the document.
    PdfSink(PdfDocument& document, int pageLength);
    // A document of its own, into the open file `file`.
    PdfSink(OutputFile& file, const PdfPages& pages);
    // A document of its own, as one job of `printer`.
    PdfSink(Printer& printer, const PdfPages& pages);
    void writeLine(std::string_view item) override;
    void endReport() override;

private:
    const PageForm& ownForm(const ReportLayout& layout) const override { return layout.file; }
    void emit(std::string_view bytes) override;
    void breakLine() override;
    void start(PdfDocument::Sink bytes, const PdfPages& pages);

    std::unique_ptr<PdfDocument> own_;
    PdfDocument* document_ = nullptr;
    Printer* printer_ = nullptr;  // the document's job, when it goes to the printer
    std::string line_;
};
