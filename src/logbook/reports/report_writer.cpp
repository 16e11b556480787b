/*
 * Drives a report from its layout to a page sink. Each pass of the outer loop is one page: records
 * are fetched and handed to the sink until it has no more room, then the footer and legend close
 * the page. The end of the scan leaves both loops at once, so the last page goes straight to the
 * totals without a footer.
 */
#include "reports/report_writer.h"

#include "platform/console.h"

void ReportWriter::writeTo(PageSink& sink) {
    const ReportLayout& pages = layout();
    sink.beginReport(pages);
    for (;;) {
        sink.beginPage(pages.heading, control_.defaultFileName());
        bool ended = false;
        while (sink.pageHasRoom()) {
            switch (fetchNext()) {
                case Fetch::Entry: sink.entry(*this); break;
                case Fetch::BlankLine: sink.blankEntry(); break;
                case Fetch::NoEntry: sink.passRecord(); break;
            }
            // Tested after the fetch, since the one that returns the last entry may also finish
            // the scan.
            if ((ended = finished())) break;
        }
        if (ended) break;
        sink.setColor(Colors::Brown);
        sink.beginFooter(pages.footerRule);
        for (const LegendLine& line : sink.form().legend) writeLegendLine(sink, line);
        sink.endPage();
    }
    sink.beginTotals();
    sink.setColor(Colors::BrightWhite);
    sink.writeLine(pages.totalsRule);
    sink.blankLine();
    writeTotals(sink);
    sink.endReport();
}

void ReportWriter::writeLegendLine(PageSink& sink, const LegendLine& line) {
    sink.write(line.start);
    if (line.firstCode != 0) {
        sink.write(control_.describe(line.firstCode));
        char code = line.firstCode;
        // With firstCode 'A' and two columns, these are labelled "B = " and "C = ".
        for (const int column : line.columns) {
            ++code;
            sink.tab(column);
            sink.write(std::string{code, ' ', '=', ' '});
            sink.write(control_.describe(code));
        }
    }
    sink.finishLine();
}

std::string ReportWriter::jobTitle() const {
    return std::string(name_) + " " + std::string(control_.fileNameStem());
}
