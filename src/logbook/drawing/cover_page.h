#pragma once
#include <string>
#include <utility>
#include <vector>

// A document's cover: the name large, two lines under it, a rule, then the
// figures, each a label above its value, and a line at the foot. UTF-8.
struct CoverPage {
    std::string name;
    std::string subtitle;
    std::string range;
    std::vector<std::pair<std::string, std::string>> figures;  // label, value
    std::string foot;
};
