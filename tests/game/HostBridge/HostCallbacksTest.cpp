/*
 * Calls the HostCallbacks functions directly, as the host would, and checks what the game keeps
 * afterwards: stored values, the friends containers, flags, notifications, log lines and the
 * returned number. Several tests run a table of calls against one store, so the expectation of a
 * row can depend on the rows before it and their order matters. Notification counts keep growing
 * within a test and are compared as differences there, while taking the log empties it. Two
 * helpers flatten the friends containers into strings.
 */
#include "HostBridge/HostCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "Common/Notify.h"
#include "Common/StoredKeys.h"
#include "HostBridge/Friend.h"
#include "HostBridgeFixture.h"

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

namespace {

using HostCallbacksTest = HostBridgeFixture;

// Renders the list as name|id|score in its stored order. Entries made by setParseUserData have an
// empty name, so their rows begin with a bar, as in "|b2|900".
std::vector<std::string> friendRows() {
    std::vector<std::string> rows;
    for (engine::Ref* object : *FtmUtil::friendsArray) {
        auto* entry = static_cast<Friend*>(object);
        rows.push_back(entry->name + "|" + entry->id + "|" + std::to_string(entry->score));
    }
    return rows;
}

// A missing id gives "absent" instead of a null dereference, so a failed lookup shows up as a
// readable mismatch.
std::string nameOf(const std::string& id) {
    auto* entry = static_cast<Friend*>(FtmUtil::friendsNames->objectForKey(id));
    return entry ? entry->name + "|" + entry->id : "absent";
}

TEST_F(HostCallbacksTest, NewVersionIsMarkedOnlyByOne) {
    // The order matters: 1 sets the mark and the closing 0 takes it away again, which shows that
    // the flag follows the latest value and does not stick.
    for (auto [value, marked] : {std::pair{0, false}, {2, false}, {-1, false}, {1, true}, {0, true}}) {
        EXPECT_EQ(HostCallbacks::setNewVersionCheck(value), value);
        EXPECT_EQ(FtmUtil::isNewVersion, marked) << value;
        EXPECT_THAT(takeLogs(), ElementsAre("Vantorel New Version value.. " + std::to_string(value)));
    }
}

TEST_F(HostCallbacksTest, LogoVideoCompletionSetsTheFlag) {
    EXPECT_EQ(HostCallbacks::videoCompleted(), 1);
    EXPECT_TRUE(JavaCPPWrapper::sharedUtil()->logoVideoDone);
}

// The sum stops at the largest int: 2147483600 has room for 47 more, so adding 100 gives
// 2147483647. An amount of 0 changes nothing but still posts, while a negative one does not. The
// callback returns 1 in all of these cases, refusals included, so its result does not tell whether
// a reward was paid.
TEST_F(HostCallbacksTest, RewardsAddToTheirBalanceWithoutWrappingAndAnnounceIt) {
    struct Case {
        const char* start;
        int amount;
        const char* expected;
        int posts;
    };
    // A negative amount is no reward: the balance keeps its value, and the
    // refusal is logged.
    const Case cases[] = {
        {"1000", 0, "1000", 1},
        {"1000", 250, "1250", 1},
        {"10", -25, "10", 0},
        {"10", INT_MIN, "10", 0},
        {"2147483600", 100, "2147483647", 1},
        {"2147483647", INT_MAX, "2147483647", 1},
    };
    for (const char* key : {Key::Relics, Key::Coins}) {
        for (const Case& c : cases) {
            store(key, c.start);
            takeLogs();
            // Earlier rows have already raised the tally, so the count is taken just before the
            // call and the difference is checked.
            int before = posted_[Notify::RewardsChanged];
            // The video callback pays into Relics and the social one into Coins. Making a
            // std::string of the key compares the text, not the addresses.
            int result = std::string(key) == Key::Relics
                             ? HostCallbacks::videoCompletedCppCallback(c.amount)
                             : HostCallbacks::socialCompletedCppCallback(c.amount);
            EXPECT_EQ(result, 1);
            EXPECT_EQ(stored(key), c.expected) << key << " " << c.start << " + " << c.amount;
            EXPECT_EQ(posted_[Notify::RewardsChanged], before + c.posts) << key;
            if (c.amount < 0) {
                EXPECT_THAT(takeLogs(), ElementsAre(HasSubstr("is refused"))) << key;
            } else {
                EXPECT_THAT(takeLogs(), IsEmpty()) << key;
            }
        }
    }
}

TEST_F(HostCallbacksTest, RelicRewardLeavesCoinsAloneAndTheOtherWayRound) {
    store(Key::Coins, "500");
    store(Key::Relics, "7");
    HostCallbacks::videoCompletedCppCallback(3);
    HostCallbacks::socialCompletedCppCallback(40);
    EXPECT_EQ(stored(Key::Relics), "10");
    EXPECT_EQ(stored(Key::Coins), "540");
}

// Mission 4 is the counter-example: the callback still returns 1, but the flag, the notification
// and the third task's progress stay untouched. With mission 5 the same call sets the flag,
// completes task 3 and posts once.
TEST_F(HostCallbacksTest, FriendInviteCountsOnlyForTheInviteMission) {
    startMission(4);
    EXPECT_EQ(HostCallbacks::fbFriendSentCppCallback(), 1);
    EXPECT_FALSE(JavaCPPWrapper::sharedUtil()->friendInviteSent);
    EXPECT_EQ(posted_[Notify::TaskCompleted], 0);
    EXPECT_EQ(stored(Key::TaskProgress3), "0");

    startMission(5);
    EXPECT_EQ(HostCallbacks::fbFriendSentCppCallback(), 1);
    EXPECT_TRUE(JavaCPPWrapper::sharedUtil()->friendInviteSent);
    EXPECT_TRUE(MissionsManager::getInstance()->checkIfTaskIsDone(3));
    EXPECT_EQ(posted_[Notify::TaskCompleted], 1);
}

// The return value is the best score from before the call. Starting at 500, a score of 900 returns
// 500 and stores 900, then 901 returns 900. An equal score counts as not higher, so it neither
// posts nor logs.
TEST_F(HostCallbacksTest, BackEndBestScoreIsAdoptedOnlyWhenHigher) {
    struct Case {
        int score;
        int returned;
        const char* stored;
        int posts;
    };
    store(Key::BestScore, "500");
    for (const Case& c : {Case{500, 500, "500", 0}, Case{100, 500, "500", 0}, Case{900, 500, "900", 1},
                          Case{901, 900, "901", 1}, Case{-5, 901, "901", 0}}) {
        int before = posted_[Notify::BestScoreChanged];
        EXPECT_EQ(HostCallbacks::getDbScore(c.score), c.returned) << c.score;
        EXPECT_EQ(stored(Key::BestScore), c.stored) << c.score;
        EXPECT_EQ(posted_[Notify::BestScoreChanged], before + c.posts) << c.score;
        if (c.posts) {
            EXPECT_THAT(takeLogs(), ElementsAre(std::string("getDBSCORE  ") + c.stored));
        } else {
            EXPECT_THAT(takeLogs(), IsEmpty());
        }
    }
}

// With the database closed the best score reads as 0, so 900 looks higher, yet the write cannot
// succeed. Announcing must therefore depend on the write and not on the comparison alone.
TEST_F(HostCallbacksTest, BackEndBestScoreThatCannotBeStoredIsNotAnnounced) {
    store(Key::BestScore, "500");
    DatabaseManager::getInstance()->close();
    takeLogs();
    EXPECT_EQ(HostCallbacks::getDbScore(900), 0);  // nothing could be read either
    EXPECT_EQ(posted_[Notify::BestScoreChanged], 0);
    // Other lines may be logged while the database is closed, so the check rules out just the
    // announcement line and does not demand an empty log.
    EXPECT_THAT(takeLogs(), Each(Not(HasSubstr("getDBSCORE"))));

    DatabaseManager::getInstance()->open();
    EXPECT_EQ(stored(Key::BestScore), "500");
    // The same score is accepted once the store is open again: the failed attempt left nothing
    // behind that would block it.
    EXPECT_EQ(HostCallbacks::getDbScore(900), 500);
    EXPECT_EQ(posted_[Notify::BestScoreChanged], 1);
}

TEST_F(HostCallbacksTest, UserStateOneAndZeroAreTakenOthersIgnored) {
    struct Case {
        int state;
        int andUserState;
        const char* spk;
    };
    store(Key::LoggedIn, "1");
    // The rows run in sequence. State 2 leaves andUserState at its reset value of -1, and -1
    // leaves the earlier 1 in place. State 0 also clears the stored login, and the last row shows
    // that state 1 does not write it back: the store still says "0".
    for (const Case& c :
         {Case{2, -1, "1"}, Case{1, 1, "1"}, Case{-1, 1, "1"}, Case{0, 0, "0"}, Case{1, 1, "0"}}) {
        EXPECT_EQ(HostCallbacks::setUserStateLocally(c.state), c.state);
        EXPECT_EQ(FtmUtil::andUserState, c.andUserState) << c.state;
        EXPECT_EQ(stored(Key::LoggedIn), c.spk) << c.state;
    }
}

TEST_F(HostCallbacksTest, FriendsArriveInHostOrderAndNamesByIdReplacingEarlierOnes) {
    EXPECT_EQ(HostCallbacks::setParseUserData("b2", 900), 900);
    EXPECT_EQ(HostCallbacks::setParseUserData("a1", 1200), 1200);
    EXPECT_EQ(HostCallbacks::setParseUserData("b2", 50), 50);
    // The list keeps both entries for b2, whereas the dictionary below holds one entry per id and
    // the later name wins.
    EXPECT_THAT(friendRows(), ElementsAre("|b2|900", "|a1|1200", "|b2|50"));

    EXPECT_EQ(HostCallbacks::setFbUserData("a1", "Anna Berg"), 1);
    EXPECT_EQ(HostCallbacks::setFbUserData("b2", "Me"), 1);
    EXPECT_EQ(HostCallbacks::setFbUserData("a1", "Annika"), 1);
    EXPECT_EQ(FtmUtil::friendsNames->count(), 2u);
    EXPECT_EQ(nameOf("a1"), "Annika|a1");
    EXPECT_EQ(nameOf("b2"), "Me|b2");
}

TEST_F(HostCallbacksTest, AHostThatNeverEmptiesTheFriendsListKeepsOnlyItsLatestEntries) {
    constexpr int kKept = 1000;
    // Five entries more than the limit: id0 to id4 are pushed out from the front, leaving id5 to
    // id1004.
    for (int i = 0; i < kKept + 5; ++i) HostCallbacks::setParseUserData("id" + std::to_string(i), i);
    ASSERT_EQ(FtmUtil::friendsArray->count(), std::size_t(kKept));
    std::vector<std::string> rows = friendRows();
    EXPECT_EQ(rows.front(), "|id5|5");
    EXPECT_EQ(rows.back(), "|id1004|1004");
    const std::string full = "HOST: the friends list keeps its latest 1000 entries; older ones give way";
    // Five calls went over the limit but a single line is expected, so the notice must not be
    // repeated for each dropped entry.
    EXPECT_THAT(takeLogs(), ElementsAre(full));

    // Emptied and refilled by the host as usual: every entry arrives again.
    HostCallbacks::resetFriend(2);
    for (int i = 0; i < 3; ++i) HostCallbacks::setParseUserData("id" + std::to_string(i), i);
    EXPECT_THAT(friendRows(), ElementsAre("|id0|0", "|id1|1", "|id2|2"));
    EXPECT_THAT(takeLogs(), IsEmpty());
}

TEST_F(HostCallbacksTest, ResetEmptiesOneContainerAtATime) {
    HostCallbacks::setParseUserData("a1", 10);
    HostCallbacks::setFbUserData("a1", "Anna");
    // An argument of 3 matches neither container and leaves both alone, yet it returns 1 like the
    // valid choices: 1 for the names, 2 for the list.
    EXPECT_EQ(HostCallbacks::resetFriend(3), 1);
    EXPECT_EQ(FtmUtil::friendsArray->count(), 1u);
    EXPECT_EQ(FtmUtil::friendsNames->count(), 1u);

    EXPECT_EQ(HostCallbacks::resetFriend(1), 1);
    EXPECT_EQ(FtmUtil::friendsNames->count(), 0u);
    EXPECT_EQ(FtmUtil::friendsArray->count(), 1u);
    // Emptying the names a second time is allowed and gives the same result.
    EXPECT_EQ(HostCallbacks::resetFriend(1), 1);

    EXPECT_EQ(HostCallbacks::resetFriend(2), 1);
    EXPECT_EQ(FtmUtil::friendsArray->count(), 0u);
}

TEST_F(HostCallbacksTest, FriendsResultCountsOnlyWhenRequested) {
    JavaCPPWrapper* bridge = JavaCPPWrapper::sharedUtil();
    bridge->fetchFbFriends(false);
    EXPECT_EQ(HostCallbacks::populateFriends(1), 1);
    EXPECT_EQ(FtmUtil::statusCode, 0);
    EXPECT_THAT(takeLogs(), ElementsAre("Show Friends.... 1"));

    bridge->fetchFbFriends(true);
    struct Case {
        int status;
        int statusCode;
        std::vector<std::string> logs;
    };
    // The rows share one request and run in order. Status 7 leaves statusCode at 0, 1 sets it to
    // 1, 0 sets it to 2, and 3 leaves that 2 standing. The request is not used up by the first
    // answer, since 0 still counts after 1.
    for (const Case& c :
         {Case{7, 0, {"Show Friends.... 7"}}, Case{1, 1, {"Show Friends.... 1", "Show Friends. success"}},
          Case{0, 2, {"Show Friends.... 0"}}, Case{3, 2, {"Show Friends.... 3"}}}) {
        EXPECT_EQ(HostCallbacks::populateFriends(c.status), 1);
        EXPECT_EQ(FtmUtil::statusCode, c.statusCode) << c.status;
        EXPECT_EQ(takeLogs(), c.logs) << c.status;
    }
}

}  // namespace
