package com.fernox.vantorel;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the host activity: every static method the game calls records
 * what it received. "killGame" is left out on purpose: the game must skip a
 * method the host does not have. "showAd" throws after recording, as a host
 * whose ad network fails would.
 */
public final class Halvorin {
    private Halvorin() {}

    private static final List<String> calls = new ArrayList<>();

    static synchronized void record(String call) { calls.add(call); }

    static synchronized List<String> takeCalls() {
        List<String> taken = new ArrayList<>(calls);
        calls.clear();
        return taken;
    }

    public static void sendFeedbackEmail() { record("Halvorin.sendFeedbackEmail()"); }
    public static void reportEventGoogle(int event, int value) {
        record("Halvorin.reportEventGoogle(" + event + "," + value + ")");
    }
    public static void sendAnalyticsReport() { record("Halvorin.sendAnalyticsReport()"); }
    public static void showRateUsDialogue() { record("Halvorin.showRateUsDialogue()"); }
    public static void showAd() {
        record("Halvorin.showAd()");
        throw new IllegalStateException("no ad to show");
    }
    public static void updateTopScoreLeaderboard(int score) {
        record("Halvorin.updateTopScoreLeaderboard(" + score + ")");
    }
    public static void unlockGPlusAchievement(int badge) {
        record("Halvorin.unlockGPlusAchievement(" + badge + ")");
    }
    public static void scheduleNotification(int kind, int number) {
        record("Halvorin.scheduleNotification(" + kind + "," + number + ")");
    }
    public static void takeToPlayStore() { record("Halvorin.takeToPlayStore()"); }
    public static void showLogoVideo() { record("Halvorin.showLogoVideo()"); }
    public static void gameServicesSignIn() { record("Halvorin.gameServicesSignIn()"); }
    public static void singinOnStartUp() { record("Halvorin.singinOnStartUp()"); }
    public static void sendAppRequestsForFb() { record("Halvorin.sendAppRequestsForFb()"); }
    public static void cacheCBInterstitial() { record("Halvorin.cacheCBInterstitial()"); }
    public static void cacheCBVideoInterstitial() { record("Halvorin.cacheCBVideoInterstitial()"); }
    public static void showCBInterstitial() { record("Halvorin.showCBInterstitial()"); }
    public static void showCBVideoInterstitial() { record("Halvorin.showCBVideoInterstitial()"); }
    public static void loadFbFanPage() { record("Halvorin.loadFbFanPage()"); }
    public static void loadTWFanPage() { record("Halvorin.loadTWFanPage()"); }
    public static void loadYTFanPage() { record("Halvorin.loadYTFanPage()"); }
    public static void loadGPlusFanPage() { record("Halvorin.loadGPlusFanPage()"); }
    public static void showSocialAwardGivenIntent() { record("Halvorin.showSocialAwardGivenIntent()"); }
    public static void showFbShareDialog(int score) { record("Halvorin.showFbShareDialog(" + score + ")"); }
    public static void showTWShareDialog(int score) { record("Halvorin.showTWShareDialog(" + score + ")"); }

    // Callbacks into the game.
    static native int setNewVersionCheck(int value);
    static native int videoCompleted();
    static native int videoCompletedCppCallback(int amount);
    static native int socialCompletedCppCallback(int amount);
    static native int fbFriendSentCppCallback();
}
