/*
 * Calls static Java methods that take ints from whatever thread the game is on, and turns Java
 * strings into UTF-8. installJniHost makes a JniHostCalls the platform's host calls; its
 * constructor resolves the class paths to global references. callStaticVoid then finds the class
 * in that map, borrows an environment for the current thread, looks up the method and calls it.
 * The map is filled during construction and only read afterwards, so calls need no new class
 * lookup.
 */
#include "jni_host_calls.h"

#include <vector>

#include "engine/log.h"
#include "engine/platform.h"

#if defined(__ANDROID__) || defined(VANTOREL_ANDROID_LOG)
#include "android_log.h"
#endif

namespace engine {

namespace {

// Android's jni.h declares AttachCurrentThread(JNIEnv**, void*), the JDK's
// AttachCurrentThread(void**, void*): exactly one of these two compiles
// against the header at hand.
template <typename VM>
auto attachCurrentThread(VM* vm, JNIEnv** env) -> decltype(vm->AttachCurrentThread(env, nullptr)) {
    return vm->AttachCurrentThread(env, nullptr);
}
template <typename VM>
auto attachCurrentThread(VM* vm, JNIEnv** env)
    -> decltype(vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr)) {
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
}

// The JNIEnv of this thread, attached for the lifetime of the object when the
// thread was not attached before.
class ThreadEnv {
public:
    // Three outcomes: a thread the VM already knows uses its own environment, a detached one is
    // attached here, and anything else leaves null, which the caller must check.
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        void* env = nullptr;
        jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (state == JNI_OK) {
            env_ = static_cast<JNIEnv*>(env);
        } else if (state == JNI_EDETACHED && attachCurrentThread(vm_, &env_) == JNI_OK) {
            attached_ = true;
        } else {
            // Also reached when the attach itself failed, so whatever it left in env_ is dropped.
            env_ = nullptr;
        }
    }
    ~ThreadEnv() {
        // Undoes only its own attach. A thread that came from Java has Java frames below this one
        // and must stay attached.
        if (attached_) vm_->DetachCurrentThread();
    }
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;
    JNIEnv* get() const { return env_; }

private:
    JavaVM* vm_;
    JNIEnv* env_ = nullptr;
    bool attached_ = false;
};

// Every local reference this file makes goes through here, so each is
// deleted exactly once whichever way the call ends.
class LocalRef {
public:
    // Declare it after the ThreadEnv it takes `env` from: it is then destroyed first, while the
    // thread is still attached.
    LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
    ~LocalRef() {
        if (ref_) env_->DeleteLocalRef(ref_);
    }
    LocalRef(const LocalRef&) = delete;
    LocalRef& operator=(const LocalRef&) = delete;
    jobject get() const { return ref_; }

private:
    JNIEnv* env_;
    jobject ref_;
};

// A failed lookup leaves NoClassDefFoundError or NoSuchMethodError pending;
// clearing it keeps the VM usable for the next call.
bool clearPendingException(JNIEnv* env) {
    // The result tells callStaticVoid whether the Java method threw.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Whether `signature` is "(" + n times "I" + ")V" for n == `argCount`.
bool isIntVoidSignature(const std::string& signature, std::size_t argCount) {
    // Two arguments need "(II)V", none need "()V".
    return signature == "(" + std::string(argCount, 'I') + ")V";
}

// Appends one code point as one to four bytes: U+20AC takes the three-byte branch and becomes E2
// 82 AC. Surrogates are not checked for here; jniString replaces them beforehand.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

}  // namespace

JniHostCalls::JniHostCalls(JavaVM* vm, std::initializer_list<const char*> classPaths) : vm_(vm) {
    ThreadEnv threadEnv(vm_);
    JNIEnv* env = threadEnv.get();
    if (!env) {
        logLevel(LogLevel::Error,
                 "HOST: no JNI environment to look up the host's classes; every host call is skipped");
        // The map stays empty, so callStaticVoid returns false for every class.
        return;
    }
    for (const char* classPath : classPaths) {
        // Lives for one turn of the loop, so local references do not pile up however many classes
        // are listed.
        LocalRef cls(env, env->FindClass(classPath));
        if (!cls.get()) {
            clearPendingException(env);
            logLevel(LogLevel::Error, "HOST: the host has no class %s; its calls are skipped", classPath);
            continue;
        }
        // FindClass gives a local reference, valid on this thread and for a limited time; the
        // global one works on any thread until the destructor deletes it.
        classes_[classPath] = static_cast<jclass>(env->NewGlobalRef(cls.get()));
    }
}

