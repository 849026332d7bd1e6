#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/GameThread.h"
#include "loom/base/Log.h"
#include "common/LoopbackServer.h"
#include "common/PumpUntil.h"
#include "loom/platform/HttpClient.h"

namespace {

using testcommon::pumpUntil;

using loom::HttpClient;
using loom::HttpRequest;
using loom::HttpResponse;
using testcommon::LoopbackServer;
using testcommon::Reply;
using namespace std::chrono_literals;

struct Outcome {
    std::string tag;
    bool succeed = false;
    long code = 0;
    std::string body;
    std::vector<std::string> headers;
    std::string error;
    std::thread::id thread;
};

Outcome outcomeOf(HttpResponse* response) {
    Outcome outcome;
    outcome.tag = response->getHttpRequest()->getTag();
    outcome.succeed = response->isSucceed();
    outcome.code = response->getResponseCode();
    outcome.body.assign(response->getResponseData().begin(), response->getResponseData().end());
    outcome.headers = response->getResponseHeader();
    outcome.error = response->getErrorBuffer();
    outcome.thread = std::this_thread::get_id();
    return outcome;
}

Reply routes(const testcommon::ReceivedRequest& request) {
    if (request.target == "/ok") {
        return Reply{200, "OK", {"X-Probe: yes"}, "hello"};
    }
    if (request.target == "/echo") {
        return Reply{200, "OK", {}, request.method + ":" + request.body};
    }
    if (request.target == "/to-ok") {
        return Reply{302, "Found", {"Location: /ok"}, ""};
    }
    if (request.target == "/to-file") {
        return Reply{302, "Found", {"Location: file:///etc/hostname"}, ""};
    }
    // A name no resolver may be asked for, and an address off this machine.
    if (request.target == "/to-name") {
        return Reply{302, "Found", {"Location: http://service.invalid/ok"}, ""};
    }
    if (request.target == "/to-address") {
        return Reply{307, "Temporary Redirect", {"Location: http://192.0.2.1/ok"}, ""};
    }
    if (request.target == "/loop") {
        return Reply{302, "Found", {"Location: /loop"}, ""};
    }
    return Reply{404, "Not Found", {}, "not here"};
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        HttpClient::destroyInstance();
        HttpClient::setNetworkAccess(loom::NetworkAccess::Loopback);
        loom::GameThreadQueue::shared().bindToCurrentThread();
        loom::GameThreadQueue::shared().runPending();
        loom::AutoreleasePool::current().drain();
        m_liveAtStart = loom::Ref::liveCount();
    }
    void TearDown() override {
        HttpClient::destroyInstance();
        HttpClient::setNetworkAccess(loom::NetworkAccess::None);
        loom::GameThreadQueue::shared().runPending();
        loom::AutoreleasePool::current().drain();
    }

    static HttpClient* client() { return HttpClient::getInstance(); }

    // Sends a request whose completion lands in m_outcomes.
    HttpRequest* makeRequest(const std::string& url, const std::string& tag, std::vector<std::string> headers = {},
                             HttpRequest::Type type = HttpRequest::Type::Get, std::string body = {}) {
        HttpRequest* request = HttpRequest::create();
        request->setUrl(url);
        request->setTag(tag);
        request->setHeaders(std::move(headers));
        request->setRequestType(type);
        request->setRequestData(std::move(body));
        request->setResponseCallback(
            [this](HttpClient*, HttpResponse* response) { m_outcomes.push_back(outcomeOf(response)); });
        return request;
    }
    void send(const std::string& url, const std::string& tag, std::vector<std::string> headers = {},
              HttpRequest::Type type = HttpRequest::Type::Get, std::string body = {}) {
        client()->send(makeRequest(url, tag, std::move(headers), type, std::move(body)));
    }
    const Outcome& outcomeTagged(const std::string& tag) const {
        const auto found = std::find_if(m_outcomes.begin(), m_outcomes.end(),
                                        [&](const Outcome& o) { return o.tag == tag; });
        static const Outcome none = [] {
            Outcome o;
            o.tag = "(none)";
            return o;
        }();
        return found == m_outcomes.end() ? none : *found;
    }

