#pragma once
// The promotion scenes as a fresh process meets them: the game's own scene makers installed,
// the mediation on its built-in lists, the service not yet started, a host that reports the
// packages a test names as installed, and no transfer leaving the process (the shipped answer
// names icons on other hosts): the client's network access is none, and the transport under it
// refuses whatever would still reach it.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/PindleAdServiceX.h"
#include "loom/base/GameThread.h"
#include "loom/base/Log.h"
#include "loom/platform/HttpAccess.h"
#include "loom/platform/HttpClient.h"
#include "loom/platform/HttpTransport.h"
#include "promo/CrossPromoX.h"
#include "promo/PromoSceneMakers.h"
#include "support/SceneFixture.h"

namespace promo::test {

// Fails every transfer at once and remembers where each was going.
class RefusingTransport : public loom::HttpTransport {
public:
    explicit RefusingTransport(std::shared_ptr<std::vector<std::string>> urls) : m_urls(std::move(urls)) {}
    void start(loom::HttpTransfer transfer, loom::HttpTransferDone done) override {
        m_urls->push_back(transfer.url);
        loom::HttpResult result;
        result.error = "refused by the test";
        done(std::move(result));
    }
    void shutdown() override {}

private:
    std::shared_ptr<std::vector<std::string>> m_urls;
};

// Records every call like the recorder and answers the installed-app question per package.
class InstalledAppsHost : public loom::HostCallBackend {
public:
    explicit InstalledAppsHost(std::shared_ptr<loom::HostCallRecorder> recorder) : m_recorder(std::move(recorder)) {}
    loom::HostAnswer call(const loom::HostCallRequest& request, const loom::HostSignature& signature) override {
        loom::HostAnswer answer = m_recorder->call(request, signature);
        if (request.method == "isApplicationInstalled" && !request.args.empty()) {
            answer.found = true;
            answer.value = loom::hostBoolean(installed.count(std::get<std::string>(request.args.front())) > 0);
        }
        return answer;
    }
    std::set<std::string> installed;

private:
    std::shared_ptr<loom::HostCallRecorder> m_recorder;
};

class PromoFixture : public game::test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        m_installedHost = std::make_shared<InstalledAppsHost>(m_host);
        loom::HostCalls::shared().setBackend(m_installedHost);
        loom::HttpClient::destroyInstance();
        loom::HttpClient::setNetworkAccess(loom::NetworkAccess::None);
        loom::HttpClient::getInstance()->setTransport(std::make_unique<RefusingTransport>(m_transfers));
        loom::GameThreadQueue::shared().bindToCurrentThread();
        m_previousSink = loom::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        // As the game's start-up installs them.
        promo()->setSceneMakers(promoSceneMakers());
    }
    void TearDown() override {
        director()->reset();
        loom::HttpClient::destroyInstance();
        loom::GameThreadQueue::shared().runPending();
        loom::setLogSink(m_previousSink);
        SceneFixture::TearDown();
    }
    static CrossPromoX* promo() { return CrossPromoX::sharedCrossPromoX(); }

    void install(std::initializer_list<std::string> packages) { m_installedHost->installed.insert(packages); }

    // n promoted games "Game1" .. "Gamen", package "com.example.gamek", each with a copy of a
    // built-in icon in the writable directory, as the service leaves them.
    CrossPromoList* deliveredGames(int n) const {
        static const char* const kCodes[] = {"BB", "PP", "RR", "GG", "DD", "JJ", "TT", "CC"};
        loom::FileUtils& files = loom::FileUtils::getInstance();
        CrossPromoList* list = CrossPromoList::create();
        for (int k = 1; k <= n; ++k) {
            const std::string name = "Game" + std::to_string(k);
            const std::string icon = files.getWritablePath() + name + ".png";
            std::filesystem::copy_file(
                files.fullPathForFilename(std::string("CrossPromoX/Icon-") + kCodes[(k - 1) % 8] + ".png"), icon,
                std::filesystem::copy_options::overwrite_existing);
            const std::string package = "com.example.game" + std::to_string(k);
            list->addObject(CrossPromo::create(k, name, "http://127.0.0.1:9/" + name, icon,
                                               "market://details?id=" + package, "", package));
        }
        return list;
    }

    std::size_t countLogged(const std::string& line) const {
        return static_cast<std::size_t>(std::count(m_log.begin(), m_log.end(), line));
    }
    std::vector<std::string> openedUrls() const {
        std::vector<std::string> out;
        for (const auto& call : m_host->callsTo("openURL")) {
            out.push_back(std::get<std::string>(call.args.at(0)));
        }
        return out;
    }

    std::shared_ptr<InstalledAppsHost> m_installedHost;
    std::shared_ptr<std::vector<std::string>> m_transfers = std::make_shared<std::vector<std::string>>();
    std::vector<std::string> m_log;

private:
    loom::LogSink m_previousSink;
};

}  // namespace promo::test