JniHostCalls::~JniHostCalls() {
    ThreadEnv threadEnv(vm_);
    if (JNIEnv* env = threadEnv.get()) {
        for (const auto& entry : classes_) env->DeleteGlobalRef(entry.second);
    }
}

bool JniHostCalls::callStaticVoid(const HostCall& call) {
    if (!vm_) return false;
    // The VM reads as many arguments as the signature declares, so a signature with more than
    // `args` holds would make it read past the end of the array below.
    if (!isIntVoidSignature(call.signature, call.args.size())) {
        logLevel(LogLevel::Error, "HOST: %s.%s: signature %s does not take %zu int arguments",
                 call.classPath.c_str(), call.method.c_str(), call.signature.c_str(), call.args.size());
        return false;
    }
    auto found = classes_.find(call.classPath);
    if (found == classes_.end()) return false;
    jclass clazz = found->second;

    ThreadEnv threadEnv(vm_);
    JNIEnv* env = threadEnv.get();
    if (!env) {
        logLevel(LogLevel::Error, "HOST: no JNI environment for %s.%s", call.classPath.c_str(),
                 call.method.c_str());
        return false;
    }
    jmethodID method = env->GetStaticMethodID(clazz, call.method.c_str(), call.signature.c_str());
    if (!method) {
        clearPendingException(env);
        return false;
    }

    std::vector<jvalue> args(call.args.size());
    // jvalue is a union; the `i` member is the one an 'I' in the signature reads.
    for (std::size_t i = 0; i < args.size(); ++i) args[i].i = call.args[i];
    env->CallStaticVoidMethodA(clazz, method, args.data());
    // The host's own failure must not leak into the game's next JNI call.
    if (clearPendingException(env)) {
        logLevel(LogLevel::Error, "HOST: %s.%s threw an exception", call.classPath.c_str(),
                 call.method.c_str());
    }
    // True means that the method was found and called, even if it threw.
    return true;
}

jint installJniHost(JavaVM* vm, std::initializer_list<const char*> classPaths) {
#if defined(__ANDROID__) || defined(VANTOREL_ANDROID_LOG)
    useAndroidLog("vantorel");
#endif
    void* env = nullptr;
    if (!vm || vm->GetEnv(&env, JNI_VERSION_1_6) != JNI_OK) {
        logLevel(LogLevel::Error, "HOST: the VM gives the library no JNI environment");
        return JNI_ERR;
    }
    // Kept for the process: the game calls the host until the very end.
    static JniHostCalls* installed = nullptr;
    // The new object is installed before the old one is deleted, so the platform does not point at
    // a deleted object in between.
    JniHostCalls* previous = installed;
    installed = new JniHostCalls(vm, classPaths);
    Platform::setHostCalls(installed);
    delete previous;
    return JNI_VERSION_1_6;
}

std::string jniString(JNIEnv* env, jstring text, const char* callback, const char* argument) {
    if (!text) {
        logLevel(LogLevel::Error, "HOST: %s got a null %s, taken as empty", callback, argument);
        return {};
    }
    // Counts UTF-16 units, not characters: an emoji outside the basic plane counts as two.
    jsize length = env->GetStringLength(text);
    std::vector<jchar> units(static_cast<std::size_t>(length));
    env->GetStringRegion(text, 0, length, units.data());
    std::string result;
    result.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t c = units[i];
        bool high = c >= 0xD800 && c < 0xDC00;
        bool lowNext = i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000;
        if (high && lowNext) {
            // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x10000 +
            // (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(units[++i]) - 0xDC00);
        } else if (c >= 0xD800 && c < 0xE000) {
            // Only this unit is replaced; the one after an unpaired high surrogate is read on its
            // own in the next turn.
            c = 0xFFFD;
        }
        appendUtf8(result, c);
    }
    return result;
}

}  // namespace engine
