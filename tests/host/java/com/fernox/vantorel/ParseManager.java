package com.fernox.vantorel;

/**
 * Stands in for the host's cloud back-end and social log-in; records each
 * call in Halvorin's list. A friends request also records whether the game
 * had marked the request before asking.
 */
public final class ParseManager {
    private ParseManager() {}

    public static void fetchFacebookFriends() {
        Halvorin.record("ParseManager.fetchFacebookFriends() requested=" + TestDriver.query("friendsRequested"));
    }
    public static void postBestScore(int score) { Halvorin.record("ParseManager.postBestScore(" + score + ")"); }
    public static void logOut() { Halvorin.record("ParseManager.logOut()"); }
    public static void loginFacebook() {
        Halvorin.record("ParseManager.loginFacebook() requested=" + TestDriver.query("friendsRequested"));
    }
    public static void adjustScoresLocally() { Halvorin.record("ParseManager.adjustScoresLocally()"); }

    // Callbacks into the game.
    static native int getDbScore(int score);
    static native int setUserStateLocally(int state);
    static native int setParseUserData(String id, int score);
    static native int setFbUserData(String id, String name);
    static native int populateFriends(int status);
    static native int resetFriend(int which);
}
