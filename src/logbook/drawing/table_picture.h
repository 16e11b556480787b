#pragma once
#include <string>
#include <vector>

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
