#include "Autopilot/LanePlanner.h"

#include <algorithm>
#include <cmath>

namespace {

// What a swipe costs a plan: among equal plans the calmer one wins.
constexpr float SwipeCost = 0.02f;
// The middle lane at the end of the look ahead leaves both ways open.
constexpr float MiddleLaneBonus = 0.25f;
constexpr float CoinValue = 1;
constexpr float PickUpValue = 3;
// States kept at each moment a swipe may start.
constexpr std::size_t MaxStates = 120;
// Swipes one plan may make within the look ahead.
constexpr int MaxSwipes = 3;
// Past the near frames, swipes are planned at a coarser spacing.
constexpr int NearFrames = 16;
// Heights are merged in steps of 6 points up to this many steps (the screen's 640 and some).
constexpr int HeightBuckets = 128;

struct State {
    int lane = 2;
    float y1 = 0;  // height after the previous tick
    float y2 = 0;  // height after the tick before that
    float velocity = 0;
    float target = 0;
    float reward = 0;
    int swipes = 0;
    int firstSwipe = 0;
    int firstSwipeFrame = 1 << 30;  // when the plan swipes first
    int deadAt = -1;                // frame of the first hit, -1 while the plan holds
    bool alive() const { return deadAt < 0; }
    float value() const { return reward - SwipeCost * float(swipes); }
};

// Alive beats dead; then the better value; a dead plan that lasts longer is better.
bool better(const State& a, const State& b) {
    if (a.alive() != b.alive()) return a.alive();
    if (!a.alive() && a.deadAt != b.deadAt) return a.deadAt > b.deadAt;
    if (a.value() != b.value()) return a.value() > b.value();
    // A move that has to come is better made early: the plan keeps its slack.
    if (a.firstSwipeFrame != b.firstSwipeFrame) return a.firstSwipeFrame < b.firstSwipeFrame;
    // Up before down: the same choice every time.
    return a.firstSwipe > b.firstSwipe;
}

float stepTowards(float y, float velocity, float target) {
    const float next = y + velocity;
    if ((velocity > 0 && next >= target) || (velocity < 0 && next <= target)) return target;
    return next;
}

}  // namespace

LanePlanner::LanePlanner(int horizonFrames, int decisionSpacing)
    : horizon(std::max(1, horizonFrames)), spacing(std::max(2, decisionSpacing)) {}

std::vector<float> LanePlanner::heightsWithoutSwipe(const Plane& plane, int frames) {
    std::vector<float> heights;
    const float target = plane.laneY[std::clamp(plane.lane, 1, 3)];
    float y = plane.y;
    float velocity = plane.velocity;
    for (int j = 0; j < frames; ++j) {
        y = stepTowards(y, velocity, target);
        if (y == target) velocity = 0;
        heights.push_back(y);
    }
    return heights;
}

void LanePlanner::windows(const Plane& plane, const std::vector<Item>& items, float safety,
                          std::vector<std::vector<Window>>& obstacles,
                          std::vector<std::vector<Window>>& rewards) const {
    // Emptied, not replaced: each frame's list keeps the room it had.
    obstacles.resize(std::size_t(horizon));
    rewards.resize(std::size_t(horizon));
    for (std::vector<Window>& frame : obstacles) frame.clear();
    for (std::vector<Window>& frame : rewards) frame.clear();
    const float planeMin = plane.hitLeft;
    const float planeMax = plane.hitLeft + plane.hitWidth;
    for (const Item& item : items) {
        const bool obstacle = item.type == ItemType::Obstacle;
        const float grow = obstacle ? safety : 0;
        const float minX = item.box.getMinX() - grow;
        const float maxX = item.box.getMaxX() + grow;
        int first = -1, last = -1;
        for (int j = 0; j < horizon; ++j) {
            const float shift =
                item.scroll * float(j + 1) + item.ownSpeed * float(std::max(0, j - item.ownStart));
            if (maxX - shift < planeMin) break;
            if (minX - shift > planeMax) continue;
            if (first < 0) first = j;
            last = j;
        }
        if (first < 0) continue;
        if (obstacle) {
            const Window w{item.box.getMinY() - plane.hitHalfHeight - safety,
                           item.box.getMaxY() + plane.hitHalfHeight + safety, item.objectId, 0};
            for (int j = first; j <= last; ++j) obstacles[std::size_t(j)].push_back(w);
        } else {
            // A coin counts once: on the middle frame of its pass, a little inside its edges.
            const Window w{item.box.getMinY() - plane.hitHalfHeight + 2,
                           item.box.getMaxY() + plane.hitHalfHeight - 2, item.objectId,
                           item.type == ItemType::Coin ? CoinValue : PickUpValue};
            rewards[std::size_t((first + last) / 2)].push_back(w);
        }
    }
}

