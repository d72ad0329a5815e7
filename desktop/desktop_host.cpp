/*
 * Stands in for the phone's host on the desktop. The game's calls arrive at callStaticVoid, which
 * finds a handler by class, method and signature; most handlers only log, and the answering ones
 * call back through reply. Replies go through callHostCallback, which turns text arguments into
 * typed ones and runs the matching HostCallbacks function. With an answer log set, the replies to
 * an answering call are reported to it, or replaced by the ones it has recorded. The friends lists
 * come from a JSON file in the writable folder.
 */
#include "desktop_host.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "HostBridge/HostCallbacks.h"
#include "engine/log.h"
#include "engine/platform.h"

using engine::HostCall;

bool RecordingHostTee::callStaticVoid(const HostCall& call) {
    // Kept before it is forwarded, so that calls the game makes from within a handler's callback
    // come later in the list than the call that caused them.
    calls_.push_back(call);
    return next_.callStaticVoid(call);
}

namespace {

// An argument the call does not carry reads as 0.
int arg(const HostCall& call, std::size_t i) { return i < call.args.size() ? call.args[i] : 0; }

}  // namespace

// Setting the same class, method and signature again replaces the earlier handler. `answers` must
// be true for a handler that replies while it runs: only then are its replies collected for the
// answer log and replaced by recorded ones.
void DesktopHostCalls::setHandler(const std::string& classPath, const std::string& method,
                                  const std::string& signature, Handler handler, bool answers) {
    handlers_[{classPath, method, signature}] = {std::move(handler), answers};
}

bool DesktopHostCalls::callStaticVoid(const HostCall& call) {
    auto it = handlers_.find({call.classPath, call.method, call.signature});
    // False tells the caller that nothing handles this call; a signature that differs is enough
    // for that.
    if (it == handlers_.end()) return false;
    // Copied: a handler may replace the table's entries while it runs.
    const Entry entry = it->second;
    if (!entry.answers) {
        entry.handler(call);
        return true;
    }
    Answer answer;
    // The log is asked by method name alone, without class or signature.
    if (answerLog_) answer.fromRecording = answerLog_->recorded(call.method, answer.recorded);
    // Pushed before the handler runs, so that reply finds the answer it belongs to. It is a stack
    // because a callback can make the game call the host again, and that inner call collects its
    // own replies.
    answering_.push_back(&answer);
    entry.handler(call);
    // Makes the recorded replies the handler did not get to. With three recorded and two replies
    // from the handler, those two are swapped for the first two records and the third is made
    // here.
    while (answer.fromRecording && answer.nextRecorded < answer.recorded.size())
        make(answer, answer.recorded[answer.nextRecorded++]);
    // Popped only after the leftover replies, and before the log gets the complete list of what
    // was made.
    answering_.pop_back();
    if (answerLog_) answerLog_->answered(call.method, answer.made);
    return true;
}

void DesktopHostCalls::reply(const std::string& callback, std::vector<std::string> args) {
    // Outside an answering handler the callback runs at once, and the answer log does not see it.
    if (answering_.empty()) {
        callHostCallback(callback, args);
        return;
    }
    Answer& answer = *answering_.back();
    // In a replay the handler's reply only marks the moment: the next recorded one is made in its
    // place, whatever the handler asked for. Once the records run out, further replies are
    // dropped.
    if (!answer.fromRecording) {
        make(answer, {callback, std::move(args)});
    } else if (answer.nextRecorded < answer.recorded.size()) {
        make(answer, answer.recorded[answer.nextRecorded++]);
    }
}

void DesktopHostCalls::make(Answer& answer, const HostReply& reply) {
    answer.made.push_back(reply);
    callHostCallback(reply.callback, reply.args);
}

