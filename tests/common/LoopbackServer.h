#pragma once
// A tiny threaded HTTP/1.1 server on 127.0.0.1 for the tests of the HTTP client and the service: one thread per
// connection, one request per connection, every wait bounded.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testcommon {

struct ReceivedRequest {
    std::string method;
    std::string target;
    std::vector<std::string> headerLines;
    std::string body;
};

struct Reply {
    int status = 200;
    std::string reason = "OK";
    std::vector<std::string> headers;
    std::string body;
    // Off: no Content-Length; the end of the connection ends the body.
    bool announceLength = true;
};

class LoopbackServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    explicit LoopbackServer(Handler handler);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    bool isListening() const { return m_listenFd >= 0; }
    std::uint16_t port() const { return m_port; }
    std::string url(const std::string& path) const;
    std::vector<ReceivedRequest> received() const;

private:
    void acceptLoop();
    void serve(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    std::uint16_t m_port = 0;
    std::atomic<bool> m_stopping{false};
    std::thread m_acceptThread;
    mutable std::mutex m_mutex;
    std::vector<std::thread> m_connections;
    std::vector<ReceivedRequest> m_received;
};

// A socket that listens but never accepts: the kernel completes the handshake, nobody answers.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::string url(const std::string& path) const;
    // Takes connections as they come (answering nothing on them) until `count` have come in
    // all; false when the guard ran out first.
    bool waitForConnections(std::size_t count, std::chrono::milliseconds guard);

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
    std::vector<int> m_taken;
};

// A port on 127.0.0.1 that was free a moment ago and has nothing listening.
std::uint16_t closedPort();

}  // namespace testcommon
