#include "desktop_host.h"

#include <charconv>
#include <map>
#include <optional>

#include "HostBridge/HostCallbacks.h"
#include "engine/log.h"

using engine::HostCall;

bool RecordingHostTee::callStaticVoid(const HostCall& call) {
    calls_.push_back(call);
    return next_.callStaticVoid(call);
}

namespace {

int arg(const HostCall& call, std::size_t i) { return i < call.args.size() ? call.args[i] : 0; }

}  // namespace

void DesktopHostCalls::setHandler(const std::string& classPath, const std::string& method,
                                  const std::string& signature, Handler handler) {
    handlers_[{classPath, method, signature}] = std::move(handler);
}

bool DesktopHostCalls::callStaticVoid(const HostCall& call) {
    auto it = handlers_.find({call.classPath, call.method, call.signature});
    if (it == handlers_.end()) return false;
    it->second(call);
    return true;
}

void installDesktopHostHandlers(DesktopHostCalls& host, std::function<void()> quit) {
    const std::string halvorin = "com/fernox/vantorel/Halvorin";
    auto none = [&](const char* method, DesktopHostCalls::Handler handler) {
        host.setHandler(halvorin, method, "()V", std::move(handler));
    };
    auto oneInt = [&](const char* method, DesktopHostCalls::Handler handler) {
        host.setHandler(halvorin, method, "(I)V", std::move(handler));
    };
    none("killGame", [quit](const HostCall&) {
        engine::log("HOST: quit");
        if (quit) quit();
    });
    none("takeToPlayStore", [](const HostCall&) { engine::log("HOST: would open the store page"); });
    none("showRateUsDialogue",
         [](const HostCall&) { engine::log("HOST: would open the store page to rate the game"); });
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
    none("showLogoVideo", [](const HostCall&) { HostCallbacks::videoCompleted(); });
    for (const char* ad :
         {"showAd", "cacheCBInterstitial", "cacheCBVideoInterstitial", "showCBInterstitial"}) {
        none(ad, [](const HostCall& c) { engine::log("HOST: ad %s", c.method.c_str()); });
    }
    // The free-coins offers pay as a phone's host would once the player is back:
    // a watched video pays relics, a page not yet rewarded pays coins.
    none("showCBVideoInterstitial", [](const HostCall&) {
        engine::log("HOST: would show a rewarded video; it pays %d relic(s)", DesktopVideoRelics);
        HostCallbacks::videoCompletedCppCallback(DesktopVideoRelics);
    });
    for (const char* page : {"loadFbFanPage", "loadTWFanPage", "loadGPlusFanPage", "loadYTFanPage"}) {
        none(page, [](const HostCall& c) {
            engine::log("HOST: would open a social page (%s); it pays %d coins", c.method.c_str(),
                        DesktopPageCoins);
            HostCallbacks::socialCompletedCppCallback(DesktopPageCoins);
        });
    }
    none("showSocialAwardGivenIntent",
         [](const HostCall&) { engine::log("HOST: the reward for this page has already been given"); });
    host.setHandler(halvorin, "reportEventGoogle", "(II)V", [](const HostCall& c) {
        engine::log("HOST: analytics event %d value %d", arg(c, 0), arg(c, 1));
    });
    none("sendAnalyticsReport", [](const HostCall&) { engine::log("HOST: analytics report"); });
}

namespace {

std::optional<int> toInt(const std::string& text) {
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

struct Callback {
    const char* types;  // one letter per argument: I an int, S a string
    std::function<int(const std::vector<std::string>&, const std::vector<int>&)> call;
};

const std::map<std::string, Callback>& callbacks() {
    using S = std::vector<std::string>;
    using I = std::vector<int>;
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

bool callHostCallback(const std::string& exportName, const std::vector<std::string>& args) {
    const auto& table = callbacks();
    auto it = table.find(exportName);
    if (it == table.end()) {
        // The short form: the name after the class, when only one class has it.
        for (const char* prefix :
             {"Java_com_fernox_vantorel_Halvorin_", "Java_com_fernox_vantorel_ParseManager_"}) {
            auto candidate = table.find(prefix + exportName);
            if (candidate != table.end()) {
                it = candidate;
                break;
            }
        }
    }
    if (it == table.end()) {
        engine::log("HOST: no exported callback \"%s\"", exportName.c_str());
        return false;
    }
    const std::string types = it->second.types;
    if (args.size() != types.size()) {
        engine::log("HOST: %s takes %zu argument(s), got %zu", it->first.c_str(), types.size(), args.size());
        return false;
    }
    std::vector<std::string> strings;
    std::vector<int> ints;
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (types[i] == 'S') {
            strings.push_back(args[i]);
            continue;
        }
        auto value = toInt(args[i]);
        if (!value) {
            engine::log("HOST: %s wants a whole number, got \"%s\"", it->first.c_str(), args[i].c_str());
            return false;
        }
        ints.push_back(*value);
    }
    it->second.call(strings, ints);
    return true;
}
