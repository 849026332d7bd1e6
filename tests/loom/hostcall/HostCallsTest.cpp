/*
 * Tests calls from the engine to its host, from typed C++ arguments through the signature check
 * and a backend to the converted answer. The fixture swaps the backend, observer, message box
 * presenter and log sink of the process for ones that record, and restores them afterwards. Most
 * tests use a recorder with configured answers, while others plug in a registry whose handlers run
 * as the host. Each call can thus be judged by its return value and by what was observed, logged
 * or shown.
 */
#include <gtest/gtest.h>

#include <memory>

#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HostCallActivity.h"
#include "loom/platform/HostCallRecorder.h"
#include "loom/platform/HostCallRegistry.h"

namespace loom {
namespace {

constexpr const char* kAds = "com/pindleapps/AdNetworks/AdsHandler";
constexpr const char* kGameCenter = "com/android/googleplayservices/GameCenter";

// Asks whether toHostArg() accepts a type without calling it, so the assertions below check at
// compile time which argument types a call can take.
template <class T>
concept HostArgument = requires(T value) { toHostArg(value); };
static_assert(HostArgument<bool> && HostArgument<int> && HostArgument<std::int64_t>);
static_assert(HostArgument<std::string> && HostArgument<const char*> && HostArgument<std::string_view>);
// These would reach the host as something they are not.
static_assert(!HostArgument<float> && !HostArgument<double> && !HostArgument<const int*>);

// HostCalls::shared(), the presenter and the log sink are state of the whole process, so each test
// has to put back what it replaced or later tests would see its recorder.
class HostCallsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_previousBackend = HostCalls::shared().setBackend(m_recorder);
        m_previousObserver = HostCalls::shared().setObserver([this](const HostCallRecord& r) { m_observed.push_back(r); });
        // The presenter receives the message first, but the pair is stored with the title first;
        // the tests read first as the title.
        m_previousPresenter = setMessageBoxPresenter(
            [this](const std::string& message, const std::string& title) { m_boxes.push_back({title, message}); });
        m_previousSink = setLogSink([this](std::string_view line) { m_log.emplace_back(line); });
    }
    // The observer, presenter and sink installed in SetUp() capture this, so they have to be gone
    // before the fixture is destroyed.
    void TearDown() override {
        HostCalls::shared().setBackend(m_previousBackend);
        HostCalls::shared().setObserver(m_previousObserver);
        setMessageBoxPresenter(m_previousPresenter);
        setLogSink(m_previousSink);
    }

    HostCalls& calls() { return HostCalls::shared(); }

    std::shared_ptr<HostCallRecorder> m_recorder = std::make_shared<HostCallRecorder>();
    std::vector<HostCallRecord> m_observed;
    std::vector<std::pair<std::string, std::string>> m_boxes;  // title, message
    std::vector<std::string> m_log;

private:
    std::shared_ptr<HostCallBackend> m_previousBackend;
    HostCalls::Observer m_previousObserver;
    MessageBoxPresenter m_previousPresenter;
    LogSink m_previousSink;
};

