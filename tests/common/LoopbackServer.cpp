/*
 * Runs small HTTP exchanges over loopback sockets on ports the kernel picks. One thread accepts
 * connections and hands each to its own thread, which reads a request, records it, calls the
 * handler and writes the reply before the socket is closed. The mutex guards the connection
 * threads and the recorded requests, while the stop flag is polled between short waits so that
 * destruction does not hang on an idle socket. The silent listener shares only the socket setup
 * and never sends anything.
 */
#include "common/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <strings.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <sstream>

namespace testcommon {

namespace {

constexpr auto kConnectionLimit = std::chrono::seconds(10);
constexpr int kMaxConnections = 128;

// Port 0 lets the kernel choose a free port, and getsockname reads the choice back. On failure the
// result is -1 and `port` keeps its value.
int listenOnLoopback(std::uint16_t& port, int backlog) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof(address);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        listen(fd, backlog) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        close(fd);
        return -1;
    }
    port = ntohs(address.sin_port);
    return fd;
}

std::string loopbackUrl(std::uint16_t port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// Waits at most 50 ms for the socket to become readable.
bool readable(int fd) {
    pollfd entry{fd, POLLIN, 0};
    // A hang-up or socket error counts as readable too, so the recv that follows is what notices
    // it.
    return poll(&entry, 1, 50) > 0;
}

bool sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // One send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a write to a
        // closed peer into an error instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LoopbackServer::LoopbackServer(Handler handler) : m_handler(std::move(handler)) {
    m_listenFd = listenOnLoopback(m_port, kMaxConnections);
    if (m_listenFd >= 0) {
        m_acceptThread = std::thread([this] { acceptLoop(); });
    }
}

LoopbackServer::~LoopbackServer() {
    m_stopping = true;
    if (m_acceptThread.joinable()) {
        // The accept thread has to finish first, so that no connection is added after the list is
        // taken.
        m_acceptThread.join();
    }
    std::vector<std::thread> connections;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The threads are joined outside the lock because serve() takes the same mutex to record
        // its request; holding it while joining could deadlock.
        connections.swap(m_connections);
    }
    for (auto& connection : connections) {
        connection.join();
    }
    if (m_listenFd >= 0) {
        close(m_listenFd);
    }
}

std::string LoopbackServer::url(const std::string& path) const { return loopbackUrl(m_port, path); }

std::vector<ReceivedRequest> LoopbackServer::received() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_received;
}

void LoopbackServer::acceptLoop() {
    while (!m_stopping) {
        if (!readable(m_listenFd)) {
            continue;
        }
        const int fd = accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        // Finished threads stay in the list until destruction, so this limits connections over the
        // server's whole life: the 129th is closed unanswered.
        if (m_connections.size() >= kMaxConnections) {
            close(fd);
            continue;
        }
        m_connections.emplace_back([this, fd] {
            serve(fd);
            close(fd);
        });
    }
}

void LoopbackServer::serve(int fd) {
    const auto deadline = std::chrono::steady_clock::now() + kConnectionLimit;
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t bodyLength = 0;
    bool continued = false;
    ReceivedRequest request;
    char buffer[65536];
    while (!m_stopping && std::chrono::steady_clock::now() < deadline) {
        // The 4 is the blank line's CR LF CR LF. With headerEnd at 40 and a body of 10, the
        // request is complete at 54 bytes.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + bodyLength) {
            break;
        }
        if (!readable(fd)) {
            continue;
        }
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n <= 0) {
            return;
        }
        data.append(buffer, static_cast<std::size_t>(n));
        // Searching all the data so far finds a terminator split between two reads; the first
        // condition makes the headers parse only once.
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::istringstream head(data.substr(0, headerEnd));
            std::string line;
            std::getline(head, line);
            std::istringstream start(line);
            start >> request.method >> request.target;
            while (std::getline(head, line)) {
                // getline leaves the CR on each line but the last, whose CR LF belongs to the
                // terminator cut off above.
                if (!line.empty() && line.back() == '\r') {
                    line.pop_back();
                }
                request.headerLines.push_back(line);
                const auto colon = line.find(':');
                const std::string name = line.substr(0, colon);
                if (strcasecmp(name.c_str(), "Content-Length") == 0) {
                    bodyLength = std::stoul(line.substr(colon + 1));
                } else if (strcasecmp(name.c_str(), "Expect") == 0 && !continued) {
                    // A client that sends Expect may hold its body back until this interim answer
                    // arrives, so it goes out before reading continues.
                    continued = sendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n");
                }
            }
        }
    }
    // The loop also ends on stopping or at the deadline; an incomplete request is then dropped,
    // neither recorded nor answered.
    if (headerEnd == std::string::npos || data.size() < headerEnd + 4 + bodyLength) {
        return;
    }
    request.body = data.substr(headerEnd + 4, bodyLength);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before the reply is sent, so a client that has its answer finds the request in
        // received().
        m_received.push_back(request);
    }
    // Called without the lock, so the handler may use received() itself. Connections run in
    // parallel, so it must cope with concurrent calls.
    const Reply reply = m_handler(request);
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + reply.reason + "\r\n";
    for (const auto& header : reply.headers) {
        out += header + "\r\n";
    }
    if (reply.announceLength) {
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    }
    out += "Connection: close\r\n\r\n";
    out += reply.body;
    sendAll(fd, out);
}

SilentListener::SilentListener() { m_fd = listenOnLoopback(m_port, 16); }

SilentListener::~SilentListener() {
    for (const int fd : m_taken) {
        close(fd);
    }
    if (m_fd >= 0) {
        close(m_fd);
    }
}

bool SilentListener::waitForConnections(std::size_t count, std::chrono::milliseconds guard) {
    const auto deadline = std::chrono::steady_clock::now() + guard;
    // Connections taken by earlier calls count as well: after waiting for 1, waiting for 2 needs
    // just one more. A count already reached returns true without looking at the time.
    while (m_taken.size() < count) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (m_fd < 0 || left.count() <= 0) {
            return false;
        }
        pollfd waiting{m_fd, POLLIN, 0};
        if (poll(&waiting, 1, static_cast<int>(left.count())) > 0) {
            const int fd = accept(m_fd, nullptr, nullptr);
            if (fd >= 0) {
                m_taken.push_back(fd);
            }
        }
    }
    return true;
}

std::string SilentListener::url(const std::string& path) const { return loopbackUrl(m_port, path); }

std::uint16_t closedPort() {
    std::uint16_t port = 0;
    const int fd = listenOnLoopback(port, 1);
    if (fd >= 0) {
        close(fd);
    }
    // Zero when no socket could be opened.
    return port;
}

}  // namespace testcommon
