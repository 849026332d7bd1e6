// The test library behind org.loom.test.NativeProbe. It links against libmendora.so and holds
// no engine of its own, so every call here reaches the engine the VM loaded.

#include <jni.h>

#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

#include "JniEnvironment.h"
#include "JniStrings.h"
#include "loom/base/Log.h"
#include "loom/base/MessageBox.h"
#include "loom/director/Director.h"
#include "loom/platform/HostCall.h"
#include "loom/platform/HostCallActivity.h"
#include "loom/platform/HostEntry.h"

namespace {

using loom::jni::LocalRef;

constexpr const char* kProbeClass = "org/loom/test/HostProbe";

struct ProbeState {
    std::mutex mutex;
    std::optional<loom::HostCallRecord> lastCall;
    std::shared_ptr<loom::RecordingHostEntry> entry;
    std::vector<std::string> logLines;
};

ProbeState& state() {
    static ProbeState probe;
    return probe;
}

void observeHostCalls() {
    static std::once_flag once;
    std::call_once(once, [] {
        loom::HostCalls::shared().setObserver([](const loom::HostCallRecord& record) {
            std::lock_guard<std::mutex> lock(state().mutex);
            state().lastCall = record;
        });
    });
}

std::string text(JNIEnv* env, jstring value) { return loom::jni::readJavaString(env, value).value_or(""); }

jobject box(JNIEnv* env, const char* className, const char* signature, jvalue value) {
    LocalRef<jclass> type(env, env->FindClass(className));
    const jmethodID valueOf = env->GetStaticMethodID(type.get(), "valueOf", signature);
    jobject boxed = env->CallStaticObjectMethodA(type.get(), valueOf, &value);
    // Checked so that -Xcheck:jni sees it; a failure stays pending and fails the Java side.
    return env->ExceptionCheck() ? nullptr : boxed;
}

bool isA(JNIEnv* env, jobject object, const char* className) {
    LocalRef<jclass> type(env, env->FindClass(className));
    return env->IsInstanceOf(object, type.get()) == JNI_TRUE;
}

template <class R>
R unbox(JNIEnv* env, jobject object, const char* className, const char* method, const char* signature,
        R (JNIEnv::*get)(jobject, jmethodID, ...)) {
    LocalRef<jclass> type(env, env->FindClass(className));
    const R value = (env->*get)(object, env->GetMethodID(type.get(), method, signature));
    return env->ExceptionCheck() ? R{} : value;
}

std::vector<loom::HostArg> hostArgs(JNIEnv* env, jobjectArray args) {
    std::vector<loom::HostArg> result;
    const jsize count = env->GetArrayLength(args);
    for (jsize i = 0; i < count; ++i) {
        LocalRef<jobject> arg(env, env->GetObjectArrayElement(args, i));
        if (isA(env, arg.get(), "java/lang/String")) {
            result.emplace_back(text(env, static_cast<jstring>(arg.get())));
        } else if (isA(env, arg.get(), "java/lang/Integer")) {
            result.emplace_back(std::int32_t{unbox(env, arg.get(), "java/lang/Integer", "intValue", "()I",
                                                   &JNIEnv::CallIntMethod)});
        } else if (isA(env, arg.get(), "java/lang/Long")) {
            result.emplace_back(std::int64_t{unbox(env, arg.get(), "java/lang/Long", "longValue", "()J",
                                                   &JNIEnv::CallLongMethod)});
        } else {
            result.emplace_back(unbox(env, arg.get(), "java/lang/Boolean", "booleanValue", "()Z",
                                      &JNIEnv::CallBooleanMethod) == JNI_TRUE);
        }
    }
    return result;
}

jobject boxArg(JNIEnv* env, const loom::HostArg& arg) {
    jvalue value{};
    if (const std::string* utf8 = std::get_if<std::string>(&arg)) {
        jbyteArray bytes = env->NewByteArray(static_cast<jsize>(utf8->size()));
        env->SetByteArrayRegion(bytes, 0, static_cast<jsize>(utf8->size()),
                                reinterpret_cast<const jbyte*>(utf8->data()));
        return bytes;
    }
    if (const std::int32_t* number = std::get_if<std::int32_t>(&arg)) {
        value.i = *number;
        return box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", value);
    }
    if (const std::int64_t* wide = std::get_if<std::int64_t>(&arg)) {
        value.j = *wide;
        return box(env, "java/lang/Long", "(J)Ljava/lang/Long;", value);
    }
    value.z = std::get<bool>(arg) ? JNI_TRUE : JNI_FALSE;
    return box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", value);
}

jobjectArray stringArray(JNIEnv* env, const std::vector<std::string>& lines) {
    LocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray result = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass.get(), nullptr);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        LocalRef<jstring> item(env, loom::jni::newJavaString(env, lines[i]));
        env->SetObjectArrayElement(result, static_cast<jsize>(i), item.get());
    }
    return result;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL Java_org_loom_test_NativeProbe_onLoadAgain(JNIEnv*, jclass) {
    return JNI_OnLoad(loom::jni::javaVM(), nullptr);
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_installRecordingEntry(JNIEnv*, jclass, jint usedKey) {
    auto entry = std::make_shared<loom::RecordingHostEntry>(std::set<int>{usedKey});
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().entry = entry;
    }
    loom::HostEntry::setShared(entry);
}

