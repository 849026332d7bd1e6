/*
 * Carries out one host call as a call of a static Java method. JniHostCallBackend::call gets the
 * thread's environment, the class and the method ID, has convertArguments fill an array of jvalue,
 * and lets invoke pick the JNI function that fits the result type. Leaving before answer.found is
 * set means there was nothing to call; leaving after it means the method exists but may have given
 * no value.
 */
#include "JniHostCallBackend.h"

#include <vector>

#include "JniEnvironment.h"
#include "JniStrings.h"
#include "loom/base/Log.h"

namespace loom::jni {

namespace {

// The Java strings made for one call's arguments, deleted when the call is over.
class ArgumentStrings {
public:
    // A JNIEnv belongs to one thread, so the object must be used and destroyed on the thread it
    // was made on.
    explicit ArgumentStrings(JNIEnv* env) : m_env(env) {}
    ArgumentStrings(const ArgumentStrings&) = delete;
    ArgumentStrings& operator=(const ArgumentStrings&) = delete;
    ~ArgumentStrings() {
        for (jstring text : m_strings) {
            m_env->DeleteLocalRef(text);
        }
    }
    // Null means the string could not be made and an exception may be pending. It is not stored,
    // so the destructor sees real references only.
    jstring add(const std::string& utf8) {
        jstring text = newJavaString(m_env, utf8);
        if (text != nullptr) {
            m_strings.push_back(text);
        }
        return text;
    }

private:
    JNIEnv* m_env;
    std::vector<jstring> m_strings;
};

// Fills `values` from `args`; false when a Java string could not be made.
bool convertArguments(const std::vector<HostArg>& args, ArgumentStrings& strings,
                      std::vector<jvalue>& values) {
    // `values` must already have a slot for each argument; nothing is appended here.
    for (std::size_t i = 0; i < args.size(); ++i) {
        jvalue& value = values[i];
        // jvalue is a union without a type tag, and the VM reads the member that the method's
        // signature names. The arguments therefore have to match request.signature in order and
        // type: a bool for Z, an int32 for I, an int64 for J, a string for Ljava/lang/String;.
        if (const bool* flag = std::get_if<bool>(&args[i])) {
            value.z = *flag ? JNI_TRUE : JNI_FALSE;
        } else if (const std::int32_t* number = std::get_if<std::int32_t>(&args[i])) {
            value.i = *number;
        } else if (const std::int64_t* wide = std::get_if<std::int64_t>(&args[i])) {
            value.j = *wide;
        } else {
            value.l = strings.add(std::get<std::string>(args[i]));
            if (value.l == nullptr) {
                return false;
            }
        }
    }
    return true;
}

// `result` must agree with the return type in the signature the method was looked up with, because
// JNI does not check that the CallStatic function fits the method.
HostValue invoke(JNIEnv* env, jclass target, jmethodID method, HostType result, const jvalue* values) {
    switch (result) {
        case HostType::Void:
            env->CallStaticVoidMethodA(target, method, values);
            return {};
        case HostType::Boolean:
            return HostBoolean{env->CallStaticBooleanMethodA(target, method, values)};
        case HostType::Int:
            return std::int32_t{env->CallStaticIntMethodA(target, method, values)};
        case HostType::Long:
            return std::int64_t{env->CallStaticLongMethodA(target, method, values)};
        case HostType::String: {
            LocalRef<jstring> text(env, static_cast<jstring>(env->CallStaticObjectMethodA(target, method, values)));
            // After a throw the exception stays pending for the caller to log. A null string from
            // Java also ends here, as an answer without a value.
            if (env->ExceptionCheck() || !text) {
                return {};
            }
            std::optional<std::string> utf8 = readJavaString(env, text.get());
            return utf8 ? HostValue(std::move(*utf8)) : HostValue();
        }
    }
    return {};
}

}  // namespace

HostAnswer JniHostCallBackend::call(const HostCallRequest& request, const HostSignature& signature) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return {};
    }
    const jclass target = findClass(env, request.classPath);
    if (target == nullptr) {
        return {};
    }
    const jmethodID method = env->GetStaticMethodID(target, request.method.c_str(), request.signature.c_str());
    if (method == nullptr) {
        // NoSuchMethodError: the host lacks the method.
        takeException(env);
        return {};
    }

    HostAnswer answer;
    // Set before the arguments are converted, so that a text that cannot be made is not mistaken
    // for a missing method.
    answer.found = true;
    // Lives until this function returns, which keeps the argument references valid throughout the
    // Java call.
    ArgumentStrings strings(env);
    // One slot at least, so the array pointer is never null.
    std::vector<jvalue> values(std::max<std::size_t>(request.args.size(), 1));
    if (!convertArguments(request.args, strings, values)) {
        log("host call %s.%s %s: a text argument could not be made: %s", request.classPath.c_str(),
            request.method.c_str(), request.signature.c_str(), takeException(env).c_str());
        return answer;
    }
    answer.value = invoke(env, target, method, signature.result, values.data());
    // What a JNI call returns after a throw means nothing, so the value is replaced by the empty
    // one even for numbers and booleans.
    if (env->ExceptionCheck()) {
        log("host call %s.%s %s threw %s", request.classPath.c_str(), request.method.c_str(),
            request.signature.c_str(), takeException(env).c_str());
        answer.value = std::monostate{};
    }
    return answer;
}

}  // namespace loom::jni
