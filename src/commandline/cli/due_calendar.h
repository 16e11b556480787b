// What is due as an iCalendar file (RFC 5545): one all-day event for each
// maintenance code that has a due date, on that date, or on the day the file
// is written when it is already past; each event's UID made from the code and
// the vehicle's label, so that a calendar that subscribes to the file updates
// its events instead of adding new ones.
#pragma once
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "cli/due_command.h"

namespace DueCalendar {
// The calendar of every vehicle's events, CR LF lines, stamped with `now`.
std::string of(const std::vector<DueVehicle>& vehicles, const Units& units, std::time_t now);
// The UID of the event of `code` (0-7 for G-N) of the vehicle `label`: the
// label's bytes other than letters, digits, '.', '_' and '-' as %XX.
std::string uid(int code, std::string_view label);
// A TEXT value: backslash, semicolon, comma and line end escaped.
std::string escaped(std::string_view text);
// A content line ended by CR LF, folded into lines of at most 75 octets, each
// continuation begun with a blank; a UTF-8 sequence is never split.
std::string folded(std::string_view line);
}  // namespace DueCalendar