JNIEXPORT jobjectArray JNICALL Java_org_loom_test_NativeProbe_takeEntryEvents(JNIEnv* env, jclass) {
    std::shared_ptr<loom::RecordingHostEntry> entry;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        entry = state().entry;
    }
    const auto events = entry ? entry->takeEvents() : std::vector<loom::RecordingHostEntry::Event>();
    std::vector<std::string> lines;
    for (const auto& event : events) {
        lines.push_back(event.text + (event.onGameThread ? "|game" : "|other"));
    }
    return stringArray(env, lines);
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_captureLog(JNIEnv*, jclass) {
    loom::setLogSink([](std::string_view line) {
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::lock_guard<std::mutex> lock(state().mutex);
        state().logLines.emplace_back(line);
    });
}

JNIEXPORT jobjectArray JNICALL Java_org_loom_test_NativeProbe_takeLog(JNIEnv* env, jclass) {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        lines.swap(state().logLines);
    }
    return stringArray(env, lines);
}

JNIEXPORT jobject JNICALL Java_org_loom_test_NativeProbe_call(JNIEnv* env, jclass, jstring classPath, jstring method,
                                                             jstring signature, jobjectArray args) {
    observeHostCalls();
    const std::string sig = text(env, signature);
    const std::optional<loom::HostSignature> parsed = loom::parseHostSignature(sig);
    const loom::HostType result = parsed ? parsed->result : loom::HostType::Void;
    const loom::HostAnswer answer =
        loom::HostCalls::shared().call(result, text(env, classPath), text(env, method), sig, hostArgs(env, args));
    jvalue value{};
    switch (result) {
        case loom::HostType::Void:
            return nullptr;
        case loom::HostType::Boolean: {
            const auto* flag = std::get_if<loom::HostBoolean>(&answer.value);
            value.z = flag != nullptr && flag->raw == 1 ? JNI_TRUE : JNI_FALSE;
            return box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", value);
        }
        case loom::HostType::Int: {
            const auto* number = std::get_if<std::int32_t>(&answer.value);
            value.i = number != nullptr ? *number : 0;
            return box(env, "java/lang/Integer", "(I)Ljava/lang/Integer;", value);
        }
        case loom::HostType::Long: {
            const auto* wide = std::get_if<std::int64_t>(&answer.value);
            value.j = wide != nullptr ? *wide : 0;
            return box(env, "java/lang/Long", "(J)Ljava/lang/Long;", value);
        }
        case loom::HostType::String: {
            const auto* utf8 = std::get_if<std::string>(&answer.value);
            return utf8 != nullptr ? loom::jni::newJavaString(env, *utf8) : nullptr;
        }
    }
    return nullptr;
}

JNIEXPORT jobjectArray JNICALL Java_org_loom_test_NativeProbe_lastHostCall(JNIEnv* env, jclass) {
    std::optional<loom::HostCallRecord> record;
    {
        std::lock_guard<std::mutex> lock(state().mutex);
        record = state().lastCall;
    }
    LocalRef<jclass> objectClass(env, env->FindClass("java/lang/Object"));
    if (!record) {
        return env->NewObjectArray(0, objectClass.get(), nullptr);
    }
    const auto count = static_cast<jsize>(4 + record->args.size());
    jobjectArray result = env->NewObjectArray(count, objectClass.get(), nullptr);
    const auto put = [&](jsize index, jobject item) {
        env->SetObjectArrayElement(result, index, item);
        env->DeleteLocalRef(item);
    };
    put(0, loom::jni::newJavaString(env, record->classPath));
    put(1, loom::jni::newJavaString(env, record->method));
    put(2, loom::jni::newJavaString(env, record->signature));
    jvalue found{};
    found.z = record->found ? JNI_TRUE : JNI_FALSE;
    put(3, box(env, "java/lang/Boolean", "(Z)Ljava/lang/Boolean;", found));
    for (std::size_t i = 0; i < record->args.size(); ++i) {
        put(static_cast<jsize>(4 + i), boxArg(env, record->args[i]));
    }
    return result;
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_runOnGameThread(JNIEnv* env, jclass, jstring tag) {
    loom::runOnGameThread([tag = text(env, tag)] {
        loom::HostCalls::shared().callVoid(kProbeClass, "ran", "(Ljava/lang/String;)V", tag);
    });
}

JNIEXPORT jboolean JNICALL Java_org_loom_test_NativeProbe_callFromNativeThread(JNIEnv* env, jclass, jstring tag) {
    bool found = false;
    std::thread worker([&found, tag = text(env, tag)] {
        found = loom::HostCalls::shared()
                    .call(loom::HostType::Void, kProbeClass, "ran", "(Ljava/lang/String;)V", {tag})
                    .found;
    });
    worker.join();
    return found ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_messageBox(JNIEnv* env, jclass, jstring message,
                                                                 jstring title) {
    loom::messageBox(text(env, message), text(env, title));
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_openURL(JNIEnv* env, jclass, jstring url) {
    loom::openURL(text(env, url));
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_terminateProcess(JNIEnv*, jclass) { loom::terminateProcess(); }

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_useDefaultEntry(JNIEnv*, jclass) {
    loom::HostEntry::setShared(nullptr);
}

JNIEXPORT jstring JNICALL Java_org_loom_test_NativeProbe_directorState(JNIEnv* env, jclass) {
    loom::Director* director = loom::Director::getInstance();
    const loom::Size pixels = director->getWinSizeInPixels();
    return loom::jni::newJavaString(
        env, loom::formatString("frames=%llu total=%g pixels=%gx%g",
                                static_cast<unsigned long long>(director->getFrameCount()), director->getTotalTime(),
                                double(pixels.width), double(pixels.height)));
}

JNIEXPORT void JNICALL Java_org_loom_test_NativeProbe_endDirector(JNIEnv*, jclass) {
    loom::runOnGameThread([] { loom::Director::getInstance()->end(); });
}

}  // extern "C"
