#include "reports/page_sink.h"

#include <cstdint>
#include <cstring>
#include <utility>

namespace {

// The bytes of `text` that are printable, codes 32 and above: a byte is
// printable when any of its three top bits is set. Eight bytes at a time.
int printableBytes(std::string_view text) {
    int count = 0;
    std::size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        // The shift brings each byte's top three bits to its low end, and the mask drops bits from
        // the neighbouring byte. The multiplication then adds the eight flags into the top byte,
        // where a sum of at most 8 cannot overflow.
        std::uint64_t top = (word >> 5) & 0x0707070707070707ull;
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
        // At column 75 of 80, five characters still fit and six break the line. At column 0
        // nothing is broken, as a fresh line gives no more room.
        if (static_cast<int>(item.size()) > limit - col && col != 0) breakLine();
    }
    emit(item);
}

void PageSink::writeNumber(double value, const NumericMask& mask) {
    char text[NumericMask::MaxText];
    emit(std::string_view(text, mask.formatTo(value, text)));
}

void PageSink::tab(int n) {
    const int target = n - 1;
    int col = column();
    if (target < col) {
        // This break is not counted in linesOnPage_, unlike endLine.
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
    // Only the address is kept, so the layout must outlive its use by the sink.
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

// Equality means the count must land exactly on the limit: with length 66 and margin 6, entries
// stop at 60 lines.
bool PageSink::pageHasRoom() const { return linesOnPage_ != pageLength_ - form_->footerMargin; }

void PageSink::entry(const PageEntry& entry) {
    lineText_.clear();
    entry.appendLine(lineText_);
    writeLine(lineText_);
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
    if (std::memchr(bytes.data(), '\r', bytes.size()) == nullptr)
        column_ += printableBytes(bytes);
    else
        column_ = printableBytes(bytes.substr(bytes.rfind('\r') + 1));
}

// ---- The printer.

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
            out_ += "\r\n";
            column_ = 0;
        }
    }
    printer_.write(out_);
}

// ---- The report file.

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

void FileSink::endReport() {
    UnboundedSink::endReport();
    if (layout_->closesFile) file_.close();
}

// ---- The PDF.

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
    line_ += item;
    endLine();
}

void PdfSink::endReport() {
    UnboundedSink::endReport();
    if (!own_) {
        document_->endTextPage();
        return;
    }
    document_->finish();
    own_.reset();
    if (printer_) printer_->endJob();
}

// ---- The screen.

void ScreenSink::beginPage(const PageHeading& heading, std::string_view vehicle) {
    console_.locate(1, 1);
    console_.setColor(Colors::LightCyan);
    writeTitleLine(heading, vehicle);
    blankLine();
    console_.setColor(Colors::BrightWhite);
    writeLine(heading.columns);
    writeLine(heading.underline);
    row_ = 5;
}

void ScreenSink::entry(const PageEntry& entry) {
    fields_.clear();
    entry.appendFields(fields_);
    console_.setColor(Colors::Green);
    for (const EntryField& field : fields_) {
        console_.locate(row_, field.column);
        console_.writeLine(field.text);
    }
    ++row_;
}

void ScreenSink::blankEntry() {
    console_.locate(row_, 1);
    console_.writeLine(" ");
    ++row_;
}

void ScreenSink::endPage() {
    console_.pause(PagePause);
    console_.clear();
}

void ScreenSink::beginTotals() {
    if (row_ > 18) console_.clear();
}
