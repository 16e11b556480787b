/*
 * Turns a paper name into one of two fixed sizes, taking the system's choice from the environment
 * or a settings file.
 */
#include "platform/paper.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ascii.h"

std::optional<Paper> Paper::named(std::string_view name) {
    const std::string wanted = Ascii::lowered(name);
    if (wanted == "letter") return letter();
    if (wanted == "a4") return a4();
    return std::nullopt;
}

Paper Paper::systemDefault() {
    std::string name;
    // A set PAPERSIZE wins even when unknown: "legal" gives Letter and the file stays unread.
    if (const char* size = std::getenv("PAPERSIZE"); size != nullptr && *size != '\0') {
        name = size;
    } else {
        std::ifstream file("/etc/papersize");
        std::string line;
        while (std::getline(file, line)) {
            const std::size_t start = line.find_first_not_of(" \t");
            if (start == std::string::npos || line[start] == '#') continue;
            // With no blank after the name, the oversized count makes substr stop at the line's
            // end.
            name = line.substr(start, line.find_first_of(" \t", start) - start);
            break;
        }
    }
    return named(name).value_or(letter());
}