    bool pumpUntilOutcomes(std::size_t count) {
        return pumpUntil([&] { return m_outcomes.size() >= count; });
    }

    std::int64_t m_liveAtStart = 0;
    std::vector<Outcome> m_outcomes;
};

TEST_F(HttpClientTest, AnswersCarryStatusBodyAndHeadersWhateverTheStatus) {
    LoopbackServer server(routes);
    ASSERT_TRUE(server.isListening());
    struct Case {
        const char* path;
        long code;
        const char* body;
    };
    const Case cases[] = {{.path = "/ok", .code = 200, .body = "hello"},
                          {.path = "/missing", .code = 404, .body = "not here"},
                          {.path = "/to-ok", .code = 200, .body = "hello"}};
    for (const auto& c : cases) {
        send(server.url(c.path), c.path);
    }
    ASSERT_TRUE(pumpUntilOutcomes(std::size(cases)));
    std::map<std::string, Outcome> byTag;
    for (const auto& outcome : m_outcomes) {
        byTag[outcome.tag] = outcome;
    }
    for (const auto& c : cases) {
        const Outcome& outcome = byTag.at(c.path);
        EXPECT_TRUE(outcome.succeed) << c.path;
        EXPECT_EQ(outcome.code, c.code) << c.path;
        EXPECT_EQ(outcome.body, c.body) << c.path;
        EXPECT_TRUE(outcome.error.empty()) << c.path;
        EXPECT_EQ(outcome.thread, std::this_thread::get_id()) << c.path;
    }
    // Only the final answer's headers, after following the redirect.
    const auto& headers = byTag.at("/to-ok").headers;
    ASSERT_FALSE(headers.empty());
    EXPECT_EQ(headers.front(), "HTTP/1.1 200 OK");
    EXPECT_NE(std::find(headers.begin(), headers.end(), "X-Probe: yes"), headers.end());
}

TEST_F(HttpClientTest, FailedTransfersCarryTheErrorText) {
    LoopbackServer server(routes);
    const std::string refused = "http://127.0.0.1:" + std::to_string(testcommon::closedPort()) + "/ok";
    struct Case {
        std::string tag;
        std::string url;
        std::vector<std::string> headers;
        std::string errorHolds;
    };
    const std::vector<Case> cases = {
        {.tag = "refused", .url = refused, .headers = {}, .errorHolds = "onnect"},
        {.tag = "file scheme",
         .url = "file:///etc/hostname",
         .headers = {},
         .errorHolds = "refused: not a well-formed http or https URL"},
        {.tag = "ftp scheme",
         .url = "ftp://127.0.0.1:" + std::to_string(server.port()) + "/",
         .headers = {},
         .errorHolds = "refused: not a well-formed http or https URL"},
        {.tag = "redirect to file",
         .url = server.url("/to-file"),
         .headers = {},
         .errorHolds = "a redirect was refused: not a well-formed http or https URL"},
        {.tag = "endless redirects", .url = server.url("/loop"), .headers = {}, .errorHolds = "more than 10 redirects"},
        {.tag = "header with a line break",
         .url = server.url("/ok"),
         .headers = {"GIK:abc\r\nX-Injected: 1"},
         .errorHolds = "line break"},
    };
    for (const auto& c : cases) {
        send(c.url, c.tag, c.headers);
    }
    ASSERT_TRUE(pumpUntilOutcomes(cases.size()));
    ASSERT_EQ(m_outcomes.size(), cases.size());
    for (const auto& c : cases) {
        const auto outcome = std::find_if(m_outcomes.begin(), m_outcomes.end(),
                                          [&](const Outcome& o) { return o.tag == c.tag; });
        ASSERT_NE(outcome, m_outcomes.end()) << c.tag;
        EXPECT_FALSE(outcome->succeed) << c.tag;
        EXPECT_EQ(outcome->code, 0) << c.tag;
        EXPECT_NE(outcome->error.find(c.errorHolds), std::string::npos) << c.tag << ": " << outcome->error;
    }
    // The redirects were asked for and the bad one refused; the broken header line never left
    // the client.
    const auto received = server.received();
    ASSERT_EQ(received.size(), 12u);
    EXPECT_EQ(std::count_if(received.begin(), received.end(), [](const auto& r) { return r.target == "/to-file"; }), 1);
}

