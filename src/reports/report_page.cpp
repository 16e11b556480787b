/*
 * Writes the pieces that report pages are built from: title lines, headings, legend lines, amounts
 * and placed screen fields. The printed and the shown header share writeTitleLine() and differ in
 * what surrounds it. Nothing is kept between calls; the position and color reached stay with the
 * channel and console passed in.
 */
#include "reports/report_page.h"

#include "platform/console.h"

void ReportPage::writeTitleLine(OutputChannel& channel, const Heading& heading,
                                std::string_view vehicle) {
    channel.write("MARVAL LEDGERCO");
    channel.tab(heading.titleColumn);
    channel.write(heading.title);
    channel.tab(70);
    channel.writeLine(vehicle);
}

void ReportPage::writeHeader(OutputChannel& channel, const Heading& heading,
                             std::string_view vehicle) {
    channel.blankLine();
    writeTitleLine(channel, heading, vehicle);
    channel.blankLine();
    channel.writeLine(heading.columns);
    channel.writeLine(heading.underline);
}

// Position and color are set on `console` but the text goes through `channel`, so both must stand
// for the same screen.
void ReportPage::showHeader(Console& console, OutputChannel& channel, const Heading& heading,
                            std::string_view vehicle) {
    console.locate(1, 1);
    console.setColor(Colors::LightCyan);
    writeTitleLine(channel, heading, vehicle);
    channel.blankLine();
    console.setColor(Colors::BrightWhite);
    channel.writeLine(heading.columns);
    channel.writeLine(heading.underline);
}

void ReportPage::writeLegendLine(OutputChannel& channel, const ControlRecord& control,
                                 std::string_view start, char firstCode,
                                 std::span<const int> columns) {
    channel.write(start);
    channel.write(control.describe(firstCode));
    // With firstCode 'A' and two columns, the line describes A after the start text, then B and C
    // at those columns.
    char code = firstCode;
    for (const int column : columns) {
        ++code;
        channel.tab(column);
        channel.write(std::string{code, ' ', '=', ' '});
        channel.write(control.describe(code));
    }
}

std::string ReportPage::amount(double value, const NumericMask& mask) {
    std::string text;
    appendAmount(text, value, mask);
    return text;
}

void ReportPage::appendAmount(std::string& line, double value, const NumericMask& mask) {
    char digits[NumericMask::MaxText];
    // Zero and negative values take the mask's width in blanks, so what follows stays aligned.
    if (value > 0)
        line.append(digits, mask.formatTo(value, digits));
    else
        line.append(static_cast<std::size_t>(mask.width()), ' ');
}

void ReportPage::showFields(Console& console, int row, std::initializer_list<ScreenField> fields) {
    console.setColor(Colors::Green);
    for (const ScreenField& field : fields) {
        // writeLine ends the line after each field, so the row is set anew for the next.
        console.locate(row, field.column);
        console.writeLine(field.text);
    }
}
