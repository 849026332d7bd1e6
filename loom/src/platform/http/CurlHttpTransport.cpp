// libcurl multi on one worker thread. The worker owns every easy handle; the game thread only
// queues transfers and wakes it. Nothing here logs a header, a URL or a body: they carry
// account tokens and game keys.

#include <arpa/inet.h>
#include <curl/curl.h>
#include <netinet/in.h>
#include <strings.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "loom/base/Log.h"
#include "loom/platform/HttpTransport.h"

namespace loom {

namespace {

bool initCurlOnce() {
    static std::once_flag once;
    static bool ready = false;
    std::call_once(once, [] {
        const CURLcode code = curl_global_init(CURL_GLOBAL_DEFAULT);
        ready = code == CURLE_OK;
        if (!ready) {
            log("HttpClient: libcurl failed to initialise: %s", curl_easy_strerror(code));
        }
    });
    return ready;
}

struct Job {
    HttpTransfer transfer;
    HttpTransferDone done;
};

// One transfer the worker is running.
struct Active {
    explicit Active(Job job) : job(std::move(job)) {}
    ~Active() {
        if (easy != nullptr) {
            curl_easy_cleanup(easy);
        }
        curl_slist_free_all(headerList);
        curl_slist_free_all(pinned);
    }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // "localhost" pinned to 127.0.0.1, so that not even it goes to the resolver.
    curl_slist* pinned = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    HttpResult result;
    // Where the current hop goes, and how many redirects led there.
    HttpUrlParts target;
    int redirects = 0;
    bool tooLarge = false;
    bool socketRefused = false;
};

constexpr int kMaxRedirects = 10;

std::string tooLargeText(std::size_t cap) {
    return "the answer is larger than " + std::to_string(cap) + " bytes";
}

// The last guard: whatever the URL said, no socket opens to an address the access forbids.
bool addressAllowed(NetworkAccess access, const sockaddr* address) {
    switch (access) {
    case NetworkAccess::All:
        return true;
    case NetworkAccess::None:
        return false;
    case NetworkAccess::Loopback:
        break;
    }
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    }
    if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        return std::memcmp(&v6->sin6_addr, &in6addr_loopback, sizeof(in6_addr)) == 0;
    }
    return false;
}

curl_socket_t openSocket(void* context, curlsocktype, curl_sockaddr* address) {
    auto* active = static_cast<Active*>(context);
    if (!addressAllowed(active->job.transfer.access, &address->addr)) {
        active->socketRefused = true;
        return CURL_SOCKET_BAD;
    }
    return ::socket(address->family, address->socktype, address->protocol);
}

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto* active = static_cast<Active*>(context);
    const std::size_t length = size * count;
    const std::size_t cap = active->job.transfer.maxBodyBytes;
    if (cap > 0 && length > cap - std::min(cap, active->result.body.size())) {
        // Anything short of the full length ends the transfer.
        active->tooLarge = true;
        return 0;
    }
    active->result.body.insert(active->result.body.end(), data, data + length);
    return length;
}

std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* context) {
    auto* active = static_cast<Active*>(context);
    const std::size_t length = size * count;
    std::string line(data, length);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
        line.pop_back();
    }
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a redirect or a 100 Continue): keep only the final answer's.
        active->result.headers.clear();
    }
    if (!line.empty()) {
        active->result.headers.push_back(std::move(line));
    }
    return length;
}

// Points the handle at the next hop. False (with the reason) when the access forbids it.
bool aim(Active& active, const std::string& url, std::string& refusal) {
    refusal = networkAccessRefusal(url, active.job.transfer.access);
    if (!refusal.empty()) {
        return false;
    }
    active.target = *parseHttpUrl(url);
    CURL* easy = active.easy;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
    if (active.job.transfer.access == NetworkAccess::Loopback) {
        curl_slist_free_all(active.pinned);
        active.pinned = curl_slist_append(nullptr, ("localhost:" + std::to_string(active.target.port) +
                                                    ":127.0.0.1").c_str());
        ok = ok && active.pinned != nullptr &&
             curl_easy_setopt(easy, CURLOPT_RESOLVE, active.pinned) == CURLE_OK;
    }
    if (!ok) {
        refusal = "the transfer could not be set up";
    }
    return ok;
}

