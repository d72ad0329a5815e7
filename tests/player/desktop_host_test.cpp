// The desktop's table of host methods: what each call does on a computer, and
// that anything outside the table is a silent no-op.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Common/FtmUtil.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "HostBridge/HostCallbacks.h"
#include "HostBridge/JavaCPPWrapper.h"
#include "Persistence/DatabaseManager.h"
#include "desktop_host.h"
#include "engine/array.h"
#include "engine/dictionary.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/ref.h"

using engine::HostCall;

namespace {

// Written with slashes, the form in which JNI names classes.
const char* const Halvorin = "com/fernox/vantorel/Halvorin";

// Gives each test its own host with the desktop's handlers installed. The quit handler only
// counts, so killGame can be tested without ending the test process, and every log line lands in
// lines.
class DesktopHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        installDesktopHostHandlers(host, [this] { ++quits; });
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    // The sink holds a pointer to this fixture, so it must be gone before the fixture is
    // destroyed.
    void TearDown() override { engine::setLogSink(nullptr); }
    // Calls the host and returns the log lines the call wrote.
    std::vector<std::string> call(const HostCall& c, bool expectFound = true) {
        // Lines from earlier calls are dropped, so the result belongs to this call alone. It is
        // returned as a copy, which later calls leave unchanged.
        lines.clear();
        // Checks what the host says about finding the method. Unless a test passes false, the call
        // is expected to be in the table.
        EXPECT_EQ(host.callStaticVoid(c), expectFound) << c.method << " " << c.signature;
        return lines;
    }
    DesktopHostCalls host;
    int quits = 0;
    std::vector<std::string> lines;
};

TEST_F(DesktopHostTest, KillGameQuits) {
    // Comparing with a list of one line also fails if the call logs anything more.
    EXPECT_EQ(call({Halvorin, "killGame", "()V", {}}), std::vector<std::string>{"HOST: quit"});
    EXPECT_EQ(quits, 1);
}

TEST_F(DesktopHostTest, StoreShareLeaderboardAdsAndAnalyticsLogOneLineEach) {
    struct Case {
        HostCall call;
        const char* line;
    };
    // Where a call takes arguments, the expected line contains their values, so the cases also
    // show that the arguments arrive, and in order: 75 and 1 become "event 75 value 1".
    const Case cases[] = {
        {{Halvorin, "takeToPlayStore", "()V", {}}, "HOST: would open the store page"},
        {{Halvorin, "showRateUsDialogue", "()V", {}}, "HOST: would open the store page to rate the game"},
        {{Halvorin, "sendFeedbackEmail", "()V", {}}, "HOST: would write a feedback email"},
        {{Halvorin, "showFbShareDialog", "(I)V", {1234}}, "HOST: would share the score 1234 on Facebook"},
        {{Halvorin, "showTWShareDialog", "(I)V", {99}}, "HOST: would share the score 99 on Twitter"},
        {{Halvorin, "updateTopScoreLeaderboard", "(I)V", {4321}},
         "HOST: would submit the score 4321 to the leaderboard"},
        {{Halvorin, "gameServicesSignIn", "()V", {}}, "HOST: would show the leaderboard"},
        {{Halvorin, "unlockGPlusAchievement", "(I)V", {3}}, "HOST: would unlock achievement 3"},
        {{Halvorin, "showAd", "()V", {}}, "HOST: ad showAd"},
        {{Halvorin, "cacheCBInterstitial", "()V", {}}, "HOST: ad cacheCBInterstitial"},
        {{Halvorin, "cacheCBVideoInterstitial", "()V", {}}, "HOST: ad cacheCBVideoInterstitial"},
        {{Halvorin, "showCBInterstitial", "()V", {}}, "HOST: ad showCBInterstitial"},
        {{Halvorin, "reportEventGoogle", "(II)V", {75, 1}}, "HOST: analytics event 75 value 1"},
        {{Halvorin, "sendAnalyticsReport", "()V", {}}, "HOST: analytics report"},
        {{Halvorin, "sendAppRequestsForFb", "()V", {}}, "HOST: would invite friends"},
    };
    for (const Case& c : cases) EXPECT_EQ(call(c.call), std::vector<std::string>{c.line}) << c.call.method;
    // None of these calls may reach the quit handler.
    EXPECT_EQ(quits, 0);
}

