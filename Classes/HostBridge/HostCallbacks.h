// What each of the host's callbacks does to the game: the settings store, the
// shared fields of FtmUtil, the bridge's flags and the notifications. The
// exported JNI functions (HostCallbacksJni.cpp) only convert their arguments
// and call these; tests call them directly. Frame thread only: the host
// delivers every callback between frames.
#pragma once

#include <string>

class HostCallbacks {
public:
    // Halvorin.
    // A value of 1 marks a newer version; returns value.
    static int setNewVersionCheck(int value);
    // The logo video has finished; returns 1.
    static int videoCompleted();
    // A rewarded video granted `amount` relics; posts "xx5"; returns 1. A
    // negative amount is refused (logged, nothing changes, nothing posted).
    static int videoCompletedCppCallback(int amount);
    // A social follow granted `amount` coins; posts "xx5"; returns 1. A
    // negative amount is refused likewise.
    static int socialCompletedCppCallback(int amount);
    // A friend invite was sent: counts for the invite mission; returns 1.
    static int fbFriendSentCppCallback();

    // ParseManager.
    // The back-end's best score: adopted when higher (posts "xx23" once it is
    // stored; a refused write posts nothing); returns the local best read before any update.
    static int getDbScore(int score);
    // The back-end's log-in state (1 in, 0 out); returns state.
    static int setUserStateLocally(int state);
    // Appends a leaderboard entry to FtmUtil::friendsArray, which keeps its
    // latest 1000 entries; returns score.
    static int setParseUserData(const std::string& id, int score);
    // Stores a friend's name in FtmUtil::friendsNames under `id`; returns 1.
    static int setFbUserData(const std::string& id, const std::string& name);
    // The outcome of a friends fetch, taken only while one was requested; returns 1.
    static int populateFriends(int status);
    // 1 empties the names, 2 the leaderboard entries; returns 1.
    static int resetFriend(int which);
};
