/*
 * Sends report text to the printer as one job, tracking the column in the caller's variable so
 * that it outlasts the sink.
 */
#include "reports/printer_sink.h"

void PrinterSink::beginReport(const ReportLayout& layout) {
    PageSink::beginReport(layout);
    printer_.beginJob(title_);
}

void PrinterSink::endReport() {
    PageSink::endReport();
    printer_.endJob();
}

void PrinterSink::emit(std::string_view bytes) {
    out_.clear();
    for (char ch : bytes) {
        out_ += ch;
        if (ch == '\r') {
            out_ += '\n';
            column_ = 0;
        } else if (static_cast<unsigned char>(ch) >= 32 && ++column_ == PrinterWidth) {
            // 85 printable bytes from column 0 leave column 5.
            out_ += "\r\n";
            column_ = 0;
        }
    }
    printer_.write(out_);
}