namespace {

using Json = nlohmann::json;

std::string friendsFile() { return engine::Platform::writablePath() + FriendsFileName; }

// `format` needs two %s, the first for the file's path and the second for `detail`, because both
// are passed each time.
void friendsError(const char* format, const std::string& detail) {
    engine::logLevel(engine::LogLevel::Error, format, friendsFile().c_str(), detail.c_str());
}

// The entries of list `key` that are objects with a string "id" and a `field`
// of the kind `wanted`; each other entry is logged and left out.
std::vector<const Json*> entries(const Json& file, const char* key, const char* field, Json::value_t wanted) {
    std::vector<const Json*> out;
    auto list = file.find(key);
    if (list == file.end()) return out;
    if (!list->is_array()) {
        friendsError("HOST: \"%s\": \"%s\" is not a list; it is left out", key);
        return out;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        // The contains test comes first because operator[] on a const object must not be given a
        // key it lacks. Whole numbers pass with or without a sign; 12.5 does not.
        const bool kindOk =
            entry.is_object() && entry.contains(field) &&
            (wanted == Json::value_t::string ? entry[field].is_string() : entry[field].is_number_integer());
        if (kindOk && entry.contains("id") && entry["id"].is_string()) {
            out.push_back(&entry);
            continue;
        }
        friendsError("HOST: \"%s\": entry %s is left out: it needs a text \"id\" and its field",
                     std::string(key) + " " + std::to_string(i));
    }
    return out;
}

// Brings any whole number into int range, so 3000000000 becomes 2147483647. Unsigned values have
// their own branch because the largest ones would turn negative if read as long long. The result
// also always passes toInt, which would refuse a larger number.
int clampedScore(const Json& value) {
    if (value.is_number_unsigned())
        return int(std::min<unsigned long long>(value.get<unsigned long long>(), INT_MAX));
    return int(std::clamp<long long>(value.get<long long>(), INT_MIN, INT_MAX));
}

}  // namespace

// Each failure ends in populateFriends "0" and false. The lists are reset only after the file has
// been parsed and found to be an object, so a bad file leaves the game's earlier friends alone.
bool deliverDesktopFriends(DesktopHostCalls& host) {
    const std::string path = friendsFile();
    std::error_code ec;
    // The error_code form makes a path that cannot be examined count as a missing file instead of
    // throwing.
    if (!std::filesystem::is_regular_file(path, ec)) {
        engine::log("HOST: no friends file \"%s\"; the friends fetch fails", path.c_str());
        host.reply("populateFriends", {"0"});
        return false;
    }
    Json file;
    try {
        std::ifstream in(path, std::ios::binary);
        // Also throws for a file that cannot be opened, since the empty stream is not valid JSON.
        file = Json::parse(in);
    } catch (const std::exception& e) {
        friendsError("HOST: the friends file \"%s\" cannot be read: %s; the friends fetch fails", e.what());
        host.reply("populateFriends", {"0"});
        return false;
    }
    if (!file.is_object()) {
        friendsError("HOST: the friends file \"%s\" is not an object%s; the friends fetch fails", "");
        host.reply("populateFriends", {"0"});
        return false;
    }
    // As the phone's host does: empty both lists, fill them, report.
    host.reply("resetFriend", {"1"});
    host.reply("resetFriend", {"2"});
    for (const Json* entry : entries(file, "names", "name", Json::value_t::string))
        host.reply("setFbUserData", {(*entry)["id"].get<std::string>(), (*entry)["name"].get<std::string>()});
    for (const Json* entry : entries(file, "scores", "score", Json::value_t::number_integer))
        host.reply("setParseUserData",
                   {(*entry)["id"].get<std::string>(), std::to_string(clampedScore((*entry)["score"]))});
    // Comes last, as the sign that both lists are filled.
    host.reply("populateFriends", {"1"});
    return true;
}

