// The test library behind org.loom.test.android.AndroidProbe: a simulated frame clock for the
// renderer natives, what the child would see (the running scene, where a picture is on screen)
// and what the engine logged. It links against libmendora.so and keeps no engine of its own.

#include <jni.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <vector>

#include "JniEnvironment.h"
#include "JniStrings.h"
#include "TargetFinder.h"
#include "loom/base/Log.h"
#include "loom/director/Director.h"
#include "loom/nodes/Scene.h"
#include "loom/nodes/Sprite.h"
#include "loom/platform/HostEntry.h"

namespace {

using loom::jni::LocalRef;

// One mutex guards both lists, since the log sink and the scene observer may run on another thread
// than the one that collects the entries.
struct Observed {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::vector<std::string> scenes;
};

Observed& observed() {
    static Observed instance;
    return instance;
}

// Simulated time in nanoseconds. It stands still until advanceClock adds to it, and it is atomic
// so that it can be read while another thread moves it.
std::atomic<long long> g_nanoseconds{0};

// Hands over the collected entries and leaves the list empty, so each entry is returned once. The
// list must be one of those in observed(), because that is the mutex taken here.
jobjectArray take(JNIEnv* env, std::vector<std::string>& from) {
    std::vector<std::string> items;
    {
        // Only the swap happens under the lock; the Java calls below work on the private copy, so
        // logging threads are not held up by them.
        std::lock_guard<std::mutex> lock(observed().mutex);
        items.swap(from);
    }
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray result = env->NewObjectArray(static_cast<jsize>(items.size()), stringClass.get(), nullptr);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Scoped to one pass of the loop, as the array itself keeps the string reachable once it
        // is stored.
        LocalRef<jstring> item(env, loom::jni::newJavaString(env, items[i]));
        env->SetObjectArrayElement(result, static_cast<jsize>(i), item.get());
    }
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_loom_test_android_AndroidProbe_observe(JNIEnv*, jclass) {
    // The line is a view, so its text is copied into the list before the callback returns.
    loom::setLogSink([](std::string_view line) {
        std::lock_guard<std::mutex> lock(observed().mutex);
        observed().lines.emplace_back(line);
    });
    loom::Director::getInstance()->setSceneObserver([](loom::Scene* scene) {
        std::lock_guard<std::mutex> lock(observed().mutex);
        // A null scene is recorded as an empty name, which keeps its place in the sequence.
        observed().scenes.push_back(scene != nullptr ? scene->getName() : std::string());
    });
}

JNIEXPORT void JNICALL Java_org_loom_test_android_AndroidProbe_useSimulatedClock(JNIEnv*, jclass) {
    loom::HostEntryPoints::shared().setClock([] {
        return loom::HostFrameClock::TimePoint(std::chrono::nanoseconds(g_nanoseconds.load()));
    });
}

JNIEXPORT void JNICALL Java_org_loom_test_android_AndroidProbe_advanceClock(JNIEnv*, jclass, jdouble seconds) {
    // Rounded, not truncated: a sixtieth of a second adds 16666667 ns.
    g_nanoseconds += std::llround(seconds * 1e9);
}

JNIEXPORT jobjectArray JNICALL Java_org_loom_test_android_AndroidProbe_takeLogLines(JNIEnv* env, jclass) {
    return take(env, observed().lines);
}

JNIEXPORT jobjectArray JNICALL Java_org_loom_test_android_AndroidProbe_takeScenes(JNIEnv* env, jclass) {
    return take(env, observed().scenes);
}

JNIEXPORT jlong JNICALL Java_org_loom_test_android_AndroidProbe_frames(JNIEnv*, jclass) {
    return static_cast<jlong>(loom::Director::getInstance()->getFrameCount());
}

// Returns {x, y} in pixels, or null when no sprite matches. A name that cannot be read is searched
// for as an empty string.
JNIEXPORT jfloatArray JNICALL Java_org_loom_test_android_AndroidProbe_pictureCentre(JNIEnv* env, jclass,
                                                                                  jstring picture) {
    loom::Director* director = loom::Director::getInstance();
    const loom::Sprite* sprite = desktop::findTopmostPicture(
        {director->getRunningScene(), director->getNotificationNode()},
        loom::jni::readJavaString(env, picture).value_or(""));
    if (sprite == nullptr) {
        return nullptr;
    }
    const loom::Point centre = desktop::nodeCentreInPixels(*sprite);
    const jfloat values[2] = {centre.x, centre.y};
    jfloatArray result = env->NewFloatArray(2);
    // A null array means that an OutOfMemoryError is already pending, so it is returned without
    // being filled.
    if (result != nullptr) {
        env->SetFloatArrayRegion(result, 0, 2, values);
    }
    return result;
}

}  // extern "C"
