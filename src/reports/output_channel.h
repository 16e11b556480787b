// Where a report goes: the printer (80 columns, ended by the channel itself at
// column 80), the report file (no width) or the screen (the console's cursor).
// Report lines are built from text items, numbers and tabs.
#pragma once
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/printer.h"
#include "reports/numeric_mask.h"
#include "reports/report_file.h"

class OutputChannel {
public:
    enum Kind { Printer, Screen, File };
    static constexpr int PrinterWidth = 80;

    // The printer's column lives with the caller: it lasts as long as the program.
    static OutputChannel toPrinter(::Printer& printer, int& column);
    static OutputChannel toFile(ReportFile& file);
    static OutputChannel toScreen(Console& console);

    Kind kind() const { return kind_; }
    // Printable characters (codes 32 and above) since the last carriage return.
    int column() const;
    // A text item; on the printer and screen a line that cannot take it is ended first.
    void write(std::string_view item);
    // A number through its mask: no fit test.
    void writeNumber(double value, const NumericMask& mask);
    // Blanks up to column n (from 1); a line already past it is ended and the
    // blanks start the new line.
    void tab(int n);
    void endLine();
    // A text item and the line end.
    void writeLine(std::string_view item);
    // A line holding one blank: reports never write an empty line.
    void blankLine() { writeLine(" "); }
    // One-blank lines up to the page length (printer and file).
    void fillPage(int linesOnPage, int pageLength);
    // The foreground colour of what follows on the screen; printer and file have none.
    void setColor(int foreground) {
        if (kind_ == Screen) console_->setColor(foreground);
    }

private:
    OutputChannel(Kind kind, ::Printer* printer, ReportFile* file, Console* console, int* column)
        : kind_(kind), printer_(printer), file_(file), console_(console), column_(column) {}
    void emit(std::string_view bytes);

    Kind kind_;
    ::Printer* printer_;
    ReportFile* file_;
    Console* console_;
    int* column_;
    int fileColumn_ = 0;
};
