// Host calls through JNI: static void methods of the host's Java classes,
// found by class path, method name and signature. A class or method the host
// does not have is a silent no-op (the pending Java exception is cleared).
// JNIEnv stays inside this file pair; game code sees only engine::HostCalls.
#pragma once

#include <jni.h>

#include "engine/host_calls.h"

namespace engine {

class JniHostCalls final : public HostCalls {
public:
    // `vm` is the process's Java VM (JNI_OnLoad hands it over); not owned.
    explicit JniHostCalls(JavaVM* vm) : vm_(vm) {}

    // Runs on the calling thread, attaching it to the VM for the call if it is
    // not attached yet. Only int arguments: the signature must read "(I...I)V"
    // with one 'I' per argument, else one log line and false.
    bool callStaticVoid(const HostCall& call) override;

private:
    JavaVM* vm_;
};

}  // namespace engine
