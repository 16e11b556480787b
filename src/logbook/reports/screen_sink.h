// The screen's sink: the console from row 5, a page shown for the page pause.
#pragma once
#include <chrono>
#include <vector>

#include "platform/console.h"
#include "reports/page_sink.h"

class ScreenSink final : public PageSink {
public:
    static constexpr auto PagePause = std::chrono::milliseconds(3000);
    static constexpr auto EndPause = std::chrono::milliseconds(4000);  // four thirds of a page's
    static constexpr int Rows = 25;

    // At the console's cursor, with the fit test at column 80.
    explicit ScreenSink(Console& console) : PageSink(Rows), console_(console) {}
    int column() const override { return console_.cursorColumn() - 1; }
    void setColor(int foreground) override { console_.setColor(foreground); }
    // Rows 1-4: the title line and a blank line in light cyan, the headings
    // and underline in bright white.
    void beginPage(const PageHeading& heading, std::string_view vehicle) override;
    bool pageHasRoom() const override { return row_ != Rows - form().footerMargin; }
    // Each field at its column of the entry's row, in green; the columns
    // between them are not written.
    void entry(const PageEntry& entry) override;
    void blankEntry() override;
    void passRecord() override { ++row_; }
    void beginFooter(std::string_view rule) override { writeLine(rule); }
    // The page stands for the page pause, then the screen is cleared.
    void endPage() override;
    // Totals that would start below row 18 start on a cleared screen.
    void beginTotals() override;
    void endReport() override { console_.pause(EndPause); }

private:
    const PageForm& ownForm(const ReportLayout& layout) const override { return layout.screen; }
    void emit(std::string_view bytes) override { console_.write(bytes); }
    void breakLine() override { console_.writeLine(""); }

    Console& console_;
    int row_ = 0;
    std::vector<EntryField> fields_;
};
