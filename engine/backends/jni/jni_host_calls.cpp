#include "jni_host_calls.h"

#include <vector>

#include "engine/log.h"

namespace engine {

namespace {

// The JNIEnv of this thread, attached for the lifetime of the object when the
// thread was not attached before.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm) : vm_(vm) {
        void* env = nullptr;
        jint state = vm_->GetEnv(&env, JNI_VERSION_1_6);
        if (state == JNI_EDETACHED) {
            if (vm_->AttachCurrentThread(&env, nullptr) == JNI_OK)
                attached_ = true;
            else
                env = nullptr;
        } else if (state != JNI_OK) {
            env = nullptr;
        }
        env_ = static_cast<JNIEnv*>(env);
    }
    ~ThreadEnv() {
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
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

// Whether `signature` is "(" + n times "I" + ")V" for n == `argCount`.
bool isIntVoidSignature(const std::string& signature, std::size_t argCount) {
    return signature == "(" + std::string(argCount, 'I') + ")V";
}

}  // namespace

bool JniHostCalls::callStaticVoid(const HostCall& call) {
    if (!vm_) return false;
    if (!isIntVoidSignature(call.signature, call.args.size())) {
        log("HOST: %s.%s: signature %s does not take %zu int arguments", call.classPath.c_str(),
            call.method.c_str(), call.signature.c_str(), call.args.size());
        return false;
    }
    ThreadEnv threadEnv(vm_);
    JNIEnv* env = threadEnv.get();
    if (!env) {
        log("HOST: no JNI environment for %s.%s", call.classPath.c_str(), call.method.c_str());
        return false;
    }

    LocalRef cls(env, env->FindClass(call.classPath.c_str()));
    if (!cls.get()) {
        clearPendingException(env);
        return false;
    }
    jclass clazz = static_cast<jclass>(cls.get());
    jmethodID method = env->GetStaticMethodID(clazz, call.method.c_str(), call.signature.c_str());
    if (!method) {
        clearPendingException(env);
        return false;
    }

    std::vector<jvalue> args(call.args.size());
    for (std::size_t i = 0; i < args.size(); ++i) args[i].i = call.args[i];
    env->CallStaticVoidMethodA(clazz, method, args.data());
    // The host's own failure must not leak into the game's next JNI call.
    if (clearPendingException(env)) {
        log("HOST: %s.%s threw an exception", call.classPath.c_str(), call.method.c_str());
    }
    return true;
}

}  // namespace engine