TEST_F(HttpClientTest, ProxiesNamedByTheEnvironmentAreNotUsed) {
    LoopbackServer server(routes);
    const std::string deadProxy = "http://127.0.0.1:" + std::to_string(testcommon::closedPort());
    setenv("http_proxy", deadProxy.c_str(), 1);
    setenv("ALL_PROXY", deadProxy.c_str(), 1);
    send(server.url("/ok"), "direct");
    const bool done = pumpUntilOutcomes(1);
    unsetenv("http_proxy");
    unsetenv("ALL_PROXY");
    ASSERT_TRUE(done);
    EXPECT_TRUE(m_outcomes[0].succeed) << m_outcomes[0].error;
    EXPECT_EQ(m_outcomes[0].code, 200);
}

TEST_F(HttpClientTest, HeaderLinesAndPostBodyReachTheServerAndNoHeaderIsLogged) {
    LoopbackServer server(routes);
    std::vector<std::string> lines;
    auto previous = loom::setLogSink([&](std::string_view line) { lines.emplace_back(line); });

    send(server.url("/echo"), "post", {"Authorization:secret-token", "GIK:0000-key"},
         HttpRequest::Type::Post, "a=1&b=2");
    send(server.url("/echo"), "get");
    const bool done = pumpUntilOutcomes(2);
    loom::setLogSink(std::move(previous));
    ASSERT_TRUE(done);

    for (const auto& outcome : m_outcomes) {
        EXPECT_EQ(outcome.body, outcome.tag == "post" ? "POST:a=1&b=2" : "GET:") << outcome.tag;
    }
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    const auto& post = received[0].method == "POST" ? received[0] : received[1];
    const auto& get = received[0].method == "POST" ? received[1] : received[0];
    const auto has = [](const testcommon::ReceivedRequest& request, const std::string& line) {
        return std::find(request.headerLines.begin(), request.headerLines.end(), line) !=
               request.headerLines.end();
    };
    EXPECT_TRUE(has(post, "Authorization:secret-token"));
    EXPECT_TRUE(has(post, "GIK:0000-key"));
    EXPECT_FALSE(has(get, "Authorization:secret-token"));
    for (const auto& line : lines) {
        EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
        EXPECT_EQ(line.find("0000-key"), std::string::npos) << line;
    }
}

TEST_F(HttpClientTest, FiveMegabyteBodyArrivesIntact) {
    std::string big(5 * 1024 * 1024, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) {
        big[i] = static_cast<char>((i * 2654435761u) >> 13);
    }
    LoopbackServer server([&big](const testcommon::ReceivedRequest&) { return Reply{200, "OK", {}, big}; });
    send(server.url("/big"), "big");
    ASSERT_TRUE(pumpUntilOutcomes(1));
    ASSERT_TRUE(m_outcomes[0].succeed) << m_outcomes[0].error;
    EXPECT_EQ(m_outcomes[0].body.size(), big.size());
    EXPECT_TRUE(m_outcomes[0].body == big);
}

TEST_F(HttpClientTest, FiftyRequestsInFlightAtOnceEachCompleteOnceOnTheGameThread) {
    constexpr int kRequests = 50;
    // The server answers nobody until all fifty are waiting: only concurrent transfers pass.
    std::mutex mutex;
    std::condition_variable arrived;
    int waiting = 0;
    LoopbackServer server([&](const testcommon::ReceivedRequest& request) {
        std::unique_lock<std::mutex> lock(mutex);
        ++waiting;
        arrived.notify_all();
        if (!arrived.wait_for(lock, 5s, [&] { return waiting >= kRequests; })) {
            return Reply{503, "Busy", {}, "not all arrived"};
        }
        return Reply{200, "OK", {}, request.target};
    });
    for (int i = 0; i < kRequests; ++i) {
        send(server.url("/r" + std::to_string(i)), std::to_string(i));
    }
    EXPECT_EQ(client()->pendingCount(), static_cast<std::size_t>(kRequests));
    ASSERT_TRUE(pumpUntilOutcomes(kRequests));
    // A few more frames: nothing is delivered twice.
    for (int frame = 0; frame < 5; ++frame) {
        loom::GameThreadQueue::shared().runPending();
    }
    ASSERT_EQ(m_outcomes.size(), static_cast<std::size_t>(kRequests));
    std::map<std::string, int> seen;
    for (const auto& outcome : m_outcomes) {
        ++seen[outcome.tag];
        EXPECT_EQ(outcome.code, 200) << outcome.tag << " " << outcome.body;
        EXPECT_EQ(outcome.body, "/r" + outcome.tag);
        EXPECT_EQ(outcome.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kRequests));
    EXPECT_EQ(client()->pendingCount(), 0u);
}

