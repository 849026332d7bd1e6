#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "loom/base/AutoreleasePool.h"
#include "loom/base/GameThread.h"
#include "loom/platform/FileUtils.h"
#include "loom/platform/HttpRequest.h"
#include "loom/platform/HttpResponse.h"
#include "service/ServiceAnswers.h"
#include "service/ServiceLog.h"
#include "service/ServiceTestSupport.h"

// Bounded random inputs: mutated answers go to the answer parser and to the cache reader. The
// checks are the promises that hold for every input: no crash, no leaked object, exactly the
// results each path owes, and the cache replaced only by an answer that parsed.
namespace servicetest {
namespace {

constexpr int kAnswersPerReader = 2000;

class ServiceFuzzTest : public ServiceTest {
protected:
    void SetUp() override {
        forwardLoopback = false;  // every icon download fails at once, nothing leaves the process
        ServiceTest::SetUp();
    }

    std::string mutate(const std::vector<std::string>& seeds) {
        static const std::vector<std::string> pieces = {
            "{", "}", "[", "]", ",", ":", "\"", "null", "true", "false", "0", "-1", "99999999999999999999",
            "1.5", "\"x\"", "{}", "[]", "\"priority\"", "\"gameImpl\"", "\"adPriorities\"", "\"crossPromo\"",
            "\"crossPromoDetails\"", "\"adPlacementPriorities\"", "\"../x\"", "\"..\"", "\\u0000", "\\ud800",
            "\xff", "\n", std::string(1, '\0')};
        std::string text = seeds[pick(seeds.size())];
        const std::size_t steps = 1 + pick(4);
        for (std::size_t s = 0; s < steps; ++s) {
            const std::size_t at = text.empty() ? 0 : pick(text.size() + 1);
            switch (pick(6)) {
            case 0:  // one byte changed
                if (!text.empty()) {
                    text[std::min(at, text.size() - 1)] = static_cast<char>(pick(256));
                }
                break;
            case 1:
                text.insert(at, pieces[pick(pieces.size())]);
                break;
            case 2:  // a range removed
                text.erase(at, pick(40));
                break;
            case 3:  // a range doubled
                text.insert(at, text.substr(at, pick(60)));
                break;
            case 4:
                text.resize(at);
                break;
            default:  // the tail of another seed
                const std::string& other = seeds[pick(seeds.size())];
                text = text.substr(0, at) + other.substr(std::min(at, other.size()));
                break;
            }
        }
        return text;
    }

    std::size_t pick(std::size_t bound) { return bound == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, bound - 1)(m_random); }

    void settle() {
        loom::GameThreadQueue::shared().runPending();
        loom::AutoreleasePool::current().drain();
    }

    std::vector<std::string> seeds() const {
        const std::string base = "http://127.0.0.1:1";
        const std::string games = R"("crossPromo":)" +
                                  crossPromo({gameEntry("Alpha", 2, base + "/a", kGameKey), gameEntry("Beta", 1, base + "/b")});
        std::vector<std::string> list = {
            rootObject({R"("crossPromoMode":true)", kGoodPlacements, games}),
            cachedAnswer(base),
            rootObject({R"("adPlacementPriorities":[)" + kLaunchPlacement + R"(,"oops"])", games}),
        };
        if (auto sample = loom::FileUtils::getInstance().getStringFromFile("SampleJson.txt")) {
            list.push_back(*sample);
        }
        return list;
    }

