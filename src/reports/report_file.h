// The report text file (REPORT.GAS or REPORT.MNT on the data drive): report
// lines ended by carriage return and line feed, and one end-of-file byte 26
// written when it is closed. The command line also writes it as plain text:
// UTF-8 lines ended by a line feed, with no end byte; and as PDF, each page of
// page-length lines one PDF page, into a file or as the printer's job.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/output_file.h"
#include "platform/printer.h"
#include "reports/pdf_document.h"

class ReportFile {
public:
    enum class Format { Dos, Text, Pdf };
    // What a PDF needs besides the lines: its paper, its title (the print
    // job's: "GAS-LOG FORD") and the report's page length.
    struct PdfPages {
        Paper paper;
        std::string title;
        int pageLength = 66;
    };

    ReportFile() = default;
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Creates the file under a temporary name beside it, to replace an earlier
    // one of that name when it is closed. It never replaces a symbolic link, a
    // FIFO, device or folder, nor one of the log book's files.
    void create(char drive, std::string_view fileName);
    // Writes into a descriptor that is already open (the command line's output).
    void attach(int fd, std::string name, Format format);
    // A PDF into a descriptor that is already open, or as one job of the printer.
    void attachPdf(int fd, std::string name, const PdfPages& pages);
    void attachPdf(Printer& printer, const PdfPages& pages);
    // The report's pages into a document that another part writes as well
    // (the history); closing ends the report's last page, not the document.
    void attachPdf(PdfDocument& document, int pageLength);
    // One job of `printer`: the PDF that `write` puts into a report file.
    static void printAsPdf(Printer& printer, const PdfPages& pages,
                           const std::function<void(ReportFile&)>& write);
    void write(std::string_view bytes);
    // CR LF in the log book's format, LF in plain text.
    void endLine();
    // Writes the end-of-file byte 26 (plain text has none), flushes the file to
    // disk, closes it and puts it in place of the earlier one.
    void close();
    bool isOpen() const { return file_.isOpen() || pdf_ != nullptr; }

private:
    void startPdf(PdfDocument::Sink sink, const PdfPages& pages);

    ReplacingFile replacing_;  // declared first: the failure path closes the output before it
    OutputFile file_;
    Format format_ = Format::Dos;
    std::string converted_;
    std::unique_ptr<PdfDocument> ownPdf_;
    PdfDocument* pdf_ = nullptr;  // the own document, or another's
    Printer* printer_ = nullptr;  // the PDF's job, when it goes to the printer
    std::string line_;            // the PDF's line in progress
};
