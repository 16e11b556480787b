// What the program draws, in its own terms: PDF documents of report text pages,
// a cover and chart pages, and charts as PNG, SVG or PDF files. The code that
// draws them with cairo and pango is a module of its own (drawing.so), loaded
// by DrawingModule::get() the first time a run draws, so that every other run
// loads none of the drawing libraries. This header is all the rest of the
// program sees of it: abstract classes and plain values, no cairo type.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "drawing/chart_picture.h"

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

// The file kinds a chart is written as.
enum class ChartFile { Png, Svg, Pdf };
// The kind a file name's extension asks for (either case); empty for another.
std::optional<ChartFile> chartFileOf(std::string_view path);

// A document's cover: the name large, two lines under it, a rule, then the
// figures, each a label above its value, and a line at the foot. UTF-8.
struct CoverPage {
    std::string name;
    std::string subtitle;
    std::string range;
    std::vector<std::pair<std::string, std::string>> figures;  // label, value
    std::string foot;
};

// A table set on a page: a heading, column heads with a line of units under
// them, rows of cells, the totals row set apart, and lines of notes below.
// The first column is left-aligned, the figures of the rest right-aligned.
// UTF-8.
struct TablePicture {
    std::string heading;
    std::vector<std::string> heads, units;  // units: empty, or one a column
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> totals;  // empty: no totals row
    std::vector<std::string> notes;
};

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
    // From the next page on, `name` and the page's number (the document's
    // first page is 1) in the foot of each page, below the margin's edge.
    virtual void footOnEveryPage(std::string_view name) = 0;
    // Writes the rest of the document.
    virtual void finish() = 0;
};

// What the module asks of the program: the way a failure ends the run.
class DrawingHost {
public:
    // Ends the run with Device I/O Error and `detail` as the line that says
    // what failed (in the tests' rigs it throws instead).
    [[noreturn]] virtual void fail(std::string_view detail) = 0;

protected:
    ~DrawingHost() = default;
};

class DrawingModule {
public:
    // The version of this interface; the module and the program must agree.
    static constexpr int Interface = 1;

    // The module, loaded on the first call. A module that is missing, cannot
    // be loaded or is of another interface ends the run with Device I/O Error
    // naming its path.
    static DrawingModule& get();
    // Where get() looks for the module, the first that exists: drawing.so in
    // lib/rpt1/modules/ beside the folder of the running binary (installed:
    // /usr/bin/../lib/rpt1/modules), else in lib/rpt1/modules/ of the binary's
    // own folder (the build tree).
    static std::vector<std::string> places();

    // A document of `paper` whose title and creator go into its metadata.
    virtual std::unique_ptr<PdfDocument> document(PdfDocument::Sink sink, const Paper& paper,
                                                  std::string_view title, std::string_view creator) = 0;
    // The chart as a file of `kind`: PNG of width x height pixels, SVG and PDF
    // of width x height points.
    virtual void writeChart(const Chart& chart, ChartFile kind, int width, int height,
                            const PdfDocument::Sink& sink) = 0;

protected:
    ~DrawingModule() = default;
};

// The module's one entry point: its DrawingModule when `interface` is the one
// it was built with, else null. `host` lives as long as the program.
extern "C" DrawingModule* rpt1_drawing_module(int interface, DrawingHost* host);
