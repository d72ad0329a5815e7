// A player that flies runs on its own, through the same input a finger gives:
// every frame it looks at the running scene's run (the plane, its lane, the
// live objects of every design with their hit boxes), asks the lane planner
// what to do, and swipes up or down through the director's touch dispatcher:
// touch-down and a move of more than the swipe distance on one frame, the
// finger lifted on the next. It never moves the plane itself, so the game's
// own refusals apply (no swipe during the entrance, a second swipe in the same
// touch is refused, nothing while paused or crashed).
//
// Between flights it plays on as a player would, by taps: after a crash it
// buys the respawn when the relics suffice (else lets the offer run out), it
// closes the information popup, taps the new-high-score screen and the badges
// away, and presses retry on the game-over screen once its buttons work.
//
// Through the menus (setMenus): on the game-over screen it presses home
// instead, and a run paused behind its pause screen (the game went to the
// background) it resumes by its button. On the main menu it looks a moment
// (the daily bonus, the update notice and the rating popup come two seconds
// after entry), closes whatever stands over the menu by that popup's own close
// button, and presses play (and closes the badges introduction the first play
// opens, which starts the run). On the first menu entry and every tenth after
// it, before play, it opens and closes each of the menu's popups by their
// buttons: settings, shop, missions, friends, daily bonus, and the badges
// popup through the first badge of the row.
//
// Deterministic: with the same seed and the same game, the same swipes at the
// same frames. The seed varies where on the screen the finger lands.
//
// Ownership: holds no engine objects between frames; the run is looked up
// afresh on every step.
#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "Autopilot/LanePlanner.h"
#include "engine/geometry.h"

class GameLayer;
class GameOverScreen;
class SplashUI;

namespace engine {
class Node;
}

class Autopilot {
public:
    explicit Autopilot(std::uint32_t seed = 1);
    // Lifts the finger if it is still down.
    ~Autopilot();
    Autopilot(const Autopilot&) = delete;
    Autopilot& operator=(const Autopilot&) = delete;

    // One look at the world and at most one part of a swipe. Call once per
    // frame, before the director's tick (where a window's input would arrive).
    void step();

    // The run of the running scene, or null.
    static GameLayer* findRun();
    // What the planner sees of `run` now (for tests and benchmarks).
    static std::vector<LanePlanner::Item> readWorld(GameLayer* run);
    // The same into `items`, which keeps its room from one frame to the next.
    static void readWorld(GameLayer* run, std::vector<LanePlanner::Item>& items);
    static LanePlanner::Plane readPlane(GameLayer* run, float previousY);

    // Lifts the finger if a swipe is under way (before a run is taken away).
    void letGo();

    // Steer only for this many frames of each flight (a run's start or a
    // respawn), then hold the lane until something is hit; 0: always steer.
    // Soak runs use it to end their runs.
    void setFlightBudget(int budget) { flightBudget = budget; }
    // Buy respawns when the relics suffice (on by default).
    void setRespawns(bool on) { respawns = on; }
    // Press retry on the game-over screen (on by default).
    void setRetries(bool on) { retries = on; }
    // Play through the menus: home from the game-over screen, play from the
    // main menu (off by default: the autopilot leaves the menu alone).
    void setMenus(bool on) { menus = on; }
    // Main-menu entries seen in menu mode; each popup opened by its button there.
    int menuEntries() const { return menusEntered; }
    int popupsOpened() const { return opened; }
    // Runs seen starting (a respawn flies on in the same run).
    int runsStarted() const { return runs; }

    int swipesMade() const { return swipes; }
    int framesSeen() const { return frames; }
    // Frames on which the planner found no plan without a hit.
    int unsafeFrames() const { return unsafe; }
    const LanePlanner::Decision& lastDecision() const { return decision; }

private:
    void fly(GameLayer* run);
    void afterCrash(GameLayer* run);
    void onGameOver(GameOverScreen* screen);
    // On the main menu, once the reaction time has passed.
    void onMenu(SplashUI* menu);
    // Presses the close button of what stands over the menu; true when
    // something stands there (pressed, or still coming or going).
    bool closeOverMenu(SplashUI* menu);
    // A finger on `node`'s middle now, lifted on the next step.
    void press(engine::Node* node);
    void swipe(int direction);
    void liftFinger();

    LanePlanner planner;
    std::vector<LanePlanner::Item> world;  // what the planner saw last
    std::mt19937 random;
    LanePlanner::Decision decision;
    bool fingerDown = false;
    engine::Vec2 fingerAt;
    float lastPlaneY = 0;          // the plane's height on this step
    float previousPlaneY = 0;      // and on the step before
    GameLayer* lastRun = nullptr;  // compared only, never dereferenced
    int flightBudget = 0;
    int flightFrames = 0;
    bool respawns = true;
    bool retries = true;
    bool menus = false;
    // Null off the main menu: an entry is a step from null to a menu.
    SplashUI* lastMenu = nullptr;  // compared only, never dereferenced
    int menusEntered = 0;
    int menuFrames = 0;     // frames on this menu entry
    std::vector<int> tour;  // main-menu buttons still to open and close on this entry
    int opened = 0;
    int runs = 0;
    // Frames spent looking at the same screen between flights: a player's reaction time.
    int waited = 0;
    // The relic balance as read at this stop between flights.
    std::optional<int> relicsSeen;
    int swipes = 0;
    int frames = 0;
    int unsafe = 0;
};
