// The word a mistyped one most likely meant: the closest of a table's names
// (the subcommands, the reports, the charts), for "did you mean summary?".
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Suggestion {
// The name within two edits of `word` (a letter added, left out, changed, or
// two neighbours swapped; a name in capitals is none away), one edit for a
// word of five letters or fewer; the closest, the first of equals; none when
// no name is that close or `word` is one of them.
std::optional<std::string> closest(std::string_view word, std::span<const std::string> names);
// "; did you mean NAME?" for the closest name, else nothing.
std::string didYouMean(std::string_view word, std::span<const std::string> names);
}  // namespace Suggestion
