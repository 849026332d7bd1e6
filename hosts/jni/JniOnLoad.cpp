// The library's entry when the VM loads it: keep the VM, route host calls, the native message
// box and the end of the game to Java.

#include <jni.h>

#include <memory>

#include "GameHostEntry.h"
#include "JniEnvironment.h"
#include "JniHostCallBackend.h"
#include "loom/base/GameThread.h"
#include "loom/base/MessageBox.h"
#include "loom/director/Director.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HostCallActivity.h"
#include "loom/platform/HostEntry.h"
#include "loom/platform/HttpClient.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4) != JNI_OK) {
        return JNI_ERR;
    }
    loom::jni::install(vm, env);
    // A second call (a library linked to this one) changes nothing.
    if (!std::dynamic_pointer_cast<loom::jni::JniHostCallBackend>(loom::HostCalls::shared().backend())) {
        // The game thread is the host's renderer thread, known at nativeInit.
        loom::GameThreadQueue::shared().unbind();
        loom::HostCalls::shared().setBackend(std::make_shared<loom::jni::JniHostCallBackend>());
        loom::setMessageBoxPresenter(loom::showMessageBoxOnHost);
        loom::Director::getInstance()->setEndHandler(loom::terminateProcess);
        // On a phone the network is the phone's: the game asks the host whether it is there.
        loom::HttpClient::setNetworkAccess(loom::NetworkAccess::All);
        // The renderer natives start and drive the game.
        loom::HostEntry::setShared(std::make_shared<mendora_jni::GameHostEntry>());
    }
    return JNI_VERSION_1_4;
}
