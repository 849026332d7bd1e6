package com.android.googleplayservices;

import org.loom.test.bridge.HostLog;

/** Test double of the host app's games-service helper: a signed-in user; every call is recorded. */
public final class GameCenter {
    private GameCenter() {}

    /** What the account getters answer; null stands for a host without an answer. */
    public static volatile String email = "kid@example.org";
    public static volatile String token = "tok-123";

    public static void login() {
        HostLog.record();
    }

    public static boolean showAchievements() {
        HostLog.record();
        return true;
    }

    public static String getUserEmailAddress() {
        HostLog.record();
        return email;
    }

    public static String getUserGPAuthToken() {
        HostLog.record();
        return token;
    }

    public static void postAchievement(String achievementId, int value) {
        HostLog.record(achievementId, value);
    }

    public static void clearAllAchievements() {
        HostLog.record();
    }

    public static boolean showScores() {
        HostLog.record();
        return true;
    }

    public static void postScore(String boardId, int score) {
        HostLog.record(boardId, score);
    }

    public static void clearAllScores() {
        HostLog.record();
    }

    public static void signIn() {
        HostLog.record();
    }

    public static void signOut() {
        HostLog.record();
    }

    public static boolean isSignedIn() {
        HostLog.record();
        return true;
    }

    public static boolean isApplicationInstalled(String packageName) {
        HostLog.record(packageName);
        return true;
    }

    public static native void cloudDataReceived(int key, String data);
}
