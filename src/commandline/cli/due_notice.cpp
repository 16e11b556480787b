/*
 * Turns the due items of several vehicles into one HTTP POST and hands it to the notification
 * module. target() settles the URL and token first, request() builds headers and body from them in
 * one of two forms, and post() checks the result and, if asked, sends it. Title, text, JSON items
 * and priority all pass through the filter shown(), so they agree on what counts. Problems come
 * back as text rather than as exceptions: target() returns a string in place of a Target, and
 * post() returns an empty string for success.
 */
#include "cli/due_notice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <toml++/toml.h>

#include "platform/failure.h"
#include "platform/file_bytes.h"

namespace {

// A notify file is a URL and a token; anything larger is no notify file.
constexpr off_t kLargest = 64 * 1024;

// Codes above 7 are left out even when overdue, since the notice names a code by the letter 'G' +
// code, which runs from G for 0 to N for 7.
bool shown(const DueItem& item) {
    return item.code <= 7 && (item.state == DueState::Overdue || item.state == DueState::Due);
}

std::string withUnit(const Units& units, double miles) {
    return DueCommand::distanceText(units, miles) + " " + std::string(units.distanceName());
}

// The name is copied into a std::string because getenv needs a terminating zero, which a
// string_view does not promise. An unset variable and an empty one both give "", which target()
// takes as not given.
std::string environment(std::string_view name) {
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

// The url and token of the owner's file, which only its owner may read.
std::variant<DueNotice::Target, std::string> readFile(const std::string& path) {
    const std::string name = Failure::printable(path);
    // Without O_NONBLOCK, opening a FIFO would wait for a writer and never reach the regular-file
    // check below; O_CLOEXEC keeps the descriptor out of programs started later.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return name + ": " + std::strerror(errno);
    struct stat info {};
    std::string text, problem;
    // The first check that fails sets the message and skips the rest, so nothing is read before
    // type, permissions and size have passed. They look at the open descriptor, not the path, so
    // they hold for the very file that is read even if the path is replaced meanwhile. The
    // descriptor is closed on success and failure alike.
    if (fstat(fd, &info) != 0) problem = std::strerror(errno);
    else if (!S_ISREG(info.st_mode)) problem = "not a regular file";
    else if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        problem = "others may read or change it; it holds the notice's secrets (chmod 600 it)";
    else if (info.st_size > kLargest) problem = "larger than 64 KiB";
    else if (const int error = FileBytes::readAll(fd, text, static_cast<std::size_t>(info.st_size)))
        problem = std::strerror(error);
    ::close(fd);
    if (!problem.empty()) return name + ": " + problem;
    DueNotice::Target target;
    try {
        const toml::table root = toml::parse(text);
        // A misspelt key is refused with its line rather than ignored, which would lose the token
        // unnoticed. Empty texts are refused too, so an empty member of the Target means that the
        // file did not give it.
        for (const auto& [key, value] : root) {
            const std::string line = " line " + std::to_string(key.source().begin.line);
            const std::string_view word = key.str();
            if (word != "url" && word != "token")
                return name + line + ": unknown key " + std::string(word) + " (url and token)";
            const auto* string = value.as_string();
            if (!string || string->get().empty())
                return name + line + ": " + std::string(word) + " takes a text in quotes";
            (word == "url" ? target.url : target.token) = string->get();
        }
    } catch (const toml::parse_error& error) {
        return name + " line " + std::to_string(error.source().begin.line) + ": " +
               Failure::printable(error.description());
    }
    return target;
}

void appendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (ch == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7F) {
            out += "\\u00";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += ch;
        }
    }
    out += '"';
}

// Rounds to the nearest whole number, halves away from zero: 1234.5 is written 1235, and a missing
// value is null.
void appendJsonNumber(std::string& out, std::optional<double> value) {
    out += value ? std::to_string(std::lround(*value)) : "null";
}

