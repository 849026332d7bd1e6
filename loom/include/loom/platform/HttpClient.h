#pragma once
// The shared HTTP client. Transfers run on a worker thread; every completion runs on the game
// thread at the start of the next frame (through GameThreadQueue).
// Threading: every method is called on the game thread.
//
// A request, and the target of its callback, are retained from send() until the completion ran.
// Shutting the client down cancels what is in flight: those completions never run, and their
// references are released there and then.
//
// A transfer the host's network access does not allow fails without touching the network (no
// name is looked up), delivered in the next frame like any other failure. The access is the
// process's, set by the host before the game starts; it is none until then.

#include <chrono>
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "loom/base/RefPtr.h"
#include "loom/platform/HttpRequest.h"
#include "loom/platform/HttpResponse.h"
#include "loom/platform/HttpTransport.h"

namespace loom {

class HttpClient {
public:
    static HttpClient* getInstance();
    // Cancels and joins without waiting for the network; the next getInstance() starts afresh.
    static void destroyInstance();

    void send(HttpRequest* request);

    // Process-wide; it outlives destroyInstance(). Any thread.
    static void setNetworkAccess(NetworkAccess access);
    static NetworkAccess getNetworkAccess();

    // Seconds allowed to connect; 30 unless set. Values below 1 are refused (logged).
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return m_connectTimeoutSeconds; }
    // Bound on a whole transfer; zero (the default) leaves libcurl's: no bound.
    void setTransferTimeout(std::chrono::milliseconds limit) { m_transferTimeout = limit; }
    std::chrono::milliseconds getTransferTimeout() const { return m_transferTimeout; }
    // For requests that set none; the default is no stall limit.
    void setStallLimit(HttpStallLimit limit) { m_stallLimit = limit; }
    HttpStallLimit getStallLimit() const { return m_stallLimit; }

    // Replaces the network (tests); what the old transport had in flight is cancelled.
    // Null goes back to libcurl.
    void setTransport(std::unique_ptr<HttpTransport> transport);
    // Requests sent whose completion has not run yet.
    std::size_t pendingCount() const;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

private:
    // What completions posted to the game thread find; gone or closed means cancelled.
    struct Pending {
        std::unordered_map<std::uint64_t, RefPtr<HttpRequest>> requests;
        bool closed = false;
    };

    HttpClient();
    void cancelAll();
    void deliver(std::uint64_t id, HttpResult result);
    void fail(std::uint64_t id, std::string error);
    // Safe from any thread: touches only the game-thread queue.
    static void postDelivery(std::weak_ptr<Pending> pending, HttpClient* client, std::uint64_t id,
                             HttpResult result);

    std::unique_ptr<HttpTransport> m_transport;
    std::shared_ptr<Pending> m_pending;
    std::uint64_t m_nextId = 1;
    int m_connectTimeoutSeconds = 30;
    std::chrono::milliseconds m_transferTimeout{0};
    HttpStallLimit m_stallLimit;
};

}  // namespace loom
