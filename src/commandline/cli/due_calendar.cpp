/*
 * Turns due lists computed elsewhere into the text of one calendar. DueCalendar::of() writes the
 * calendar's head, then walks the vehicles and their items and writes an event for those that
 * qualify. Values are escaped first and whole content lines folded afterwards, because a raw line
 * feed in a description would end its content line early. The functions share no state: the lists,
 * the units and the time all come in as parameters, so the same input gives the same text.
 */
#include "cli/due_calendar.h"

#include <cstdio>

#include "platform/screen_buffer.h"
#include "platform/utf8.h"

namespace {

// The DATE form has no separators: 9 March 2025 becomes 20250309.
std::string dateValue(const CalendarDate& date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", date.year, date.month, date.day);
    return text;
}

std::string stampValue(std::time_t now) {
    std::tm utc{};
    // The Z at the end of the stamp says UTC, so the time is broken down with gmtime_r and not as
    // local time.
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// A distance in the units shown with their name: "12,850 miles".
std::string distanceWith(const Units& units, double miles) {
    return DueCommand::distanceText(units, miles) + " " + std::string(units.distanceName());
}

// What the event says: the last service, the interval, when it falls due and
// what is left, and the state on the day the file was written.
std::string descriptionOf(const DueItem& item, const DueList& list, const Units& units) {
    std::string text = "Last service " + DueCommand::iso(item.lastDate);
    // An odometer of 0 counts as not recorded and is left out of the sentence.
    if (item.lastOdometer > 0) text += " at " + distanceWith(units, item.lastOdometer);
    const std::string last = Cp437::fieldToUtf8(item.lastDescription);
    if (!last.empty()) text += ": " + last;
    // Each part puts " or " before itself only when another already stands there: 5,000 miles and
    // 6 months give "5,000 miles or 6 months". With no interval at all the whole line is dropped.
    std::string every;
    if (item.intervalMiles) every = distanceWith(units, *item.intervalMiles);
    if (item.intervalMonths) every += (every.empty() ? "" : " or ") + std::to_string(*item.intervalMonths) + " months";
    if (item.intervalDays) every += (every.empty() ? "" : " or ") + std::to_string(*item.intervalDays) + " days";
    if (!every.empty()) text += "\nEvery " + every + (item.owners ? " (rpt1.toml)" : " (from the log)");
    // The caller must have made sure that the item has a due date; of() skips those without one
    // before it gets here.
    text += "\nDue " + DueCommand::iso(*item.dueDate);
    if (item.dueOdometer) text += " or at " + distanceWith(units, *item.dueOdometer) + ", whichever comes first";
    // A negative remainder is shown without its sign and called "over", so -250 reads "250 miles
    // over"; exactly 0 still reads as left.
    if (item.milesLeft)
        text += *item.milesLeft < 0 ? "\n" + distanceWith(units, -*item.milesLeft) + " over"
                                    : "\n" + distanceWith(units, *item.milesLeft) + " left";
    text += "\n" + std::string(DueCommand::stateName(item.state)) + " on " + DueCommand::iso(list.on);
    return text;
}

void add(std::string& out, std::string_view line) { out += DueCalendar::folded(line); }

}  // namespace

// Code 0 and the label "My Ford" give rpt1-due-G-My%20Ford@rpt1. A '%' in the label is itself
// written as %25, so two different labels cannot end up with the same UID. Changing this form
// gives events already in a calendar a new identity.
std::string DueCalendar::uid(int code, std::string_view label) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "rpt1-due-";
    out += static_cast<char>('G' + code);
    out += '-';
    for (const char ch : label) {
        // The byte must be unsigned before it is shifted: a negative char would index kHex out of
        // its range. 0xE9 becomes %E9.
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
            ch == '.' || ch == '_' || ch == '-') {
            out += ch;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out + "@rpt1";
}

// The text is read once and the result never again, so the backslashes added here are not escaped
// a second time. Bytes of multi-byte UTF-8 sequences match none of the cases and pass unchanged.
std::string DueCalendar::escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text) {
        switch (ch) {
            case '\\': out += "\\\\"; break;
            case ';': out += "\\;"; break;
            case ',': out += "\\,"; break;
            case '\n': out += "\\n"; break;
            case '\r': break;  // a line end is its line feed
            default: out += ch;
        }
    }
    return out;
}

