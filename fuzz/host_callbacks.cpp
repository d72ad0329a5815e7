// Calls the host's exported callbacks in any order with any arguments, against
// a real settings store in a temporary folder, and checks after every call
// that the balances and the best score stay what the callbacks promise and
// that the store stays whole.
//
// The input is a list of operations, one selector byte each, followed by the
// bytes of their arguments. Strings go through the exported JNI functions
// with a JNI environment that serves them as UTF-16 from the input (lone
// surrogates included), or null, or 1 MB long; the same strings as raw bytes
// (invalid UTF-8 included) go to the callbacks the desktop host calls. Each
// input starts from a freshly seeded state, so that any input replays alone.
#include <jni.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

#include "Common/FtmUtil.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Missions/MissionsManager.h"
#include "Persistence/DatabaseManager.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/host_calls.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/ref.h"

// The exports the host's Java classes call.
extern "C" {
jint Java_com_fernox_vantorel_Halvorin_setNewVersionCheck(JNIEnv*, jobject, jint);
jint Java_com_fernox_vantorel_Halvorin_videoCompleted(JNIEnv*, jobject);
jint Java_com_fernox_vantorel_Halvorin_videoCompletedCppCallback(JNIEnv*, jobject, jint);
jint Java_com_fernox_vantorel_Halvorin_socialCompletedCppCallback(JNIEnv*, jobject, jint);
jint Java_com_fernox_vantorel_Halvorin_fbFriendSentCppCallback(JNIEnv*, jobject);
jint Java_com_fernox_vantorel_ParseManager_getDbScore(JNIEnv*, jobject, jint);
jint Java_com_fernox_vantorel_ParseManager_setUserStateLocally(JNIEnv*, jobject, jint);
jint Java_com_fernox_vantorel_ParseManager_setParseUserData(JNIEnv*, jobject, jstring, jint);
jint Java_com_fernox_vantorel_ParseManager_setFbUserData(JNIEnv*, jobject, jstring, jstring);
jint Java_com_fernox_vantorel_ParseManager_populateFriends(JNIEnv*, jobject, jint);
jint Java_com_fernox_vantorel_ParseManager_resetFriend(JNIEnv*, jobject, jint);
}

namespace {

[[noreturn]] void fail(const char* what, long long a, long long b) {
    std::fprintf(stderr, "host callbacks: %s (%lld, %lld)\n", what, a, b);
    std::abort();
}

void check(bool ok, const char* what, long long a = 0, long long b = 0) {
    if (!ok) fail(what, a, b);
}

// A Java string: its UTF-16 code units.
struct JavaText {
    std::vector<jchar> units;
};

jsize JNICALL stringLength(JNIEnv*, jstring text) {
    return jsize(reinterpret_cast<JavaText*>(text)->units.size());
}

void JNICALL stringRegion(JNIEnv*, jstring text, jsize start, jsize length, jchar* out) {
    const auto& units = reinterpret_cast<JavaText*>(text)->units;
    check(start >= 0 && length >= 0 && std::size_t(start) + std::size_t(length) <= units.size(),
          "string region outside the string", start, length);
    std::copy_n(units.begin() + start, length, out);
}

// Only the string functions are served: any other JNI call jumps to null and
// shows as a crash.
JNIEnv* environment() {
    static JNINativeInterface_ table = [] {
        JNINativeInterface_ t{};
        t.GetStringLength = stringLength;
        t.GetStringRegion = stringRegion;
        return t;
    }();
    static JNIEnv env = [] {
        JNIEnv e{};
        e.functions = &table;
        return e;
    }();
    return &env;
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }

    // Every extreme and its neighbours, small values, or any 32 bits.
    int integer() {
        static const int special[] = {0,       1,           -1,          2,           5,
                                      7,       100,         1000,        -1000,       INT_MAX,
                                      INT_MIN, INT_MAX - 1, INT_MIN + 1, INT_MAX / 2, INT_MIN / 2};
        const std::uint8_t pick = byte();
        if (pick < 200) return special[pick % (sizeof special / sizeof *special)];
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits = bits << 8 | byte();
        return int(bits);
    }

