package com.fernox.vantorel;

import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.Objects;

/**
 * Loads the game's native library into this VM, makes the game call every
 * host method through its wrapper, then plays the host: calls every exported
 * callback and checks what it did to the store, the shared fields, the
 * bridge's flags and the notifications.
 */
public final class TestDriver {
    private TestDriver() {}

    // Test entry points of the native library.
    static native String setUp();
    static native boolean callWrapper(String operation, int a, int b);
    static native String probeHostCalls();
    static native String query(String what);
    static native void store(String key, String value);
    static native void setMission(int mission);
    static native void finish();

    private static int passed;
    private static int failed;

    static void check(String what, Object expected, Object actual) {
        if (Objects.equals(expected, actual)) {
            ++passed;
        } else {
            ++failed;
            System.out.println("FAILED: " + what + ": expected <" + expected + "> but was <" + actual + ">");
        }
    }

    static int posted(String name) { return Integer.parseInt(query("posted:" + name)); }

    static List<String> logs() {
        String text = query("logs");
        return text.isEmpty() ? List.of() : Arrays.asList(text.split("\n", -1));
    }

    static void checkLogs(String what, String... expected) { check(what + " logs", List.of(expected), logs()); }

    static String hex(String text) {
        StringBuilder out = new StringBuilder();
        for (byte b : text.getBytes(StandardCharsets.UTF_8)) out.append(String.format("%02x", b & 0xff));
        return out.toString();
    }

    /** Each wrapper operation reaches exactly one host method, with its arguments. */
    static void outwardCalls() {
        store("spk", "0");
        Object[][] cases = {
            {"emailUsPop", 0, 0, "Halvorin.sendFeedbackEmail()"},
            {"reportAnalyticsWidhId", 17, 1, "Halvorin.reportEventGoogle(17,1)"},
            {"reportAnalytics", 0, 0, "Halvorin.sendAnalyticsReport()"},
            {"showRateUsNow", 0, 0, "Halvorin.showRateUsDialogue()"},
            {"showMobAds", 0, 0, "Halvorin.showAd()"},
            {"submitScoreToGoogleLeaderBoard", 4321, 0, "Halvorin.updateTopScoreLeaderboard(4321)"},
            {"unlockAchievement", 3, 0, "Halvorin.unlockGPlusAchievement(3)"},
            {"scheduleLocalNotification", 2, 7, "Halvorin.scheduleNotification(2,7)"},
            {"updateVersion", 0, 0, "Halvorin.takeToPlayStore()"},
            {"playVideo", 0, 0, "Halvorin.showLogoVideo()"},
            {"showGoogleLeaderBoard", 0, 0, "Halvorin.gameServicesSignIn()"},
            {"signinGPlus", 0, 0, "Halvorin.singinOnStartUp()"},
            {"inviteFacebookFriends", 0, 0, "Halvorin.sendAppRequestsForFb()"},
            {"killGame", 0, 0, null},
            {"cacheInterstitial", 0, 0, "Halvorin.cacheCBInterstitial()"},
            {"cacheVideoInterstitial", 0, 0, "Halvorin.cacheCBVideoInterstitial()"},
            {"showInterstitial", 0, 0, "Halvorin.showCBInterstitial()"},
            {"showVideoInterstitial", 0, 0, "Halvorin.showCBVideoInterstitial()"},
            {"showFbFanPage", 0, 0, "Halvorin.loadFbFanPage()"},
            {"showFbFanPage", 1, 0, "Halvorin.showSocialAwardGivenIntent()"},
            {"showTwFanPage", 0, 0, "Halvorin.loadTWFanPage()"},
            {"showTwFanPage", 1, 0, "Halvorin.showSocialAwardGivenIntent()"},
            {"showYtFanPage", 0, 0, "Halvorin.loadYTFanPage()"},
            {"showYtFanPage", 5, 0, "Halvorin.showSocialAwardGivenIntent()"},
            {"showGPlusFanPage", 0, 0, "Halvorin.loadGPlusFanPage()"},
            {"showGPlusFanPage", 1, 0, "Halvorin.showSocialAwardGivenIntent()"},
            {"shareScoreOnFacebook", 555, 0, "Halvorin.showFbShareDialog(555)"},
            {"shareScoreOnTwitter", 666, 0, "Halvorin.showTWShareDialog(666)"},
            {"fetchFbFriends", 1, 0, "ParseManager.fetchFacebookFriends() requested=1"},
            {"fetchFbFriends", 0, 0, "ParseManager.fetchFacebookFriends() requested=0"},
            {"loginFacebook", 0, 0, "ParseManager.loginFacebook() requested=1"},
            {"postScoreOnServer", 777, 0, "ParseManager.postBestScore(777)"},
            {"logOutUser", 0, 0, "ParseManager.logOut()"},
            {"adjustHigherScores", 0, 0, null},  // spk is "0": not logged in
        };
        for (Object[] c : cases) {
            String operation = (String) c[0];
            String label = operation + "(" + c[1] + "," + c[2] + ")";
            check(label + " known", true, callWrapper(operation, (Integer) c[1], (Integer) c[2]));
            List<String> expected = c[3] == null ? List.of() : List.of((String) c[3]);
            check(label, expected, Halvorin.takeCalls());
        }
        // A missing method is skipped without a word; a host method that throws is named.
        checkLogs("outward calls", "HOST: com/fernox/vantorel/Halvorin.showAd threw an exception");

        store("spk", "1");
        callWrapper("adjustHigherScores", 0, 0);
        check("adjustHigherScores logged in", List.of("ParseManager.adjustScoresLocally()"), Halvorin.takeCalls());
        logs();

        for (String spk : new String[] {"0", "1", "7"}) {
            store("spk", spk);
            callWrapper("isParseUser", 0, 0);
            check("isParseUser with spk " + spk, spk.equals("1") ? "1" : "0", query("lastResult"));
            checkLogs("isParseUser with spk " + spk, "LOGIN KEY " + spk);
        }
        check("isParseUser calls no host method", List.of(), Halvorin.takeCalls());
    }

