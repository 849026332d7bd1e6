package com.pindleapps.AdNetworks;

import org.loom.test.bridge.HostLog;

/** Test double of the host app's Chartboost glue: records every call. */
public final class ChartboostBridge {
    private ChartboostBridge() {}

    public static void setAppId(String appId) {
        HostLog.record(appId);
    }

    public static void setAppSignature(String signature) {
        HostLog.record(signature);
    }

    public static void startSession() {
        HostLog.record();
    }

    public static void cacheInterstitial(String location) {
        HostLog.record(location);
    }

    public static void showInterstitial(String location) {
        HostLog.record(location);
    }

    public static void cacheMoreApps() {
        HostLog.record();
    }

    public static void showMoreApps() {
        HostLog.record();
    }
}
