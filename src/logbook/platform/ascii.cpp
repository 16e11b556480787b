/*
 * Folds a copy byte by byte, leaving the length and the caller's text unchanged.
 */
#include "platform/ascii.h"

std::string Ascii::uppered(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = upper(ch);
    return out;
}

std::string Ascii::lowered(std::string_view text) {
    std::string out(text);
    for (char& ch : out) ch = lower(ch);
    return out;
}