TEST_F(HostCallsTest, ArgumentsReachTheHostWithTheirTypesAndValues) {
    const std::string label = "Home \xC3\xA9";
    // A literal, a string_view and a std::string all have to arrive as equal string arguments,
    // including the non-ASCII bytes in the label.
    calls().callVoid(kAds, "GASendEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", "Engagement",
                     std::string_view("Button"), label);
    // The value lies beyond the 32-bit range, so a narrowing on the way to the host would change
    // it.
    const std::int64_t slot = -5'000'000'000;
    calls().callVoid(kAds, "IM_InitInterstitial", "(Ljava/lang/String;J)V", "app", slot);
    // The cast is needed because a plain -7 is an int, which does not fit the J in the signature.
    calls().callVoid(kAds, "IM_InitBanner", "(Ljava/lang/String;J)V", "app", static_cast<std::int64_t>(-7));
    // A null C string is passed on as an empty text, as the last comparison of this test shows.
    calls().callVoid(kAds, "probe", "(ZILjava/lang/String;)V", true, -2, static_cast<const char*>(nullptr));

    ASSERT_EQ(m_recorder->calls().size(), 4u);
    const HostCallRecord& event = m_recorder->calls()[0];
    EXPECT_EQ(event.classPath, kAds);
    EXPECT_EQ(event.method, "GASendEvent");
    EXPECT_EQ(event.signature, "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(event.args, (std::vector<HostArg>{std::string("Engagement"), std::string("Button"), label}));
    EXPECT_EQ(m_recorder->calls()[1].args, (std::vector<HostArg>{std::string("app"), std::int64_t{-5'000'000'000}}));
    EXPECT_EQ(m_recorder->calls()[2].args, (std::vector<HostArg>{std::string("app"), std::int64_t{-7}}));
    EXPECT_EQ(m_recorder->calls()[3].args, (std::vector<HostArg>{true, std::int32_t{-2}, std::string()}));
    EXPECT_TRUE(m_boxes.empty());
}

// The host's boolean is a raw byte, and any value other than 1 reads as false: 2 and 255 are not
// taken as true although they are nonzero.
TEST_F(HostCallsTest, BooleanAnswerIsTrueOnlyForExactlyOne) {
    const std::pair<std::uint8_t, bool> cases[] = {{0, false}, {1, true}, {2, false}, {255, false}};
    for (const auto& [raw, expected] : cases) {
        // Setting an answer again for the same class, method and signature replaces the earlier
        // one, so each pass sees its own byte.
        m_recorder->setAnswer(kGameCenter, "isSignedIn", "()Z", HostBoolean{raw});
        EXPECT_EQ(calls().callBool(kGameCenter, "isSignedIn", "()Z"), expected) << int(raw);
    }
}

TEST_F(HostCallsTest, NumberAndTextAnswersKeepTheirValues) {
    m_recorder->setAnswer(kAds, "NetworkIsPresent", "()I", std::int32_t{-1});
    // Too large for 32 bits, so it shows that callLong() keeps the full width.
    m_recorder->setAnswer(kAds, "big", "()J", std::int64_t{-9'000'000'000});
    m_recorder->setAnswer(kGameCenter, "getUserEmailAddress", "()Ljava/lang/String;", std::string("\xE2\x9C\x82"));
    m_recorder->setAnswer(kGameCenter, "getUserGPAuthToken", "()Ljava/lang/String;", std::string());
    m_recorder->setAnswer(kAds, "nullText", "()Ljava/lang/String;", std::monostate{});

    EXPECT_EQ(calls().callInt(kAds, "NetworkIsPresent", "()I"), -1);
    EXPECT_EQ(calls().callLong(kAds, "big", "()J"), -9'000'000'000);
    EXPECT_EQ(calls().callString(kGameCenter, "getUserEmailAddress", "()Ljava/lang/String;"), "\xE2\x9C\x82");
    // An empty text is an answer; a null one is none.
    EXPECT_EQ(calls().callString(kGameCenter, "getUserGPAuthToken", "()Ljava/lang/String;"), std::string());
    // The result is an optional: std::monostate stands for the host's null and gives nullopt,
    // whereas an empty text gives an engaged, empty string.
    EXPECT_EQ(calls().callString(kAds, "nullText", "()Ljava/lang/String;"), std::nullopt);
}

TEST_F(HostCallsTest, MissingMethodsGiveNeutralResultsAndAreObservedAsNotFound) {
    // By default the recorder reports methods without a configured answer as found; this turns
    // that off so that they count as missing.
    m_recorder->setFindsUnconfigured(false);
    // A configured answer for another signature must not leak into this one.
    m_recorder->setAnswer(kAds, "NetworkIsPresent", "()J", std::int64_t{2});

    calls().callVoid(kAds, "GAStartServices", "(Ljava/lang/String;)V", "UA-12345678-01");
    EXPECT_FALSE(calls().callBool(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", "com.x"));
    EXPECT_EQ(calls().callInt(kAds, "NetworkIsPresent", "()I"), 0);
    EXPECT_EQ(calls().callLong(kAds, "nothing", "()J"), 0);
    EXPECT_EQ(calls().callString(kGameCenter, "getUserEmailAddress", "()Ljava/lang/String;"), std::nullopt);

    // The observer is told of calls that found no method, with their arguments and signature
    // intact, so all five appear here.
    ASSERT_EQ(m_observed.size(), 5u);
    for (const HostCallRecord& record : m_observed) {
        EXPECT_FALSE(record.found) << record.method;
    }
    EXPECT_EQ(m_observed[0].args, (std::vector<HostArg>{std::string("UA-12345678-01")}));
    EXPECT_EQ(m_observed[1].signature, "(Ljava/lang/String;)Z");
    // A missing method is a silent no-op.
    EXPECT_TRUE(m_log.empty());
    EXPECT_TRUE(m_boxes.empty());

    // The answer 2 configured above for this very signature must give way to the missing mark, so
    // the call falls back to 0.
    m_recorder->setMissing(kAds, "NetworkIsPresent", "()J");
    EXPECT_EQ(calls().callLong(kAds, "NetworkIsPresent", "()J"), 0);
}

// Having no backend behaves like a missing method: the caller gets the neutral false and the
// observer still sees the call, while the recorder that was replaced sees nothing.
TEST_F(HostCallsTest, WithoutABackendNothingIsFound) {
    calls().setBackend(nullptr);
    EXPECT_FALSE(calls().callBool(kGameCenter, "showScores", "()Z"));
    ASSERT_EQ(m_observed.size(), 1u);
    EXPECT_FALSE(m_observed[0].found);
    EXPECT_TRUE(m_recorder->calls().empty());
}

TEST_F(HostCallsTest, FoundCallsAreObservedAsFound) {
    calls().callVoid(kAds, "rateApp", "(Ljava/lang/String;)V", "");
    ASSERT_EQ(m_observed.size(), 1u);
    EXPECT_TRUE(m_observed[0].found);
    EXPECT_EQ(m_observed[0].method, "rateApp");
    EXPECT_EQ(m_observed[0].args, (std::vector<HostArg>{std::string()}));
}

// In a debug build the mismatch ends the process, and the death test runs the call in a child, so
// nothing it does is visible here. With NDEBUG the call runs in this process, returns a neutral
// value and reports through a message box and the log, which is why the detailed checks are
// limited to that build.
TEST_F(HostCallsTest, ArgumentsThatDoNotFitTheSignatureNeverReachTheHost) {
    m_recorder->setAnswer(kAds, "NetworkIsPresent", "()Z", HostBoolean{1});
    // Starts at -1 so that the 0 expected later can only have come from the call.
    std::int32_t status = -1;
    EXPECT_DEBUG_DEATH(status = calls().callInt(kAds, "NetworkIsPresent", "()Z"), "does not fit its signature");
    // An int variable for a J parameter is the case to catch: its value 5 would fit a long, but
    // its type does not.
    int id = 5;
    EXPECT_DEBUG_DEATH(calls().callVoid(kAds, "IM_InitBanner", "(Ljava/lang/String;J)V", "app", id),
                       "does not fit its signature");
#ifdef NDEBUG
    EXPECT_EQ(status, 0);
    // The mismatch is found before the backend or the observer is involved, so both stay empty
    // even though an answer was configured.
    EXPECT_TRUE(m_recorder->calls().empty());
    EXPECT_TRUE(m_observed.empty());
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].first, "Assert error");
    EXPECT_EQ(m_boxes[0].second,
              "host call com/pindleapps/AdNetworks/AdsHandler.NetworkIsPresent ()Z: the caller asks for int, "
              "the signature returns boolean");
    EXPECT_EQ(m_boxes[1].second,
              "host call com/pindleapps/AdNetworks/AdsHandler.IM_InitBanner (Ljava/lang/String;J)V: argument 2 is "
              "int, the signature wants long");
    EXPECT_EQ(m_log.size(), 2u);
#else
    (void)status;
#endif
}

// A handler is looked up by class, name and signature together. Calling NetworkIsPresent with
// "()J" therefore misses the "()I" handler, and the observer marks that call as not found.
TEST_F(HostCallsTest, RegisteredHandlersAnswerAndEverythingElseIsMissing) {
    auto registry = std::make_shared<HostCallRegistry>();
    calls().setBackend(registry);
    // The handler writes here by reference, so the registry must make no calls to it once this
    // test body has ended.
    std::vector<HostArg> seen;
    ASSERT_TRUE(registry->add(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z",
                              [&](const std::vector<HostArg>& args) -> HostValue {
                                  seen = args;
                                  return hostBoolean(true);
                              }));
    ASSERT_TRUE(registry->add(kAds, "NetworkIsPresent", "()I", [](const auto&) -> HostValue { return 2; }));

    EXPECT_TRUE(calls().callBool(kAds, "isApplicationInstalled", "(Ljava/lang/String;)Z", "com.pindleapps.x"));
    EXPECT_EQ(seen, (std::vector<HostArg>{std::string("com.pindleapps.x")}));
    EXPECT_EQ(calls().callInt(kAds, "NetworkIsPresent", "()I"), 2);
    // Same name, other signature: not the registered method.
    EXPECT_EQ(calls().callLong(kAds, "NetworkIsPresent", "()J"), 0);
    calls().callVoid(kAds, "GAStartServices", "(Ljava/lang/String;)V", "x");
    ASSERT_EQ(m_observed.size(), 4u);
    EXPECT_TRUE(m_observed[1].found);
    EXPECT_FALSE(m_observed[2].found);
    EXPECT_FALSE(m_observed[3].found);

    // Removal takes effect on the next call, which goes back to the neutral 0 instead of the
    // handler's 2.
    registry->remove(kAds, "NetworkIsPresent", "()I");
    EXPECT_EQ(calls().callInt(kAds, "NetworkIsPresent", "()I"), 0);
    EXPECT_FALSE(registry->contains(kAds, "NetworkIsPresent", "()I"));
}

// Two faults are caught at different times: an unsupported signature when the handler is added,
// and a wrong answer type only when the method is called. Each leaves one line in the log.
TEST_F(HostCallsTest, RegistryRejectsBadSignaturesAndWrongAnswerTypes) {
    auto registry = std::make_shared<HostCallRegistry>();
    calls().setBackend(registry);
    EXPECT_FALSE(registry->add(kAds, "scale", "(F)V", [](const auto&) -> HostValue { return {}; }));
    EXPECT_FALSE(registry->contains(kAds, "scale", "(F)V"));
    ASSERT_EQ(m_log.size(), 1u);
    EXPECT_NE(m_log[0].find("com/pindleapps/AdNetworks/AdsHandler.scale not registered"), std::string::npos);

    // A handler answering an int for a boolean method is the handler's bug: neutral result, logged.
    registry->add(kGameCenter, "isSignedIn", "()Z", [](const auto&) -> HostValue { return std::int32_t{1}; });
    // The handler's int 1 must not be converted to true; only a boolean answer counts for a Z
    // method.
    EXPECT_FALSE(calls().callBool(kGameCenter, "isSignedIn", "()Z"));
    ASSERT_EQ(m_log.size(), 2u);
    EXPECT_NE(m_log[1].find("isSignedIn ()Z: the host answered a value of another type"), std::string::npos);
}

// Calls may nest, so dispatch must not hold a non-recursive lock while a handler runs. The
// observer hears of a call after its handler has returned, which puts inner before outer.
TEST_F(HostCallsTest, HandlersMayMakeHostCallsThemselves) {
    auto registry = std::make_shared<HostCallRegistry>();
    calls().setBackend(registry);
    registry->add(kAds, "inner", "()V", [](const auto&) -> HostValue { return {}; });
    registry->add(kAds, "outer", "()I", [](const auto&) -> HostValue {
        HostCalls::shared().callVoid(kAds, "inner", "()V");
        return std::int32_t{7};
    });
    EXPECT_EQ(calls().callInt(kAds, "outer", "()I"), 7);
    ASSERT_EQ(m_observed.size(), 2u);
    EXPECT_EQ(m_observed[0].method, "inner");
    EXPECT_EQ(m_observed[1].method, "outer");
}

// The C++ function takes the message first and the host method the title first. Both are strings,
// so the signature check could not notice a swap; comparing the recorded order does.
TEST_F(HostCallsTest, ActivityCallsPassTitleBeforeMessage) {
    openURL("market://details?id=com.pindleapps.velmora");
    showMessageBoxOnHost("the message", "the title");
    // With the recorder as backend this is merely recorded, so the test process carries on to the
    // checks below.
    terminateProcess();
    const auto& recorded = m_recorder->calls();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].classPath, "org/loom/LoomActivity");
    EXPECT_EQ(recorded[0].method, "openURL");
    EXPECT_EQ(recorded[0].args, (std::vector<HostArg>{std::string("market://details?id=com.pindleapps.velmora")}));
    EXPECT_EQ(recorded[1].method, "showMessageBox");
    EXPECT_EQ(recorded[1].signature, "(Ljava/lang/String;Ljava/lang/String;)V");
    EXPECT_EQ(recorded[1].args, (std::vector<HostArg>{std::string("the title"), std::string("the message")}));
    EXPECT_EQ(recorded[2].method, "terminateProcess");
    EXPECT_EQ(recorded[2].signature, "()V");
}

}  // namespace
}  // namespace loom
