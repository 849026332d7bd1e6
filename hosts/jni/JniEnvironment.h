#pragma once
// The Java VM as libmendora.so keeps it: the VM handed over at load time, the current thread's
// JNI environment (attaching threads the VM does not know yet), and class lookup through the
// class loader of the app, which a natively created thread cannot reach through FindClass.

#include <jni.h>

#include <string>
#include <string_view>

namespace loom::jni {

// Keeps `vm` and takes a global reference to the app's class loader. Called from JNI_OnLoad;
// a second call (another library of the same VM) keeps what the first one took.
void install(JavaVM* vm, JNIEnv* env);
JavaVM* javaVM();

// The calling thread's environment, attaching the thread when it is not attached yet (it is
// detached again when the thread ends). Null before install or when attaching fails.
JNIEnv* currentEnv();

// The class at a JNI class path ("com/pindleapps/AdNetworks/AdsHandler") as a global reference
// kept for the life of the process, or null; never leaves an exception pending.
jclass findClass(JNIEnv* env, std::string_view classPath);

// Clears a pending exception and answers its description ("java.lang.X: message"); empty when
// none was pending.
std::string takeException(JNIEnv* env);

// Deletes a local reference when it goes out of scope: natively attached threads never return
// to Java, so nothing else would free them.
template <class T>
class LocalRef {
public:
    LocalRef(JNIEnv* env, T ref) : m_env(env), m_ref(ref) {}
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    ~LocalRef() {
        if (m_ref != nullptr) {
            m_env->DeleteLocalRef(m_ref);
        }
    }
    T get() const { return m_ref; }
    explicit operator bool() const { return m_ref != nullptr; }

private:
    JNIEnv* m_env;
    T m_ref;
};

}  // namespace loom::jni
