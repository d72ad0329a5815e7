// Host calls through JNI: static void methods of the host's Java classes,
// found by class path, method name and signature. A class or method the host
// does not have is a silent no-op (the pending Java exception is cleared).
// JNIEnv stays inside this backend; game code sees only engine::HostCalls.
//
// Builds against the JDK's jni.h (the JVM test) and Android's own.
#pragma once

#include <jni.h>

#include <initializer_list>
#include <map>
#include <string>

#include "engine/host_calls.h"

namespace engine {

class JniHostCalls final : public HostCalls {
public:
    // Looks up `classPaths` once, on the calling thread, and keeps global
    // references to them. Call it where the host's class loader is in reach
    // (JNI_OnLoad, or a thread that came from Java): on Android a thread the
    // game attached itself sees only the system's classes. A class that is
    // not found is logged here, and its calls are skipped. `vm` is not owned.
    JniHostCalls(JavaVM* vm, std::initializer_list<const char*> classPaths);
    ~JniHostCalls() override;
    JniHostCalls(const JniHostCalls&) = delete;
    JniHostCalls& operator=(const JniHostCalls&) = delete;

    // Runs on the calling thread, attaching it to the VM for the call if it is
    // not attached yet. Only int arguments: the signature must read "(I...I)V"
    // with one 'I' per argument, else one log line and false. A class that was
    // not looked up at construction is not found.
    bool callStaticVoid(const HostCall& call) override;

    // Whether `classPath` was found at construction.
    bool hasClass(const std::string& classPath) const { return classes_.count(classPath) != 0; }

private:
    JavaVM* vm_;
    std::map<std::string, jclass> classes_;  // global references
};

// The start of a library the host loads: makes JNI host calls for
// `classPaths` the platform's host calls (and, built for Android, sends the
// log to the Android log). Returns what JNI_OnLoad returns: the JNI version,
// or JNI_ERR when the VM gives this thread no environment. The host calls
// live for the process.
jint installJniHost(JavaVM* vm, std::initializer_list<const char*> classPaths);

// A Java string as standard UTF-8 (JNI's own UTF form is not: it splits
// characters outside the basic plane, as in emoji names, into two). A lone
// surrogate becomes U+FFFD. A null string is taken as empty, with the log line
// "HOST: <callback> got a null <argument>, taken as empty".
std::string jniString(JNIEnv* env, jstring text, const char* callback, const char* argument);

}  // namespace engine
