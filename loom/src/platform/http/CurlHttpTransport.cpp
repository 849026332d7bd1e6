// libcurl multi on one worker thread. The worker owns every easy handle; the game thread only
// queues transfers and wakes it. Nothing here logs a header, a URL or a body: they carry
// account tokens and game keys.

#include <curl/curl.h>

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
    }
    Active(const Active&) = delete;
    Active& operator=(const Active&) = delete;

    Job job;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    HttpResult result;
};

std::size_t onBody(char* data, std::size_t size, std::size_t count, void* context) {
    auto* active = static_cast<Active*>(context);
    const std::size_t length = size * count;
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

bool configure(Active& active) {
    active.easy = curl_easy_init();
    if (active.easy == nullptr) {
        return false;
    }
    CURL* easy = active.easy;
    const HttpTransfer& transfer = active.job.transfer;
    bool ok = true;
    auto set = [&ok](CURLcode code) { ok = ok && code == CURLE_OK; };

    set(curl_easy_setopt(easy, CURLOPT_URL, transfer.url.c_str()));
    set(curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.error));
    // Signals would reach the game's threads; time-outs then rely on the multi loop.
    set(curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L));
    // An empty proxy switches off the proxy variables of the environment.
    set(curl_easy_setopt(easy, CURLOPT_PROXY, ""));
    set(curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
    set(curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
    set(curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L));
    set(curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(transfer.connectTimeout.count())));
    if (transfer.transferTimeout.count() > 0) {
        set(curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                             static_cast<long>(transfer.transferTimeout.count())));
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
    return ok;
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
                if (!configure(*transfer) || curl_multi_add_handle(m_multi, transfer->easy) != CURLM_OK) {
                    HttpResult result;
                    result.error = "the transfer could not be set up";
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
                std::unique_ptr<Active> finished = std::move(found->second);
                active.erase(found);
                curl_multi_remove_handle(m_multi, finished->easy);
                finish(*finished, message->data.result);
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
        } else {
            result.succeed = false;
            result.code = 0;
            result.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(code);
        }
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