// Stored handlers outlive this function, so they capture `host` by reference and `quit` by value,
// and none of the locals. The helper lambdas may capture everything because they are used only in
// here.
void installDesktopHostHandlers(DesktopHostCalls& host, std::function<void()> quit) {
    const std::string halvorin = "com/fernox/vantorel/Halvorin";
    auto none = [&](const char* method, DesktopHostCalls::Handler handler) {
        host.setHandler(halvorin, method, "()V", std::move(handler));
    };
    auto oneInt = [&](const char* method, DesktopHostCalls::Handler handler) {
        host.setHandler(halvorin, method, "(I)V", std::move(handler));
    };
    // A handler that calls back into the game.
    auto answering = [&](const char* method, DesktopHostCalls::Handler handler) {
        host.setHandler(halvorin, method, "()V", std::move(handler), true);
    };
    none("killGame", [quit](const HostCall&) {
        engine::log("HOST: quit");
        if (quit) quit();
    });
    none("takeToPlayStore", [](const HostCall&) { engine::log("HOST: would open the store page"); });
    none("showRateUsDialogue",
         [](const HostCall&) { engine::log("HOST: would open the store page to rate the game"); });
    none("sendFeedbackEmail", [](const HostCall&) { engine::log("HOST: would write a feedback email"); });
    oneInt("showFbShareDialog",
           [](const HostCall& c) { engine::log("HOST: would share the score %d on Facebook", arg(c, 0)); });
    oneInt("showTWShareDialog",
           [](const HostCall& c) { engine::log("HOST: would share the score %d on Twitter", arg(c, 0)); });
    oneInt("updateTopScoreLeaderboard", [](const HostCall& c) {
        engine::log("HOST: would submit the score %d to the leaderboard", arg(c, 0));
    });
    none("gameServicesSignIn", [](const HostCall&) { engine::log("HOST: would show the leaderboard"); });
    oneInt("unlockGPlusAchievement",
           [](const HostCall& c) { engine::log("HOST: would unlock achievement %d", arg(c, 0)); });
    // No logo video on the desktop: it has finished as soon as it is asked for.
    answering("showLogoVideo", [&host](const HostCall&) { host.reply("videoCompleted", {}); });
    for (const char* ad :
         {"showAd", "cacheCBInterstitial", "cacheCBVideoInterstitial", "showCBInterstitial"}) {
        // One handler serves all four names and logs the one really called, taken from the call
        // itself.
        none(ad, [](const HostCall& c) { engine::log("HOST: ad %s", c.method.c_str()); });
    }
    // The free-coins offers pay as a phone's host would once the player is back:
    // a watched video pays relics, a page not yet rewarded pays coins.
    answering("showCBVideoInterstitial", [&host](const HostCall&) {
        engine::log("HOST: would show a rewarded video; it pays %d relic(s)", DesktopVideoRelics);
        host.reply("videoCompletedCppCallback", {std::to_string(DesktopVideoRelics)});
    });
    for (const char* page : {"loadFbFanPage", "loadTWFanPage", "loadGPlusFanPage", "loadYTFanPage"}) {
        answering(page, [&host](const HostCall& c) {
            engine::log("HOST: would open a social page (%s); it pays %d coins", c.method.c_str(),
                        DesktopPageCoins);
            host.reply("socialCompletedCppCallback", {std::to_string(DesktopPageCoins)});
        });
    }
    none("showSocialAwardGivenIntent",
         [](const HostCall&) { engine::log("HOST: the reward for this page has already been given"); });
    // Registered directly because the helpers cover only methods with no argument or one int.
    host.setHandler(halvorin, "reportEventGoogle", "(II)V", [](const HostCall& c) {
        engine::log("HOST: analytics event %d value %d", arg(c, 0), arg(c, 1));
    });
    none("sendAnalyticsReport", [](const HostCall&) { engine::log("HOST: analytics report"); });
    none("sendAppRequestsForFb", [](const HostCall&) { engine::log("HOST: would invite friends"); });

    // The social network and the back-end, played by the friends file.
    const std::string parse = "com/fernox/vantorel/ParseManager";
    host.setHandler(
        parse, "fetchFacebookFriends", "()V", [&host](const HostCall&) { deliverDesktopFriends(host); },
        true);
    host.setHandler(
        parse, "loginFacebook", "()V",
        [&host](const HostCall&) {
            std::error_code ec;
            // The user counts as logged in only when a friends file exists, and that is sent
            // before the friends. Without a file the game gets just the failed fetch,
            // populateFriends "0".
            if (std::filesystem::is_regular_file(friendsFile(), ec)) host.reply("setUserStateLocally", {"1"});
            deliverDesktopFriends(host);
        },
        true);
    host.setHandler(parse, "adjustScoresLocally", "()V",
                    [](const HostCall&) { engine::log("HOST: would adjust the friends' scores"); });
}