// A requester in the (target, selector) style; counts itself so tests see when it goes.
int g_probesAlive = 0;

class Probe : public loom::Ref {
public:
    bool init() {
        ++g_probesAlive;
        return true;
    }
    ~Probe() override { --g_probesAlive; }
    void onResponse(HttpClient*, HttpResponse* response) {
        aliveDuringCompletion = g_probesAlive;
        code = response->getResponseCode();
        ++completions;
    }
    static int aliveDuringCompletion;
    static long code;
    static int completions;
};
int Probe::aliveDuringCompletion = 0;
long Probe::code = 0;
int Probe::completions = 0;

void sendFromProbe(const std::string& url) {
    Probe* probe = loom::createAutoreleased<Probe>();
    HttpRequest* request = HttpRequest::create();
    request->setUrl(url);
    request->setTag("probe");
    request->setResponseCallback(probe, static_cast<loom::SEL_HttpResponse>(&Probe::onResponse));
    HttpClient::getInstance()->send(request);
}

class HttpRequesterTest : public HttpClientTest {
protected:
    void SetUp() override {
        HttpClientTest::SetUp();
        g_probesAlive = 0;
        Probe::aliveDuringCompletion = 0;
        Probe::code = 0;
        Probe::completions = 0;
    }
};

TEST_F(HttpRequesterTest, RequesterIsRetainedUntilItsCompletionRan) {
    LoopbackServer server(routes);
    sendFromProbe(server.url("/ok"));
    // The frame ends: only the client's references keep request and probe alive now.
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(g_probesAlive, 1);
    ASSERT_TRUE(pumpUntil([] { return Probe::completions > 0; }));
    EXPECT_EQ(Probe::aliveDuringCompletion, 1);
    EXPECT_EQ(Probe::code, 200);
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(g_probesAlive, 0);
    EXPECT_EQ(loom::Ref::liveCount(), m_liveAtStart);
}

TEST_F(HttpClientTest, TransferTimeoutEndsAWaitForAServerThatNeverAnswers) {
    testcommon::SilentListener silent;
    EXPECT_EQ(client()->getTransferTimeout(), 0ms);
    client()->setTransferTimeout(300ms);
    send(silent.url("/never"), "never");
    ASSERT_TRUE(pumpUntilOutcomes(1));
    EXPECT_FALSE(m_outcomes[0].succeed);
    EXPECT_EQ(m_outcomes[0].code, 0);
    EXPECT_NE(m_outcomes[0].error.find("imed out"), std::string::npos) << m_outcomes[0].error;
}

TEST_F(HttpRequesterTest, ShutdownCancelsTransfersToAServerThatNeverAnswers) {
    testcommon::SilentListener silent;
    for (int i = 0; i < 3; ++i) {
        sendFromProbe(silent.url("/never"));
    }
    loom::AutoreleasePool::current().drain();
    // Shutdown must meet the transfers in flight: the worker has connected all three.
    ASSERT_TRUE(silent.waitForConnections(3, testcommon::kHangGuard));
    EXPECT_EQ(g_probesAlive, 3);

    const auto started = std::chrono::steady_clock::now();
    HttpClient::destroyInstance();
    // Cancelled, not waited out: a guard against a hang, well below the 30 s the transfers
    // would otherwise take before their time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
    EXPECT_EQ(g_probesAlive, 0);
    for (int frame = 0; frame < 5; ++frame) {
        loom::GameThreadQueue::shared().runPending();
    }
    EXPECT_EQ(Probe::completions, 0);
    loom::AutoreleasePool::current().drain();
    EXPECT_EQ(loom::Ref::liveCount(), m_liveAtStart);
}

