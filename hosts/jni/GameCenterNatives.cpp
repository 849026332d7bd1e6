// The native of com.android.googleplayservices.GameCenter: the host's cloud-save data. The game
// keeps nothing in the cloud, so the text is read (the host may hand over null) and dropped.

#include <jni.h>

#include "JniStrings.h"

extern "C" JNIEXPORT void JNICALL Java_com_android_googleplayservices_GameCenter_cloudDataReceived(JNIEnv* env, jclass,
                                                                                                  jint, jstring data) {
    static_cast<void>(loom::jni::readJavaString(env, data));
}
