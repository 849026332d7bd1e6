#pragma once
// The mediation as the started game has it: a recording host, the engine log captured, every
// game singleton as a fresh process has it, and the game state made, which installs the
// mediation's defaults as at start-up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/PindleAdServiceX.h"
#include "loom/base/Log.h"
#include "loom/director/View.h"
#include "loom/platform/HostCallRecorder.h"
#include "promo/CrossPromoX.h"
#include "shell/GameManager.h"
#include "shell/SharedState.h"
#include "support/AnalyticsEvents.h"

namespace ads::test {

class AdsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_host = std::make_shared<loom::HostCallRecorder>();
        m_previousHost = loom::HostCalls::shared().setBackend(m_host);
        resetSharedState();
        GameManager::sharedGameManager();
        m_previousFrame = loom::View::getInstance()->getFrameSize();
        m_previousSink = loom::setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    void TearDown() override {
        loom::setLogSink(m_previousSink);
        loom::View::getInstance()->setFrameSize(m_previousFrame);
        resetSharedState();
        loom::HostCalls::shared().setBackend(m_previousHost);
    }

    static PindleAdServiceX* ads() { return PindleAdServiceX::sharedPindleAdServiceX(); }
    static GameManager* game() { return GameManager::sharedGameManager(); }

    // The host methods called, in order, optionally leaving analytics out.
    std::vector<std::string> methods(bool withAnalytics = true) const {
        std::vector<std::string> out;
        for (const auto& call : m_host->calls()) {
            if (withAnalytics || call.method != "GASendEvent") {
                out.push_back(call.method);
            }
        }
        return out;
    }
    std::vector<std::vector<std::string>> events() const { return game::test::analyticsEventsOf(*m_host); }
    void forget() {
        m_host->clearCalls();
        m_log.clear();
    }
    bool logged(const std::string& line) const {
        for (const auto& l : m_log) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<loom::HostCallRecorder> m_host;
    std::vector<std::string> m_log;

private:
    std::shared_ptr<loom::HostCallBackend> m_previousHost;
    loom::LogSink m_previousSink;
    loom::Size m_previousFrame;
};

}  // namespace ads::test