TEST_F(HttpRequesterTest, CompletionAlreadyPostedDoesNotRunAfterShutdown) {
    LoopbackServer server(routes);
    sendFromProbe(server.url("/ok"));
    loom::AutoreleasePool::current().drain();
    // Wait for the worker to post the completion, without running the frame that delivers it.
    const auto guard = std::chrono::steady_clock::now() + testcommon::kHangGuard;
    while (loom::GameThreadQueue::shared().pendingCount() == 0 && std::chrono::steady_clock::now() < guard) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(loom::GameThreadQueue::shared().pendingCount(), 1u);
    HttpClient::destroyInstance();
    EXPECT_EQ(g_probesAlive, 0);
    loom::GameThreadQueue::shared().runPending();
    EXPECT_EQ(Probe::completions, 0);
    EXPECT_EQ(loom::Ref::liveCount(), m_liveAtStart);
}

// Stands in for the network: completes at once, on the calling thread.
class InstantTransport : public loom::HttpTransport {
public:
    explicit InstantTransport(std::vector<loom::HttpTransfer>* seen) : m_seen(seen) {}
    void start(loom::HttpTransfer transfer, loom::HttpTransferDone done) override {
        m_seen->push_back(transfer);
        loom::HttpResult result;
        result.succeed = true;
        result.code = 204;
        done(std::move(result));
    }
    void shutdown() override {}

private:
    std::vector<loom::HttpTransfer>* m_seen;
};

TEST_F(HttpClientTest, SettingsReachTheTransferAndCompletionWaitsForTheNextFrame) {
    std::vector<loom::HttpTransfer> seen;
    client()->setTransport(std::make_unique<InstantTransport>(&seen));
    EXPECT_EQ(client()->getTimeoutForConnect(), 30);
    client()->setTimeoutForConnect(60);
    client()->setTimeoutForConnect(0);  // refused, stays 60
    EXPECT_EQ(client()->getTimeoutForConnect(), 60);

    send("http://127.0.0.1:1/impl", "gameImplementationAPI", {"GIK:k"}, HttpRequest::Type::Post, "x");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].url, "http://127.0.0.1:1/impl");
    EXPECT_EQ(seen[0].method, loom::HttpTransfer::Method::Post);
    EXPECT_EQ(seen[0].headers, std::vector<std::string>{"GIK:k"});
    EXPECT_EQ(seen[0].body, "x");
    EXPECT_EQ(seen[0].connectTimeout, 60s);
    EXPECT_EQ(seen[0].transferTimeout, 0ms);
    EXPECT_EQ(seen[0].stallLimit.time, 0s);
    EXPECT_EQ(seen[0].maxBodyBytes, 0u);
    EXPECT_EQ(seen[0].access, loom::NetworkAccess::Loopback);

    // A request's own limits win over the client's; the next request has the client's again.
    client()->setTransferTimeout(5s);
    client()->setStallLimit({10, 20s});
    HttpRequest* limited = makeRequest("http://127.0.0.1:1/icon", "limited");
    limited->setTransferTimeout(250ms);
    limited->setStallLimit({1, 2s});
    limited->setMaxResponseSize(4096);
    client()->send(limited);
    send("http://127.0.0.1:1/other", "other");
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1].transferTimeout, 250ms);
    EXPECT_EQ(seen[1].stallLimit, (loom::HttpStallLimit{1, 2s}));
    EXPECT_EQ(seen[1].maxBodyBytes, 4096u);
    EXPECT_EQ(seen[2].transferTimeout, 5s);
    EXPECT_EQ(seen[2].stallLimit, (loom::HttpStallLimit{10, 20s}));
    EXPECT_EQ(seen[2].maxBodyBytes, 0u);

    // Done already, but delivered only when the next frame starts.
    EXPECT_TRUE(m_outcomes.empty());
    loom::GameThreadQueue::shared().runPending();
    ASSERT_EQ(m_outcomes.size(), 3u);
    EXPECT_EQ(m_outcomes[0].code, 204);
    EXPECT_EQ(m_outcomes[0].tag, "gameImplementationAPI");
}

