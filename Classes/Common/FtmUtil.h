// Small shared helpers, and the state that outlives one screen: the device
// class and screen size, the current run, the power-up flags and the flags
// screens use to talk to each other. Everything runs on the frame thread.
#pragma once

#include "engine/geometry.h"
#include "engine/ref.h"

namespace engine {
class Array;
class Dictionary;
class HttpClient;
class Node;
struct HttpResponse;
}  // namespace engine

class FtmUtil : public engine::Ref {
public:
    // The instance, created on first use and kept for the life of the process.
    static FtmUtil* sharedUtil();

    // --- The shared state's two resets, and the end of a run
    // A new run: everything the run counts and flags starts again, at the
    // start speed, with power-ups refused for its first frames. What outlives
    // a run stays: the device and screen, `previousDesignId`, and
    // `isDesignStarted`, which a retry sets for the run it starts.
    static void resetRun();
    // A new session, as a launch finds it: every field below at its first
    // value, and the friends lists emptied.
    static void resetSession();
    // The run is left (for the game-over screen or the main menu): no run is
    // in play, none is crashed or paused.
    static void endRun();
    // A plane that takes off (at a run's start or after a respawn) carries no
    // power-up and has not crashed.
    static void resetFlightFlags();

    // A whole number in [low, high], both ends included.
    static int getRandomNumber(int low, int high);
    // Passes an analytics event to the host.
    static void sendReport(int event, int value);
    // The current run's score, distance plus coins, held at the largest int.
    static int runScore();
    // Takes the red coins' extra out of `persistedCoins`: done whenever the
    // run's coins are stored and when the red-coin power-up ends.
    static void settleRedBonus();

    // A friend's picture has come (the friends screen asked for it, tagged with
    // its file name): a whole PNG or JPEG reply is kept as that file in the
    // writable folder, in RGB, written off the frame thread; anything else
    // (no reply, a failed request, a body that is not a picture) writes nothing
    // and logs why.
    void onImageDownLoaded(engine::HttpClient* client, const engine::HttpResponse* response);

    // Pictures are drawn for another aspect: on ordinary screens they are made
    // 10 % taller and 5 % narrower, on the 2048 x 1536 class 2 % shorter and 5 % narrower.
    static float get_X_Scale(float v);
    static float get_Y_Scale(float v);
    static void adjust_X_Scale(engine::Node* node);
    // Apply once per picture, after setting its own scale: twice compounds.
    static void adjust_Y_Scale(engine::Node* node);
    // Act only on iPad-class devices, which this platform never is.
    static void adjust_X_Scale_Ipad(engine::Node* node);
    static void adjust_Y_Scale_Ipad(engine::Node* node);

    // Power-up durations in seconds by upgrade level (`Ma_Bars`, `R_Bars`,
    // `B_Bars`, `Mu_Bars`, 0 to 6; any other stored level counts as 0). A sky
    // stretch entered through a head start lasts 20 s whatever the level.
    static float getMagnetTime();
    static float getRedCoinTime();
    static float getBoosterTime();
    static float getMultiplierTime();
    // Coins the next upgrade level costs (the store's prices, in Economy/Prices).
    static int getMagnetCost();
    static int getRedCoinCost();
    static int getBoosterCost();
    static int getMultiplierCost();

    // The fields below start at the values they are declared with, and
    // resetSession() puts each back to it: a field added here goes there too.

    // Screen and device.
    static inline float screenWidth = 960;
    static inline float screenHeight = 640;
    static inline bool isNexus_9 = false;  // the device frame is 2048 x 1536
    static inline bool isDeviceIpad = false;
    static inline bool isIphone_5 = false;
    static inline bool isIphone_4 = false;
    static inline bool isIpad = false;

    // The current run.
    static inline int gameState = 3;                // 1 while the pause screen is open, 3 otherwise
    static inline float scrollSpeed = 0;            // points per frame the designs move
    static inline float skyTransitionTime = 0.65f;  // seconds of the move into and out of the sky
    static inline int distance = 0;
    static inline int coins = 0;
    // Distance and coins not yet written to the store for missions and badges.
    static inline int persistedDistance = 0;
    static inline int persistedCoins = 0;
    // A red coin counts twice on screen and once in the stored balance: its
    // extra coin is in `persistedCoins` until it is settled.
    static inline int redBonus = 0;
    static inline int pX = 0;  // the plane's position, truncated
    static inline int pY = 0;
    static inline engine::Vec2 coinPos;  // where the last coin was picked up
    static inline bool isPowerUpDisabled = false;
    static inline bool isCrashed = false;
    static inline bool isMagnetPowerUp = false;
    static inline bool isRedCoinsPowerUp = false;
    static inline bool isBoosterPowerUp = false;
    static inline bool isPowerUpActive = false;
    static inline bool isMultiplierPowerUp = false;
    static inline bool isDesignStarted = false;
    static inline int previousDesignId = 0;  // first design of the previous run

    // Flags between screens.
    static inline bool isRemoveBoosterFromPause = false;
    static inline bool isPauseFromDelegate = false;  // the app went to the background
    static inline bool isUserInGamePlay = false;
    static inline bool isInfoPopUp = false;
    static inline bool isRelicTutorial = false;
    static inline bool isSplash = false;  // the main menu is the screen below
    static inline bool isFromPause = false;
    static inline bool isUIAssestsLoaded = false;
    static inline bool isInGameAssestsLoaded = false;
    static inline bool isBadgesShown = false;
    static inline int gameOverCount = 0;  // runs ended since the last rating prompt
    static inline bool isNewVersion = false;
    static inline int andUserState = -1;  // social log-in state reported by the host
    static inline int statusCode = 0;     // status of the last friends fetch

    // The friends list and their names, filled by the host. Created (and
    // retained for the life of the process) by the constructor: call
    // sharedUtil() before the first use.
    static inline engine::Array* friendsArray = nullptr;
    static inline engine::Dictionary* friendsNames = nullptr;

private:
    FtmUtil();
    ~FtmUtil() override;
};
