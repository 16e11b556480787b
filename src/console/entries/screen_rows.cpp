#include "entries/screen_rows.h"

#include <algorithm>
#include <initializer_list>

#include "changes/log_change.h"
#include "reports/gas_report.h"
#include "reports/maint_report.h"

namespace {

constexpr std::size_t kColumns = 80;

// The maintenance report's line is 79 columns to its last code: `extra`
// blanks come out of it, two at most at each gap (given right to left, where
// three blanks at least always lie), so that every row and the headings move
// alike; what is still too long is cut.
std::string squeezed(std::string line, int extra, std::initializer_list<std::size_t> gaps, std::size_t room) {
    for (const std::size_t gap : gaps)
        for (int k = 0; k < 2 && extra > 0 && gap + 1 < line.size() && line[gap] == ' ' && line[gap + 1] == ' '; ++k) {
            line.erase(gap, 1);
            --extra;
        }
    if (line.size() > room) line.resize(room);
    return line;
}

constexpr int kMaintLine = 79;

}  // namespace

int ScreenRows::numberWidth(int records) {
    int width = 1;
    for (int n = records; n >= 10; n /= 10) ++width;
    return std::max(width, 2);
}

std::string ScreenRows::row(const LogImage& image, int number, int width) {
    std::string shown = std::to_string(number);
    shown.insert(0, static_cast<std::size_t>(std::max(0, width - static_cast<int>(shown.size()))), ' ');
    std::string line = LogChange::reportLine(image, number);
    if (!line.empty() && line.front() == '(') line.insert(0, " ");
    // The maintenance line's gaps after the date and after the odometer are
    // three blanks at least.
    const int extra = image.kind == LogKind::Maint ? static_cast<int>(shown.size()) + kMaintLine - static_cast<int>(kColumns) : 0;
    return shown + squeezed(line, extra, {18, 9}, kColumns - shown.size());
}

std::string ScreenRows::headings(LogKind kind, int width) {
    std::string line(kind == LogKind::Gas ? GasLogReport::pageLayout().heading.columns
                                          : MaintLogReport::pageLayout().heading.columns);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    // The headings' gaps before ODOMETER and before DESCRIPTION.
    const int extra = kind == LogKind::Maint ? width + kMaintLine - static_cast<int>(kColumns) : 0;
    return std::string(static_cast<std::size_t>(width), ' ') +
           squeezed(line, extra, {19, 7}, kColumns - static_cast<std::size_t>(width));
}
