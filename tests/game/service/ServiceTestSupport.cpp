#include "service/ServiceTestSupport.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/PumpUntil.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/GameThread.h"
#include "loom/base/Log.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/Image.h"
#include "shell/SharedState.h"

namespace servicetest {

namespace fs = std::filesystem;

LoopbackOnlyTransport::LoopbackOnlyTransport(std::shared_ptr<TransferLog> log, bool forward)
    : m_log(std::move(log)), m_curl(forward ? loom::makeCurlHttpTransport() : nullptr) {}

void LoopbackOnlyTransport::start(loom::HttpTransfer transfer, loom::HttpTransferDone done) {
    m_log->started.push_back(transfer);
    if (m_curl && transfer.url.rfind("http://127.0.0.1:", 0) == 0) {
        m_curl->start(std::move(transfer), std::move(done));
        return;
    }
    m_log->refused.push_back(transfer.url);
    loom::HttpResult result;
    result.error = "refused by the test: not a loopback address";
    done(std::move(result));
}

void LoopbackOnlyTransport::shutdown() {
    if (m_curl) {
        m_curl->shutdown();
    }
}

void RecordingDelegate::onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) {
    calls.push_back(describe(list, superCrossPromoMode));
    lastGames = list;
}

void RecordingDelegate::onAdMediationResponse(AdPlacementDictionary* placements) {
    calls.push_back(describe(placements));
}

std::string RecordingDelegate::describe(const AdPlacementDictionary* placements) {
    if (placements == nullptr) {
        return "ads:null";
    }
    std::string text = "ads:";
    bool first = true;
    for (const auto& tag : placements->allKeys()) {
        text += (first ? "" : ";") + tag + "=[";
        first = false;
        bool firstNetwork = true;
        for (const auto& network : *placements->objectForKey(tag)) {
            text += (firstNetwork ? "" : ",") + network->getAdName() + "#" + std::to_string(network->getAdID()) +
                    "/" + std::to_string(network->getAdPriority()) + "/" + network->getAdType();
            firstNetwork = false;
        }
        text += "]";
    }
    return text;
}

std::string RecordingDelegate::describe(const CrossPromoList* list, bool mode) {
    std::string text = std::string("games(") + (mode ? "true" : "false") + "):";
    if (list == nullptr) {
        return text + "null";
    }
    bool first = true;
    for (const auto& game : *list) {
        text += (first ? "" : ",") + game->getName() + "/" + std::to_string(game->getPriority());
        first = false;
    }
    return text;
}

void ServiceTest::SetUp() {
    static std::atomic<int> counter{0};
    root = fs::temp_directory_path() /
           ("mendora-service-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(root);
    writable = root / "writable";
    fs::create_directories(writable);
    loom::FileUtils::getInstance().setWritablePath(writable.string());
    loom::FileUtils::getInstance().setResourceRoot(MENDORA_RESOURCE_DIR);

    recorder = std::make_shared<loom::HostCallRecorder>();
    previousBackend = loom::HostCalls::shared().setBackend(recorder);
    setNetworkStatus(2);

    m_previousSink = loom::setLogSink([this](std::string_view line) { logLines.emplace_back(line); });
    resetSharedState();

    loom::HttpClient::destroyInstance();
    loom::HttpClient::setNetworkAccess(loom::NetworkAccess::Loopback);
    loom::GameThreadQueue::shared().bindToCurrentThread();
    loom::GameThreadQueue::shared().runPending();
    loom::AutoreleasePool::current().drain();
}

void ServiceTest::TearDown() {
    loom::HttpClient::destroyInstance();
    loom::HttpClient::setNetworkAccess(loom::NetworkAccess::None);
    loom::GameThreadQueue::shared().runPending();
    loom::AutoreleasePool::current().drain();
    loom::setLogSink(m_previousSink);
    loom::HostCalls::shared().setBackend(previousBackend);
    loom::FileUtils::getInstance().resetForTests();
    resetSharedState();
    fs::remove_all(root);
}

loom::RefPtr<PindleHTTPServiceX> ServiceTest::makeClient(const std::string& baseUrl) {
    // The transport is set before the first transfer so that nothing uses the real one.
    loom::HttpClient::getInstance()->setTransport(std::make_unique<LoopbackOnlyTransport>(transfers, forwardLoopback));
    loom::RefPtr<PindleHTTPServiceX> client = PindleHTTPServiceX::create();
    client->setProductionBaseUrl(baseUrl);
    client->setDelagate(&delegate);
    return client;
}

void ServiceTest::setNetworkStatus(int status) {
    recorder->setAnswer("com/pindleapps/AdNetworks/AdsHandler", "NetworkIsPresent", "()I", std::int32_t{status});
}

void ServiceTest::writeCache(const std::string& text) const {
    std::ofstream out(writable / "ads.data", std::ios::binary | std::ios::trunc);
    out << text;
}

std::optional<std::string> ServiceTest::readCache() const {
    std::ifstream in(writable / "ads.data", std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServiceTest::pumpUntil(const std::function<bool()>& condition, std::chrono::milliseconds guard) {
    return testcommon::pumpUntil(condition, guard);
}

bool ServiceTest::pumpUntilIdle() {
    return pumpUntil([] { return loom::HttpClient::getInstance()->pendingCount() == 0; });
}

bool ServiceTest::logged(const std::string& line) const { return countLogged(line) > 0; }

std::size_t ServiceTest::countLogged(const std::string& line) const {
    return static_cast<std::size_t>(std::count(logLines.begin(), logLines.end(), line));
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start));
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string pngBytes(int width, int height, const fs::path& scratch) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        rgba[i] = 200;
        rgba[i + 1] = 40;
        rgba[i + 2] = static_cast<std::uint8_t>(i);
        rgba[i + 3] = 128;
    }
    loom::Image image;
    if (!image.initWithRawRGBA(width, height, rgba) || !image.saveToPNG(scratch.string(), true)) {
        return {};
    }
    std::ifstream in(scratch, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    fs::remove(scratch);
    return bytes.str();
}

}  // namespace servicetest
