// What is due sent as one notification: an HTTP POST in ntfy's form (the text
// as the body, Title, Priority and Tags headers) or as a small JSON document
// for a generic webhook, to a URL and with a token that may come from the
// command line, a file of the owner's, or the environment.
#pragma once
#include <string>
#include <variant>
#include <vector>

#include "cli/due_command.h"
#include "notify/notify.h"

namespace DueNotice {
inline constexpr std::string_view UrlVariable = "RPT1_NOTIFY_URL";
inline constexpr std::string_view TokenVariable = "RPT1_NOTIFY_TOKEN";

// Where the notice goes and the token it carries (empty: none).
struct Target {
    std::string url, token;
};
// The URL: `url` when given, else the file's url, else RPT1_NOTIFY_URL; the
// token: the file's, else RPT1_NOTIFY_TOKEN. The file (`file` empty: none)
// holds `url = "..."` and `token = "..."` (TOML), either or both, and may be
// read and written by its owner alone. A string is what is wrong, one line.
std::variant<Target, std::string> target(const std::string& url, const std::string& file);

// The request for what is OVERDUE and DUE of `vehicles`, in `format` (ntfy,
// json), its lines and figures in `units`.
HttpPost request(const std::vector<DueVehicle>& vehicles, const Units& units, const std::string& format,
                 const Target& target);
// The notice's text: a line for each OVERDUE and DUE code, the most urgent
// first; and its title, "FORD: 2 overdue, 1 due".
std::string text(const std::vector<DueVehicle>& vehicles, const Units& units);
std::string title(const std::vector<DueVehicle>& vehicles);
// A header's value as it may be sent: ASCII as it is, else one RFC 2047
// encoded word of its UTF-8 ("=?UTF-8?B?...?=").
std::string headerValue(const std::string& text);

// Sends the request through the notification module: empty when it was
// taken, else why not, one line. `send` false only checks that it could go
// (the module loads, the URL and token may be sent as they are).
std::string post(const HttpPost& request, bool send);
}  // namespace DueNotice