bool setUp(Active& active, std::string& refusal) {
    refusal = "the transfer could not be set up";
    active.easy = curl_easy_init();
    if (active.easy == nullptr) {
        return false;
    }
    CURL* easy = active.easy;
    const HttpTransfer& transfer = active.job.transfer;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };

    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.error));
    // Signals would reach the game's threads; time-outs then rely on the multi loop.
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    // An empty proxy switches off the proxy variables of the environment.
    set(curl_easy_setopt(easy, CURLOPT_PROXY, ""));
    set(curl_easy_setopt(easy, CURLOPT_NOPROXY, "*"));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    // Redirects are followed here, one hop at a time, so each is checked before it is looked up.
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L));
    set(curl_easy_setopt(easy, CURLOPT_OPENSOCKETFUNCTION, openSocket));
    set(curl_easy_setopt(easy, CURLOPT_OPENSOCKETDATA, &active));
    set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(transfer.connectTimeout.count())));
    if (transfer.transferTimeout.count() > 0) {
        set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(transfer.transferTimeout.count())));
    }
    if (transfer.stallLimit.time.count() > 0) {
        set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, std::max(1L, transfer.stallLimit.bytesPerSecond)));
        set(curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(transfer.stallLimit.time.count())));
    }
    if (transfer.maxBodyBytes > 0) {
        // Refused at once when the length is announced; otherwise the body callback counts.
        set(curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.maxBodyBytes)));
    }
    set(curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody));
    set(curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active));
    set(curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader));
    set(curl_easy_setopt(easy, CURLOPT_HEADERDATA, &active));
    for (const auto& line : transfer.headers) {
        curl_slist* next = curl_slist_append(active.headerList, line.c_str());
        if (next == nullptr) {
            return false;
        }
        active.headerList = next;
    }
    if (active.headerList != nullptr) {
        set(curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headerList));
    }
    if (transfer.method == HttpTransfer::Method::Post) {
        set(curl_easy_setopt(easy, CURLOPT_POST, 1L));
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(transfer.body.size())));
        set(curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data()));
    } else {
        set(curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L));
    }
    if (!ok) {
        return false;
    }
    return aim(active, transfer.url, refusal);
}

bool isRedirect(long code) { return code == 301 || code == 302 || code == 303 || code == 307 || code == 308; }

enum class Hop { Done, Followed, Failed };

// After a finished hop: aims the handle at the next one when the answer is a redirect.
Hop followRedirect(Active& active, std::string& error) {
    long code = 0;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &code);
    char* location = nullptr;
    if (!isRedirect(code) || curl_easy_getinfo(active.easy, CURLINFO_REDIRECT_URL, &location) != CURLE_OK ||
        location == nullptr) {
        return Hop::Done;
    }
    if (++active.redirects > kMaxRedirects) {
        error = "more than " + std::to_string(kMaxRedirects) + " redirects";
        return Hop::Failed;
    }
    const std::string next(location);
    const HttpUrlParts from = active.target;
    if (!aim(active, next, error)) {
        if (error.rfind("refused", 0) == 0) {
            error = "a redirect was " + error;
        }
        return Hop::Failed;
    }
    // Header lines carry credentials for the server they were written for.
    if (from.scheme != active.target.scheme || strcasecmp(from.host.c_str(), active.target.host.c_str()) != 0 ||
        from.port != active.target.port) {
        curl_easy_setopt(active.easy, CURLOPT_HTTPHEADER, nullptr);
    }
    // As browsers do: a 303 always, and a 301 or 302 after a POST, go on as a GET.
    if (code == 303 || ((code == 301 || code == 302) && active.job.transfer.method == HttpTransfer::Method::Post)) {
        curl_easy_setopt(active.easy, CURLOPT_HTTPGET, 1L);
        active.job.transfer.method = HttpTransfer::Method::Get;
    }
    active.result = HttpResult{};
    active.error[0] = '\0';
    return Hop::Followed;
}

