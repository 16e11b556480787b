// A text given for a record's field, as the log stores it.
#pragma once
#include <string>
#include <string_view>

namespace TextOption {
// A text given on the command line or in a CSV as code page 437 for a field of
// `width`: refused with control characters, or longer than the field unless
// `cut`; characters without a code-page-437 form become "?" and are counted.
// A refusal of a long text names `cutOption`, the option that would cut it,
// where the words have one.
std::string field(std::string_view utf8, int width, bool cut, std::string_view name, int& unmapped,
                  std::string_view cutOption = "--cut");
}  // namespace TextOption
