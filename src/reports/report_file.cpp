/*
 * Turns a report's lines into one of three outputs: the log book's own bytes, UTF-8 text or PDF
 * pages. A create or attach call sets the format and the destination, write and endLine branch on
 * that format, and close finishes the output and goes back to Dos. For a PDF, write only gathers
 * bytes in line_, and endLine hands them to the document as one text line; the other formats go
 * straight to file_.
 */
#include "reports/report_file.h"

#include <utility>

#include "platform/dos_files.h"
#include "platform/screen_buffer.h"

namespace {
constexpr std::string_view kRole = "the report file";
}

void ReportFile::create(char drive, std::string_view fileName) {
    close();
    const std::string dosName = std::string(1, drive) + ":" + std::string(fileName);
    const std::optional<std::string> path = DosFiles::resolve(dosName);
    if (!path)
        Failure::end(FailureText::BadFileName,
                     "\"" + Failure::printable(dosName) + "\" is no plain DOS file name");
    // Written beside it and renamed over it once complete: a hard link is
    // replaced, never written through, and a failed run leaves the earlier report.
    attach(replacing_.open(*path), *path, Format::Dos);
}

void ReportFile::attach(int fd, std::string name, Format format) {
    file_.attach(fd, std::move(name), kRole, format == Format::Dos ? "\x1A" : "");
    format_ = format;
}

void ReportFile::startPdf(PdfDocument::Sink sink, const PdfPages& pages) {
    format_ = Format::Pdf;
    ownPdf_ = std::make_unique<PdfDocument>(std::move(sink), pages.paper, pages.title,
                                            "rpt1 " RPT1_VERSION);
    pdf_ = ownPdf_.get();
    pdf_->beginTextPages(pages.pageLength);
    line_.clear();
}

void ReportFile::attachPdf(int fd, std::string name, const PdfPages& pages) {
    file_.attach(fd, std::move(name), kRole);
    // The sink captures `this`, so the object must stay where it is while the document is open;
    // the deleted copy operations in the header see to that.
    startPdf([this](std::string_view bytes) { file_.write(bytes); }, pages);
}

void ReportFile::attachPdf(Printer& printer, const PdfPages& pages) {
    printer_ = &printer;
    printer.beginJob(pages.title, Printer::Content::Document);
    startPdf([&printer](std::string_view bytes) { printer.write(bytes); }, pages);
}

void ReportFile::attachPdf(PdfDocument& document, int pageLength) {
    format_ = Format::Pdf;
    pdf_ = &document;
    pdf_->beginTextPages(pageLength);
    line_.clear();
}

void ReportFile::printAsPdf(Printer& printer, const PdfPages& pages,
                            const std::function<void(ReportFile&)>& write) {
    ReportFile pdf;
    pdf.attachPdf(printer, pages);
    write(pdf);
    pdf.close();
}

void ReportFile::write(std::string_view bytes) {
    if (format_ == Format::Pdf) {
        line_ += bytes;
        return;
    }
    if (format_ == Format::Dos) {
        file_.write(bytes);
        return;
    }
    converted_.clear();
    Cp437::appendUtf8(converted_, bytes, Cp437::Controls::Glyphs);
    file_.write(converted_);
}

void ReportFile::endLine() {
    if (format_ == Format::Pdf) {
        pdf_->textLine(line_);
        line_.clear();
        return;
    }
    file_.write(format_ == Format::Dos ? "\r\n" : "\n");
}

void ReportFile::close() {
    // A document lent by the caller: its last page is ended, and finishing it is left to its
    // owner.
    if (pdf_ && !ownPdf_) {
        pdf_->endTextPage();
        pdf_ = nullptr;
        format_ = Format::Dos;
        return;
    }
    if (pdf_) {
        // The document is finished while its sink's target is still open; endJob, or file_.close
        // further down, comes after it.
        pdf_->finish();
        ownPdf_.reset();
        pdf_ = nullptr;
        format_ = Format::Dos;
        if (printer_) std::exchange(printer_, nullptr)->endJob();
    }
    file_.close();
    replacing_.commit();
}