class CurlHttpTransport : public HttpTransport {
public:
    CurlHttpTransport() {
        if (initCurlOnce()) {
            m_multi = curl_multi_init();
        }
    }

    ~CurlHttpTransport() override {
        shutdown();
        if (m_multi != nullptr) {
            curl_multi_cleanup(m_multi);
        }
    }

    void start(HttpTransfer transfer, HttpTransferDone done) override {
        if (m_multi == nullptr) {
            HttpResult result;
            result.error = "libcurl is not available";
            done(std::move(result));
            return;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping) {
                return;
            }
            m_incoming.push_back(Job{std::move(transfer), std::move(done)});
        }
        if (!m_worker.joinable()) {
            m_worker = std::thread([this] { run(); });
        }
        curl_multi_wakeup(m_multi);
    }

    void shutdown() override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stopping = true;
        }
        if (m_multi != nullptr) {
            curl_multi_wakeup(m_multi);
        }
        if (m_worker.joinable()) {
            m_worker.join();
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_incoming.clear();
    }

private:
    void run() {
        std::unordered_map<CURL*, std::unique_ptr<Active>> active;
        while (true) {
            std::deque<Job> incoming;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stopping) {
                    break;
                }
                incoming.swap(m_incoming);
            }
            for (auto& job : incoming) {
                auto transfer = std::make_unique<Active>(std::move(job));
                std::string refusal;
                if (!setUp(*transfer, refusal) || curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
                    HttpResult result;
                    result.error = refusal.empty() ? "the transfer could not be set up" : refusal;
                    transfer->job.done(std::move(result));
                    continue;
                }
                CURL* easy = transfer->easy;
                active.emplace(easy, std::move(transfer));
            }

            int running = 0;
            curl_multi_perform(m_multi, &running);
            int queued = 0;
            while (CURLMsg* message = curl_multi_info_read(m_multi, &queued)) {
                if (message->msg != CURLMSG_DONE) {
                    continue;
                }
                const auto found = active.find(message->easy_handle);
                if (found == active.end()) {
                    continue;
                }
                const CURLcode code = message->data.result;
                curl_multi_remove_handle(m_multi, found->second->easy);
                std::string error;
                const Hop hop = code == CURLE_OK ? followRedirect(*found->second, error) : Hop::Done;
                if (hop == Hop::Followed && curl_multi_add_handle(m_multi, found->second->easy) == CURLM_OK) {
                    continue;
                }
                std::unique_ptr<Active> finished = std::move(found->second);
                active.erase(found);
                if (hop == Hop::Done) {
                    finish(*finished, code);
                } else {
                    fail(*finished, error.empty() ? "the redirect could not be followed" : error);
                }
            }
            // Woken early by new work or by shutdown.
            curl_multi_poll(m_multi, nullptr, 0, 1000, nullptr);
        }
        // Cancelled: no completion for these.
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(m_multi, easy);
        }
    }

    static void finish(Active& transfer, CURLcode code) {
        HttpResult& result = transfer.result;
        if (code == CURLE_OK) {
            result.succeed = true;
            curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &result.code);
            transfer.job.done(std::move(result));
        } else if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            fail(transfer, tooLargeText(transfer.job.transfer.maxBodyBytes));
        } else if (transfer.socketRefused) {
            fail(transfer, "refused: the address is not one the host allows");
        } else {
            fail(transfer, transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code));
        }
    }

    // A failure carries no part of an answer.
    static void fail(Active& transfer, std::string error) {
        HttpResult result;
        result.error = std::move(error);
        transfer.job.done(std::move(result));
    }

    CURLM* m_multi = nullptr;
    std::mutex m_mutex;
    std::deque<Job> m_incoming;
    bool m_stopping = false;
    std::thread m_worker;
};

}  // namespace

std::unique_ptr<HttpTransport> makeCurlHttpTransport() {
    return std::make_unique<CurlHttpTransport>();
}

}  // namespace loom