namespace {

// Accepts the text only if all of it is a number that fits an int: "-7" gives -7, while "12a", "
// 5", "+5" and 3000000000 give nothing.
std::optional<int> toInt(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Strings and ints reach `call` in two separate lists, each counted from 0. For types "SI" the
// arguments are s[0] and i[0], not i[1].
struct Callback {
    const char* types;  // one letter per argument: I an int, S a string
    std::function<int(const std::vector<std::string>&, const std::vector<int>&)> call;
};

const std::map<std::string, Callback>& callbacks() {
    using S = std::vector<std::string>;
    using I = std::vector<int>;
    // Built on the first call and kept for the whole run, so the references handed out stay good.
    // A new callback needs a types string that agrees with the indexes its lambda reads, since
    // callHostCallback checks only against that string.
    static const std::map<std::string, Callback> table = {
        {"Java_com_fernox_vantorel_Halvorin_setNewVersionCheck",
         {"I", [](const S&, const I& i) { return HostCallbacks::setNewVersionCheck(i[0]); }}},
        {"Java_com_fernox_vantorel_Halvorin_videoCompleted",
         {"", [](const S&, const I&) { return HostCallbacks::videoCompleted(); }}},
        {"Java_com_fernox_vantorel_Halvorin_videoCompletedCppCallback",
         {"I", [](const S&, const I& i) { return HostCallbacks::videoCompletedCppCallback(i[0]); }}},
        {"Java_com_fernox_vantorel_Halvorin_socialCompletedCppCallback",
         {"I", [](const S&, const I& i) { return HostCallbacks::socialCompletedCppCallback(i[0]); }}},
        {"Java_com_fernox_vantorel_Halvorin_fbFriendSentCppCallback",
         {"", [](const S&, const I&) { return HostCallbacks::fbFriendSentCppCallback(); }}},
        {"Java_com_fernox_vantorel_ParseManager_getDbScore",
         {"I", [](const S&, const I& i) { return HostCallbacks::getDbScore(i[0]); }}},
        {"Java_com_fernox_vantorel_ParseManager_setUserStateLocally",
         {"I", [](const S&, const I& i) { return HostCallbacks::setUserStateLocally(i[0]); }}},
        {"Java_com_fernox_vantorel_ParseManager_setParseUserData",
         {"SI", [](const S& s, const I& i) { return HostCallbacks::setParseUserData(s[0], i[0]); }}},
        {"Java_com_fernox_vantorel_ParseManager_setFbUserData",
         {"SS", [](const S& s, const I&) { return HostCallbacks::setFbUserData(s[0], s[1]); }}},
        {"Java_com_fernox_vantorel_ParseManager_populateFriends",
         {"I", [](const S&, const I& i) { return HostCallbacks::populateFriends(i[0]); }}},
        {"Java_com_fernox_vantorel_ParseManager_resetFriend",
         {"I", [](const S&, const I& i) { return HostCallbacks::resetFriend(i[0]); }}},
    };
    return table;
}

}  // namespace

// Takes the full export name or just the method name. An unknown name, a wrong number of arguments
// or a bad int is logged and returns false without running the callback. True means that it ran;
// its own int result is dropped.
bool callHostCallback(const std::string& exportName, const std::vector<std::string>& args) {
    const auto& table = callbacks();
    auto it = table.find(exportName);
    if (it == table.end()) {
        // The short form: the name after the class, when only one class has it.
        for (const char* prefix :
             {"Java_com_fernox_vantorel_Halvorin_", "Java_com_fernox_vantorel_ParseManager_"}) {
            // For "populateFriends" the first prefix finds nothing and the second does. If both
            // classes ever had the same method, the short form would pick the Halvorin one.
            auto candidate = table.find(prefix + exportName);
            if (candidate != table.end()) {
                it = candidate;
                break;
            }
        }
    }
    if (it == table.end()) {
        engine::logLevel(engine::LogLevel::Error, "HOST: no exported callback \"%s\"", exportName.c_str());
        return false;
    }
    const std::string types = it->second.types;
    if (args.size() != types.size()) {
        engine::logLevel(engine::LogLevel::Error, "HOST: %s takes %zu argument(s), got %zu",
                         it->first.c_str(), types.size(), args.size());
        return false;
    }
    std::vector<std::string> strings;
    std::vector<int> ints;
    // All arguments are converted before the callback runs, so a bad one cannot leave it half
    // done. For setParseUserData with "17" and "250", strings holds "17" and ints holds 250.
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i] == 'S') {
            strings.push_back(args[i]);
            continue;
        }
        auto value = toInt(args[i]);
        if (!value) {
            engine::logLevel(engine::LogLevel::Error, "HOST: %s wants a whole number, got \"%s\"",
                             it->first.c_str(), args[i].c_str());
            return false;
        }
        ints.push_back(*value);
    }
    it->second.call(strings, ints);
    return true;
}