    std::mt19937_64 m_random{20240611};
};

bool isGames(const std::string& call) { return call.rfind("games(", 0) == 0; }
bool isAds(const std::string& call) { return call.rfind("ads:", 0) == 0; }

TEST_F(ServiceFuzzTest, MutatedAnswersAlwaysEndWithUsableResultsWhenTheCacheIsGood) {
    const std::vector<std::string> inputs = seeds();
    const std::string cache = cachedAnswer("http://127.0.0.1:1");
    ServiceLog::addSecret(kGameKey);
    makeClient();
    settle();
    const std::int64_t liveBefore = loom::Ref::liveCount();
    ::testing::internal::CaptureStderr();
    int run = 0;
    int accepted = 0;
    for (; run < kAnswersPerReader; ++run) {
        const std::string body = mutate(inputs);
        writeCache(cache);
        delegate.calls.clear();
        delegate.lastGames = nullptr;  // held lists would count as leaks
        logLines.clear();
        {
            loom::RefPtr<PindleHTTPServiceX> client = PindleHTTPServiceX::create();
            client->setDelagate(&delegate);
            loom::RefPtr<loom::HttpRequest> request = loom::HttpRequest::create();
            loom::RefPtr<loom::HttpResponse> response = loom::HttpResponse::create(request.get());
            response->setSucceed(true);
            response->setResponseCode(200);
            response->setResponseData(std::vector<char>(body.begin(), body.end()));
            client->onHttpResponseGameImplementation(nullptr, response.get());
        }
        settle();
        // The good cache covers whatever the answer lacks: one usable result of each kind.
        ASSERT_EQ(delegate.calls.size(), 2u) << ::testing::PrintToString(body);
        ASSERT_TRUE(isAds(delegate.calls[0]) && delegate.calls[0] != "ads:null") << delegate.calls[0];
        ASSERT_TRUE(isGames(delegate.calls[1]) && delegate.calls[1].back() != ':') << delegate.calls[1];
        const std::optional<std::string> after = readCache();
        ASSERT_TRUE(after == cache || after == body);
        accepted += after == body && body != cache;
        for (const auto& line : logLines) {
            ASSERT_EQ(line.find(kGameKey), std::string::npos) << line;
        }
    }
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find(kGameKey), std::string::npos);
    ASSERT_TRUE(pumpUntilIdle());
    delegate.lastGames = nullptr;
    settle();
    EXPECT_EQ(loom::Ref::liveCount(), liveBefore);
    EXPECT_EQ(run, kAnswersPerReader);
    // Some mutations stay usable answers: the parser, not only the fallback, was exercised.
    EXPECT_GT(accepted, 0);
    RecordProperty("inputs", run);
    RecordProperty("accepted", accepted);
}

TEST_F(ServiceFuzzTest, MutatedCacheFilesOweExactlyTheResultsOfTheirKind) {
    const std::vector<std::string> inputs = seeds();
    makeClient();
    settle();
    const std::int64_t liveBefore = loom::Ref::liveCount();
    ::testing::internal::CaptureStderr();
    int run = 0;
    for (; run < kAnswersPerReader; ++run) {
        const std::string text = mutate(inputs);
        writeCache(text);
        const auto kind = static_cast<FallbackKind>(pick(3));
        delegate.calls.clear();
        delegate.lastGames = nullptr;  // held lists would count as leaks
        logLines.clear();
        {
            loom::RefPtr<PindleHTTPServiceX> client = PindleHTTPServiceX::create();
            client->setDelagate(&delegate);
            client->getGameImplementationFromFile(kind);
        }
        settle();
        const auto& calls = delegate.calls;
        switch (kind) {
        case FallbackKind::Both:
            // Placements first; the games are skipped only when the placements were no array.
            ASSERT_TRUE(calls.size() == 1 || calls.size() == 2) << ::testing::PrintToString(text);
            ASSERT_TRUE(isAds(calls[0]));
            ASSERT_TRUE(calls.size() == 1 || isGames(calls[1]));
            break;
        case FallbackKind::Placements:
            ASSERT_EQ(calls.size(), 1u);
            ASSERT_TRUE(isAds(calls[0]));
            break;
        case FallbackKind::Games:
            ASSERT_EQ(calls.size(), 1u);
            ASSERT_TRUE(isGames(calls[0]));
            break;
        }
        // Reading never writes.
        ASSERT_EQ(readCache(), text);
    }
    ::testing::internal::GetCapturedStderr();
    ASSERT_TRUE(pumpUntilIdle());
    delegate.lastGames = nullptr;
    settle();
    EXPECT_EQ(loom::Ref::liveCount(), liveBefore);
    RecordProperty("inputs", run);
}

}  // namespace
}  // namespace servicetest
