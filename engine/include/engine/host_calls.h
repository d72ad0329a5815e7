// Calls from the game to static methods of the host application, named by
// class path, method name and JNI signature. A method the host does not have
// is a silent no-op. Android implements this with JNI, the desktop with a
// table of handlers, tests with the recorder.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {

struct HostCall {
    std::string classPath;  // "com/fernox/vantorel/Halvorin"
    std::string method;     // "updateTopScoreLeaderboard"
    std::string signature;  // "(I)V"
    std::vector<int> args;  // the int arguments, in order
    bool operator==(const HostCall&) const = default;
};

class HostCalls {
public:
    virtual ~HostCalls() = default;
    // Returns whether the method was found and called.
    virtual bool callStaticVoid(const HostCall& call) = 0;
};

// Records the calls, the latest `capacity` of them: older ones give way, so a
// recorder left in place for a long session (it is the library's default
// host) stays the same size. A call is "found" unless its method was marked missing.
class RecordingHostCalls final : public HostCalls {
public:
    static constexpr std::size_t DefaultCapacity = 1000;
    explicit RecordingHostCalls(std::size_t capacity = DefaultCapacity) : capacity_(capacity) {}
    bool callStaticVoid(const HostCall& call) override;
    void markMissing(const std::string& method) { missing_.push_back(method); }
    // The recorded calls, oldest first.
    const std::vector<HostCall>& calls() const { return calls_; }
    // Calls that gave way to newer ones since the last clear().
    std::size_t dropped() const { return dropped_; }
    void clear() {
        calls_.clear();
        dropped_ = 0;
    }

private:
    std::size_t capacity_;
    std::size_t dropped_ = 0;
    std::vector<HostCall> calls_;
    std::vector<std::string> missing_;
};

// Dispatches to C++ handlers registered by method name (the desktop host).
class HandlerHostCalls final : public HostCalls {
public:
    using Handler = std::function<void(const HostCall&)>;
    void setHandler(const std::string& method, Handler handler) { handlers_[method] = std::move(handler); }
    bool callStaticVoid(const HostCall& call) override;

private:
    std::map<std::string, Handler> handlers_;
};

}  // namespace engine
