/*
 * Adds, replaces or removes one record in the image of a log under change. The edit and the
 * removal check the record number first; then each of the three hands the work to LogEdit and
 * turns a refusal text into a thrown Refused. Adding and editing read the record's present number
 * from LogEdit's result, as its date decides its place.
 */
#include "changes/record_edits.h"

#include <algorithm>

#include "changes/refused.h"
#include "logfiles/gas_log.h"

namespace {

[[noreturn]] void refuse(const std::string& refusal) {
    // rfind from position 0 tests the prefix only, so just a refusal opening with "the odometer"
    // gets the option's name in front.
    throw Refused{(refusal.rfind("the odometer", 0) == 0 ? "--odometer: " : "") + refusal + "; nothing was written"};
}

void needsRecord(const LogChange& change, int number) {
    // Numbers count from 1: a log of 3 records takes 1 to 3. The empty log comes first, as it has
    // no valid number to name.
    if (change.image.size() == 0) throw Refused{change.name() + " holds no record; nothing was written"};
    if (number < 1 || number > change.image.size())
        throw Refused{"there is no record " + std::to_string(number) + ": the log holds " +
                      std::to_string(change.image.size()) + "; nothing was written"};
}

}  // namespace

int RecordEdits::add(LogChange& change, const LogRecordBytes& record) {
    if (change.image.kind == LogKind::Gas && !change.existed())
        throw Refused{change.name() +
                      " is missing: a fuel log opens with its first reading (rpt1 new); nothing was written"};
    if (change.image.kind == LogKind::Gas && change.image.size() == 0)
        throw Refused{change.name() + " holds no opening record (rpt1 new writes one); nothing was written"};
    const EditResult result = LogEdit::insert(change.image, {record});
    if (!result.refusal.empty()) refuse(result.refusal);
    return result.added.at(0).number;
}

RecordEdits::Edited RecordEdits::edit(LogChange& change, int number, const LogRecordBytes& record) {
    needsRecord(change, number);
    // The bytes from the date to the tank flag make the tank-to-tank figures.
    const LogRecordBytes& old = change.image.records[static_cast<std::size_t>(number - 1)];
    // Compared before the replacement, because `old` refers into the image about to change.
    // Offsets 5 to 29 count; a difference elsewhere leaves the flag false.
    const bool figures = !std::equal(old.begin() + 5, old.begin() + 30, record.begin() + 5);
    const EditResult result = LogEdit::replace(change.image, number, record, figures);
    if (!result.refusal.empty()) refuse(result.refusal);
    const int now = result.added.at(0).number;
    return {now, change.image.kind == LogKind::Gas && (figures || now != number)};
}

void RecordEdits::remove(LogChange& change, int number) {
    needsRecord(change, number);
    const EditResult result = LogEdit::remove(change.image, number);
    if (!result.refusal.empty()) refuse(result.refusal);
}

int RecordEdits::nextFullFillUp(const LogImage& image, int number) {
    if (image.kind != LogKind::Gas) return 0;
    // Starts at record 2 at the earliest, so the opening record is never the answer.
    for (int k = std::max(number, 2); k <= image.size(); ++k)
        if (filledUp(image.records[static_cast<std::size_t>(k - 1)][29])) return k;
    return 0;
}