    // Code units for a string: short ones from the input, or a long one
    // repeating a few units from the input to 1 MB (and one unit more).
    std::vector<std::uint16_t> units(int& longStringsLeft) {
        const std::uint8_t pick = byte();
        std::size_t count = pick % 48;
        std::size_t length = count;
        if (pick == 255 && longStringsLeft > 0) {
            --longStringsLeft;
            count = 1 + pick % 2;
            length = (1u << 20) + (pick & 1);
        }
        std::vector<std::uint16_t> out;
        out.reserve(length);
        for (std::size_t i = 0; i < count; ++i) out.push_back(std::uint16_t(byte() << 8 | byte()));
        if (out.empty()) return out;
        // Doubling copies of the pattern up to the length.
        while (out.size() < length) {
            const std::size_t more = std::min(out.size(), length - out.size());
            out.insert(out.end(), out.begin(), out.begin() + std::ptrdiff_t(more));
        }
        return out;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What the store must hold: balances and best score as the callbacks have
// changed them since the input began.
struct Expected {
    long long coins = 0;
    long long relics = 7;
    long long best = 0;
};

long long stored(const char* key) {
    const std::string text = DatabaseManager::getDbValueForKey(key).getString();
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    check(!text.empty() && *end == '\0', "a stored balance is not a whole number");
    return value;
}

void checkStoreIsWhole() {
    sqlite3* db = DatabaseManager::getInstance()->getDatabase();
    check(db != nullptr, "the store is not open");
    sqlite3_stmt* statement = nullptr;
    check(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr) == SQLITE_OK,
          "integrity_check cannot run");
    check(sqlite3_step(statement) == SQLITE_ROW, "integrity_check gives no verdict");
    const unsigned char* verdict = sqlite3_column_text(statement, 0);
    check(verdict && std::string(reinterpret_cast<const char*>(verdict)) == "ok", "integrity_check fails");
    sqlite3_finalize(statement);
    check(sqlite3_prepare_v2(db, "select count(*) from settings", -1, &statement, nullptr) == SQLITE_OK,
          "the rows cannot be counted");
    check(sqlite3_step(statement) == SQLITE_ROW, "the rows cannot be counted");
    const int rows = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    check(rows == int(DatabaseManager::seedRows().size()), "rows were added or lost", rows);
}

void checkBalances(const Expected& expected) {
    const long long coins = stored(Key::Coins);
    const long long relics = stored(Key::Relics);
    const long long best = stored(Key::BestScore);
    for (long long balance : {coins, relics}) {
        check(balance >= 0, "a balance is negative", balance);
        check(balance <= INT_MAX, "a balance is beyond the int range", balance);
    }
    check(coins == expected.coins, "coins differ from the rewards", coins, expected.coins);
    check(relics == expected.relics, "relics differ from the rewards", relics, expected.relics);
    check(best == expected.best, "the best score differs from the highest reported", best, expected.best);
}

// A reward adds to the balance up to the int range; one that is not a reward
// (a negative amount) may take it at most to zero.
void reward(long long& balance, int amount, long long now) {
    if (amount >= 0) {
        balance = std::min<long long>(balance + amount, INT_MAX);
    } else {
        check(now >= 0 && now <= balance, "a negative reward raised or wrapped the balance", now, balance);
        balance = now;
    }
}

// The callbacks called, told when the fuzzer stops.
unsigned long long callbacksCalled = 0;

engine::RecordingHostCalls& host() {
    static engine::RecordingHostCalls calls(16);
    return calls;
}

void setUp() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::setLogSink([](engine::LogLevel, const std::string&) {});
    std::atexit([] { std::fprintf(stderr, "host callbacks: %llu callbacks called\n", callbacksCalled); });
    char pattern[] = "/tmp/vantorel-host-fuzz-XXXXXX";
    check(mkdtemp(pattern) != nullptr, "no temporary folder");
    engine::Platform::setWritablePath(pattern);
    engine::Platform::setHostCalls(&host());
    DatabaseManager::getInstance()->open();
    FtmUtil::sharedUtil();
}

