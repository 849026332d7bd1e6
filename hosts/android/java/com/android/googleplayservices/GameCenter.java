package com.android.googleplayservices;

import org.loom.HostCallLog;

/**
 * The host app's games-service helper (sign-in, achievements, scores, the account). Each method
 * only records the call and answers "no" or null (the module reads null as no answer).
 */
public final class GameCenter {
    private GameCenter() {}

    public static void login() {
        HostCallLog.called(GameCenter.class, "login");
    }

    public static boolean showAchievements() {
        HostCallLog.called(GameCenter.class, "showAchievements");
        return false;
    }

    public static String getUserEmailAddress() {
        HostCallLog.called(GameCenter.class, "getUserEmailAddress");
        return null;
    }

    public static String getUserGPAuthToken() {
        HostCallLog.called(GameCenter.class, "getUserGPAuthToken");
        return null;
    }

    public static void postAchievement(String achievementId, int value) {
        HostCallLog.called(GameCenter.class, "postAchievement", achievementId, value);
    }

    public static void clearAllAchievements() {
        HostCallLog.called(GameCenter.class, "clearAllAchievements");
    }

    public static boolean showScores() {
        HostCallLog.called(GameCenter.class, "showScores");
        return false;
    }

    public static void postScore(String boardId, int score) {
        HostCallLog.called(GameCenter.class, "postScore", boardId, score);
    }

    public static void clearAllScores() {
        HostCallLog.called(GameCenter.class, "clearAllScores");
    }

    public static void signIn() {
        HostCallLog.called(GameCenter.class, "signIn");
    }

    public static void signOut() {
        HostCallLog.called(GameCenter.class, "signOut");
    }

    public static boolean isSignedIn() {
        HostCallLog.called(GameCenter.class, "isSignedIn");
        return false;
    }

    public static boolean isApplicationInstalled(String packageName) {
        HostCallLog.called(GameCenter.class, "isApplicationInstalled", packageName);
        return false;
    }

    public static native void cloudDataReceived(int key, String data);
}
