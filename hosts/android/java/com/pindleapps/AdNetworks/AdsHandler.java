package com.pindleapps.AdNetworks;

import org.loom.HostCallLog;

/**
 * The host app's handler for ad networks, analytics, sharing, rating, local notifications, gallery
 * saving, installed-app queries and the network status. Every method the module calls is here at
 * the signature it calls; each only records the call (see {@link HostCallLog}) and answers "no",
 * ready to be filled in with the app's SDKs. The natives report back to the module: call them on
 * the GL renderer thread where you can (other threads are handed over to it at its next frame).
 */
public final class AdsHandler {
    private AdsHandler() {}

    public static void adcolonyInitialize(String appId) {
        HostCallLog.called(AdsHandler.class, "adcolonyInitialize", appId);
    }

    public static void adcolonyPlayVideo(String zone) {
        HostCallLog.called(AdsHandler.class, "adcolonyPlayVideo", zone);
    }

    public static void adMobInitializeInterstaial(String unitId) {
        HostCallLog.called(AdsHandler.class, "adMobInitializeInterstaial", unitId);
    }

    public static void adMobPresentInterstaial() {
        HostCallLog.called(AdsHandler.class, "adMobPresentInterstaial");
    }

    public static void adMobInitializeBanner(String unitId) {
        HostCallLog.called(AdsHandler.class, "adMobInitializeBanner", unitId);
    }

    public static void adMobHideBanner() {
        HostCallLog.called(AdsHandler.class, "adMobHideBanner");
    }

    public static void startAirPushSmartAds() {
        HostCallLog.called(AdsHandler.class, "startAirPushSmartAds");
    }

    public static void startAirPushAllAds() {
        HostCallLog.called(AdsHandler.class, "startAirPushAllAds");
    }

    public static void initAppNextInterstitial() {
        HostCallLog.called(AdsHandler.class, "initAppNextInterstitial");
    }

    public static void showAppNextInterstitial() {
        HostCallLog.called(AdsHandler.class, "showAppNextInterstitial");
    }

    public static void postFBStory(String story) {
        HostCallLog.called(AdsHandler.class, "postFBStory", story);
    }

    public static void flurryStartSession(String key) {
        HostCallLog.called(AdsHandler.class, "flurryStartSession", key);
    }

    public static void flurryLogEvent(String name) {
        HostCallLog.called(AdsHandler.class, "flurryLogEvent", name);
    }

    public static void flurryAdsInitializeAds() {
        HostCallLog.called(AdsHandler.class, "flurryAdsInitializeAds");
    }

    public static void flurryAdsFetchAdsForSpace(String space) {
        HostCallLog.called(AdsHandler.class, "flurryAdsFetchAdsForSpace", space);
    }

    public static void flurryAdsDisplayAdsForSpace(String space) {
        HostCallLog.called(AdsHandler.class, "flurryAdsDisplayAdsForSpace", space);
    }

    public static void flurryAdsForSpaceJNI(String space) {
        HostCallLog.called(AdsHandler.class, "flurryAdsForSpaceJNI", space);
    }

    public static void GAStartServices(String trackingId) {
        HostCallLog.called(AdsHandler.class, "GAStartServices", trackingId);
    }

    public static void GASendScreenMeasure(String screenName) {
        HostCallLog.called(AdsHandler.class, "GASendScreenMeasure", screenName);
    }

    public static void GASendEvent(String category, String action, String label) {
        HostCallLog.called(AdsHandler.class, "GASendEvent", category, action, label);
    }

    public static void initHZInterstitial(String tag, int number) {
        HostCallLog.called(AdsHandler.class, "initHZInterstitial", tag, number);
    }

    public static void showHZInterstitial(String tag) {
        HostCallLog.called(AdsHandler.class, "showHZInterstitial", tag);
    }

    public static void initHZIncentivizedAd() {
        HostCallLog.called(AdsHandler.class, "initHZIncentivizedAd");
    }

    public static void showHZIncentivizedAd() {
        HostCallLog.called(AdsHandler.class, "showHZIncentivizedAd");
    }

    public static void IM_InitInterstitial(String appId, long slotId) {
        HostCallLog.called(AdsHandler.class, "IM_InitInterstitial", appId, slotId);
    }

    public static void IM_ShowInterstitial() {
        HostCallLog.called(AdsHandler.class, "IM_ShowInterstitial");
    }

    public static void IM_RefreshInterstitial() {
        HostCallLog.called(AdsHandler.class, "IM_RefreshInterstitial");
    }

