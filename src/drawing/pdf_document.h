// PDF documents drawn with cairo and laid out with pango: pages of report text
// in DejaVu Sans Mono, 80 columns and the page length filling the printable
// area inside half-inch margins, and pages that a caller draws itself (the
// history's cover and charts). The document is streamed to a byte sink as it
// is drawn, so memory stays flat in the number of pages.
#pragma once
#include <cairo.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct Paper {
    std::string_view name;
    double width = 0, height = 0;  // in points

    static Paper letter() { return {"letter", 612.0, 792.0}; }
    static Paper a4() { return {"a4", 595.2756, 841.8898}; }
    // "letter" or "a4" (either case); empty for any other name.
    static std::optional<Paper> named(std::string_view name);
    // The system's paper as Debian keeps it: PAPERSIZE, else /etc/papersize,
    // else Letter (a size other than Letter and A4 counts as Letter).
    static Paper systemDefault();
};

// The bytes cairo writes, handed to a sink; a failure the sink throws (the
// test rigs) is kept and thrown again once cairo has returned, never through
// cairo's own frames.
struct CairoStream {
    std::function<void(std::string_view)> sink;
    std::exception_ptr failure;

    static cairo_status_t write(void* stream, const unsigned char* data, unsigned int length);
    void rethrow();
};

class PdfDocument {
public:
    using Sink = std::function<void(std::string_view)>;
    static constexpr double Margin = 36.0;  // half an inch
    static constexpr int Columns = 80;

    // The document's title and creator ("rpt1 VERSION") go into its metadata.
    PdfDocument(Sink sink, Paper paper, std::string_view title, std::string_view creator);
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;
    ~PdfDocument();

    const Paper& paper() const { return paper_; }
    // Text pages of `linesPerPage` lines from here on.
    void beginTextPages(int linesPerPage);
    // The next line, code page 437; a page that holds its lines is ended first.
    void textLine(std::string_view cp437);
    // The same for a line of UTF-8 text.
    void textLineUtf8(std::string_view utf8);
    // Ends the text page in progress, if it holds a line.
    void endTextPage();
    // A page of the caller's own: the context to draw on, and its end.
    cairo_t* context() { return cairo_; }
    // The size of the pages from the next one on (a landscape page for a chart).
    void setPageSize(double width, double height);
    double pageWidth() const { return pageWidth_; }
    double pageHeight() const { return pageHeight_; }
    void showPage();
    // An entry of the document's outline for the page drawn next.
    void addOutline(std::string_view name);
    // Writes the rest of the document; a failed write ends the program.
    void finish();

private:
    void check();

    CairoStream stream_;
    Paper paper_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cairo_ = nullptr;
    struct Text;
    Text* text_ = nullptr;
    int linesPerPage_ = 66;
    double pageWidth_ = 0, pageHeight_ = 0;
    int linesOnPage_ = 0;
    int pagesShown_ = 0;
    bool finished_ = false;
    std::string utf8_;
    std::string converted_;
};
