#pragma once
// What the service tests share: a temporary writable directory, a host that answers the
// network-status question, a captured log, a delegate that writes down what it hears, and a
// transport that lets only loopback traffic out.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loom/platform/HostCallRecorder.h"
#include "loom/platform/HttpTransport.h"
#include "service/PindleHTTPServiceX.h"
#include "service/PindleServiceDelegate.h"

namespace servicetest {

// What every transfer the client started looked like.
struct TransferLog {
    std::vector<loom::HttpTransfer> started;
    std::vector<std::string> refused;
};

// Writes down every transfer the HTTP client hands on, passes those to 127.0.0.1 to libcurl and
// fails every other one at once: a second guard behind the client's loopback access (the
// shipped sample names icons on other hosts). With `forward` off, everything fails.
class LoopbackOnlyTransport : public loom::HttpTransport {
public:
    LoopbackOnlyTransport(std::shared_ptr<TransferLog> log, bool forward);
    void start(loom::HttpTransfer transfer, loom::HttpTransferDone done) override;
    void shutdown() override;

private:
    std::shared_ptr<TransferLog> m_log;
    std::unique_ptr<loom::HttpTransport> m_curl;
};

// Each call as one line: "ads:null", "ads:at_end=[REVMOB#0/1/Interstitial];...",
// "games(true):Alpha/1,Beta/2". The last list of games is kept for closer looks.
class RecordingDelegate : public PindleServiceDelegate {
public:
    void onCrossPromoResponse(CrossPromoList* list, bool superCrossPromoMode) override;
    void onAdMediationResponse(AdPlacementDictionary* placements) override;

    static std::string describe(const AdPlacementDictionary* placements);
    static std::string describe(const CrossPromoList* list, bool mode);

    std::vector<std::string> calls;
    loom::RefPtr<CrossPromoList> lastGames;
};

class ServiceTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh client talking to `baseUrl`, reporting to `delegate`.
    loom::RefPtr<PindleHTTPServiceX> makeClient(const std::string& baseUrl = "http://127.0.0.1:1");
    void setNetworkStatus(int status);
    void writeCache(const std::string& text) const;
    std::optional<std::string> readCache() const;
    // Runs frames until the condition holds; false when the hang guard ran out first.
    bool pumpUntil(const std::function<bool()>& condition,
                   std::chrono::milliseconds guard = std::chrono::seconds(60));
    // Until every transfer the client started has been completed.
    bool pumpUntilIdle();
    bool logged(const std::string& line) const;
    std::size_t countLogged(const std::string& line) const;

    std::filesystem::path root;      // everything a test writes lives below it
    std::filesystem::path writable;  // root / "writable"
    std::shared_ptr<loom::HostCallRecorder> recorder;
    std::shared_ptr<loom::HostCallBackend> previousBackend;
    std::shared_ptr<TransferLog> transfers = std::make_shared<TransferLog>();
    std::vector<std::string> logLines;
    RecordingDelegate delegate;
    // Off: no transfer leaves the client (the bounded-random test).
    bool forwardLoopback = true;

private:
    std::function<void(std::string_view)> m_previousSink;
};

// The lines of a captured text, without their line ends.
std::vector<std::string> splitLines(const std::string& text);

// A PNG of w x h with an alpha channel, as bytes.
std::string pngBytes(int width, int height, const std::filesystem::path& scratch);

// A game id of the usual form, used as the secret key of the exchange.
inline constexpr const char* kGameKey = "0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9";

}  // namespace servicetest
