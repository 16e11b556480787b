// A text given for a record's field, as the log stores it.
#pragma once
#include <string>
#include <string_view>

namespace TextOption {
// A text given on the command line or in a CSV as code page 437 for a field of
// `width`: refused with control characters, or longer than the field unless
// `cut`; characters without a code-page-437 form become "?" and are counted.
std::string field(std::string_view utf8, int width, bool cut, std::string_view name, int& unmapped);
}  // namespace TextOption
