// The three edits of one record a log takes under its change: a record added
// in date order, a record changed, a record removed, each refused in the words
// of `add`, `edit` and `remove` with nothing changed.
#pragma once
#include "changes/log_change.h"

namespace RecordEdits {
// The record placed in date order; its number. A fuel log needs its opening
// record first.
int add(LogChange& change, const LogRecordBytes& record);
// Record `number` replaced, in its place or moved by its date.
struct Edited {
    int number = 0;        // its number now
    bool figures = false;  // the MPG were recomputed (a fuel record's figures changed, or it moved)
};
Edited edit(LogChange& change, int number, const LogRecordBytes& record);
// Record `number` taken out; the records after it move down.
void remove(LogChange& change, int number);
// The first full fill-up from record `number` on, whose MPG an edit before it
// recomputes; 0 for none (or a maintenance log).
int nextFullFillUp(const LogImage& image, int number);
}  // namespace RecordEdits