    public static void IM_InitBanner(String appId, long slotId) {
        HostCallLog.called(AdsHandler.class, "IM_InitBanner", appId, slotId);
    }

    public static void startLeadBoltServices(String sectionId) {
        HostCallLog.called(AdsHandler.class, "startLeadBoltServices", sectionId);
    }

    public static void startLeadBoltPushServices(String sectionId) {
        HostCallLog.called(AdsHandler.class, "startLeadBoltPushServices", sectionId);
    }

    public static void pauseLeadBoltPushServices(String sectionId) {
        HostCallLog.called(AdsHandler.class, "pauseLeadBoltPushServices", sectionId);
    }

    public static void resumeLeadBoltPushServices(String sectionId) {
        HostCallLog.called(AdsHandler.class, "resumeLeadBoltPushServices", sectionId);
    }

    public static void startLeadBoltAppWallServices(String sectionId) {
        HostCallLog.called(AdsHandler.class, "startLeadBoltAppWallServices", sectionId);
    }

    public static void hideLeadBoltBannerAd() {
        HostCallLog.called(AdsHandler.class, "hideLeadBoltBannerAd");
    }

    public static void showMobileCoreStickeez() {
        HostCallLog.called(AdsHandler.class, "showMobileCoreStickeez");
    }

    public static void showMobileCoreInterstitial() {
        HostCallLog.called(AdsHandler.class, "showMobileCoreInterstitial");
    }

    public static void PN_setupLocalNotifications(String t1, String t2, String t3, String t4, String t5, int number) {
        HostCallLog.called(AdsHandler.class, "PN_setupLocalNotifications", t1, t2, t3, t4, t5, number);
    }

    public static void initializePHInterstial(String placement) {
        HostCallLog.called(AdsHandler.class, "initializePHInterstial", placement);
    }

    public static void showPMInterstial(String placement) {
        HostCallLog.called(AdsHandler.class, "showPMInterstial", placement);
    }

    public static void rateApp(String text) {
        HostCallLog.called(AdsHandler.class, "rateApp", text);
    }

    public static void autoRateApp(String text) {
        HostCallLog.called(AdsHandler.class, "autoRateApp", text);
    }

    public static void initRevMobInterstitial() {
        HostCallLog.called(AdsHandler.class, "initRevMobInterstitial");
    }

    public static void showRevMobInterstitial() {
        HostCallLog.called(AdsHandler.class, "showRevMobInterstitial");
    }

    public static void showAppOfTheDay() {
        HostCallLog.called(AdsHandler.class, "showAppOfTheDay");
    }

    public static void saveScreenshotToGallery(String name) {
        HostCallLog.called(AdsHandler.class, "saveScreenshotToGallery", name);
    }

    public static void initStartAppInterstitial() {
        HostCallLog.called(AdsHandler.class, "initStartAppInterstitial");
    }

    public static void showStartAppInterstitial() {
        HostCallLog.called(AdsHandler.class, "showStartAppInterstitial");
    }

    public static void viralShare(String t1, String t2, String t3) {
        HostCallLog.called(AdsHandler.class, "viralShare", t1, t2, t3);
    }

    public static void viralNewsletter() {
        HostCallLog.called(AdsHandler.class, "viralNewsletter");
    }

    public static void initializeVungle(String appId) {
        HostCallLog.called(AdsHandler.class, "initializeVungle", appId);
    }

    public static void stopVungleAd() {
        HostCallLog.called(AdsHandler.class, "stopVungleAd");
    }

    public static void playVungleAd() {
        HostCallLog.called(AdsHandler.class, "playVungleAd");
    }

    public static void playIncentivizedVungleAd() {
        HostCallLog.called(AdsHandler.class, "playIncentivizedVungleAd");
    }

    public static boolean isApplicationInstalled(String packageName) {
        HostCallLog.called(AdsHandler.class, "isApplicationInstalled", packageName);
        return false;
    }

    public static int NetworkIsPresent() {
        HostCallLog.called(AdsHandler.class, "NetworkIsPresent");
        return 0;
    }

    public static native void interstitialReady(int networkId, String placement);
    public static native void interstitialFailedToLoad(int networkId, String placement);
    public static native void bannerLoaded(int networkId);
    public static native void bannerFailedToLoad(int networkId);
    public static native void showNativeMessageBox(String title, String message);
    public static native void checkApplicationInstalled(int installed);
    public static native void signInStatus(int status);
}
