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

// A callback the desktop host made into the game while answering one of the
// game's calls: its export name (the part after the class) and its arguments.
struct HostReply {
    std::string callback;
    std::vector<std::string> args;
    bool operator==(const HostReply&) const = default;
};

// Where the host's answers go and come from. Recording a session keeps every
// answer; replaying one takes the recorded answers instead of making its own,
// since what the host answers (the friends file, a reward) may have changed.
class HostAnswerLog {
public:
    virtual ~HostAnswerLog() = default;
    // The host answered the game's call `method` with `replies`, in order.
    virtual void answered(const std::string& method, const std::vector<HostReply>& replies) = 0;
    // True when answers come from a recording: `replies` gets what it holds for this call of `method`.
    virtual bool recorded(const std::string& method, std::vector<HostReply>& replies) = 0;
};

// The desktop's stand-in for the host's static methods: handlers by class
// path, method name and JNI signature, as the JNI lookup finds them. A call
// that matches no entry (another class, another signature) is a silent
// no-op, as on a phone whose host lacks the method.
class DesktopHostCalls final : public engine::HostCalls {
public:
    using Handler = std::function<void(const engine::HostCall&)>;
    // `answers`: the handler may call back into the game, through reply().
    void setHandler(const std::string& classPath, const std::string& method, const std::string& signature,
                    Handler handler, bool answers = false);
    bool callStaticVoid(const engine::HostCall& call) override;

    // From an answering handler: calls `callback` (see callHostCallback) with `args`. While a
    // recording is the source, the recording's next reply to this call is made instead, and
    // what the recording still holds once the handler is done follows it.
    void reply(const std::string& callback, std::vector<std::string> args);
    // Not owned; null: the host answers on its own and nothing is kept.
    void setAnswerLog(HostAnswerLog* log) { answerLog_ = log; }

private:
    struct Entry {
        Handler handler;
        bool answers = false;
    };
    // The answer being made, innermost last (a reply may lead the game to call again).
    struct Answer {
        bool fromRecording = false;
        std::vector<HostReply> recorded;
        std::size_t nextRecorded = 0;
        std::vector<HostReply> made;
    };
    void make(Answer& answer, const HostReply& reply);

    std::map<std::tuple<std::string, std::string, std::string>, Entry> handlers_;
    std::vector<Answer*> answering_;
    HostAnswerLog* answerLog_ = nullptr;
};

// What the desktop's host pays for the free-coins offers.
constexpr int DesktopVideoRelics = 1;
constexpr int DesktopPageCoins = 1000;

// The desktop's answers: "killGame" calls `quit`; a rewarded video pays
// DesktopVideoRelics and a social page not yet rewarded DesktopPageCoins, as
// the phone's host would on the player's return; the store page, sharing,
// invitations and the leaderboard log what a phone would do; the logo video
// finishes at once; ads and analytics log one line each. The friends fetch
// and the log-in read the friends file (below); log-in succeeds when it
// exists. Every other method is left out.
void installDesktopHostHandlers(DesktopHostCalls& host, std::function<void()> quit);

// The friends file in the data folder stands in for the social network and
// the back-end:
//   {"names":  [{"id": "1001", "name": "Ana Lima"}, ...],
//    "scores": [{"id": "1001", "score": 52000}, ...]}
// "names" go to the host's name callback, "scores" (in the order of the
// rows) to its leaderboard callback, after both lists are emptied, and the
// fetch is reported a success. With no file, or one that is not JSON of that
// shape, the fetch is reported failed (and logged); an entry of the wrong
// shape is logged and left out. The callbacks go through `host`'s reply().
// Returns whether the fetch succeeded.
inline constexpr const char* FriendsFileName = "friends.json";
bool deliverDesktopFriends(DesktopHostCalls& host);

// Calls the exported host callback named `exportName` (the full JNI export
// name, or only the part after the class) with `args`, as the host would.
// Returns false (and logs one line) for an unknown name or unusable arguments.
bool callHostCallback(const std::string& exportName, const std::vector<std::string>& args);
