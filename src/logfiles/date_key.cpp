/*
 * Reorders a date's characters into a number: 03-15-87 becomes "870315" and then 870315. Positions
 * a short text lacks stay blank, and the number reader skips them.
 */
#include "logfiles/date_key.h"

#include "logfiles/text_number.h"

DateKey DateKey::fromText(std::string_view dateText) {
    char joined[6] = {' ', ' ', ' ', ' ', ' ', ' '};
    auto copy = [&](std::size_t from, std::size_t to) {
        if (from < dateText.size()) joined[to] = dateText[from];
    };
    copy(6, 0);
    copy(7, 1);
    copy(0, 2);
    copy(1, 3);
    copy(3, 4);
    copy(4, 5);
    return DateKey{static_cast<float>(textToNumber(std::string_view(joined, 6)))};
}
