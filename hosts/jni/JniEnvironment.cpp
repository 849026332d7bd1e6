/*
 * Gives native code what it needs to call Java from any thread. install, run while the library
 * loads, stores the VM in g_vm and the app's class loader in the ClassLookup. currentEnv works
 * from the VM and attaches threads it does not know; findClass works from the loader and caches
 * what it finds. takeException runs after the Java calls that may throw, because most JNI
 * functions must not be called while an exception is pending.
 */
#include "JniEnvironment.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <unordered_map>

#include "JniStrings.h"
#include "loom/base/Log.h"

namespace loom::jni {

namespace {

// Atomic because currentEnv reads it on any thread without taking a lock.
std::atomic<JavaVM*> g_vm{nullptr};

// Where AttachCurrentThread puts the thread's environment: Android's jni.h takes a JNIEnv**
// there, the JDK's a void**; this converts to whichever the header declares.
struct EnvSlot {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

// The mutex guards the other three fields. loader and loadClass are set together, so a loader that
// is not null comes with a usable method ID.
struct ClassLookup {
    std::mutex mutex;
    jobject loader = nullptr;  // global reference; null: fall back to FindClass
    jmethodID loadClass = nullptr;
    std::unordered_map<std::string, jclass> classes;  // global references
};

ClassLookup& lookup() {
    // Built on first use, which C++ makes thread-safe, so it does not depend on the order in which
    // static objects are initialised.
    static ClassLookup instance;
    return instance;
}

// Detaches, when the thread ends, a thread that currentEnv attached.
struct AttachedThread {
    // Stays null on a thread the VM knew already. Such a thread is not detached here, since its
    // attachment belongs to someone else.
    JavaVM* vm = nullptr;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};
thread_local AttachedThread t_attached;

// The loader of org.loom.LoomRenderer (the host's renderer lives in the app), else the loading
// thread's context loader. Answers a local reference or null, with no exception pending.
jobject appClassLoader(JNIEnv* env) {
    LocalRef<jclass> renderer(env, env->FindClass("org/loom/LoomRenderer"));
    // A class that is not found leaves an error pending, which has to go before the next JNI call.
    takeException(env);
    if (renderer) {
        // The class of a jclass object is java.lang.Class, and that is where getClassLoader is
        // declared; LoomRenderer's own method table is the wrong place to ask.
        LocalRef<jclass> classClass(env, env->GetObjectClass(renderer.get()));
        const jmethodID getClassLoader =
            env->GetMethodID(classClass.get(), "getClassLoader", "()Ljava/lang/ClassLoader;");
        if (getClassLoader != nullptr) {
            jobject loader = env->CallObjectMethod(renderer.get(), getClassLoader);
            // getClassLoader may answer null, as it does for classes of the bootstrap loader; the
            // search then goes on with the thread's context loader.
            if (takeException(env).empty() && loader != nullptr) {
                return loader;
            }
        }
        takeException(env);
    }
    LocalRef<jclass> threadClass(env, env->FindClass("java/lang/Thread"));
    if (!threadClass) {
        takeException(env);
        return nullptr;
    }
    const jmethodID currentThread = env->GetStaticMethodID(threadClass.get(), "currentThread", "()Ljava/lang/Thread;");
    const jmethodID contextLoader =
        env->GetMethodID(threadClass.get(), "getContextClassLoader", "()Ljava/lang/ClassLoader;");
    if (currentThread == nullptr || contextLoader == nullptr) {
        takeException(env);
        return nullptr;
    }
    LocalRef<jobject> thread(env, env->CallStaticObjectMethod(threadClass.get(), currentThread));
    if (!takeException(env).empty() || !thread) {
        return nullptr;
    }
    jobject loader = env->CallObjectMethod(thread.get(), contextLoader);
    if (!takeException(env).empty()) {
        return nullptr;
    }
    return loader;
}

// ClassLoader.loadClass wants the dotted name where FindClass wants slashes: "org/loom/LoomAudio"
// is asked for as "org.loom.LoomAudio".
jclass loadWithLoader(JNIEnv* env, jobject loader, jmethodID loadClass, std::string_view classPath) {
    std::string binaryName(classPath);
    std::replace(binaryName.begin(), binaryName.end(), '/', '.');
    LocalRef<jstring> name(env, newJavaString(env, binaryName));
    if (!name) {
        takeException(env);
        return nullptr;
    }
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name.get()));
    if (env->ExceptionCheck()) {
        // ClassNotFoundException: the host lacks the class.
        takeException(env);
        return nullptr;
    }
    return found;
}

}  // namespace

