#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/chart_picture.h"
#include "drawing/cover_page.h"
#include "drawing/service_sheet.h"
#include "drawing/table_picture.h"

// A PDF document streamed to a byte sink as it is drawn, so memory stays flat
// in the number of pages. Pages of report text are 80 columns in DejaVu Sans
// Mono, the page length filling the printable area inside half-inch margins.
// A failure to draw or to write ends the program (Device I/O Error).
class PdfDocument {
public:
    using Sink = std::function<void(std::string_view)>;
    static constexpr double Margin = 36.0;  // half an inch
    static constexpr int Columns = 80;

    virtual ~PdfDocument() = default;
    // Text pages of `linesPerPage` lines from here on.
    virtual void beginTextPages(int linesPerPage) = 0;
    // The next line, code page 437; a page that holds its lines is ended first.
    virtual void textLine(std::string_view cp437) = 0;
    // The same for a line of UTF-8 text.
    virtual void textLineUtf8(std::string_view utf8) = 0;
    // Ends the text page in progress, if it holds a line.
    virtual void endTextPage() = 0;
    // An entry of the document's outline for the page drawn next.
    virtual void addOutline(std::string_view name) = 0;
    // A cover page on the document's paper.
    virtual void coverPage(const CoverPage& cover) = 0;
    // A chart across a page of the document's paper, inside its margins.
    virtual void chartPage(const Chart& chart) = 0;
    // Tables on pages of their own, each whole on a page where it fits one,
    // else continued with its heading and heads repeated; then the paragraphs
    // of `note` under `noteHeading`, whole.
    virtual void tablePages(const std::vector<TablePicture>& tables, std::string_view noteHeading,
                            const std::vector<std::string>& note) = 0;
    // A sheet of one page on the document's paper.
    virtual void serviceSheetPage(const ServiceSheet& sheet) = 0;
    // From the next page on, `name` and the page's number (the document's
    // first page is 1) in the foot of each page, below the margin's edge.
    virtual void footOnEveryPage(std::string_view name) = 0;
    // Writes the rest of the document.
    virtual void finish() = 0;
};
