// The natives of org.loom.LoomRenderer: one-line shells over loom::HostEntryPoints, which keeps
// the frame clock and hands calls from other threads to the game thread. The second parameter
// is the class (static natives) or the renderer object; neither is used.

#include <jni.h>

#include <exception>
#include <optional>
#include <string>

#include "HostPaths.h"
#include "JniStrings.h"
#include "loom/base/Log.h"
#include "loom/platform/HostEntry.h"

namespace {

// A C++ exception must not unwind through the VM's frames.
template <class F>
auto guarded(const char* name, F&& body) -> decltype(body()) {
    // Answers what the body returns. The catch blocks log under the native's name and fall through
    // to the return at the end.
    try {
        return body();
    } catch (const std::exception& e) {
        loom::log("%s: %s", name, e.what());
    } catch (...) {
        loom::log("%s: unknown exception", name);
    }
    // Reached only after an exception. The result is then the value-initialised one, false for a
    // bool, and for a void body the expression yields nothing.
    return decltype(body())();
}

loom::HostEntryPoints& points() { return loom::HostEntryPoints::shared(); }

// Shared by the four touch natives, which differ only in the phase and the name used in the log.
// Id and position go on as the host gave them.
void touch(const char* name, loom::TouchPhase phase, jint id, jfloat x, jfloat y) {
    guarded(name, [&] { points().touch(phase, id, x, y); });
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeSetPaths(JNIEnv* env, jclass, jstring resourceRoot,
                                                                  jstring writableDir) {
    // Calls setHostPaths directly on the calling thread, not through points(); the mutex there
    // orders it against the start. It has to come before the first nativeInit for new paths to be
    // taken.
    guarded("nativeSetPaths", [&] {
        const std::optional<std::string> root = loom::jni::readJavaString(env, resourceRoot);
        const std::optional<std::string> writable = loom::jni::readJavaString(env, writableDir);
        // The pointers reach into the two optionals, which outlive the call. A null Java string
        // arrives as a null pointer, so it is reported as "(null)" and not as an empty path.
        mendora_jni::setHostPaths(root ? &*root : nullptr, writable ? &*writable : nullptr);
    });
}

// May come more than once: GameHostEntry::init starts the game the first time and after that
// re-creates the drawing surface.
JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeInit(JNIEnv*, jclass, jint width, jint height) {
    guarded("nativeInit", [&] { points().init(width, height); });
}

// The host passes no time; the step that GameHostEntry::render receives is worked out on the
// native side.
JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeRender(JNIEnv*, jclass) {
    guarded("nativeRender", [] { points().render(); });
}

// GameHostEntry::pause passes this to the AppDelegate as entering the background, or to the
// director's entry while there is no delegate yet.
JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeOnPause(JNIEnv*, jclass) {
    guarded("nativeOnPause", [] { points().pause(); });
}

JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeOnResume(JNIEnv*, jclass) {
    guarded("nativeOnResume", [] { points().resume(); });
}

JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeTouchesBegin(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch("nativeTouchesBegin", loom::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeTouchesMove(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch("nativeTouchesMove", loom::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeTouchesEnd(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch("nativeTouchesEnd", loom::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_loom_LoomRenderer_nativeTouchesCancel(JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    touch("nativeTouchesCancel", loom::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT jboolean JNICALL Java_org_loom_LoomRenderer_nativeKeyDown(JNIEnv*, jclass, jint keyCode) {
    // If handling the key throws, guarded answers false, so the host is told that the game did not
    // use the key.
    const bool used = guarded("nativeKeyDown", [&] { return points().keyDown(keyCode); });
    return used ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
