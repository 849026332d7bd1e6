#pragma once
// Which transfers the host lets the HTTP client make, and the check of one URL against that.
// A phone allows every address; a desktop run allows none unless told, or only this machine's
// loopback addresses, so a test or a demo cannot reach past the machine even by mistake.
// Threading: pure functions, safe on any thread.

#include <optional>
#include <string>

namespace loom {

enum class NetworkAccess {
    None,      // every transfer is refused, as on a phone without network
    Loopback,  // only 127.0.0.0/8, [::1] and "localhost" (which never goes to the resolver)
    All,
};

// The parts of an http or https URL the check looks at, as libcurl itself reads the URL.
struct HttpUrlParts {
    std::string scheme;  // "http" or "https"
    std::string host;    // as written, IPv6 addresses in brackets
    int port = 0;        // the scheme's default when none is written
};

// Nothing for a URL that is not a well-formed absolute http or https URL with a host.
std::optional<HttpUrlParts> parseHttpUrl(const std::string& url);

// 127.0.0.0/8 as four plain decimal numbers, [::1], or "localhost" in any case; nothing that
// merely starts like one (127.0.0.1.example.org is a name to look up).
bool isLoopbackHost(const std::string& host);

// Empty when `access` lets a transfer to `url` go; otherwise why not. The reason never holds
// the URL: paths and queries carry game keys.
std::string networkAccessRefusal(const std::string& url, NetworkAccess access);

}  // namespace loom
