// The words a change's closing line is made of.
#pragma once
#include <string>
#include <string_view>

// "1 record", "3 records".
std::string recordsText(int count);
// "record 4 moved up by one", "records 4-9 moved down by one".
std::string movedText(int first, int last, std::string_view way);
