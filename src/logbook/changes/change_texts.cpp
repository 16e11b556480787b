/*
 * Builds the count and range phrases, choosing singular or plural and naming a single record when
 * `first` and `last` are equal.
 */
#include "changes/change_texts.h"

std::string recordsText(int count) { return std::to_string(count) + (count == 1 ? " record" : " records"); }

std::string movedText(int first, int last, std::string_view way) {
    const std::string which = first == last ? "record " + std::to_string(first)
                                            : "records " + std::to_string(first) + "-" + std::to_string(last);
    return which + " moved " + std::string(way) + " by one";
}
