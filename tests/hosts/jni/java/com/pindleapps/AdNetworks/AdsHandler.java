package com.pindleapps.AdNetworks;

import org.loom.test.bridge.HostLog;

/**
 * Test double of the host app's ad, analytics and sharing handler: every static method records
 * what it receives; the natives are the game's entry points.
 */
public final class AdsHandler {
    private AdsHandler() {}

    public static void adcolonyInitialize(String appId) {
        HostLog.record(appId);
    }

    public static void adcolonyPlayVideo(String zone) {
        HostLog.record(zone);
    }

    public static void adMobInitializeInterstaial(String unitId) {
        HostLog.record(unitId);
    }

    public static void adMobPresentInterstaial() {
        HostLog.record();
    }

    public static void adMobInitializeBanner(String unitId) {
        HostLog.record(unitId);
    }

    public static void adMobHideBanner() {
        HostLog.record();
    }

    public static void startAirPushSmartAds() {
        HostLog.record();
    }

    public static void startAirPushAllAds() {
        HostLog.record();
    }

    public static void initAppNextInterstitial() {
        HostLog.record();
    }

    public static void showAppNextInterstitial() {
        HostLog.record();
    }

    public static void postFBStory(String story) {
        HostLog.record(story);
    }

    public static void flurryStartSession(String key) {
        HostLog.record(key);
    }

    public static void flurryLogEvent(String name) {
        HostLog.record(name);
    }

    public static void flurryAdsInitializeAds() {
        HostLog.record();
    }

    public static void flurryAdsFetchAdsForSpace(String space) {
        HostLog.record(space);
    }

    public static void flurryAdsDisplayAdsForSpace(String space) {
        HostLog.record(space);
    }

    public static void flurryAdsForSpaceJNI(String space) {
        HostLog.record(space);
    }

    public static void GAStartServices(String trackingId) {
        HostLog.record(trackingId);
    }

    public static void GASendScreenMeasure(String screenName) {
        HostLog.record(screenName);
    }

    public static void GASendEvent(String category, String action, String label) {
        HostLog.record(category, action, label);
    }

    public static void initHZInterstitial(String tag, int number) {
        HostLog.record(tag, number);
    }

    public static void showHZInterstitial(String tag) {
        HostLog.record(tag);
    }

    public static void initHZIncentivizedAd() {
        HostLog.record();
    }

    public static void showHZIncentivizedAd() {
        HostLog.record();
    }

    public static void IM_InitInterstitial(String appId, long slotId) {
        HostLog.record(appId, slotId);
    }

    public static void IM_ShowInterstitial() {
        HostLog.record();
    }

    public static void IM_RefreshInterstitial() {
        HostLog.record();
    }

    public static void IM_InitBanner(String appId, long slotId) {
        HostLog.record(appId, slotId);
    }

    public static void startLeadBoltServices(String sectionId) {
        HostLog.record(sectionId);
    }

    public static void startLeadBoltPushServices(String sectionId) {
        HostLog.record(sectionId);
    }

    public static void pauseLeadBoltPushServices(String sectionId) {
        HostLog.record(sectionId);
    }

    public static void resumeLeadBoltPushServices(String sectionId) {
        HostLog.record(sectionId);
    }

    public static void startLeadBoltAppWallServices(String sectionId) {
        HostLog.record(sectionId);
    }

    public static void hideLeadBoltBannerAd() {
        HostLog.record();
    }

    public static void showMobileCoreStickeez() {
        HostLog.record();
    }

    public static void showMobileCoreInterstitial() {
        HostLog.record();
    }

    public static void PN_setupLocalNotifications(String t1, String t2, String t3, String t4, String t5, int number) {
        HostLog.record(t1, t2, t3, t4, t5, number);
    }

    public static void initializePHInterstial(String placement) {
        HostLog.record(placement);
    }

    public static void showPMInterstial(String placement) {
        HostLog.record(placement);
    }

    public static void rateApp(String text) {
        HostLog.record(text);
    }

    public static void autoRateApp(String text) {
        HostLog.record(text);
    }

    public static void initRevMobInterstitial() {
        HostLog.record();
    }

    public static void showRevMobInterstitial() {
        HostLog.record();
    }

    public static void showAppOfTheDay() {
        HostLog.record();
    }

    public static void saveScreenshotToGallery(String name) {
        HostLog.record(name);
    }

    public static void initStartAppInterstitial() {
        HostLog.record();
    }

    public static void showStartAppInterstitial() {
        HostLog.record();
    }

    public static void viralShare(String t1, String t2, String t3) {
        HostLog.record(t1, t2, t3);
    }

    public static void viralNewsletter() {
        HostLog.record();
    }

    public static void initializeVungle(String appId) {
        HostLog.record(appId);
    }

    public static void stopVungleAd() {
        HostLog.record();
    }

    public static void playVungleAd() {
        HostLog.record();
    }

    public static void playIncentivizedVungleAd() {
        HostLog.record();
    }

    /** Whether the package is installed: the test host says yes. */
    public static boolean isApplicationInstalled(String packageName) {
        HostLog.record(packageName);
        return true;
    }

    /** 2: the network can be used. */
    public static int NetworkIsPresent() {
        HostLog.record();
        return 2;
    }

    public static native void interstitialReady(int networkId, String placement);
    public static native void interstitialFailedToLoad(int networkId, String placement);
    public static native void bannerLoaded(int networkId);
    public static native void bannerFailedToLoad(int networkId);
    public static native void showNativeMessageBox(String title, String message);
    public static native void checkApplicationInstalled(int installed);
    public static native void signInStatus(int status);
}
