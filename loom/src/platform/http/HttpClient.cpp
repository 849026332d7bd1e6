#include "loom/platform/HttpClient.h"

#include <atomic>

#include "loom/base/GameThread.h"
#include "loom/base/Log.h"

namespace loom {

namespace {

std::unique_ptr<HttpClient>& instanceSlot() {
    static std::unique_ptr<HttpClient> instance;
    return instance;
}

std::atomic<NetworkAccess> g_networkAccess{NetworkAccess::None};

bool holdsLineBreak(const std::string& line) {
    return line.find_first_of("\r\n") != std::string::npos;
}

}  // namespace

HttpClient* HttpClient::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new HttpClient());
    }
    return slot.get();
}

void HttpClient::destroyInstance() { instanceSlot().reset(); }

void HttpClient::setNetworkAccess(NetworkAccess access) { g_networkAccess = access; }

NetworkAccess HttpClient::getNetworkAccess() { return g_networkAccess; }

HttpClient::HttpClient() : m_pending(std::make_shared<Pending>()) {}

HttpClient::~HttpClient() { cancelAll(); }

void HttpClient::cancelAll() {
    if (m_transport) {
        // Joins the worker: after this nothing new is posted to the game thread.
        m_transport->shutdown();
        m_transport.reset();
    }
    // Completions already posted find the old table closed and do nothing.
    m_pending->closed = true;
    auto cancelled = std::move(m_pending->requests);
    m_pending = std::make_shared<Pending>();
    cancelled.clear();
}

void HttpClient::setTransport(std::unique_ptr<HttpTransport> transport) {
    cancelAll();
    m_transport = std::move(transport);
}

std::size_t HttpClient::pendingCount() const { return m_pending->requests.size(); }

void HttpClient::setTimeoutForConnect(int seconds) {
    if (seconds < 1) {
        log("HttpClient: connect time-out %d s refused; it stays %d s", seconds,
            m_connectTimeoutSeconds);
        return;
    }
    m_connectTimeoutSeconds = seconds;
}

void HttpClient::send(HttpRequest* request) {
    if (request == nullptr) {
        log("HttpClient: send without a request");
        return;
    }
    const std::uint64_t id = m_nextId++;
    m_pending->requests.emplace(id, RefPtr<HttpRequest>(request));

    for (const auto& line : request->getHeaders()) {
        if (holdsLineBreak(line)) {
            // Values are not logged: header lines carry account tokens.
            fail(id, "a request header line holds a line break");
            return;
        }
    }

    const NetworkAccess access = g_networkAccess;
    std::string refusal = networkAccessRefusal(request->getUrl(), access);
    if (!refusal.empty()) {
        // Before any transport sees it: nothing is looked up or connected.
        fail(id, std::move(refusal));
        return;
    }

    HttpTransfer transfer;
    transfer.method = request->getRequestType() == HttpRequest::Type::Post
                          ? HttpTransfer::Method::Post
                          : HttpTransfer::Method::Get;
    transfer.url = request->getUrl();
    transfer.headers = request->getHeaders();
    transfer.body = request->getRequestData();
    transfer.connectTimeout = std::chrono::seconds(m_connectTimeoutSeconds);
    transfer.transferTimeout = request->getTransferTimeout().value_or(m_transferTimeout);
    transfer.stallLimit = request->getStallLimit().value_or(m_stallLimit);
    transfer.maxBodyBytes = request->getMaxResponseSize();
    transfer.access = access;

    if (!m_transport) {
        m_transport = makeCurlHttpTransport();
    }
    std::weak_ptr<Pending> pending = m_pending;
    HttpClient* client = this;
    m_transport->start(std::move(transfer), [pending, client, id](HttpResult result) {
        postDelivery(pending, client, id, std::move(result));
    });
}

void HttpClient::fail(std::uint64_t id, std::string error) {
    HttpResult result;
    result.error = std::move(error);
    postDelivery(m_pending, this, id, std::move(result));
}

void HttpClient::postDelivery(std::weak_ptr<Pending> pending, HttpClient* client, std::uint64_t id,
                              HttpResult result) {
    GameThreadQueue::shared().post([pending, client, id, result = std::move(result)]() mutable {
        // The client is alive as long as its table is open: shutting down closes it first.
        const auto table = pending.lock();
        if (table && !table->closed) {
            client->deliver(id, std::move(result));
        }
    });
}

void HttpClient::deliver(std::uint64_t id, HttpResult result) {
    const auto found = m_pending->requests.find(id);
    if (found == m_pending->requests.end()) {
        return;
    }
    // Out of the table before the callback runs: it may send again or shut the client down.
    RefPtr<HttpRequest> request = std::move(found->second);
    m_pending->requests.erase(found);

    HttpResponse* response = HttpResponse::create(request.get());
    if (response == nullptr) {
        return;
    }
    response->setSucceed(result.succeed);
    response->setResponseCode(result.code);
    response->setResponseData(std::move(result.body));
    response->setResponseHeader(std::move(result.headers));
    response->setErrorBuffer(std::move(result.error));
    RefPtr<HttpResponse> held = response;
    request->deliver(this, response);
}

}  // namespace loom
