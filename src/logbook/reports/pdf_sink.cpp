/*
 * Gathers each line in line_ and hands it to the PDF document whole when the line breaks.
 * document_ is the target in every case; own_ is set only when the sink made the document, and
 * decides at the end whether to finish it.
 */
#include "reports/pdf_sink.h"

#include "drawing/drawing.h"

PdfSink::PdfSink(PdfDocument& document, int pageLength)
    : UnboundedSink(pageLength), document_(&document) {
    document.beginTextPages(pageLength);
}

PdfSink::PdfSink(OutputFile& file, const PdfPages& pages) : UnboundedSink(pages.pageLength) {
    start([&file](std::string_view bytes) { file.write(bytes); }, pages);
}

PdfSink::PdfSink(Printer& printer, const PdfPages& pages)
    : UnboundedSink(pages.pageLength), printer_(&printer) {
    DrawingModule::get();  // a job only once the module that draws it is there
    printer.beginJob(pages.title, Printer::Content::Document);
    start([&printer](std::string_view bytes) { printer.write(bytes); }, pages);
}

void PdfSink::start(PdfDocument::Sink bytes, const PdfPages& pages) {
    own_ = DrawingModule::get().document(std::move(bytes), pages.paper, pages.title, "rpt1 " RPT1_VERSION);
    document_ = own_.get();
    document_->beginTextPages(pages.pageLength);
}

void PdfSink::emit(std::string_view bytes) {
    count(bytes);
    line_ += bytes;
}

void PdfSink::breakLine() {
    column_ = 0;
    document_->textLine(line_);
    line_.clear();
}

void PdfSink::writeLine(std::string_view item) {
    // Needs no count: endLine breaks the line at once, which sets the column to 0.
    line_ += item;
    endLine();
}

void PdfSink::endReport() {
    UnboundedSink::endReport();
    if (!own_) {
        document_->endTextPage();
        return;
    }
    // The job ends last, because finishing the document may still send bytes through the printer
    // callback.
    document_->finish();
    own_.reset();
    if (printer_) printer_->endJob();
}
