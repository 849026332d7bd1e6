package com.pindleapps.AdNetworks;

import org.loom.HostCallLog;

/** The host app's Chartboost glue: the calls the module's mediation makes, each only recorded. */
public final class ChartboostBridge {
    private ChartboostBridge() {}

    public static void setAppId(String appId) {
        HostCallLog.called(ChartboostBridge.class, "setAppId", appId);
    }

    public static void setAppSignature(String signature) {
        HostCallLog.called(ChartboostBridge.class, "setAppSignature", signature);
    }

    public static void startSession() {
        HostCallLog.called(ChartboostBridge.class, "startSession");
    }

    public static void cacheInterstitial(String location) {
        HostCallLog.called(ChartboostBridge.class, "cacheInterstitial", location);
    }

    public static void showInterstitial(String location) {
        HostCallLog.called(ChartboostBridge.class, "showInterstitial", location);
    }

    public static void cacheMoreApps() {
        HostCallLog.called(ChartboostBridge.class, "cacheMoreApps");
    }

    public static void showMoreApps() {
        HostCallLog.called(ChartboostBridge.class, "showMoreApps");
    }
}
