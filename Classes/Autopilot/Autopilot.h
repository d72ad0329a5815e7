// A player that flies runs on its own, through the same input a finger gives:
// every frame it looks at the running scene's run (the plane, its lane, the
// live objects of every design with their hit boxes), asks the lane planner
// what to do, and swipes up or down through the director's touch dispatcher:
// touch-down and a move of more than the swipe distance on one frame, the
// finger lifted on the next. It never moves the plane itself, so the game's
// own refusals apply (no swipe during the entrance, a second swipe in the same
// touch is refused, nothing while paused or crashed).
//
// Deterministic: with the same seed and the same game, the same swipes at the
// same frames. The seed varies where on the screen the finger lands.
//
// Ownership: holds no engine objects between frames; the run is looked up
// afresh on every step.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "Autopilot/LanePlanner.h"
#include "engine/geometry.h"

class GameLayer;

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
    static LanePlanner::Plane readPlane(GameLayer* run, float previousY);

    // Lifts the finger if a swipe is under way (before a run is taken away).
    void letGo();

    int swipesMade() const { return swipes; }
    int framesSeen() const { return frames; }
    // Frames on which the planner found no plan without a hit.
    int unsafeFrames() const { return unsafe; }
    const LanePlanner::Decision& lastDecision() const { return decision; }

private:
    void swipe(int direction);
    void liftFinger();

    LanePlanner planner;
    std::mt19937 random;
    LanePlanner::Decision decision;
    bool fingerDown = false;
    engine::Vec2 fingerAt;
    float lastPlaneY = 0;
    GameLayer* lastRun = nullptr;  // compared only, never dereferenced
    int swipes = 0;
    int frames = 0;
    int unsafe = 0;
};
