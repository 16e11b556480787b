/*
 * Turns a UTF-8 text into the bytes of a record's field, throwing Refused for one the field cannot
 * take.
 */
#include "changes/text_option.h"

#include "changes/refused.h"
#include "logfiles/log_writer.h"

std::string TextOption::field(std::string_view utf8, int width, bool cut, std::string_view name, int& unmapped,
                              std::string_view cutOption) {
    int missing = 0;
    std::string text = RecordText::fromUtf8(utf8, missing);
    if (RecordText::hasControl(text)) throw Refused{std::string(name) + " holds a control character"};
    // The length is taken after conversion, so an accented letter of two UTF-8 bytes counts as
    // one.
    if (static_cast<int>(text.size()) > width) {
        if (!cut)
            throw Refused{std::string(name) + " is " + std::to_string(text.size()) + " characters, its field " +
                          std::to_string(width) +
                          (cutOption.empty() ? std::string() : " (" + std::string(cutOption) + " cuts it)")};
        text.resize(static_cast<std::size_t>(width));
    }
    // Added only once the text is accepted: a refusal leaves the caller's count alone.
    unmapped += missing;
    return text;
}
