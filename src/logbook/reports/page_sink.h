// Where a report's pages go. The report writer hands its lines to a page sink,
// and the sink knows the page: how long it is, where a page begins and ends,
// and how its destination takes a line.
//
// Each in its own file beside this one:
//   PrinterSink  80 columns, a line ended by the sink itself at column 80; one
//                print job of report text
//   FileSink     the report file: no width; CR LF lines and the end byte, or
//                plain text
//   PdfSink      a PDF: each page of page-length lines one page of the document,
//                into a file, as the printer's job or into another's document
//   ScreenSink   the console from row 5, a page shown for the page pause
//
// Each sink takes its own form of a report's pages from the report's layout:
// where the entries of a page stop, whether the last page is filled, the legend
// and the texts that differ by destination.
#pragma once
#include <chrono>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/output_file.h"
#include "platform/paper.h"
#include "platform/printer.h"
#include "reports/numeric_mask.h"
#include "reports/report_file.h"

// What heads a report's pages.
struct PageHeading {
    std::string_view title;  // placed at titleColumn of the title line
    int titleColumn;
    std::string_view columns;    // the column headings
    std::string_view underline;  // and their underline
};

// One line of a footer's legend: the start text, which names the first code,
// and that code's description; then at each column "X = " and the description
// of the next code. Without a first code the start text is the whole line.
struct LegendLine {
    std::string_view start;
    char firstCode = 0;
    std::span<const int> columns;
};

// A report's pages on one kind of destination.
struct PageForm {
    // A page's entries stop when it holds the page length less this many
    // lines (the screen's page is its 25 rows).
    int footerMargin;
    // The totals' page is filled to the page length (printer, file and PDF).
    bool fillsLastPage;
    std::span<const LegendLine> legend;
    // The report's own texts that differ by destination.
    std::span<const std::string_view> labels;
};

// How a report's pages look, on every destination.
struct ReportLayout {
    PageHeading heading;
    std::string_view footerRule;  // opens each page's footer
    std::string_view totalsRule;  // opens the totals
    PageForm printer, file, screen;
    // The report file is closed at the report's end; otherwise the run's
    // restart closes it.
    bool closesFile;
};

// A field of an entry at its screen column.
struct EntryField {
    int column;
    std::string text;
};

// The entry a report has just selected, as a printed line or as fields.
class PageEntry {
public:
    // The room the printed line needs: its length and more.
    virtual std::size_t lineRoom() const = 0;
    // Sets the printed line in `out`, lineRoom() bytes, and returns its length.
    virtual std::size_t setLine(char* out) const = 0;
    virtual void appendFields(std::vector<EntryField>& fields) const = 0;

protected:
    ~PageEntry() = default;
};

// What a PDF needs besides the lines: its paper, its title (the print job's:
// "GAS-LOG FORD") and the report's page length.
struct PdfPages {
    Paper paper;
    std::string title;
    int pageLength = 66;
};

class PageSink {
public:
    static constexpr int PrinterWidth = 80;

    virtual ~PageSink() = default;
    PageSink(const PageSink&) = delete;
    PageSink& operator=(const PageSink&) = delete;

    // The printer's sink: the report's PDF on the pages' paper, or its text
    // where the printer takes text (RPT1_PRINTER_FORMAT=text). The printer's
    // column lives with the caller: it lasts as long as the program.
    static std::unique_ptr<PageSink> forPrinter(Printer& printer, int& column,
                                                const PdfPages& pages);

    // The line in progress. Printable characters (codes 32 and above) since
    // the line began.
    virtual int column() const = 0;
    // A text item; a sink of 80 columns ends a line that cannot take it first.
    void write(std::string_view item);
    // A number through its mask: no fit test.
    void writeNumber(double value, const NumericMask& mask);
    // Blanks up to column n (from 1); a line already past it is ended and the
    // blanks start the new line.
    void tab(int n);
    // Ends the line: one more line on the page.
    void endLine();
    // Ends the line unless the sink ended it itself at column 80; one more
    // line on the page either way.
    void finishLine();
    // A text item and the line end.
    virtual void writeLine(std::string_view item);
    // A line holding one blank: reports never write an empty line.
    void blankLine() { writeLine(" "); }
    // The foreground colour of what follows on the screen; the others have none.
    virtual void setColor(int foreground) { static_cast<void>(foreground); }

    // The pages, as the report writer lays them out. The sink takes its own
    // form from the layout.
    virtual void beginReport(const ReportLayout& layout);
    const PageForm& form() const { return *form_; }
    // Printed pages: a blank line, the title line, a blank line, the headings
    // and the underline.
    virtual void beginPage(const PageHeading& heading, std::string_view vehicle);
    virtual bool pageHasRoom() const;
    virtual void entry(const PageEntry& entry);
    virtual void blankEntry() { blankLine(); }
    // A record the report did not select: the screen leaves its row blank.
    virtual void passRecord() {}
    // The footer's rule, and on printed pages a blank line.
    virtual void beginFooter(std::string_view rule);
    // Printed pages are filled to the page length.
    virtual void endPage() { fillPage(); }
    virtual void beginTotals() {}
    // The last page is filled if the form says so; then the destination's end.
    virtual void endReport();

protected:
    explicit PageSink(int pageLength) : pageLength_(pageLength) {}
    virtual const PageForm& ownForm(const ReportLayout& layout) const = 0;
    // Bytes onto the line, as they stand.
    virtual void emit(std::string_view bytes) = 0;
    // The destination's line end, not counted as a line of the page.
    virtual void breakLine() = 0;
    // 80 for printer and screen; 0: lines have no width.
    virtual int width() const { return PrinterWidth; }
    // "MARVAL LEDGERCO", the report's title at its column, the vehicle at column 70.
    void writeTitleLine(const PageHeading& heading, std::string_view vehicle);
    // One-blank lines up to the page length.
    void fillPage();
    // A line the sink ended itself.
    void countLine() { ++linesOnPage_; }

    const ReportLayout* layout_ = nullptr;

private:
    int pageLength_;
    int linesOnPage_ = 0;
    const PageForm* form_ = nullptr;
    std::string lineText_;  // one buffer for every entry line of a run, as long as the longest yet
};

// A sink without a width whose column counts the printable bytes since the
// last carriage return.
class UnboundedSink : public PageSink {
public:
    int column() const override { return column_; }

protected:
    using PageSink::PageSink;
    int width() const override { return 0; }
    void count(std::string_view bytes);
    int column_ = 0;
};
