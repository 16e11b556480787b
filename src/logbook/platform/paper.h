// The paper a report or a document is set on: its name and size, as the
// options name it and as the system keeps it.
#pragma once
#include <optional>
#include <string_view>

struct Paper {
    std::string_view name;
    double width = 0, height = 0;  // in points

    static Paper letter() { return {"letter", 612.0, 792.0}; }
    static Paper a4() { return {"a4", 595.2756, 841.8898}; }
    // "letter" or "a4" (either case); empty for any other name.
    static std::optional<Paper> named(std::string_view name);
    // The system's paper as Debian keeps it: PAPERSIZE, else /etc/papersize,
    // else Letter (a size other than Letter and A4 counts as Letter).
    static Paper systemDefault();
};
