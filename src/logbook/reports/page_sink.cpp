/*
 * Turns a report's items and entries into lines and pages for whatever destination the derived
 * sink writes. Text reaches emit through write, tab or writeNumber, and breakLine closes the line;
 * endLine and finishLine also raise linesOnPage_, which limits the entries and the filling of a
 * page. beginReport must come first, since pageHasRoom and endReport read form_.
 */
#include "reports/page_sink.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "reports/pdf_sink.h"
#include "reports/printer_sink.h"

namespace {

// The bytes of `text` that are printable, codes 32 and above: a byte is
// printable when any of its three top bits is set. Eight bytes at a time.
int printableBytes(std::string_view text) {
    int count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        std::uint64_t top = (word >> 5) & 0x0707070707070707ull;
        // Bit 0 of each byte is now 1 for a printable one; the multiplication adds the eight into
        // the top byte, at most 8.
        top = (top | (top >> 1) | (top >> 2)) & 0x0101010101010101ull;
        count += static_cast<int>((top * 0x0101010101010101ull) >> 56);  // the bytes summed
    }
    for (; i < text.size(); ++i) count += static_cast<unsigned char>(text[i]) >= 32;
    return count;
}

}  // namespace

std::unique_ptr<PageSink> PageSink::forPrinter(Printer& printer, int& column,
                                               const PdfPages& pages) {
    if (SpoolerPrinter::takesText())
        return std::make_unique<PrinterSink>(printer, column, pages.title, pages.pageLength);
    return std::make_unique<PdfSink>(printer, pages);
}

// ---- The line in progress.

void PageSink::write(std::string_view item) {
    if (const int limit = width(); limit != 0) {
        const int col = column();
        // At column 75 of 80 an item of 5 bytes still fits, one of 6 starts a new line. This break
        // does not raise linesOnPage_.
        if (static_cast<int>(item.size()) > limit - col && col != 0) breakLine();
    }
    emit(item);
}

void PageSink::writeNumber(double value, const NumericMask& mask) {
    char text[NumericMask::MaxText];
    emit(std::string_view(text, mask.formatTo(value, text)));
}

void PageSink::tab(int n) {
    // Columns count from 0 but n from 1: tab(70) at column 72 breaks the line and writes 69
    // blanks, at column 69 nothing.
    const int target = n - 1;
    int col = column();
    if (target < col) {
        breakLine();
        col = 0;
    }
    if (target > col) emit(std::string(static_cast<std::size_t>(target - col), ' '));
}

void PageSink::endLine() {
    breakLine();
    ++linesOnPage_;
}

void PageSink::finishLine() {
    if (column() != 0) breakLine();
    ++linesOnPage_;
}

void PageSink::writeLine(std::string_view item) {
    write(item);
    endLine();
}

// ---- The pages.

void PageSink::beginReport(const ReportLayout& layout) {
    layout_ = &layout;
    form_ = &ownForm(layout);
}

void PageSink::writeTitleLine(const PageHeading& heading, std::string_view vehicle) {
    write("MARVAL LEDGERCO");
    tab(heading.titleColumn);
    write(heading.title);
    tab(70);
    writeLine(vehicle);
}

void PageSink::beginPage(const PageHeading& heading, std::string_view vehicle) {
    linesOnPage_ = 0;
    blankLine();
    writeTitleLine(heading, vehicle);
    blankLine();
    writeLine(heading.columns);
    writeLine(heading.underline);
}

// The test is for equality, so it must be asked before each entry: with 66 lines and a margin of
// 6, entries stop at exactly 60.
bool PageSink::pageHasRoom() const { return linesOnPage_ != pageLength_ - form_->footerMargin; }

void PageSink::entry(const PageEntry& entry) {
    if (lineText_.size() < entry.lineRoom()) lineText_.resize(entry.lineRoom());
    writeLine(std::string_view(lineText_.data(), entry.setLine(lineText_.data())));
}

void PageSink::beginFooter(std::string_view rule) {
    writeLine(rule);
    blankLine();
}

void PageSink::fillPage() {
    while (linesOnPage_ < pageLength_) {
        emit(" ");
        endLine();
    }
}

void PageSink::endReport() {
    if (form_->fillsLastPage) fillPage();
}

void UnboundedSink::count(std::string_view bytes) {
    // A carriage return discards what was counted before it: "AB\r\nCDE" leaves column 3, as the
    // line feed is not printable.
    if (std::memchr(bytes.data(), '\r', bytes.size()) == nullptr)
        column_ += printableBytes(bytes);
    else
        column_ = printableBytes(bytes.substr(bytes.rfind('\r') + 1));
}

