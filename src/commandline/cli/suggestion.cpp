#include "cli/suggestion.h"

#include <algorithm>
#include <vector>

#include "platform/ascii.h"

namespace {

// The edits from `a` to `b`: letters added, left out or changed, and two
// neighbours swapped, each one edit (the optimal string alignment distance).
std::size_t edits(std::string_view a, std::string_view b) {
    const std::size_t rows = a.size() + 1, columns = b.size() + 1;
    std::vector<std::size_t> d(rows * columns);
    auto at = [&](std::size_t i, std::size_t j) -> std::size_t& { return d[i * columns + j]; };
    for (std::size_t i = 0; i < rows; ++i) at(i, 0) = i;
    for (std::size_t j = 0; j < columns; ++j) at(0, j) = j;
    for (std::size_t i = 1; i < rows; ++i) {
        for (std::size_t j = 1; j < columns; ++j) {
            const bool same = Ascii::lower(a[i - 1]) == Ascii::lower(b[j - 1]);
            at(i, j) = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + (same ? 0 : 1)});
            if (i > 1 && j > 1 && Ascii::lower(a[i - 1]) == Ascii::lower(b[j - 2]) && Ascii::lower(a[i - 2]) == Ascii::lower(b[j - 1]))
                at(i, j) = std::min(at(i, j), at(i - 2, j - 2) + 1);
        }
    }
    return at(rows - 1, columns - 1);
}

}  // namespace

std::optional<std::string> Suggestion::closest(std::string_view word, std::span<const std::string> names) {
    // Two edits make another word of a short one ("yes" is two from "new"):
    // a word of five letters or fewer is taken for a name one edit away.
    const std::size_t most = word.size() <= 5 ? 1 : 2;
    std::optional<std::string> best;
    std::size_t bestEdits = most + 1;
    for (const std::string& name : names) {
        if (word == name) return std::nullopt;
        const std::size_t distance = edits(word, name);  // 0 for the name in capitals
        if (distance < bestEdits) {
            bestEdits = distance;
            best = name;
        }
    }
    return best;
}

std::string Suggestion::didYouMean(std::string_view word, std::span<const std::string> names) {
    const std::optional<std::string> name = closest(word, names);
    return name ? "; did you mean " + *name + "?" : std::string();
}
