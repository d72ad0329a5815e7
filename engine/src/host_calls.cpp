/*
 * Two receivers for host calls: one records them, dropping the oldest when full, and the other
 * passes each to the handler registered for its method name. Both return false for a method they
 * treat as absent.
 */
#include "engine/host_calls.h"

#include <algorithm>

namespace engine {

bool RecordingHostCalls::callStaticVoid(const HostCall& call) {
    if (std::find(missing_.begin(), missing_.end(), call.method) != missing_.end()) return false;
    // With no room for any record, the call still succeeds and is only counted.
    if (capacity_ == 0) {
        ++dropped_;
        return true;
    }
    if (calls_.size() >= capacity_) {
        calls_.erase(calls_.begin());
        ++dropped_;
    }
    calls_.push_back(call);
    return true;
}

bool HandlerHostCalls::callStaticVoid(const HostCall& call) {
    auto it = handlers_.find(call.method);
    if (it == handlers_.end()) return false;
    it->second(call);
    return true;
}

}  // namespace engine
