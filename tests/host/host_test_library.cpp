// The native side of the JVM test, linked with the game's own JNI_OnLoad,
// which installs the JNI host calls. TestDriver.setUp checks that it did and
// opens a fresh settings store in a temporary directory; the other natives
// let the Java side drive the game's wrapper and read back the game's state.
#include <jni.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "Common/FtmUtil.h"
#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/platform.h"
#include "engine/ref.h"
#include "jni_host_calls.h"

namespace {

// Null until setUp has found the JNI host calls. probeHostCalls uses it directly, so setUp has to
// have returned "" first.
engine::JniHostCalls* gHost = nullptr;
// Made by setUp and deleted with all its contents by finish.
std::string gDir;
// Filled by the log sink that setUp installs, and emptied at the end of setUp and by each "logs"
// query.
std::vector<std::string> gLogs;
// Counts the posts of each notification by name. Its address also identifies the observers: setUp
// registers three under &gPosted and finish removes them together by it.
std::map<std::string, int> gPosted;
// Written only by the isParseUser operation. callWrapper's own return value tells whether the
// operation exists, so the method's result has to be fetched afterwards with the "lastResult"
// query.
bool gLastResult = false;

// The characters are copied before the release, after which the pointer is no longer valid. JNI
// hands out its modified form, which equals plain UTF-8 except for U+0000 and characters above
// U+FFFF.
std::string utf8(JNIEnv* env, jstring text) {
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

std::string hex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // Read as unsigned, because a negative char would index in front of the digits. The byte 0xC3
    // gives "c" from its high four bits and "3" from its low four.
    for (unsigned char b : bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

std::string join(const std::vector<std::string>& parts, const char* separator) {
    std::string out;
    // The separator goes in front of every part but the first, so "a" and "b" with "," give "a,b",
    // and an empty list gives "".
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? separator : "") + parts[i];
    return out;
}

// A null result means there is no entry under this id, which the name queries answer as "absent".
Friend* nameEntry(const std::string& id) {
    return static_cast<Friend*>(FtmUtil::friendsNames->objectForKey(id));
}

// Answers one query as text. Queries with an argument carry it after a prefix, as in "db:"
// followed by a key; the rest match whole. A misspelt query comes back as "unknown query", so a
// test comparing the answer shows the mistake.
std::string answer(const std::string& what) {
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    JavaCPPWrapper* bridge = JavaCPPWrapper::sharedUtil();
    // A backward search limited to position 0 can match only at the start, which makes it a prefix
    // test. The substr length must equal the prefix length, here 3 for "db:".
    if (what.rfind("db:", 0) == 0) return DatabaseManager::getDbValueForKey(what.substr(3)).getString();
    // A name that was never posted answers "0", since the map creates a zero count on first
    // access.
    if (what.rfind("posted:", 0) == 0) return std::to_string(gPosted[what.substr(7)]);
    if (what.rfind("nameHex:", 0) == 0) {
        Friend* entry = nameEntry(what.substr(8));
        // Hex shows the exact stored bytes, which a decoded string could hide.
        return entry ? hex(entry->name) : "absent";
    }
    if (what.rfind("nameId:", 0) == 0) {
        Friend* entry = nameEntry(what.substr(7));
        return entry ? entry->id : "absent";
    }
    // Reading the log also empties it, so the next "logs" query returns only the lines written in
    // between.
    if (what == "logs") {
        std::string text = join(gLogs, "\n");
        gLogs.clear();
        return text;
    }
    if (what == "friends") {
        std::vector<std::string> rows;
        for (engine::Ref* object : *FtmUtil::friendsArray) {
            auto* entry = static_cast<Friend*>(object);
            // One "id:score" per friend in the order of the array, so two friends may read
            // "7:900,9:50".
            rows.push_back(entry->id + ":" + std::to_string(entry->score));
        }
        return join(rows, ",");
    }
    if (what == "nameIds") return join(FtmUtil::friendsNames->allKeys(), ",");
    if (what == "taskProgress") {
        MissionsManager* missions = MissionsManager::getInstance();
        return std::to_string(missions->taskProgress[0]) + " " + std::to_string(missions->taskProgress[1]) +
               " " + std::to_string(missions->taskProgress[2]);
    }
    if (what == "isNewVersion") return flag(FtmUtil::isNewVersion);
    if (what == "andUserState") return std::to_string(FtmUtil::andUserState);
    if (what == "statusCode") return std::to_string(FtmUtil::statusCode);
    if (what == "logoVideoDone") return flag(bridge->logoVideoDone);
    if (what == "friendInviteSent") return flag(bridge->friendInviteSent);
    if (what == "friendsRequested") return flag(bridge->friendsRequested);
    if (what == "lastResult") return flag(gLastResult);
    return "unknown query " + what;
}

// Maps the names Java passes to calls on the wrapper. The table is built once, on first use, and
// keeps the wrapper pointer it got then. Each entry takes two ints so that one signature fits all;
// an operation that needs fewer ignores the rest.
const std::map<std::string, std::function<void(int, int)>>& wrapperOperations() {
    static const std::map<std::string, std::function<void(int, int)>> operations = [] {
        JavaCPPWrapper* w = JavaCPPWrapper::sharedUtil();
        std::map<std::string, std::function<void(int, int)>> ops;
        ops["emailUsPop"] = [w](int, int) { w->emailUsPop(); };
        ops["reportAnalyticsWidhId"] = [w](int a, int b) { w->reportAnalyticsWidhId(a, b); };
        ops["reportAnalytics"] = [w](int, int) { w->reportAnalytics(); };
        ops["showRateUsNow"] = [w](int, int) { w->showRateUsNow(); };
        ops["showMobAds"] = [w](int, int) { w->showMobAds(); };
        ops["submitScoreToGoogleLeaderBoard"] = [w](int a, int) { w->submitScoreToGoogleLeaderBoard(a); };
        ops["unlockAchievement"] = [w](int a, int) { w->unlockAchievement(a); };
        ops["scheduleLocalNotification"] = [w](int a, int b) { w->scheduleLocalNotification(a, b); };
        ops["updateVersion"] = [w](int, int) { w->updateVersion(); };
        ops["playVideo"] = [w](int, int) { w->playVideo(); };
        ops["showGoogleLeaderBoard"] = [w](int, int) { w->showGoogleLeaderBoard(); };
        ops["signinGPlus"] = [w](int, int) { w->signinGPlus(); };
        ops["inviteFacebookFriends"] = [w](int, int) { w->inviteFacebookFriends(); };
        ops["killGame"] = [w](int, int) { w->killGame(); };
        ops["cacheInterstitial"] = [w](int, int) { w->cacheInterstitial(); };
        ops["cacheVideoInterstitial"] = [w](int, int) { w->cacheVideoInterstitial(); };
        ops["showInterstitial"] = [w](int, int) { w->showInterstitial(); };
        ops["showVideoInterstitial"] = [w](int, int) { w->showVideoInterstitial(); };
        ops["showFbFanPage"] = [w](int a, int) { w->showFbFanPage(a); };
        ops["showTwFanPage"] = [w](int a, int) { w->showTwFanPage(a); };
        ops["showYtFanPage"] = [w](int a, int) { w->showYtFanPage(a); };
        ops["showGPlusFanPage"] = [w](int a, int) { w->showGPlusFanPage(a); };
        ops["shareScoreOnFacebook"] = [w](int a, int) { w->shareScoreOnFacebook(a); };
        ops["shareScoreOnTwitter"] = [w](int a, int) { w->shareScoreOnTwitter(a); };
        // The flag travels as an int: 0 is false and any other value is true.
        ops["fetchFbFriends"] = [w](int a, int) { w->fetchFbFriends(a != 0); };
        ops["postScoreOnServer"] = [w](int a, int) { w->postScoreOnServer(a); };
        ops["logOutUser"] = [w](int, int) { w->logOutUser(); };
        ops["loginFacebook"] = [w](int, int) { w->loginFacebook(); };
        ops["adjustHigherScores"] = [w](int, int) { w->adjustHigherScores(); };
        // The table's functions return nothing, so the answer is left in gLastResult.
        ops["isParseUser"] = [w](int, int) { gLastResult = w->isParseUser(); };
        return ops;
    }();
    return operations;
}

// Java strings back from UTF-8 (NewStringUTF wants JNI's own form, not UTF-8).
jstring javaString(JNIEnv* env, const std::string& text) {
    std::vector<jchar> units;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the number of bytes that follow: 0xE6 lies from 0xE0 up to 0xF0, so
        // two more belong to the character.
        int extra = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
        // The shifted mask keeps the lead byte's own payload: 0x1F for one following byte, 0x0F
        // for two, 0x07 for three.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        // Each following byte adds six bits, so E6 9D 8E grows from 0x6 through 0x19D to U+674E.
        // The length check ends a sequence that is cut off by the end of the text.
        for (int k = 1; k <= extra && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
        i += std::size_t(extra) + 1;
        // Java strings hold UTF-16, so a character above U+FFFF needs a surrogate pair. U+1F600
        // leaves 0xF600 after the subtraction, which splits into 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            units.push_back(jchar(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(jchar(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(jchar(c));
        }
    }
    return env->NewString(units.data(), jsize(units.size()));
}

}  // namespace

