// `rpt1 log`: the log book at the console. The records of one log as
// numbered report lines, scrolled with the arrows, PgUp, PgDn, Home and End;
// F1 the fuel log, F3 the maintenance log; Ins (F2) a new record, Enter (F4)
// the record under the cursor changed, Del (F8) it removed after a question;
// F5 the report menu, F10 leaves. Every change is written at once, as `add`,
// `edit` and `remove` write it; a refusal is shown and nothing is written.
#pragma once
#include "logfiles/date_key.h"
#include "menu/frame.h"

namespace LogBookScreen {
inline constexpr int FirstRow = 5, LastRow = 16;
// The screen in the current folder, opening on the fuel log with its last
// record under the cursor; `today` is the new record's date. Left only
// through F5 (the report menu in this program's place) or F10 (status 0).
[[noreturn]] void run(Frame& frame, const CalendarDate& today);
}  // namespace LogBookScreen
