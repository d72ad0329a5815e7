#include "HostBridge/HostCallbacks.h"

#include <cstddef>
#include <string>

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

namespace {

// The mission whose task is to invite a friend.
constexpr int kInviteMission = 5;

// The most leaderboard entries kept. The host empties the list (resetFriend(2))
// before each refill; a host that refills without emptying would otherwise
// grow it for as long as the game runs. Past this the oldest entries give way,
// so the latest delivery is kept whole.
constexpr std::size_t kMostFriendEntries = 1000;

// A reward from the host adds to its balance. A negative amount is no
// reward: taking it would let a balance go below zero, so it is refused.
void addToBalance(const char* key, const char* what, int amount) {
    if (amount < 0) {
        engine::logLevel(engine::LogLevel::Error,
                         "HOST: a reward of %d %s is refused: a reward adds, it never takes away", amount,
                         what);
        return;
    }
    DatabaseManager::addToValue(key, amount);
    engine::NotificationCenter::getInstance().postNotification(Notify::RewardsChanged);
}

}  // namespace

int HostCallbacks::setNewVersionCheck(int value) {
    engine::log("Vantorel New Version value.. %d", value);
    if (value == 1) FtmUtil::isNewVersion = true;
    return value;
}

int HostCallbacks::videoCompleted() {
    JavaCPPWrapper::sharedUtil()->logoVideoDone = true;
    return 1;
}

int HostCallbacks::videoCompletedCppCallback(int amount) {
    addToBalance(Key::Relics, "relics", amount);
    return 1;
}

int HostCallbacks::socialCompletedCppCallback(int amount) {
    addToBalance(Key::Coins, "coins", amount);
    return 1;
}

int HostCallbacks::fbFriendSentCppCallback() {
    if (MissionsManager::current_Mission_ID == kInviteMission) {
        MissionsManager::getInstance()->persistMission(1, TASK_INVITE_FRIEND);
        JavaCPPWrapper::sharedUtil()->friendInviteSent = true;
    }
    return 1;
}

int HostCallbacks::getDbScore(int score) {
    int best = DatabaseManager::getDbValueForKey(Key::BestScore).intValue();
    if (best < score) {
        std::string text = std::to_string(score);
        DatabaseManager::setDbValueWithkey(Key::BestScore, text);
        // Only a best score that is really stored is announced; a refused write
        // (the store not open yet, a full disk) has been logged by the store.
        if (DatabaseManager::getDbValueForKey(Key::BestScore).intValue() != score) return best;
        engine::log("getDBSCORE  %s", text.c_str());
        engine::NotificationCenter::getInstance().postNotification(Notify::BestScoreChanged);
    }
    return best;
}

int HostCallbacks::setUserStateLocally(int state) {
    if (state == 1) {
        FtmUtil::andUserState = 1;
    } else if (state == 0) {
        FtmUtil::andUserState = 0;
        DatabaseManager::setDbValueWithkey(Key::LoggedIn, "0");
    }
    return state;
}

int HostCallbacks::setParseUserData(const std::string& id, int score) {
    FtmUtil::sharedUtil();  // creates the containers
    engine::Array* friends = FtmUtil::friendsArray;
    static bool full = false;  // said once until the list has room again
    if (friends->count() < kMostFriendEntries) {
        full = false;
    } else {
        if (!full)
            engine::log("HOST: the friends list keeps its latest %zu entries; older ones give way",
                        kMostFriendEntries);
        full = true;
        while (friends->count() >= kMostFriendEntries) friends->removeObjectAtIndex(0);
    }
    friends->addObject(Friend::create("", id, score));
    return score;
}

int HostCallbacks::setFbUserData(const std::string& id, const std::string& name) {
    FtmUtil::sharedUtil();
    FtmUtil::friendsNames->setObject(Friend::create(name, id, 0), id);
    return 1;
}

int HostCallbacks::populateFriends(int status) {
    engine::log("Show Friends.... %d", status);
    // A background refresh (fetchFbFriends(false)) is not waited for.
    if (!JavaCPPWrapper::sharedUtil()->friendsRequested) return 1;
    if (status == 1) {
        engine::log("Show Friends. success");
        FtmUtil::statusCode = 1;
    } else if (status == 0) {
        FtmUtil::statusCode = 2;
    }
    return 1;
}

int HostCallbacks::resetFriend(int which) {
    FtmUtil::sharedUtil();
    if (which == 1 && FtmUtil::friendsNames->count() > 0) FtmUtil::friendsNames->removeAllObjects();
    if (which == 2 && FtmUtil::friendsArray->count() > 0) FtmUtil::friendsArray->removeAllObjects();
    return 1;
}