extern "C" {

// Returns "" when the library is ready, else what is wrong.
JNIEXPORT jstring JNICALL Java_com_fernox_vantorel_TestDriver_setUp(JNIEnv* env, jclass) {
    // The cast gives null when the platform holds some other kind of host calls, which means
    // JNI_OnLoad did not install the JNI ones.
    gHost = dynamic_cast<engine::JniHostCalls*>(&engine::Platform::hostCalls());
    if (!gHost) return javaString(env, "JNI_OnLoad installed no JNI host calls");
    for (const char* cls : {JavaCPPWrapper::halvorinClass, JavaCPPWrapper::parseManagerClass}) {
        if (!gHost->hasClass(cls)) return javaString(env, std::string("JNI_OnLoad did not find ") + cls);
    }
    // Installed before the store opens; the lines written during set-up are dropped again at the
    // end.
    engine::setLogSink([](engine::LogLevel, const std::string& line) { gLogs.push_back(line); });

    // An array rather than a pointer to a literal, because mkdtemp writes the chosen name over the
    // X characters.
    char pattern[] = "/tmp/vantorel-host-XXXXXX";
    if (!mkdtemp(pattern)) return javaString(env, "no temporary directory");
    gDir = pattern;
    // Has to come before open(), which is given no path here.
    engine::Platform::setWritablePath(gDir);
    DatabaseManager::getInstance()->open();
    FtmUtil::sharedUtil();
    for (const char* name : {Notify::RewardsChanged, Notify::TaskCompleted, Notify::BestScoreChanged}) {
        // The name is captured by value, since the loop variable is gone by the time a
        // notification arrives.
        engine::NotificationCenter::getInstance().addObserver(&gPosted, name,
                                                              [name](engine::Ref*) { ++gPosted[name]; });
    }
    // The first "logs" query then starts with what the test itself caused.
    gLogs.clear();
    return javaString(env, "");
}

JNIEXPORT jboolean JNICALL Java_com_fernox_vantorel_TestDriver_callWrapper(JNIEnv* env, jclass,
                                                                           jstring operation, jint a,
                                                                           jint b) {
    // An unknown name returns JNI_FALSE and runs nothing. JNI_TRUE says only that the operation
    // was called.
    auto it = wrapperOperations().find(utf8(env, operation));
    if (it == wrapperOperations().end()) return JNI_FALSE;
    it->second(a, b);
    return JNI_TRUE;
}

JNIEXPORT jstring JNICALL Java_com_fernox_vantorel_TestDriver_probeHostCalls(JNIEnv* env, jclass) {
    const std::string halvorin = "com/fernox/vantorel/Halvorin";
    std::string report;
    // Adds "name=1" or "name=0" to the report, depending on whether the host says it found the
    // method.
    auto probe = [&](const char* name, engine::HostCall call) {
        bool found = gHost->callStaticVoid(call);
        report += std::string(report.empty() ? "" : " ") + name + "=" + (found ? "1" : "0");
        // A failed lookup must leave no exception behind.
        if (env->ExceptionCheck()) report += "(pending)";
    };
    probe("found", {halvorin, "showLogoVideo", "()V", {}});
    probe("missingMethod", {halvorin, "killGame", "()V", {}});
    probe("missingClass", {"com/fernox/vantorel/Nowhere", "showLogoVideo", "()V", {}});
    // Passes two ints, matching the signature it asks for, so only the lookup is put to the test.
    // The next probe does the reverse: its signature wants one int and it passes none.
    probe("wrongSignature", {halvorin, "updateTopScoreLeaderboard", "(II)V", {1, 2}});
    probe("argMismatch", {halvorin, "updateTopScoreLeaderboard", "(I)V", {}});

    // Many calls within one native frame: a leaked local reference per call
    // would run past the frame's capacity, which -Xcheck:jni reports.
    bool allFound = true;
    // The &= evaluates its right side even once allFound is false, so all 64 calls are made.
    for (int i = 0; i < 64; ++i)
        allFound &= gHost->callStaticVoid({halvorin, "reportEventGoogle", "(II)V", {i, 0}});
    report += std::string(" many=") + (allFound ? "1" : "0");

    // A thread the VM has never seen is attached for the call and detached
    // after. It finds the host's classes although they live in a class loader
    // of their own (as an app's do on Android), which such a thread cannot see.
    bool workerFound = false;
    std::thread worker([&] { workerFound = gHost->callStaticVoid({halvorin, "showLogoVideo", "()V", {}}); });
    // Joined before workerFound is read, so the worker's write is complete and visible. The worker
    // leaves env alone, as a JNIEnv belongs to one thread.
    worker.join();
    report += std::string(" worker=") + (workerFound ? "1" : "0");
    report += std::string(" pending=") + (env->ExceptionCheck() ? "1" : "0");
    return javaString(env, report);
}

JNIEXPORT jstring JNICALL Java_com_fernox_vantorel_TestDriver_query(JNIEnv* env, jclass, jstring what) {
    return javaString(env, answer(utf8(env, what)));
}

JNIEXPORT void JNICALL Java_com_fernox_vantorel_TestDriver_store(JNIEnv* env, jclass, jstring key,
                                                                 jstring value) {
    DatabaseManager::setDbValueWithkey(utf8(env, key), utf8(env, value));
}

JNIEXPORT void JNICALL Java_com_fernox_vantorel_TestDriver_setMission(JNIEnv*, jclass, jint mission) {
    // Mission and zeroed progress go to the store first, then the manager loads them, so its
    // taskProgress matches what is stored.
    DatabaseManager::setDbValuesWithKeys({{Key::MissionId, std::to_string(mission)},
                                          {Key::TaskProgress1, "0"},
                                          {Key::TaskProgress2, "0"},
                                          {Key::TaskProgress3, "0"}});
    MissionsManager::getInstance()->loadFromStore();
}

JNIEXPORT void JNICALL Java_com_fernox_vantorel_TestDriver_finish(JNIEnv*, jclass) {
    // The order matters: observers and pooled objects go first, then the store closes while the
    // sink still collects its lines, and the directory is deleted only once the store in it is
    // closed.
    engine::NotificationCenter::getInstance().removeAllObservers(&gPosted);
    engine::AutoreleasePool::current().drain();
    DatabaseManager::getInstance()->close();
    engine::setLogSink(nullptr);
    std::error_code ignored;
    // The error_code form reports failure without throwing; a C++ exception must not leave a
    // native method.
    std::filesystem::remove_all(gDir, ignored);
}

}  // extern "C"
