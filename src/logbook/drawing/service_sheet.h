#pragma once
#include <string>
#include <vector>

// A sheet of one page for the glovebox: a vehicle's name large, lines of facts
// under it, a table of its services (a row a code, each column left- or
// right-aligned, the rows that ask for action in bold), and ruled lines with
// column heads to write the next services on, filling the page to its foot.
// UTF-8.
struct ServiceSheet {
    std::string title;
    std::vector<std::string> facts;
    std::vector<std::string> heads;
    std::string align;  // 'l' or 'r' for each column
    std::vector<std::vector<std::string>> rows;
    std::vector<bool> marked;  // a row a flag: set in bold
    std::vector<std::string> notes;  // under the table, small
    std::string ruledHeading;
    std::vector<std::string> ruledHeads;
    std::vector<double> ruledWidths;  // each column's share of the width; they sum to 1
    std::string foot;
};
