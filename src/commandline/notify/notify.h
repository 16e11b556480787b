// What the program sees of the notification module (notify.so): one HTTP
// POST, sent with libcurl. The module is loaded only by the runs that post
// (rpt1 due --notify), so that every other run loads none of its libraries.
// This header is all the rest of the program sees of it: plain values and an
// abstract class, no curl type.
#pragma once
#include <string>
#include <utility>
#include <vector>

// A request to post: its URL, its headers, its body, and the token sent as
// "Authorization: Bearer TOKEN" (empty: none).
struct HttpPost {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;  // name, value
    std::string body;
    std::string token;
    long timeoutSeconds = 5;  // the whole request, connecting included
};

class NotifyModule {
public:
    // The version of this interface; the module and the program must agree.
    static constexpr int Interface = 1;

    // The module, loaded on the first call; null, with `problem` saying why in
    // one line naming its path, when it is missing, cannot be loaded or is of
    // another interface.
    static NotifyModule* get(std::string& problem);

    // Empty when `post` may be sent; else why not, in one line: a URL that is
    // not http or https, or that has no host; a token (or a password in the
    // URL) to go over plain HTTP to a host other than 127.0.0.1 or [::1].
    virtual std::string refusal(const HttpPost& post) = 0;
    // Sends `post` once (HTTPS verified, no redirect followed, no retry):
    // empty when the server took it (a 2xx status); else one line of why not,
    // naming the server by its scheme, host and port, never by its path, which
    // may be the secret.
    virtual std::string send(const HttpPost& post) = 0;

protected:
    ~NotifyModule() = default;
};

// The module's one entry point: its NotifyModule when `interface` is the one
// it was built with, else null.
extern "C" NotifyModule* rpt1_notify_module(int interface);
