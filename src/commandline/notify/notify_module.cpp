// The notification module: one HTTP POST with libcurl, the URL parsed once by
// curl's own parser for both the check of where a token may go and the request.
#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "notify/notify.h"

namespace {

struct UrlFree {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using Url = std::unique_ptr<CURLU, UrlFree>;

// A part of the parsed URL, empty when it has none.
std::string part(CURLU* url, CURLUPart which) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, 0) != CURLUE_OK || text == nullptr) return {};
    std::string out(text);
    curl_free(text);
    return out;
}

// The server as a failure names it: scheme, host and port, never the path.
std::string serverOf(CURLU* url) {
    const std::string port = part(url, CURLUPART_PORT);
    return part(url, CURLUPART_SCHEME) + "://" + part(url, CURLUPART_HOST) + (port.empty() ? "" : ":" + port);
}

struct Parsed {
    Url url;
    std::string problem;
};

Parsed parse(const std::string& text) {
    Parsed parsed{Url(curl_url()), {}};
    if (!parsed.url) {
        parsed.problem = "the URL cannot be read (out of memory)";
        return parsed;
    }
    if (curl_url_set(parsed.url.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) {
        parsed.problem = "the URL cannot be read: give http://HOST/PATH or https://HOST/PATH";
        return parsed;
    }
    const std::string scheme = part(parsed.url.get(), CURLUPART_SCHEME);
    if (scheme != "http" && scheme != "https")
        parsed.problem = "the URL is " + scheme + ":, not http: or https:";
    else if (part(parsed.url.get(), CURLUPART_HOST).empty())
        parsed.problem = "the URL names no host";
    return parsed;
}

// A token, or a user's password in the URL, goes only where nobody else reads
// it on the way: over HTTPS, or over plain HTTP to this machine's loopback.
std::string secretRefusal(CURLU* url, const HttpPost& post) {
    const bool secret = !post.token.empty() || !part(url, CURLUPART_PASSWORD).empty();
    if (!secret || part(url, CURLUPART_SCHEME) == "https") return {};
    const std::string host = part(url, CURLUPART_HOST);
    if (host == "127.0.0.1" || host == "[::1]") return {};
    return "a token goes only over https: or to http://127.0.0.1, not to " + serverOf(url);
}

size_t discard(char*, size_t size, size_t count, void*) { return size * count; }

// Keeps the status line of the last response ("HTTP/1.1 403 Forbidden").
size_t statusLine(char* data, size_t size, size_t count, void* out) {
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        std::string& status = *static_cast<std::string*>(out);
        status.assign(line);
        while (!status.empty() && (status.back() == '\r' || status.back() == '\n')) status.pop_back();
    }
    return size * count;
}

class CurlNotify final : public NotifyModule {
public:
    CurlNotify() { ready_ = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK; }

    std::string refusal(const HttpPost& post) override {
        const Parsed parsed = parse(post.url);
        if (!parsed.problem.empty()) return parsed.problem;
        return secretRefusal(parsed.url.get(), post);
    }

    std::string send(const HttpPost& post) override {
        if (!ready_) return "libcurl cannot start";
        const Parsed parsed = parse(post.url);
        if (!parsed.problem.empty()) return parsed.problem;
        if (std::string refused = secretRefusal(parsed.url.get(), post); !refused.empty()) return refused;
        const std::string server = serverOf(parsed.url.get());

        CURL* curl = curl_easy_init();
        if (!curl) return server + ": libcurl cannot start";
        curl_slist* headers = nullptr;
        for (const auto& [name, value] : post.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
        if (!post.token.empty()) headers = curl_slist_append(headers, ("Authorization: Bearer " + post.token).c_str());
        headers = curl_slist_append(headers, "Expect:");  // the body at once, no 100-continue round
        char error[CURL_ERROR_SIZE] = "";
        std::string status;
        curl_easy_setopt(curl, CURLOPT_CURLU, parsed.url.get());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        // The loopback is never reached through a proxy, which would read a token sent to it.
        curl_easy_setopt(curl, CURLOPT_NOPROXY, "127.0.0.1,::1,localhost");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, post.timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, post.timeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "rpt1/" RPT1_VERSION);
        curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.body.data());
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(post.body.size()));
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, discard);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, statusLine);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, &status);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        const CURLcode result = curl_easy_perform(curl);
        long code = 0;
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
        curl_easy_cleanup(curl);
        curl_slist_free_all(headers);

        if (result != CURLE_OK) {
            std::string why = error[0] != '\0' ? error : curl_easy_strerror(result);
            // curl's message may repeat the URL, path and all: the server alone is shown.
            if (why.find(post.url) != std::string::npos) why = curl_easy_strerror(result);
            return server + ": " + why;
        }
        if (code >= 200 && code < 300) return {};
        // The status line's code and reason, without its protocol.
        const std::size_t blank = status.find(' ');
        const std::string answer = blank != std::string::npos ? status.substr(blank + 1) : std::to_string(code);
        return server + " answered " + answer;
    }

private:
    bool ready_ = false;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) NotifyModule* rpt1_notify_module(int interface) {
    if (interface != NotifyModule::Interface) return nullptr;
    static CurlNotify notify;
    return &notify;
}
