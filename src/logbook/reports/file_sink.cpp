/*
 * Passes report text to the report file while keeping the sink's own column and line count.
 */
#include "reports/file_sink.h"

void FileSink::emit(std::string_view bytes) {
    count(bytes);
    file_.write(bytes);
}

void FileSink::breakLine() {
    column_ = 0;
    file_.endLine();
}

void FileSink::writeLine(std::string_view item) {
    file_.write(item);
    endLine();
}

void FileSink::entry(const PageEntry& entry) {
    // This path bypasses emit, so column and line are updated here.
    file_.writeLine(entry.lineRoom(), [&](char* out) { return entry.setLine(out); });
    column_ = 0;
    countLine();
}

void FileSink::endReport() {
    UnboundedSink::endReport();
    if (layout_->closesFile) file_.close();
}
