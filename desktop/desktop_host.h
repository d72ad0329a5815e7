// The desktop stands in for the Android host: the game's outward calls go to
// a table of handlers, and scripts reach the game's exported callbacks by
// their export names.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/host_calls.h"

// Every outward call in order, then handed to the handler table.
class RecordingHostTee final : public engine::HostCalls {
public:
    explicit RecordingHostTee(engine::HostCalls& next) : next_(next) {}
    bool callStaticVoid(const engine::HostCall& call) override;
    const std::vector<engine::HostCall>& calls() const { return calls_; }

private:
    engine::HostCalls& next_;
    std::vector<engine::HostCall> calls_;
};

// The desktop's stand-in for the host's static methods: handlers by class
// path, method name and JNI signature, as the JNI lookup finds them. A call
// that matches no entry (another class, another signature) is a silent
// no-op, as on a phone whose host lacks the method.
class DesktopHostCalls final : public engine::HostCalls {
public:
    using Handler = std::function<void(const engine::HostCall&)>;
    void setHandler(const std::string& classPath, const std::string& method, const std::string& signature,
                    Handler handler);
    bool callStaticVoid(const engine::HostCall& call) override;

private:
    std::map<std::tuple<std::string, std::string, std::string>, Handler> handlers_;
};

// What the desktop's host pays for the free-coins offers.
constexpr int DesktopVideoRelics = 1;
constexpr int DesktopPageCoins = 1000;

// The desktop's answers: "killGame" calls `quit`; a rewarded video pays
// DesktopVideoRelics and a social page not yet rewarded DesktopPageCoins, as
// the phone's host would on the player's return; the store page, sharing and
// the leaderboard log what a phone would do; the logo video finishes at once;
// ads and analytics log one line each. Every other method is left out.
void installDesktopHostHandlers(DesktopHostCalls& host, std::function<void()> quit);

// Calls the exported host callback named `exportName` (the full JNI export
// name, or only the part after the class) with `args`, as the host would.
// Returns false (and logs one line) for an unknown name or unusable arguments.
bool callHostCallback(const std::string& exportName, const std::vector<std::string>& args);