TEST_F(DesktopHostTest, TheLogoVideoHasFinishedAsSoonAsItIsAskedFor) {
    // The wrapper is shared by the whole process, so an earlier test may have left the flag set.
    // Clearing it makes sure that this call is what sets it.
    JavaCPPWrapper::sharedUtil()->logoVideoDone = false;
    EXPECT_TRUE(call({Halvorin, "showLogoVideo", "()V", {}}).empty());
    EXPECT_TRUE(JavaCPPWrapper::sharedUtil()->logoVideoDone);
}

TEST_F(DesktopHostTest, CallsOutsideTheTableAreSilentNoOps) {
    // Class, method and signature must all match: each of the first three entries differs from a
    // table entry in just the method, the signature or the class.
    const HostCall outside[] = {
        {Halvorin, "singinOnStartUp", "()V", {}},                     // a method the desktop lacks
        {Halvorin, "killGame", "(I)V", {1}},                          // the right name, another signature
        {"com/fernox/vantorel/ParseManager", "killGame", "()V", {}},  // another class
        {"com/fernox/vantorel/ParseManager", "postBestScore", "(I)V", {10}},
    };
    // The host must report the call as not found and also write nothing to the log.
    for (const HostCall& c : outside) EXPECT_TRUE(call(c, false).empty()) << c.classPath << " " << c.method;
    EXPECT_EQ(quits, 0);
}

TEST_F(DesktopHostTest, TheFreeCoinsOffersPayAsThePhonesHostWould) {
    char pattern[] = "/tmp/vantorel-host-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    // A store of its own in the new directory keeps the payments away from any other data.
    DatabaseManager::getInstance()->openAtPath(dir + "/sr.sqlite");
    auto stored = [](const char* key) { return DatabaseManager::getDbValueForKey(key).intValue(); };
    // The balances are read before any offer, so the checks below are on the increase and do not
    // depend on what a new store starts with.
    const int coins = stored(Key::Coins), relics = stored(Key::Relics);
    // Each of the four pages pays DesktopPageCoins once, which gives the factor 4 below.
    for (const char* page : {"loadFbFanPage", "loadTWFanPage", "loadGPlusFanPage", "loadYTFanPage"})
        call({Halvorin, page, "()V", {}});
    EXPECT_EQ(stored(Key::Coins), coins + 4 * DesktopPageCoins);
    call({Halvorin, "showCBVideoInterstitial", "()V", {}});
    EXPECT_EQ(stored(Key::Relics), relics + DesktopVideoRelics);
    // This call only tells the player that the reward was given before. The coin balance checked
    // next must therefore be the same as after the four pages.
    EXPECT_EQ(call({Halvorin, "showSocialAwardGivenIntent", "()V", {}}),
              std::vector<std::string>{"HOST: the reward for this page has already been given"});
    EXPECT_EQ(stored(Key::Coins), coins + 4 * DesktopPageCoins);
    // The store is closed before its directory is deleted.
    DatabaseManager::getInstance()->close();
    std::filesystem::remove_all(dir);
}

TEST_F(DesktopHostTest, RecordingTeeKeepsEveryCallInOrderAndPassesItOn) {
    // The tee wraps the fixture's host and returns that host's answer. The second call is unknown
    // to the host and returns false, yet it must still be recorded.
    RecordingHostTee tee(host);
    const HostCall first{Halvorin, "reportEventGoogle", "(II)V", {1, 2}};
    const HostCall second{Halvorin, "noSuchMethod", "()V", {}};
    EXPECT_TRUE(tee.callStaticVoid(first));
    EXPECT_FALSE(tee.callStaticVoid(second));
    EXPECT_EQ(tee.calls(), (std::vector<HostCall>{first, second}));
}