std::string DueCalendar::folded(std::string_view line) {
    constexpr std::size_t kOctets = 75;
    std::string out;
    std::size_t at = 0;
    bool first = true;
    while (true) {
        // An ASCII line of 160 octets becomes pieces of 75, 74 and 11, the last two behind a
        // blank. The CR LF is not counted, and a line of exactly 75 stays whole.
        const std::size_t room = first ? kOctets : kOctets - 1;  // the blank that begins a continuation
        if (!first) out += ' ';
        if (line.size() - at <= room) {
            out.append(line.substr(at));
            break;
        }
        // The longest run of whole sequences that fits; a byte that starts no
        // sequence is taken as one.
        std::size_t end = at;
        while (end < line.size()) {
            // Without the minimum of 1 a length of 0 would leave end where it is and the loop
            // would not finish. A three-octet sequence that starts after 73 octets would reach 76,
            // so it moves to the next line.
            const std::size_t length = std::max<std::size_t>(1, Utf8::at(line, end).length);
            if (end + length - at > room) break;
            end += length;
        }
        out.append(line.substr(at, end - at));
        out += "\r\n";
        at = end;
        first = false;
    }
    return out + "\r\n";
}

std::string DueCalendar::of(const std::vector<DueVehicle>& vehicles, const Units& units, std::time_t now) {
    std::string out;
    add(out, "BEGIN:VCALENDAR");
    add(out, "VERSION:2.0");
    add(out, "PRODID:-//rpt1//rpt1 " RPT1_VERSION "//EN");
    add(out, "CALSCALE:GREGORIAN");
    add(out, "METHOD:PUBLISH");
    add(out, "X-WR-CALNAME:" + escaped("What is due"));
    // Rewritten each day: a calendar that subscribes may fetch it as often.
    add(out, "REFRESH-INTERVAL;VALUE=DURATION:P1D");
    add(out, "X-PUBLISHED-TTL:P1D");
    const std::string stamp = stampValue(now);
    for (const DueVehicle& vehicle : vehicles) {
        for (const DueItem& item : vehicle.list.items) {
            // Both tests protect later steps: uid() makes its letter from codes 0 to 7, and
            // descriptionOf() reads the due date untested.
            if (item.code > 7 || !item.dueDate) continue;
            // Past due: on the day written, so that it stays in sight.
            const CalendarDate day = *item.dueDate < vehicle.list.on ? vehicle.list.on : *item.dueDate;
            std::string what = DueCommand::codeName(vehicle.control, item.code);
            add(out, "BEGIN:VEVENT");
            add(out, "UID:" + uid(item.code, vehicle.label));
            add(out, "DTSTAMP:" + stamp);
            add(out, "DTSTART;VALUE=DATE:" + dateValue(day));
            // The end date of an all-day event is exclusive, so one day ends on the next. Going
            // through the day number carries over month and year ends: 31 January gives 1
            // February.
            add(out, "DTEND;VALUE=DATE:" + dateValue(CalendarDate::fromDayNumber(day.dayNumber() + 1)));
            // Each state but Overdue reads "due", also one that is still ok: the event's date
            // tells when.
            add(out, "SUMMARY:" + escaped(vehicle.label + ": " + what +
                                          (item.state == DueState::Overdue ? " overdue" : " due")));
            add(out, "DESCRIPTION:" + escaped(descriptionOf(item, vehicle.list, units)));
            // The comma between the two categories separates values and stays bare, while a comma
            // inside the label is escaped.
            add(out, "CATEGORIES:" + escaped("rpt1") + "," + escaped(vehicle.label));
            // The event does not mark the day as busy.
            add(out, "TRANSP:TRANSPARENT");
            add(out, "END:VEVENT");
        }
    }
    add(out, "END:VCALENDAR");
    return out;
}
