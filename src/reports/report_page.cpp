#include "reports/report_page.h"

#include "frame/screen_helpers.h"

void ReportPage::writeTitleLine(OutputChannel& channel, std::string_view title, int titleColumn,
                                std::string_view vehicle) {
    channel.write("MARVAL LEDGERCO");
    channel.tab(titleColumn);
    channel.write(title);
    channel.tab(70);
    channel.writeLine(vehicle);
}

std::string ReportPage::amount(double value, const NumericMask& mask) {
    std::string text;
    appendAmount(text, value, mask);
    return text;
}

void ReportPage::appendAmount(std::string& line, double value, const NumericMask& mask) {
    char digits[NumericMask::MaxText];
    if (value > 0)
        line.append(digits, mask.formatTo(value, digits));
    else
        line.append(static_cast<std::size_t>(mask.width()), ' ');
}

void ReportPage::showFields(Console& console, int row, std::initializer_list<ScreenField> fields) {
    console.setColor(Colors::Green);
    for (const ScreenField& field : fields) {
        console.locate(row, field.column);
        console.writeLine(field.text);
    }
}