// A new session on a freshly seeded store.
void startOver() {
    sqlite3* db = DatabaseManager::getInstance()->getDatabase();
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    for (const auto& [key, value] : DatabaseManager::seedRows())
        DatabaseManager::setDbValueWithkey(key, value);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    FtmUtil::resetSession();
    JavaCPPWrapper* bridge = JavaCPPWrapper::sharedUtil();
    bridge->friendInviteSent = bridge->friendsRequested = bridge->logoVideoDone = false;
    MissionsManager::getInstance()->loadFromStore();
    engine::AutoreleasePool::current().drain();
}

// What a screen showing the friends does with each entry: the name found
// under its id, and its picture file.
void readEntry(const Friend& entry) {
    auto* named = dynamic_cast<Friend*>(FtmUtil::friendsNames->objectForKey(entry.id));
    if (named) check(named->id == entry.id, "a name entry under another id");
    const std::string picture = Friend::pictureFile(entry.id);
    check(picture.find('/') == std::string::npos, "a picture file outside the writable folder");
}

class Session {
public:
    explicit Session(Input& in) : in_(in) {}

    void run() {
        for (int ops = 0; ops < 400 && !in_.done(); ++ops) step(0);
    }

private:
    // A Java string for the operation under way (null one time in eight).
    jstring text() {
        const std::uint8_t pick = in_.byte();
        if (pick % 8 == 0) return nullptr;
        const std::vector<std::uint16_t> units = in_.units(longStringsLeft_);
        strings_.push_back(JavaText{std::vector<jchar>(units.begin(), units.end())});
        return reinterpret_cast<jstring>(&strings_.back());
    }

    std::string bytes() {
        const std::vector<std::uint16_t> units = in_.units(longStringsLeft_);
        std::string out(units.size(), '\0');
        std::transform(units.begin(), units.end(), out.begin(),
                       [](std::uint16_t unit) { return char(unit); });
        return out;
    }

    int scoreNearBest() {
        const std::uint8_t pick = in_.byte();
        const long long best = expected_.best;
        switch (pick % 4) {
            case 0:
                return int(std::max<long long>(best - 1, INT_MIN));
            case 1:
                return int(best);
            case 2:
                return int(std::min<long long>(best + 1, INT_MAX));
            default:
                return in_.integer();
        }
    }