// The transport is the only way to the network: what it never sees was never looked up.
TEST_F(HttpClientTest, TransfersTheHostDoesNotAllowFailInTheNextFrameWithoutReachingTheTransport) {
    std::vector<loom::HttpTransfer> seen;
    client()->setTransport(std::make_unique<InstantTransport>(&seen));
    struct Case {
        loom::NetworkAccess access;
        std::string url;
        std::string refusal;  // empty: handed to the transport
    };
    const std::vector<Case> cases = {
        {.access = loom::NetworkAccess::None,
         .url = "http://127.0.0.1:1/x",
         .refusal = "refused: the host allows no network transfer (the network is off)"},
        {.access = loom::NetworkAccess::None,
         .url = "http://service.invalid/x",
         .refusal = "refused: the host allows no network transfer (the network is off)"},
        {.access = loom::NetworkAccess::Loopback,
         .url = "http://service.invalid/x",
         .refusal = "refused: the host allows only loopback addresses, and service.invalid is not one"},
        {.access = loom::NetworkAccess::Loopback,
         .url = "http://127.0.0.1.service.invalid/x",
         .refusal = "refused: the host allows only loopback addresses, and 127.0.0.1.service.invalid is not one"},
        {.access = loom::NetworkAccess::Loopback, .url = "http://[::1]:1/x", .refusal = ""},
        {.access = loom::NetworkAccess::All, .url = "http://service.invalid/x", .refusal = ""},
        {.access = loom::NetworkAccess::All,
         .url = "gopher://service.invalid/x",
         .refusal = "refused: not a well-formed http or https URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        HttpClient::setNetworkAccess(c.access);
        seen.clear();
        m_outcomes.clear();
        send(c.url, "t");
        EXPECT_EQ(seen.size(), c.refusal.empty() ? 1u : 0u);
        // Not inside send(): in the next frame, like every other completion.
        EXPECT_TRUE(m_outcomes.empty());
        loom::GameThreadQueue::shared().runPending();
        ASSERT_EQ(m_outcomes.size(), 1u);
        if (c.refusal.empty()) {
            EXPECT_EQ(m_outcomes[0].code, 204);
            EXPECT_EQ(seen[0].access, c.access);
        } else {
            EXPECT_FALSE(m_outcomes[0].succeed);
            EXPECT_EQ(m_outcomes[0].code, 0);
            EXPECT_EQ(m_outcomes[0].error, c.refusal);
        }
    }
    EXPECT_EQ(client()->pendingCount(), 0u);
}

TEST_F(HttpClientTest, RedirectsAreCheckedHopByHopAndHeaderLinesStayWithTheirServer) {
    LoopbackServer other([](const testcommon::ReceivedRequest& request) {
        std::string seen = request.method;
        for (const auto& line : request.headerLines) {
            seen += line.rfind("Authorization", 0) == 0 ? " " + line : "";
        }
        return Reply{200, "OK", {}, seen};
    });
    const std::string otherUrl = other.url("/headers");
    LoopbackServer server([&otherUrl](const testcommon::ReceivedRequest& request) {
        if (request.target == "/to-other") {
            return Reply{302, "Found", {"Location: " + otherUrl}, ""};
        }
        if (request.target == "/see-other") {
            return Reply{303, "See Other", {"Location: /echo"}, ""};
        }
        if (request.target == "/keep-method") {
            return Reply{307, "Temporary Redirect", {"Location: /echo"}, ""};
        }
        if (request.target == "/echo") {
            std::string auth;
            for (const auto& line : request.headerLines) {
                auth += line.rfind("Authorization", 0) == 0 ? " " + line : "";
            }
            return Reply{200, "OK", {}, request.method + ":" + request.body + auth};
        }
        return routes(request);
    });
    const std::string port = std::to_string(server.port());
    const std::vector<std::string> auth = {"Authorization:secret"};
    send(server.url("/to-name"), "to a name");
    send(server.url("/to-address"), "to an address");
    send(server.url("/to-other"), "to another server", auth);
    send(server.url("/see-other"), "303 after a post", auth, HttpRequest::Type::Post, "a=1");
    send(server.url("/keep-method"), "307 after a post", auth, HttpRequest::Type::Post, "a=1");
    send("http://LocalHost:" + port + "/to-ok", "by name");
    ASSERT_TRUE(pumpUntilOutcomes(6));

    // Refused by the check itself: libcurl never got to look the name up or to connect.
    EXPECT_EQ(outcomeTagged("to a name").error,
              "a redirect was refused: the host allows only loopback addresses, and service.invalid is not one");
    EXPECT_EQ(outcomeTagged("to an address").error,
              "a redirect was refused: the host allows only loopback addresses, and 192.0.2.1 is not one");
    EXPECT_EQ(outcomeTagged("to another server").body, "GET");
    EXPECT_EQ(outcomeTagged("303 after a post").body, "GET: Authorization:secret");
    EXPECT_EQ(outcomeTagged("307 after a post").body, "POST:a=1 Authorization:secret");
    EXPECT_EQ(outcomeTagged("by name").code, 200);
    EXPECT_EQ(outcomeTagged("by name").body, "hello");
    EXPECT_EQ(other.received().size(), 1u);
}

TEST_F(HttpClientTest, AStallLimitOrARequestsOwnTimeOutEndsAWaitForASilentServer) {
    testcommon::SilentListener silent;
    HttpRequest* stalled = makeRequest(silent.url("/stall"), "stall");
    // libcurl counts the stall time in whole seconds: this test waits one.
    stalled->setStallLimit({1, 1s});
    client()->send(stalled);
    HttpRequest* timed = makeRequest(silent.url("/timed"), "timed");
    timed->setTransferTimeout(200ms);
    client()->send(timed);
    // Each ends by its own limit, as its error says; without them a silent server holds both.
    ASSERT_TRUE(pumpUntilOutcomes(2));
    EXPECT_NE(outcomeTagged("stall").error.find("too slow"), std::string::npos) << outcomeTagged("stall").error;
    EXPECT_NE(outcomeTagged("timed").error.find("imed out"), std::string::npos) << outcomeTagged("timed").error;
    EXPECT_EQ(m_outcomes[0].tag, "timed");
}

TEST_F(HttpClientTest, AnAnswerLargerThanTheRequestsCapFailsAndKeepsNothing) {
    const std::string body(64 * 1024, 'x');
    LoopbackServer server([&body](const testcommon::ReceivedRequest& request) {
        return Reply{200, "OK", {}, body, request.target != "/unannounced"};
    });
    struct Case {
        std::string path;
        std::size_t cap;
        bool succeed;
    };
    const std::vector<Case> cases = {{.path = "/announced", .cap = 1000, .succeed = false},
                                     {.path = "/unannounced", .cap = 1000, .succeed = false},
                                     {.path = "/exact", .cap = body.size(), .succeed = true},
                                     {.path = "/unannounced", .cap = body.size(), .succeed = true},
                                     {.path = "/unannounced", .cap = body.size() - 1, .succeed = false}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        HttpRequest* request = makeRequest(server.url(cases[i].path), std::to_string(i));
        request->setMaxResponseSize(cases[i].cap);
        client()->send(request);
    }
    ASSERT_TRUE(pumpUntilOutcomes(cases.size()));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Outcome& outcome = outcomeTagged(std::to_string(i));
        SCOPED_TRACE(c.path + " cap " + std::to_string(c.cap));
        EXPECT_EQ(outcome.succeed, c.succeed) << outcome.error;
        if (c.succeed) {
            EXPECT_EQ(outcome.body, body);
        } else {
            EXPECT_EQ(outcome.error, "the answer is larger than " + std::to_string(c.cap) + " bytes");
            EXPECT_TRUE(outcome.body.empty());
            EXPECT_EQ(outcome.code, 0);
        }
    }
}

}  // namespace