TEST_F(DesktopHostTest, ExportedCallbacksAreReachedByFullOrShortNameWithCheckedArguments) {
    lines.clear();
    // The full exported name and its last part reach the same callback. Each of the two calls logs
    // one line, hence the count of 2.
    EXPECT_TRUE(callHostCallback("Java_com_fernox_vantorel_Halvorin_setNewVersionCheck", {"0"}));
    EXPECT_TRUE(callHostCallback("setNewVersionCheck", {"0"}));
    EXPECT_EQ(lines.size(), 2u);
    lines.clear();
    EXPECT_FALSE(callHostCallback("noSuchCallback", {}));
    // Three ways to get the arguments wrong: none where one is needed, a number followed by a
    // letter, and one where two are needed. Each is refused with a line of its own, which with the
    // unknown name makes four.
    EXPECT_FALSE(callHostCallback("setNewVersionCheck", {}));
    EXPECT_FALSE(callHostCallback("setNewVersionCheck", {"1x"}));
    EXPECT_FALSE(callHostCallback("setFbUserData", {"only-one"}));
    // An assertion rather than an expectation, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "HOST: no exported callback \"noSuchCallback\"");
}

// The friends file plays the social network: it fills both lists through the
// host's callbacks and reports the fetch; without it (or unreadable) the fetch fails.
class DesktopFriendsTest : public DesktopHostTest {
protected:
    void SetUp() override {
        // The base fixture comes first, so the handlers and the log sink are in place for the
        // rest.
        DesktopHostTest::SetUp();
        char pattern[] = "/tmp/vantorel-friends-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        // Points the game at the new directory, where writeFile puts friends.json, before the
        // session is started and reset.
        engine::Platform::setWritablePath(dir);
        FtmUtil::sharedUtil();
        FtmUtil::resetSession();
    }
    void TearDown() override {
        // The friend lists and the request flag outlive a test, so they are put back here. The
        // base TearDown runs last and removes the sink.
        FtmUtil::resetSession();
        engine::AutoreleasePool::current().drain();
        JavaCPPWrapper::sharedUtil()->friendsRequested = false;
        std::filesystem::remove_all(dir);
        DesktopHostTest::TearDown();
    }
    // The temporary stream is closed at the end of the statement, so the whole text is on disk
    // before a fetch reads it.
    void writeFile(const std::string& text) { std::ofstream(dir + "/friends.json") << text; }
    // The fetch the friends screen makes, and the status it then reads.
    int fetch(const char* method = "fetchFacebookFriends") {
        JavaCPPWrapper::sharedUtil()->friendsRequested = true;
        FtmUtil::statusCode = 0;
        call({"com/fernox/vantorel/ParseManager", method, "()V", {}});
        return FtmUtil::statusCode;
    }
    // The index must be in range, so tests assert the count first. An object of another type gives
    // null.
    static Friend* row(std::size_t i) {
        return dynamic_cast<Friend*>(FtmUtil::friendsArray->objectAtIndex(i));
    }
    std::string dir;
};

TEST_F(DesktopFriendsTest, TheFileFillsBothListsInItsOrderAndTheFetchSucceeds) {
    // Each list holds one bad entry: a name whose id is the number 3 and which has no name text,
    // and a score that is a bare string. The second score is too large for a 32-bit int.
    writeFile(R"({"names": [{"id": "1", "name": "Ana Lima"}, {"id": "2", "name": "李小龙"}, {"id": 3}],
                  "scores": [{"id": "2", "score": 900}, {"id": "1", "score": 99999999999}, "junk"]})");
    // Puts a friend in the list beforehand, so the count of 2 below shows that the fetch emptied
    // it.
    HostCallbacks::setParseUserData("old", 5);
    EXPECT_EQ(fetch(), 1);
    ASSERT_EQ(FtmUtil::friendsArray->count(), 2u) << "emptied first; the bad entry left out";
    // The scores list puts friend 2 before friend 1, and the rows must keep that order.
    EXPECT_EQ(row(0)->id, "2");
    EXPECT_EQ(row(0)->score, 900);
    EXPECT_EQ(row(1)->score, 2147483647) << "held at the largest score";
    EXPECT_EQ(FtmUtil::friendsNames->count(), 2u);
    EXPECT_EQ(dynamic_cast<Friend*>(FtmUtil::friendsNames->objectForKey("2"))->name, "李小龙");
    // One line for each bad entry, the one in names and the one in scores.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.find("is left out") != std::string::npos; }),
              2);

    // Log-in succeeds when the file is there, and says so.
    EXPECT_EQ(fetch("loginFacebook"), 1);
    EXPECT_EQ(FtmUtil::andUserState, 1);
}