    void step(int depth) {
        JNIEnv* env = environment();
        strings_.clear();
        const std::uint8_t op = in_.byte();
        if (op % 16 <= 10) ++callbacksCalled;
        switch (op % 16) {
            case 0: {
                const int value = in_.integer();
                check(Java_com_fernox_vantorel_Halvorin_setNewVersionCheck(env, nullptr, value) == value,
                      "setNewVersionCheck returned another value");
                break;
            }
            case 1:
                Java_com_fernox_vantorel_Halvorin_videoCompleted(env, nullptr);
                check(JavaCPPWrapper::sharedUtil()->logoVideoDone, "the logo video is not marked done");
                break;
            case 2: {
                const int amount = in_.integer();
                Java_com_fernox_vantorel_Halvorin_videoCompletedCppCallback(env, nullptr, amount);
                reward(expected_.relics, amount, stored(Key::Relics));
                break;
            }
            case 3: {
                const int amount = in_.integer();
                Java_com_fernox_vantorel_Halvorin_socialCompletedCppCallback(env, nullptr, amount);
                reward(expected_.coins, amount, stored(Key::Coins));
                break;
            }
            case 4:
                Java_com_fernox_vantorel_Halvorin_fbFriendSentCppCallback(env, nullptr);
                break;
            case 5: {
                const int score = scoreNearBest();
                const jint before = Java_com_fernox_vantorel_ParseManager_getDbScore(env, nullptr, score);
                check(before == expected_.best, "getDbScore returned another best", before, expected_.best);
                expected_.best = std::max<long long>(expected_.best, score);
                break;
            }
            case 6:
                Java_com_fernox_vantorel_ParseManager_setUserStateLocally(env, nullptr, in_.integer());
                break;
            case 7: {
                jstring id = text();
                const int score = in_.integer();
                check(
                    Java_com_fernox_vantorel_ParseManager_setParseUserData(env, nullptr, id, score) == score,
                    "setParseUserData returned another score");
                break;
            }
            case 8: {
                jstring id = text();
                jstring name = text();
                Java_com_fernox_vantorel_ParseManager_setFbUserData(env, nullptr, id, name);
                break;
            }
            case 9:
                Java_com_fernox_vantorel_ParseManager_populateFriends(env, nullptr, in_.integer());
                break;
            case 10:
                Java_com_fernox_vantorel_ParseManager_resetFriend(env, nullptr, 1 + in_.byte() % 3);
                break;
            case 11: {
                // The desktop host's path: the text as it came, whatever its encoding.
                const std::string id = bytes();
                if (in_.byte() & 1) {
                    HostCallbacks::setParseUserData(id, in_.integer());
                } else {
                    HostCallbacks::setFbUserData(id, bytes());
                }
                break;
            }
            case 12:
                // A friends request from a screen, or the background refresh.
                if (in_.byte() & 1) {
                    JavaCPPWrapper::sharedUtil()->fetchFbFriends(in_.byte() & 1);
                } else {
                    JavaCPPWrapper::sharedUtil()->loginFacebook();
                }
                break;
            case 13:
                // The invite mission becomes current.
                DatabaseManager::setDbValuesWithKeys({{Key::MissionId, std::to_string(1 + in_.byte() % 30)},
                                                      {Key::TaskProgress1, "0"},
                                                      {Key::TaskProgress2, "0"},
                                                      {Key::TaskProgress3, "0"}});
                MissionsManager::getInstance()->loadFromStore();
                break;
            case 14:
                // A relaunch: what the callbacks stored is there again.
                if (depth == 0 && in_.byte() < 32) {
                    DatabaseManager::getInstance()->close();
                    DatabaseManager::getInstance()->open();
                }
                break;
            case 15:
                if (depth < 2) poll(depth);
                break;
        }
        strings_.clear();
        // The end of a frame.
        if (depth == 0) engine::AutoreleasePool::current().drain();
        checkBalances(expected_);
        checkStoreIsWhole();
    }

    // A screen walks the leaderboard entries while the host's callbacks keep
    // arriving: between two entries the containers may be emptied and refilled.
    void poll(int depth) {
        const int between = 1 + in_.byte() % 4;
        for (std::size_t index = 0; index < FtmUtil::friendsArray->count() && !in_.done(); ++index) {
            auto* entry = dynamic_cast<Friend*>(FtmUtil::friendsArray->objectAtIndex(index));
            check(entry != nullptr, "a leaderboard entry is not a friend");
            entry->retain();  // held by its row
            readEntry(*entry);
            for (int i = 0; i < between; ++i) step(depth + 1);
            readEntry(*entry);
            entry->release();
        }
    }

    Input& in_;
    Expected expected_;
    std::deque<JavaText> strings_;  // stays in place as it grows
    int longStringsLeft_ = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    setUp();
    startOver();
    Input in(data, size);
    Session session(in);
    session.run();
    // Nothing an input made outlives it, so the fuzzer sees no growth to look into as a leak.
    FtmUtil::resetSession();
    engine::AutoreleasePool::current().drain();
    return 0;
}