    /** The JNI host calls: found, missing class, missing method, bad signatures, another thread. */
    static void lookups() {
        check("lookups", "found=1 missingMethod=0 missingClass=0 wrongSignature=0 argMismatch=0 many=1 worker=1 pending=0",
              probeHostCalls());
        List<String> expected = new ArrayList<>();
        expected.add("Halvorin.showLogoVideo()");
        for (int i = 0; i < 64; ++i) expected.add("Halvorin.reportEventGoogle(" + i + ",0)");
        expected.add("Halvorin.showLogoVideo()");
        check("lookups reach the host", expected, Halvorin.takeCalls());
        List<String> lines = logs();
        check("one line for the argument mismatch", 1, lines.size());
    }

    static void halvorinCallbacks() {
        int[][] versions = {{0, 0}, {2, 0}, {1, 1}, {0, 1}};  // value, isNewVersion after
        for (int[] v : versions) {
            check("setNewVersionCheck(" + v[0] + ")", v[0], Halvorin.setNewVersionCheck(v[0]));
            check("isNewVersion after " + v[0], String.valueOf(v[1]), query("isNewVersion"));
            checkLogs("setNewVersionCheck(" + v[0] + ")", "Vantorel New Version value.. " + v[0]);
        }

        check("logo video not done yet", "0", query("logoVideoDone"));
        check("videoCompleted", 1, Halvorin.videoCompleted());
        check("logo video done", "1", query("logoVideoDone"));

        // Rewards: relics through the video callback, coins through the social one;
        // a negative amount is refused.
        String[][] rewards = {
            {"1000", "0", "1000"},
            {"1000", "250", "1250"},
            {"2147483600", "100", "2147483647"},
            {"10", "-25", "10"},
        };
        for (String key : new String[] {"fxtx", "sfxs"}) {
            for (String[] r : rewards) {
                store(key, r[0]);
                int before = posted("xx5");
                int amount = Integer.parseInt(r[1]);
                int result = key.equals("fxtx") ? Halvorin.videoCompletedCppCallback(amount)
                                                : Halvorin.socialCompletedCppCallback(amount);
                String label = key + " " + r[0] + " + " + r[1];
                check(label + " returns", 1, result);
                check(label, r[2], query("db:" + key));
                check(label + " posts xx5", before + (amount < 0 ? 0 : 1), posted("xx5"));
            }
        }

        setMission(4);
        int done = posted("xx22");
        check("invite outside the invite mission", 1, Halvorin.fbFriendSentCppCallback());
        check("invite outside: no flag", "0", query("friendInviteSent"));
        check("invite outside: no task", "0 0 0", query("taskProgress"));
        check("invite outside: nothing done", done, posted("xx22"));

        setMission(5);
        check("invite in the invite mission", 1, Halvorin.fbFriendSentCppCallback());
        check("invite: flag", "1", query("friendInviteSent"));
        check("invite: task 3 done", "0 0 1", query("taskProgress"));
        check("invite: xx22", done + 1, posted("xx22"));
        logs();
    }