// The items of all vehicles go into one flat array, each naming its vehicle; `first` therefore
// lives outside both loops, so that commas fall right across vehicles. The date is taken from the
// first vehicle's list and is an empty string when there are no vehicles.
std::string json(const std::vector<DueVehicle>& vehicles, const Units& units) {
    std::string out = "{\"title\":";
    appendJsonString(out, DueNotice::title(vehicles));
    out += ",\"message\":";
    appendJsonString(out, DueNotice::text(vehicles, units));
    out += ",\"on\":";
    appendJsonString(out, vehicles.empty() ? "" : DueCommand::iso(vehicles.front().list.on));
    out += ",\"unit\":";
    appendJsonString(out, units.distanceName());
    out += ",\"items\":[";
    bool first = true;
    for (const DueVehicle& vehicle : vehicles) {
        for (const DueItem& item : vehicle.list.items) {
            if (!shown(item)) continue;
            out += first ? "{" : ",{";
            first = false;
            // Converts before appendJsonNumber rounds, so the rounding applies to the unit named
            // in "unit"; an absent distance stays absent and ends up as null.
            auto distance = [&](std::optional<double> miles) {
                return miles ? std::optional(units.distance(*miles)) : std::nullopt;
            };
            out += "\"vehicle\":";
            appendJsonString(out, vehicle.label);
            out += ",\"code\":";
            appendJsonString(out, std::string(1, static_cast<char>('G' + item.code)));
            out += ",\"description\":";
            appendJsonString(out, DueCommand::codeName(vehicle.control, item.code));
            out += ",\"state\":";
            appendJsonString(out, DueCommand::stateName(item.state));
            out += ",\"last_date\":";
            appendJsonString(out, DueCommand::iso(item.lastDate));
            out += ",\"last_odometer\":";
            // A last odometer of 0 or below counts as unknown and is sent as null, not as a
            // reading of 0.
            appendJsonNumber(out, item.lastOdometer > 0 ? distance(item.lastOdometer) : std::nullopt);
            out += ",\"due_date\":";
            if (item.dueDate) appendJsonString(out, DueCommand::iso(*item.dueDate));
            else out += "null";
            out += ",\"due_odometer\":";
            appendJsonNumber(out, distance(item.dueOdometer));
            out += ",\"distance_left\":";
            appendJsonNumber(out, distance(item.milesLeft));
            out += ",\"days_left\":";
            appendJsonNumber(out, item.daysLeft ? std::optional<double>(*item.daysLeft) : std::nullopt);
            out += '}';
        }
    }
    return out + "]}\n";
}

// Packs three bytes into 24 bits and writes them as four 6-bit digits: "Hi!" gives 18, 6, 36, 33,
// so "SGkh". A short last group is filled with zero bits and padded with =, so "M" gives "TQ==".
std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        unsigned value = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) value |= static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[(value >> 18) & 63];
        out += kDigits[(value >> 12) & 63];
        out += i + 1 < bytes.size() ? kDigits[(value >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[value & 63] : '=';
    }
    return out;
}

}  // namespace

// The file is read first, and a problem in it ends the call even when `url` is given. A given
// `url` then replaces only the file's URL; its token stays. The environment fills whichever of the
// two is still empty. A missing token is accepted, a missing URL is not.
std::variant<DueNotice::Target, std::string> DueNotice::target(const std::string& url, const std::string& file) {
    Target target;
    if (!file.empty()) {
        auto read = readFile(file);
        if (const auto* problem = std::get_if<std::string>(&read)) return *problem;
        target = std::get<Target>(read);
    }
    if (!url.empty()) target.url = url;
    if (target.url.empty()) target.url = environment(UrlVariable);
    if (target.token.empty()) target.token = environment(TokenVariable);
    if (target.url.empty())
        return "--notify: no URL; give --notify URL, url in --notify-file FILE, or " + std::string(UrlVariable);
    return target;
}

