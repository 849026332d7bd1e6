#pragma once
// Calls into the host for analytics, sharing, rating, notifications, the gallery, the network
// status and the games service. A method the host lacks makes the call a no-op with a neutral
// result: false, 0, or a single space for the games-service texts.

#include <string>

class GoogleAnalyticsX {
public:
    static void GA_initServices(const std::string& trackingId);
    static void GA_sendScreenMeasurement(const std::string& screenName);
    static void GA_sendEvent(const std::string& category, const std::string& action, const std::string& label);
};

class FacebookX {
public:
    static void FB_postWithLatestImage(const std::string& story);
};

class RateX {
public:
    static void rateApp(const std::string& text);
    static void autoRateApp(const std::string& text);
};

class ScreenshotX {
public:
    // The host names and stores the picture; the size is not passed.
    static void saveScreenshotToGallery(const std::string& name, int width, int height);
};

class PindleNotificationsX {
public:
    static void PN_setupLocalNotifications(const std::string& t1, const std::string& t2, const std::string& t3,
                                           const std::string& t4, const std::string& t5, int number);
};

class PindleReachabilityX {
public:
    // 2 when the network can be used.
    static int ReturnNetworkStatus();
};

class TapjoyX {
public:
    static void requestTapjoyConnect(const std::string& appId, const std::string& secretKey);
};

class ViralX {
public:
    static void viralShare(const std::string& t1, const std::string& t2, const std::string& t3);
    static void viralNewsletter();
};

class GameCenter {
public:
    static void login();
    static bool showAchievements();
    // Each answers its own buffer, which lives for the process and stays valid until the next
    // call of the same getter; " " when the host has no answer.
    static const char* getUserEmailAddress();
    static const char* getUserGPAuthToken();
    static void postAchievement(const std::string& achievementId, int value);
    static void clearAllAchievements();
    static bool showScores();
    static void postScore(const std::string& boardId, int score);
    static void clearAllScores();
    static void signIn();
    static void signOut();
    static bool isGameInstalled(const std::string& packageName);
};
