/*
 * Passes each call from the game to the host application by naming a class, a method and a JNI
 * signature for the shared HostCalls object. Nothing is computed on the way: arguments go over in
 * order and an answer, if there is one, comes straight back. The only state kept is the text
 * buffer of each of the two games-service getters.
 */
#include "bridge/AppBridges.h"

#include <cstdint>
#include <optional>

#include "bridge/HostClasses.h"
#include "loom/platform/HostCall.h"

namespace {

constexpr const char* kText = "(Ljava/lang/String;)V";
constexpr const char* kNone = "()V";
constexpr const char* kThreeTexts = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";

loom::HostCalls& host() { return loom::HostCalls::shared(); }

// The games-service getters keep their answer in a buffer of their own; a missing method or
// a null answer leaves a single space.
const char* fillBuffer(std::string& buffer, std::optional<std::string> answer) {
    // An empty answer stays empty; only a missing one becomes the space. The assignment overwrites
    // the text behind any pointer handed out earlier from the same buffer.
    buffer = answer ? std::move(*answer) : std::string(" ");
    return buffer.c_str();
}

}  // namespace

void GoogleAnalyticsX::GA_initServices(const std::string& trackingId) {
    // The host's method names are looked up as text and may differ from the C++ ones, as here, so
    // renaming a C++ method must leave its string alone.
    host().callVoid(hostclass::kAdsHandler, "GAStartServices", kText, trackingId);
}
void GoogleAnalyticsX::GA_sendScreenMeasurement(const std::string& screenName) {
    host().callVoid(hostclass::kAdsHandler, "GASendScreenMeasure", kText, screenName);
}
void GoogleAnalyticsX::GA_sendEvent(const std::string& category, const std::string& action, const std::string& label) {
    host().callVoid(hostclass::kAdsHandler, "GASendEvent", kThreeTexts, category, action, label);
}

void FacebookX::FB_postWithLatestImage(const std::string& story) {
    host().callVoid(hostclass::kAdsHandler, "postFBStory", kText, story);
}

void RateX::rateApp(const std::string& text) { host().callVoid(hostclass::kAdsHandler, "rateApp", kText, text); }
void RateX::autoRateApp(const std::string& text) {
    host().callVoid(hostclass::kAdsHandler, "autoRateApp", kText, text);
}

void ScreenshotX::saveScreenshotToGallery(const std::string& name, int, int) {
    host().callVoid(hostclass::kAdsHandler, "saveScreenshotToGallery", kText, name);
}

void PindleNotificationsX::PN_setupLocalNotifications(const std::string& t1, const std::string& t2,
                                                      const std::string& t3, const std::string& t4,
                                                      const std::string& t5, int number) {
    // Five String entries and an I, for t1 to t5 and the number. The cast gives the 32 bits of a
    // Java int.
    host().callVoid(hostclass::kAdsHandler, "PN_setupLocalNotifications",
                    "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;I)V",
                    t1, t2, t3, t4, t5, static_cast<std::int32_t>(number));
}

int PindleReachabilityX::ReturnNetworkStatus() {
    // The host's number goes back unchanged. A host without the method gives 0, which is not the 2
    // of a usable network.
    return host().callInt(hostclass::kAdsHandler, "NetworkIsPresent", "()I");
}

void TapjoyX::requestTapjoyConnect(const std::string& appId, const std::string& secretKey) {
    // Looked up on kVelmora, not on kAdsHandler like the calls around it.
    host().callVoid(hostclass::kVelmora, "requestTapjoy", "(Ljava/lang/String;Ljava/lang/String;)V", appId,
                    secretKey);
}

void ViralX::viralShare(const std::string& t1, const std::string& t2, const std::string& t3) {
    host().callVoid(hostclass::kAdsHandler, "viralShare", kThreeTexts, t1, t2, t3);
}
void ViralX::viralNewsletter() { host().callVoid(hostclass::kAdsHandler, "viralNewsletter", kNone); }

void GameCenter::login() { host().callVoid(hostclass::kGameCenter, "login", kNone); }
// False can mean the host's own answer or a host without the method; the caller cannot tell which.
bool GameCenter::showAchievements() { return host().callBool(hostclass::kGameCenter, "showAchievements", "()Z"); }

const char* GameCenter::getUserEmailAddress() {
    static std::string* buffer = new std::string(" ");  // never freed: callers keep the pointer
    return fillBuffer(*buffer, host().callString(hostclass::kGameCenter, "getUserEmailAddress", "()Ljava/lang/String;"));
}

const char* GameCenter::getUserGPAuthToken() {
    // Separate from the e-mail getter's buffer, so calling one getter leaves the other's pointer
    // valid.
    static std::string* buffer = new std::string(" ");
    return fillBuffer(*buffer, host().callString(hostclass::kGameCenter, "getUserGPAuthToken", "()Ljava/lang/String;"));
}

void GameCenter::postAchievement(const std::string& achievementId, int value) {
    host().callVoid(hostclass::kGameCenter, "postAchievement", "(Ljava/lang/String;I)V", achievementId,
                    static_cast<std::int32_t>(value));
}
void GameCenter::clearAllAchievements() { host().callVoid(hostclass::kGameCenter, "clearAllAchievements", kNone); }
bool GameCenter::showScores() { return host().callBool(hostclass::kGameCenter, "showScores", "()Z"); }
void GameCenter::postScore(const std::string& boardId, int score) {
    host().callVoid(hostclass::kGameCenter, "postScore", "(Ljava/lang/String;I)V", boardId,
                    static_cast<std::int32_t>(score));
}
void GameCenter::clearAllScores() { host().callVoid(hostclass::kGameCenter, "clearAllScores", kNone); }
void GameCenter::signIn() { host().callVoid(hostclass::kGameCenter, "signIn", kNone); }
void GameCenter::signOut() { host().callVoid(hostclass::kGameCenter, "signOut", kNone); }
bool GameCenter::isGameInstalled(const std::string& packageName) {
    // The host calls this isApplicationInstalled.
    return host().callBool(hostclass::kGameCenter, "isApplicationInstalled", "(Ljava/lang/String;)Z", packageName);
}