void install(JavaVM* vm, JNIEnv* env) {
    JavaVM* expected = nullptr;
    // The exchange succeeds only while g_vm is still null, so the first VM stays.
    g_vm.compare_exchange_strong(expected, vm);

    ClassLookup& classes = lookup();
    std::lock_guard<std::mutex> lock(classes.mutex);
    // Only a loader already found ends the call here; if an earlier call found none, this one
    // tries again.
    if (classes.loader != nullptr) {
        return;
    }
    // While JNI_OnLoad runs, FindClass searches with the loader of the class that loaded the
    // library, so the app's classes are in reach. On a natively attached thread they no longer
    // are, which is why the loader is fetched now.
    LocalRef<jobject> loader(env, appClassLoader(env));
    if (!loader) {
        log("jni: no class loader of the app; host classes are looked up with FindClass");
        return;
    }
    LocalRef<jclass> loaderClass(env, env->FindClass("java/lang/ClassLoader"));
    const jmethodID loadClass =
        loaderClass ? env->GetMethodID(loaderClass.get(), "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;")
                    : nullptr;
    if (loadClass == nullptr) {
        log("jni: ClassLoader.loadClass not found: %s", takeException(env).c_str());
        return;
    }
    // A local reference would die when JNI_OnLoad returns and is bound to this thread; the global
    // one serves all threads.
    classes.loader = env->NewGlobalRef(loader.get());
    classes.loadClass = loadClass;
}

JavaVM* javaVM() { return g_vm.load(); }

JNIEnv* currentEnv() {
    JavaVM* vm = g_vm.load();
    if (vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint status = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
    if (status == JNI_OK) {
        return env;
    }
    if (status != JNI_EDETACHED) {
        log("jni: GetEnv failed with %d", static_cast<int>(status));
        return nullptr;
    }
    // The cast is for headers that declare the thread's name as a plain char*; the VM only reads
    // it.
    JavaVMAttachArgs args{JNI_VERSION_1_4, const_cast<char*>("loom native"), nullptr};
    const jint attached = vm->AttachCurrentThread(EnvSlot{&env}, &args);
    if (attached != JNI_OK) {
        log("jni: AttachCurrentThread failed with %d", static_cast<int>(attached));
        return nullptr;
    }
    // Set only after this function attached the thread itself, which arms the detaching at thread
    // end. Later calls on the thread leave through the JNI_OK branch above.
    t_attached.vm = vm;
    return env;
}

jclass findClass(JNIEnv* env, std::string_view classPath) {
    ClassLookup& classes = lookup();
    const std::string key(classPath);
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        std::lock_guard<std::mutex> lock(classes.mutex);
        // Only classes that were found are cached; one the host lacks is looked up again on each
        // call.
        if (const auto it = classes.classes.find(key); it != classes.classes.end()) {
            return it->second;
        }
        loader = classes.loader;
        loadClass = classes.loadClass;
    }
    // No lock held while Java runs: loading a class may take the VM's own locks.
    jclass local = nullptr;
    if (loader != nullptr) {
        local = loadWithLoader(env, loader, loadClass, classPath);
    } else {
        // The key is passed because FindClass needs a terminating NUL, which a string_view does
        // not promise.
        local = env->FindClass(key.c_str());
        takeException(env);
    }
    if (local == nullptr) {
        return nullptr;
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (global == nullptr) {
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(classes.mutex);
    const auto [it, inserted] = classes.classes.emplace(key, global);
    if (!inserted) {
        // Another thread cached it meanwhile.
        env->DeleteGlobalRef(global);
    }
    // Threads that raced for the same class all get the reference in the map. Callers must not
    // delete it: entries are not erased, and later calls return the same one.
    return it->second;
}

std::string takeException(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return {};
    }
    LocalRef<jthrowable> thrown(env, env->ExceptionOccurred());
    // The exception has to be cleared before it can be described, since the lookups and the
    // toString call below are not allowed while it is pending. The local reference keeps the
    // throwable alive meanwhile.
    env->ExceptionClear();
    // This text remains when no description can be had, so that callers testing for an empty
    // answer still see that something was thrown.
    std::string description = "exception";
    LocalRef<jclass> throwableClass(env, env->FindClass("java/lang/Throwable"));
    const jmethodID toString =
        throwableClass ? env->GetMethodID(throwableClass.get(), "toString", "()Ljava/lang/String;") : nullptr;
    if (toString != nullptr && thrown) {
        LocalRef<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown.get(), toString)));
        if (!env->ExceptionCheck() && text) {
            description = readJavaString(env, text.get()).value_or(description);
        }
    }
    // Whatever describing it threw is not worth more than the description we have.
    env->ExceptionClear();
    return description;
}

}  // namespace loom::jni
