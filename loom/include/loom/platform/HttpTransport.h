#pragma once
// The seam between the HTTP client and the network: plain data in, plain data out, no engine
// objects (reference counts are not thread-safe, and transports run on their own threads).
// Threading: start() and shutdown() are called on the game thread; completions arrive on any thread.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loom/platform/HttpAccess.h"

namespace loom {

// Gives a transfer up when it moves fewer than `bytesPerSecond` bytes a second for `time` on
// end (a server that took the connection and went silent). A zero time is no limit.
struct HttpStallLimit {
    long bytesPerSecond = 1;
    std::chrono::seconds time{0};
    bool operator==(const HttpStallLimit&) const = default;
};

struct HttpTransfer {
    enum class Method { Get, Post };
    Method method = Method::Get;
    std::string url;
    std::vector<std::string> headers;
    std::string body;
    std::chrono::milliseconds connectTimeout{30000};
    // Zero: no limit on the whole transfer (libcurl's default).
    std::chrono::milliseconds transferTimeout{0};
    HttpStallLimit stallLimit;
    // The largest body taken; a bigger one fails the transfer as soon as it shows. Zero: no cap.
    std::size_t maxBodyBytes = 0;
    // Checked again at every redirect.
    NetworkAccess access = NetworkAccess::None;
};

struct HttpResult {
    bool succeed = false;
    long code = 0;
    std::vector<char> body;
    std::vector<std::string> headers;
    std::string error;
};

using HttpTransferDone = std::function<void(HttpResult result)>;

class HttpTransport {
public:
    virtual ~HttpTransport() = default;

    // Calls done exactly once, from any thread, unless the transport is shut down first.
    virtual void start(HttpTransfer transfer, HttpTransferDone done) = 0;
    // Cancels every transfer in flight; when it returns, no done will be called any more.
    virtual void shutdown() = 0;
};

// libcurl multi on one worker thread started with the first transfer: http and https only,
// redirects likewise and each checked against the transfer's access, no proxy taken from the
// environment.
std::unique_ptr<HttpTransport> makeCurlHttpTransport();

}  // namespace loom
