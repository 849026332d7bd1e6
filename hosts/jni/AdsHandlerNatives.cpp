// The natives of com.pindleapps.AdNetworks.AdsHandler: the host's ad, message-box,
// installed-app and sign-in reports. Thin shells: the texts are converted with the JNI
// environment passed in, then HostAdCallbacks hands each report to the game thread.

#include <jni.h>

#include <exception>
#include <string>

#include "JniStrings.h"
#include "ads/HostAdCallbacks.h"
#include "loom/base/Log.h"

namespace {

// A C++ exception must not unwind through the VM's frames.
template <class F>
void guarded(const char* name, F&& body) {
    try {
        body();
    } catch (const std::exception& e) {
        loom::log("%s: %s", name, e.what());
    } catch (...) {
        loom::log("%s: unknown exception", name);
    }
}

// A null placement reads as an empty one: no placement of the mediation has that name.
std::string placementText(JNIEnv* env, jstring placement) {
    return loom::jni::readJavaString(env, placement).value_or("");
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_interstitialReady(JNIEnv* env, jclass,
                                                                                     jint networkId,
                                                                                     jstring placement) {
    guarded("interstitialReady",
            [&] { HostAdCallbacks::interstitialReady(networkId, placementText(env, placement)); });
}

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_interstitialFailedToLoad(JNIEnv* env, jclass,
                                                                                            jint networkId,
                                                                                            jstring placement) {
    guarded("interstitialFailedToLoad",
            [&] { HostAdCallbacks::interstitialFailedToLoad(networkId, placementText(env, placement)); });
}

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_bannerLoaded(JNIEnv*, jclass, jint networkId) {
    guarded("bannerLoaded", [&] { HostAdCallbacks::bannerLoaded(networkId); });
}

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_bannerFailedToLoad(JNIEnv*, jclass,
                                                                                      jint networkId) {
    guarded("bannerFailedToLoad", [&] { HostAdCallbacks::bannerFailedToLoad(networkId); });
}

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_showNativeMessageBox(JNIEnv* env, jclass,
                                                                                        jstring title,
                                                                                        jstring message) {
    guarded("showNativeMessageBox", [&] {
        HostAdCallbacks::showNativeMessageBox(loom::jni::readJavaString(env, title),
                                              loom::jni::readJavaString(env, message));
    });
}

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_checkApplicationInstalled(JNIEnv*, jclass,
                                                                                             jint installed) {
    guarded("checkApplicationInstalled", [&] { HostAdCallbacks::checkApplicationInstalled(installed); });
}

JNIEXPORT void JNICALL Java_com_pindleapps_AdNetworks_AdsHandler_signInStatus(JNIEnv*, jclass, jint status) {
    guarded("signInStatus", [&] { HostAdCallbacks::signInStatus(status); });
}

}  // extern "C"