    static void parseManagerCallbacks() {
        store("dxt", "500");
        int before = posted("xx23");
        check("getDbScore(500) returns the old best", 500, ParseManager.getDbScore(500));
        check("equal score kept", "500", query("db:dxt"));
        check("equal score posts nothing", before, posted("xx23"));
        checkLogs("equal score");
        check("getDbScore(900) returns the old best", 500, ParseManager.getDbScore(900));
        check("higher score stored", "900", query("db:dxt"));
        check("higher score posts xx23 once", before + 1, posted("xx23"));
        checkLogs("higher score", "getDBSCORE  900");
        check("getDbScore(100)", 900, ParseManager.getDbScore(100));
        check("lower score ignored", "900", query("db:dxt"));

        store("spk", "1");
        int[][] states = {{2, -1}, {1, 1}, {7, 1}, {0, 0}};  // state, andUserState after
        for (int[] s : states) {
            check("setUserStateLocally(" + s[0] + ")", s[0], ParseManager.setUserStateLocally(s[0]));
            check("andUserState after " + s[0], String.valueOf(s[1]), query("andUserState"));
            check("spk after " + s[0], s[0] == 0 ? "0" : "1", query("db:spk"));
        }

        check("setParseUserData", 300, ParseManager.setParseUserData("a1", 300));
        check("setParseUserData null id", 5, ParseManager.setParseUserData(null, 5));
        check("friends in host order", "a1:300,:5", query("friends"));
        checkLogs("null id", "HOST: setParseUserData got a null id, taken as empty");

        String snake = "Zo\u00eb \uD83D\uDC0D";
        check("setFbUserData", 1, ParseManager.setFbUserData("a1", "Me Myself"));
        check("setFbUserData replaces", 1, ParseManager.setFbUserData("a1", snake));
        check("setFbUserData b2", 1, ParseManager.setFbUserData("b2", null));
        // A name cut in the middle of a pair keeps a replacement character.
        check("setFbUserData c3", 1, ParseManager.setFbUserData("c3", "Ana\uD83D"));
        check("lone surrogate replaced", hex("Ana\uFFFD"), query("nameHex:c3"));
        check("names", "a1,b2,c3", query("nameIds"));
        check("name kept as UTF-8", hex(snake), query("nameHex:a1"));
        check("entry id", "a1", query("nameId:a1"));
        check("null name is empty", "", query("nameHex:b2"));
        checkLogs("null name", "HOST: setFbUserData got a null name, taken as empty");

        // A background refresh is not waited for; a requested fetch is.
        callWrapper("fetchFbFriends", 0, 0);
        Halvorin.takeCalls();
        check("populateFriends unrequested", 1, ParseManager.populateFriends(1));
        check("unrequested result ignored", "0", query("statusCode"));
        checkLogs("unrequested", "Show Friends.... 1");
        callWrapper("fetchFbFriends", 1, 0);
        Halvorin.takeCalls();
        Object[][] results = {{1, "1", "Show Friends. success"}, {0, "2", null}, {7, "2", null}};
        for (Object[] r : results) {
            int status = (Integer) r[0];
            check("populateFriends(" + status + ")", 1, ParseManager.populateFriends(status));
            check("statusCode after " + status, r[1], query("statusCode"));
            if (r[2] == null) checkLogs("populateFriends " + status, "Show Friends.... " + status);
            else checkLogs("populateFriends " + status, "Show Friends.... " + status, (String) r[2]);
        }

        check("resetFriend(3)", 1, ParseManager.resetFriend(3));
        check("resetFriend(3) keeps the names", "a1,b2,c3", query("nameIds"));
        check("resetFriend(3) keeps the friends", "a1:300,:5", query("friends"));
        check("resetFriend(1)", 1, ParseManager.resetFriend(1));
        check("names emptied", "", query("nameIds"));
        check("friends kept", "a1:300,:5", query("friends"));
        check("resetFriend(1) when empty", 1, ParseManager.resetFriend(1));
        check("resetFriend(2)", 1, ParseManager.resetFriend(2));
        check("friends emptied", "", query("friends"));
    }

    public static void main(String[] args) {
        System.loadLibrary("vantorel_host_test");
        check("the host's classes are outside the system class loader", false,
              TestDriver.class.getClassLoader() == ClassLoader.getSystemClassLoader());
        String problem = setUp();
        check("the library's JNI_OnLoad", "", problem);
        if (!problem.isEmpty()) {
            System.out.println("host bridge: the library is not ready, " + failed + " failed");
            System.exit(1);
        }
        outwardCalls();
        lookups();
        halvorinCallbacks();
        parseManagerCallbacks();
        check("no host call left unchecked", List.of(), Halvorin.takeCalls());
        finish();
        System.out.println("host bridge: " + passed + " checks passed, " + failed + " failed");
        System.exit(failed == 0 ? 0 : 1);
    }
}