LanePlanner::Decision LanePlanner::search(const Plane& plane,
                                          const std::vector<std::vector<Window>>& obstacles,
                                          const std::vector<std::vector<Window>>& rewards) const {
    State start;
    start.lane = std::clamp(plane.lane, 1, 3);
    start.y1 = plane.y;
    start.y2 = plane.previousY;
    start.velocity = plane.velocity;
    start.target = plane.laneY[std::size_t(start.lane)];

    std::vector<State> states{start};
    State bestDead;
    bool anyDead = false;
    auto keepDead = [&](const State& s) {
        if (!anyDead || better(s, bestDead)) bestDead = s;
        anyDead = true;
    };

    std::vector<State> next;
    std::vector<int> slotOf(std::size_t(3 * HeightBuckets * 3), -1);
    for (int j = 0; j < horizon; ++j) {
        if (j < NearFrames ? j % spacing == 0 : j % (2 * spacing) == 0) {
            // Every plan may swipe now: expand, then keep the best of each kind of state.
            next.clear();
            for (const State& s : states) {
                next.push_back(s);
                if (s.swipes >= MaxSwipes) continue;
                for (int swipe : {+1, -1}) {
                    const int lane = s.lane - swipe;
                    if (lane < 1 || lane > 3) continue;
                    State t = s;
                    t.lane = lane;
                    t.target = plane.laneY[std::size_t(lane)];
                    t.velocity = (t.target - s.y1) / std::max(1.0f, plane.moveFrames);
                    if (t.swipes++ == 0) t.firstSwipeFrame = j;
                    if (j == 0) t.firstSwipe = swipe;
                    next.push_back(t);
                }
            }
            // One state per lane, height (6-point steps) and heading: the best of its kind.
            std::fill(slotOf.begin(), slotOf.end(), -1);
            states.clear();
            for (const State& s : next) {
                const int heading = s.velocity > 0 ? 2 : s.velocity < 0 ? 0 : 1;
                const int bucket = std::clamp(int(s.y1 / 6 + 0.5f), 0, HeightBuckets - 1);
                const std::size_t key = std::size_t(((s.lane - 1) * HeightBuckets + bucket) * 3 + heading);
                if (slotOf[key] < 0) {
                    slotOf[key] = int(states.size());
                    states.push_back(s);
                } else if (better(s, states[std::size_t(slotOf[key])])) {
                    states[std::size_t(slotOf[key])] = s;
                }
            }
            if (states.size() > MaxStates) {
                std::sort(states.begin(), states.end(), better);
                states.resize(MaxStates);
            }
        }

        // Tick j: the hit test (with the heights of the two previous ticks), the coins, the move.
        std::size_t kept = 0;
        for (State& s : states) {
            const float low = std::min(s.y1, s.y2), high = std::max(s.y1, s.y2);
            bool hit = false;
            for (const Window& w : obstacles[std::size_t(j)]) {
                if (high >= w.low && low <= w.high) {
                    hit = true;
                    break;
                }
            }
            if (hit) {
                s.deadAt = j;
                keepDead(s);
                continue;
            }
            int lastId = -1;
            for (const Window& w : rewards[std::size_t(j)]) {
                if (w.objectId != lastId && s.y1 >= w.low && s.y1 <= w.high) {
                    s.reward += w.value;
                    lastId = w.objectId;
                }
            }
            const float y = stepTowards(s.y1, s.velocity, s.target);
            if (y == s.target) s.velocity = 0;
            s.y2 = s.y1;
            s.y1 = y;
            states[kept++] = s;
        }
        states.resize(kept);
        if (states.empty()) break;
    }

    Decision decision;
    if (!states.empty()) {
        const State* best = nullptr;
        State scored;
        for (State s : states) {
            if (s.lane == 2) s.reward += MiddleLaneBonus;
            if (!best || better(s, scored)) {
                scored = s;
                best = &scored;
            }
        }
        decision.swipe = scored.firstSwipe;
        decision.safe = true;
        decision.survivalFrames = horizon;
        decision.reward = scored.reward;
        return decision;
    }
    decision.swipe = bestDead.firstSwipe;
    decision.safe = false;
    decision.survivalFrames = bestDead.deadAt;
    decision.reward = bestDead.reward;
    return decision;
}

LanePlanner::Decision LanePlanner::plan(const Plane& plane, const std::vector<Item>& items) const {
    windows(plane, items, margin, obstacleWindows, rewardWindows);
    const Decision careful = search(plane, obstacleWindows, rewardWindows);
    if (careful.safe || margin <= 0) return careful;
    // Nothing clears the margin: fly the tightest gap there is.
    windows(plane, items, 0, obstacleWindows, rewardWindows);
    const Decision tight = search(plane, obstacleWindows, rewardWindows);
    return tight.survivalFrames >= careful.survivalFrames ? tight : careful;
}