TEST_F(DesktopFriendsTest, NoFileOrABrokenOneFailsTheFetchAndTheLogIn) {
    EXPECT_EQ(fetch(), 2) << "no file";
    EXPECT_EQ(fetch("loginFacebook"), 2);
    EXPECT_EQ(FtmUtil::andUserState, -1);
    // Text that is not JSON, JSON cut off in the middle, and valid JSON that is an array where an
    // object is needed.
    for (const std::string& text :
         {std::string("not json"), std::string("{\"names\": ["), std::string("[1, 2]")}) {
        writeFile(text);
        EXPECT_EQ(fetch(), 2) << text;
        EXPECT_EQ(lines.size(), 2u) << text;  // why, and the bridge's own line
    }
}

// The answers a session recording keeps, and those a replay hands the host.
struct AnswerLog final : HostAnswerLog {
    // Keeps the replies with the method they answer, in the order the host reports them.
    void answered(const std::string& method, const std::vector<HostReply>& replies) override {
        made.push_back({method, replies});
    }
    // False leaves the host to do its own work. True makes it use the replies given here, and an
    // empty list then means that the call was answered with nothing.
    bool recorded(const std::string& method, std::vector<HostReply>& replies) override {
        if (!replaying) return false;
        asked.push_back(method);
        replies = toReplay;
        return true;
    }
    bool replaying = false;
    std::vector<HostReply> toReplay;
    std::vector<std::string> asked;
    std::vector<std::pair<std::string, std::vector<HostReply>>> made;
};

TEST_F(DesktopFriendsTest, ARecordingKeepsTheHostsAnswersAndAReplayMakesThemInsteadOfTheHosts) {
    AnswerLog log;
    // The host is handed the address of a local object, so the log is taken out again at the end
    // of the test, before it goes out of scope.
    host.setAnswerLog(&log);
    writeFile(
        R"({"names": [{"id": "1", "name": "Ana \"A\" Lima"}], "scores": [{"id": "1", "score": 52000}]})");
    EXPECT_EQ(fetch(), 1);
    call({Halvorin, "reportEventGoogle", "(II)V", {75, 1}});  // answers nothing: not kept
    // The order counts: both resets first, then the names, the scores, and last the callback that
    // reports the result. The quotes in the name must come through unescaped.
    const std::vector<HostReply> fromFile = {{"resetFriend", {"1"}},
                                             {"resetFriend", {"2"}},
                                             {"setFbUserData", {"1", "Ana \"A\" Lima"}},
                                             {"setParseUserData", {"1", "52000"}},
                                             {"populateFriends", {"1"}}};
    // Two calls were made, but only the fetch had answers to keep.
    ASSERT_EQ(log.made.size(), 1u);
    EXPECT_EQ(log.made[0].first, "fetchFacebookFriends");
    EXPECT_EQ(log.made[0].second, fromFile);

    // Replayed with the file gone, the fetch still succeeds with the recorded friends...
    FtmUtil::resetSession();
    std::filesystem::remove(dir + "/friends.json");
    log.replaying = true;
    log.toReplay = fromFile;
    EXPECT_EQ(fetch(), 1);
    ASSERT_EQ(FtmUtil::friendsArray->count(), 1u);
    EXPECT_EQ(row(0)->score, 52000);
    EXPECT_EQ(log.made.back().second, fromFile) << "a replay that is recorded again keeps the same answers";
    // ... and a call the recording answered with nothing gets nothing, whatever the file says.
    writeFile(R"({"names": [], "scores": []})");
    // With no replies to hand out, recorded() still returns true, so the host must not fall back
    // on the file. The status stays at the 0 that fetch set.
    log.toReplay.clear();
    EXPECT_EQ(fetch("loginFacebook"), 0);
    EXPECT_EQ(FtmUtil::andUserState, -1);
    // Only the two replayed calls appear, since recorded() notes a method only while replaying is
    // set.
    EXPECT_EQ(log.asked, (std::vector<std::string>{"fetchFacebookFriends", "loginFacebook"}));
    host.setAnswerLog(nullptr);
}

}  // namespace
