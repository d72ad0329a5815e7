// The autopilot's look ahead: given what lies in front of the plane (the hit
// boxes of the live objects and how fast each comes closer) and how the plane
// moves (its lane, its height, the time a lane change takes), it searches the
// lane changes of the next frames and tells whether to swipe up, swipe down or
// hold now. Obstacles must be missed; coins and pick-ups are worth taking; a
// plan with fewer swipes wins a tie.
//
// Frames are counted from the next tick of the director (frame 0). An object's
// box is where it stands before that tick; on frame j its design has scrolled
// it `scroll` × (j + 1) to the left, and an object that flies on its own
// (clouds, enemy planes) has moved `ownSpeed` more on every frame after
// `ownStart`. A collision on frame j is tested against the plane's height of
// frame j − 1 or j − 2 (the design and the plane's update run in either
// order), so both must be clear.
//
// Pure computation: no engine objects, no game state.
#pragma once

#include <array>
#include <vector>

#include "engine/geometry.h"

class LanePlanner {
public:
    enum class ItemType { Obstacle, Coin, PickUp };

    struct Item {
        ItemType type = ItemType::Obstacle;
        engine::Rect box;    // screen space, before the next tick
        float scroll = 0;    // points per frame of its design's scrolling
        float ownSpeed = 0;  // points per frame of its own flight
        int ownStart = 0;    // frame after which its own flight moves it
        int objectId = 0;    // boxes of one object share an id (rewards count once)
    };

    struct Plane {
        float hitLeft = 195;  // the plane's hit box: left edge, width, half height
        float hitWidth = 80;
        float hitHalfHeight = 20;
        float y = 320;          // now
        float previousY = 320;  // the height the last update read
        float velocity = 0;     // points per frame towards the lane's height (0 at rest)
        int lane = 2;           // the lane it flies in or moves to (1 top, 3 low)
        std::array<float, 4> laneY{0, 531, 320, 105};  // by lane, index 0 unused
        float moveFrames = 18;                         // frames a lane change takes
    };

    struct Decision {
        int swipe = 0;           // +1 up, -1 down, 0 hold
        bool safe = false;       // a plan without any hit was found
        int survivalFrames = 0;  // frames flown without a hit by the chosen plan
        float reward = 0;        // coins and pick-ups the chosen plan takes
    };

    // Frames looked ahead (at most MaxHorizon), and the spacing of the moments
    // a swipe may start (a swipe takes one frame down and one up).
    static constexpr int MaxHorizon = 1 << 16;
    explicit LanePlanner(int horizonFrames = 72, int decisionSpacing = 2);

    // Points kept between the plane's box and an obstacle's when a plan allows it.
    void setSafetyMargin(float points) { margin = points; }

    Decision plan(const Plane& plane, const std::vector<Item>& items) const;

    // Where the plane's height goes frame after frame with no further swipe
    // (frames 0 .. frames - 1), from the state given.
    static std::vector<float> heightsWithoutSwipe(const Plane& plane, int frames);

private:
    struct Window {
        float low, high;  // plane heights (its centre) that touch the item
        int objectId;
        float value;
    };
    Decision search(const Plane& plane, const std::vector<std::vector<Window>>& obstacles,
                    const std::vector<std::vector<Window>>& rewards) const;
    static void passingFrames(const Item& item, float minX, float maxX, float planeMin, float planeMax,
                              int horizon, int& first, int& last);
    static void mergeWindows(std::vector<Window>& frame);
    void windows(const Plane& plane, const std::vector<Item>& items, float margin,
                 std::vector<std::vector<Window>>& obstacles,
                 std::vector<std::vector<Window>>& rewards) const;

    int horizon;
    int spacing;
    float margin = 6;
    // The windows of each frame, kept from one plan to the next: the autopilot
    // plans on every frame, and the per-frame lists keep their room. (So one
    // planner plans for one caller at a time.)
    mutable std::vector<std::vector<Window>> obstacleWindows, rewardWindows;
};
