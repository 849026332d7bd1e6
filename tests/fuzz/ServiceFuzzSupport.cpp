/*
 * Sets up the service client for fuzzing and checks what it did with an input. The world is built
 * once: it points the engine's files at a scratch directory, catches the log and makes transfers
 * fail. For each client the order matters: newClient() clears the cache file and the log and notes
 * the live object count, the target feeds the client, checkHeard() reads the delegate and the log,
 * and settleAndCheckNothingLeft() compares the count.
 */
#include "ServiceFuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "FuzzSupport.h"
#include "loom/base/AutoreleasePool.h"
#include "loom/base/GameThread.h"
#include "loom/base/Ref.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/HttpTransport.h"
#include "service/FileOperation.h"
#include "service/ServiceLog.h"

namespace fuzzsupport {

namespace {

// The secrets of an exchange; none may show in any line, whatever the answer holds.
constexpr const char* kGameKey = "6d656e64-6f72-4100-8000-000000000001";
constexpr const char* kEmail = "grown.up@mail.invalid";
constexpr const char* kToken = "ya29.fuzz-token";

// A second guard behind the client's network access, which is none: nothing gets out.
class RefusingTransport : public loom::HttpTransport {
public:
    // Completes with an error inside the call itself, so no transfer is left running for
    // shutdown() to stop.
    void start(loom::HttpTransfer, loom::HttpTransferDone done) override {
        loom::HttpResult result;
        result.error = "refused: the fuzz targets reach no network";
        done(std::move(result));
    }
    void shutdown() override {}
};

// Equal priorities may follow each other: 1, 1, 3 passes and 3, 1 does not. `first` keeps a
// negative opening priority from being compared with the initial 0.
void checkSorted(const CrossPromoList& list) {
    int previous = 0;
    bool first = true;
    for (const auto& game : list) {
        if (!first && game->getPriority() < previous) {
            broken("promoted games not in ascending priority");
        }
        previous = game->getPriority();
        first = false;
    }
}

// An empty path is accepted. With a writable directory of /w/, the path /w/a.png leaves a.png and
// passes, /w/x/a.png fails on the slash, and /w/.png fails because a name must stand before the
// extension. The last comparison needs the writable path to end in a slash.
void checkIconPath(const CrossPromo& game, const std::string& writable) {
    const std::string& path = game.getLocalImagePath();
    if (path.empty()) {
        return;
    }
    if (path.compare(0, writable.size(), writable) != 0) {
        broken("icon path outside the writable directory: " + path);
    }
    const std::string file = path.substr(writable.size());
    if (file.find('/') != std::string::npos || file.size() <= 4 || file.compare(file.size() - 4, 4, ".png") != 0) {
        broken("icon path is not one file of the writable directory: " + path);
    }
    if (std::filesystem::path(path).lexically_normal().parent_path().string() + "/" != writable) {
        broken("icon path leaves the writable directory: " + path);
    }
}

}  // namespace

void HeardDelegate::onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) {
    order.push_back('g');
    games.push_back({list, superCrossPromoMode});
}

void HeardDelegate::onAdMediationResponse(AdPlacementDictionary* dictionary) {
    order.push_back('a');
    placements.emplace_back(dictionary);
}

ServiceWorld& ServiceWorld::get() {
    static ServiceWorld* world = new ServiceWorld();  // lives for the process
    return *world;
}

ServiceWorld::ServiceWorld() {
    loom::FileUtils& files = loom::FileUtils::getInstance();
    files.setWritablePath(scratchDirectory() + "writable");
    files.setResourceRoot(MENDORA_SAMPLE_DIR);
    captureLog();
    loom::GameThreadQueue::shared().bindToCurrentThread();
    loom::HttpClient::setNetworkAccess(loom::NetworkAccess::None);
    loom::HttpClient::getInstance()->setTransport(std::make_unique<RefusingTransport>());
    ServiceLog::addSecret(kGameKey);
    ServiceLog::addSecret(kEmail);
    ServiceLog::addSecret(kToken);
    loom::AutoreleasePool::current().drain();
}

std::string ServiceWorld::cachePath() const { return FileOperation::cachePath(); }

// The pool is drained before the count is taken, so leftovers due for release are not counted, and
// the client is created after it, so the client itself must be gone by the settle check.
loom::RefPtr<PindleHTTPServiceX> ServiceWorld::newClient(HeardDelegate& delegate) {
    std::error_code ignored;
    std::filesystem::remove(cachePath(), ignored);
    clearLog();
    loom::AutoreleasePool::current().drain();
    m_liveBefore = loom::Ref::liveCount();
    loom::RefPtr<PindleHTTPServiceX> client = PindleHTTPServiceX::create();
    client->setDelagate(&delegate);
    return client;
}

// Call after newClient(), which deletes the cache file.
void ServiceWorld::writeCache(const std::string& text) const {
    std::ofstream out(cachePath(), std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) {
        broken("cannot write the cache file");
    }
}

// The caller must first drop its client reference and the results held by the delegate, since each
// would count as left behind.
void ServiceWorld::settleAndCheckNothingLeft() {
    // Icon transfers fail in the next frame; their completions release the client.
    for (int frame = 0; frame < 4 && loom::HttpClient::getInstance()->pendingCount() > 0; ++frame) {
        loom::GameThreadQueue::shared().runPending();
        loom::AutoreleasePool::current().drain();
    }
    if (loom::HttpClient::getInstance()->pendingCount() != 0) {
        broken("icon requests still pending after their refusal");
    }
    loom::AutoreleasePool::current().drain();
    // The count must match exactly: falling below the starting one also fails.
    if (loom::Ref::liveCount() != m_liveBefore) {
        broken("engine objects left behind: " + std::to_string(loom::Ref::liveCount() - m_liveBefore));
    }
}

void ServiceWorld::checkHeard(const HeardDelegate& delegate) const {
    const std::string writable = loom::FileUtils::getInstance().getWritablePath();
    for (const HeardGames& heard : delegate.games) {
        if (!heard.list) {
            broken("a null list of promoted games");
        }
        checkSorted(*heard.list);
        for (const auto& game : *heard.list) {
            checkIconPath(*game, writable);
        }
    }
    const std::string& lines = lastLogLines();
    for (const char* secret : {kGameKey, kEmail, kToken}) {
        if (lines.find(secret) != std::string::npos) {
            broken(std::string("a secret in the log: ") + secret);
        }
    }
}

}  // namespace fuzzsupport
