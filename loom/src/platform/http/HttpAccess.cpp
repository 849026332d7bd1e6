// The URL is read with libcurl's own parser, the one the transfer uses, so the host checked is
// the host the transfer would go to (userinfo, brackets, ports and odd spellings included).

#include "loom/platform/HttpAccess.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <strings.h>

#include <cstring>
#include <memory>

namespace loom {

namespace {

struct UrlRelease {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};

std::optional<std::string> part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* text = nullptr;
    if (curl_url_get(url, which, &text, flags) != CURLUE_OK || text == nullptr) {
        return std::nullopt;
    }
    std::string copy(text);
    curl_free(text);
    return copy;
}

// Four decimal numbers of 0..255 without leading zeros, the first 127.
bool isLoopbackIpv4(const std::string& host) {
    int parts = 0;
    std::size_t at = 0;
    int first = -1;
    while (at <= host.size()) {
        const std::size_t dot = host.find('.', at);
        const std::string piece = host.substr(at, dot == std::string::npos ? std::string::npos : dot - at);
        if (piece.empty() || piece.size() > 3 || (piece.size() > 1 && piece[0] == '0') ||
            piece.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        const int value = std::stoi(piece);
        if (value > 255) {
            return false;
        }
        if (parts == 0) {
            first = value;
        }
        ++parts;
        if (dot == std::string::npos) {
            break;
        }
        at = dot + 1;
    }
    return parts == 4 && first == 127;
}

bool isLoopbackIpv6(const std::string& host) {
    if (host.size() < 3 || host.front() != '[' || host.back() != ']') {
        return false;
    }
    in6_addr address{};
    const std::string inner = host.substr(1, host.size() - 2);
    return inet_pton(AF_INET6, inner.c_str(), &address) == 1 &&
           std::memcmp(&address, &in6addr_loopback, sizeof(address)) == 0;
}

}  // namespace

std::optional<HttpUrlParts> parseHttpUrl(const std::string& url) {
    if (url.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    std::unique_ptr<CURLU, UrlRelease> handle(curl_url());
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return std::nullopt;
    }
    HttpUrlParts parts;
    const std::optional<std::string> scheme = part(handle.get(), CURLUPART_SCHEME);
    const std::optional<std::string> host = part(handle.get(), CURLUPART_HOST);
    const std::optional<std::string> port = part(handle.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || !host || host->empty() || !port) {
        return std::nullopt;
    }
    if (strcasecmp(scheme->c_str(), "http") == 0) {
        parts.scheme = "http";
    } else if (strcasecmp(scheme->c_str(), "https") == 0) {
        parts.scheme = "https";
    } else {
        return std::nullopt;
    }
    parts.host = *host;
    if (port->empty() || port->size() > 5 || port->find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    parts.port = std::stoi(*port);
    if (parts.port < 1 || parts.port > 65535) {
        return std::nullopt;
    }
    return parts;
}

bool isLoopbackHost(const std::string& host) {
    return strcasecmp(host.c_str(), "localhost") == 0 || isLoopbackIpv4(host) || isLoopbackIpv6(host);
}

std::string networkAccessRefusal(const std::string& url, NetworkAccess access) {
    const std::optional<HttpUrlParts> parts = parseHttpUrl(url);
    if (!parts) {
        return "refused: not a well-formed http or https URL";
    }
    switch (access) {
    case NetworkAccess::All:
        return {};
    case NetworkAccess::Loopback:
        if (isLoopbackHost(parts->host)) {
            return {};
        }
        return "refused: the host allows only loopback addresses, and " + parts->host + " is not one";
    case NetworkAccess::None:
        break;
    }
    return "refused: the host allows no network transfer (the network is off)";
}

}  // namespace loom