std::string DueNotice::text(const std::vector<DueVehicle>& vehicles, const Units& units) {
    std::string out;
    for (const DueVehicle& vehicle : vehicles) {
        for (const DueItem& item : vehicle.list.items) {
            if (!shown(item)) continue;
            std::string line = vehicle.label + ": " + DueCommand::codeName(vehicle.control, item.code) + " (" +
                               std::string(1, static_cast<char>('G' + item.code)) + ") " +
                               std::string(DueCommand::stateName(item.state));
            // For DUE the state's own name leads into the date, "DUE 2024-03-01"; OVERDUE needs
            // the extra word, "OVERDUE, due 2024-03-01".
            if (item.dueDate) line += (item.state == DueState::Overdue ? ", due " : " ") + DueCommand::iso(*item.dueDate);
            if (item.dueOdometer) line += " at " + withUnit(units, *item.dueOdometer);
            std::string left;
            // The sign picks the wording: -1 gives "1 day ago", 0 gives "in 0 days" and 1 gives
            // "in 1 day".
            if (item.daysLeft) {
                const int days = *item.daysLeft;
                left = days < 0 ? std::to_string(-days) + (days == -1 ? " day ago" : " days ago")
                                : "in " + std::to_string(days) + (days == 1 ? " day" : " days");
            }
            if (item.milesLeft)
                left += (left.empty() ? "" : ", ") +
                        (*item.milesLeft < 0 ? withUnit(units, -*item.milesLeft) + " over"
                                             : withUnit(units, *item.milesLeft) + " to go");
            if (!left.empty()) line += ": " + left;
            out += line + "\n";
        }
    }
    return out;
}

// Counts items, not vehicles, and sums them over all vehicles; a vehicle with nothing shown is not
// named. Two vehicles may give "FORD, VAN: 2 overdue, 1 due", and a count of zero is dropped with
// its comma.
std::string DueNotice::title(const std::vector<DueVehicle>& vehicles) {
    std::string names;
    int overdue = 0, due = 0;
    for (const DueVehicle& vehicle : vehicles) {
        bool any = false;
        for (const DueItem& item : vehicle.list.items) {
            if (!shown(item)) continue;
            any = true;
            (item.state == DueState::Overdue ? overdue : due) += 1;
        }
        if (any) names += (names.empty() ? "" : ", ") + vehicle.label;
    }
    std::string counts;
    if (overdue) counts = std::to_string(overdue) + " overdue";
    if (due) counts += (counts.empty() ? "" : ", ") + std::to_string(due) + " due";
    return names.empty() ? "nothing is due" : names + ": " + counts;
}

// Only bytes 0x20 to 0x7E go out as they are. A line break also forces the encoded form, so a
// label containing one cannot end the header early.
std::string DueNotice::headerValue(const std::string& text) {
    bool plain = true;
    for (const char ch : text) plain = plain && static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7F;
    return plain ? text : "=?UTF-8?B?" + base64(text) + "?=";
}

HttpPost DueNotice::request(const std::vector<DueVehicle>& vehicles, const Units& units, const std::string& format,
                            const Target& target) {
    HttpPost post;
    post.url = target.url;
    post.token = target.token;
    if (format == "json") {
        post.headers = {{"Content-Type", "application/json"}};
        post.body = json(vehicles, units);
        return post;
    }
    // One overdue item of any vehicle raises the priority of the whole notice, as there is a
    // single request for all of them.
    bool overdue = false;
    for (const DueVehicle& vehicle : vehicles)
        for (const DueItem& item : vehicle.list.items) overdue = overdue || (shown(item) && item.state == DueState::Overdue);
    post.headers = {{"Content-Type", "text/plain; charset=utf-8"},
                    {"Title", headerValue(title(vehicles))},
                    {"Priority", overdue ? "high" : "default"},
                    {"Tags", overdue ? "warning,wrench" : "wrench"}};
    post.body = text(vehicles, units);
    return post;
}

// The module's refusal is asked for before the `send` flag is looked at, so a trial run reports
// the same refusals as a real one.
std::string DueNotice::post(const HttpPost& request, bool send) {
    std::string problem;
    NotifyModule* module = NotifyModule::get(problem);
    if (!module) return problem;
    problem = module->refusal(request);
    if (!problem.empty() || !send) return problem;
    return module->send(request);
}
