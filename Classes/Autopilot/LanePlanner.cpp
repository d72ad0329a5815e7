#include "Autopilot/LanePlanner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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

// Small fields are narrow: a search copies its states many times a frame.
struct State {
    float y1 = 0;  // height after the previous tick
    float y2 = 0;  // height after the tick before that
    float velocity = 0;
    float target = 0;
    float reward = 0;
    int firstSwipeFrame = 1 << 30;  // when the plan swipes first
    int deadAt = -1;                // frame of the first hit, -1 while the plan holds
    std::int8_t lane = 2;
    std::int8_t swipes = 0;  // at most MaxSwipes
    std::int8_t firstSwipe = 0;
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

// The frames (first .. last, or first < 0 for none) on which `item`, its
// sides at minX and maxX now, overlaps the plane's column [planeMin, planeMax].
// Frame j moves it left by scroll × (j + 1) plus its own flight.
void LanePlanner::passingFrames(const Item& item, float minX, float maxX, float planeMin, float planeMax,
                                int horizon, int& first, int& last) {
    auto shift = [&](int j) {
        return item.scroll * float(j + 1) + item.ownSpeed * float(std::max(0, j - item.ownStart));
    };
    first = last = -1;
    if (!(item.scroll >= 0 && item.ownSpeed >= 0)) {
        // Moving right (never in the game): frame by frame.
        for (int j = 0; j < horizon; ++j) {
            const float d = shift(j);
            if (maxX - d < planeMin) break;
            if (minX - d > planeMax) continue;
            if (first < 0) first = j;
            last = j;
        }
        return;
    }
    // The shift only grows with j, so "not yet reached the column" holds on a
    // first stretch of frames and "already past it" on a last one: both ends
    // are found by bisection, with the same arithmetic frame by frame.
    auto firstWhere = [&](auto&& holds) {
        int lo = 0, hi = horizon;  // the first j in [lo, hi) that holds, or horizon
        while (lo < hi) {
            const int mid = lo + (hi - lo) / 2;
            if (holds(mid))
                hi = mid;
            else
                lo = mid + 1;
        }
        return lo;
    };
    const int reached = firstWhere([&](int j) { return !(minX - shift(j) > planeMax); });
    const int past = firstWhere([&](int j) { return maxX - shift(j) < planeMin; });
    if (reached >= past) return;
    first = reached;
    last = past - 1;
}

// The obstacle windows of one frame as the hit test needs them: a plan is hit
// when its heights touch any of them, so overlapping windows are merged into
// one (sorted by their lower end), which touches the same heights.
void LanePlanner::mergeWindows(std::vector<Window>& frame) {
    if (frame.size() < 2) return;
    std::sort(frame.begin(), frame.end(), [](const Window& a, const Window& b) { return a.low < b.low; });
    std::size_t kept = 0;
    for (std::size_t i = 1; i < frame.size(); ++i) {
        Window& into = frame[kept];
        const Window& w = frame[i];
        // Only proper windows (low <= high) merge: they are the heights they span.
        if (into.low <= into.high && w.low <= w.high && w.low <= into.high) {
            into.high = std::max(into.high, w.high);
        } else {
            frame[++kept] = w;
        }
    }
    frame.resize(kept + 1);
}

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
        passingFrames(item, minX, maxX, planeMin, planeMax, horizon, first, last);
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
    for (std::vector<Window>& frame : obstacles) mergeWindows(frame);
}

LanePlanner::Decision LanePlanner::search(const Plane& plane,
                                          const std::vector<std::vector<Window>>& obstacles,
                                          const std::vector<std::vector<Window>>& rewards) const {
    State start;
    start.lane = std::int8_t(std::clamp(plane.lane, 1, 3));
    start.y1 = plane.y;
    start.y2 = plane.previousY;
    start.velocity = plane.velocity;
    start.target = plane.laneY[std::size_t(start.lane)];

    // The lists of states and the slot table keep their room from one plan to
    // the next (the autopilot plans on every frame).
    const float moveFrames = std::max(1.0f, plane.moveFrames);
    thread_local std::vector<State> states, next;
    thread_local std::vector<int> slotOf(std::size_t(3 * HeightBuckets * 3), -1);
    thread_local std::vector<std::size_t> slotsUsed;
    states.assign(1, start);
    State bestDead;
    bool anyDead = false;
    auto keepDead = [&](const State& s) {
        if (!anyDead || better(s, bestDead)) bestDead = s;
        anyDead = true;
    };
    // One state per lane, height (6-point steps) and heading: the best of its kind.
    auto keepBest = [&](const State& s) {
        const int heading = s.velocity > 0 ? 2 : s.velocity < 0 ? 0 : 1;
        const int bucket = std::clamp(int(s.y1 / 6 + 0.5f), 0, HeightBuckets - 1);
        const std::size_t key = std::size_t(((s.lane - 1) * HeightBuckets + bucket) * 3 + heading);
        if (slotOf[key] < 0) {
            slotOf[key] = int(next.size());
            slotsUsed.push_back(key);
            next.push_back(s);
        } else if (better(s, next[std::size_t(slotOf[key])])) {
            next[std::size_t(slotOf[key])] = s;
        }
    };

    for (int j = 0; j < horizon; ++j) {
        if (j < NearFrames ? j % spacing == 0 : j % (2 * spacing) == 0) {
            // Every plan may swipe now: each state holds, swipes up or swipes down.
            next.clear();
            for (const State& s : states) {
                keepBest(s);
                if (s.swipes >= MaxSwipes) continue;
                for (int swipe : {+1, -1}) {
                    const int lane = s.lane - swipe;
                    if (lane < 1 || lane > 3) continue;
                    State t = s;
                    t.lane = std::int8_t(lane);
                    t.target = plane.laneY[std::size_t(lane)];
                    t.velocity = (t.target - s.y1) / moveFrames;
                    if (t.swipes++ == 0) t.firstSwipeFrame = j;
                    if (j == 0) t.firstSwipe = std::int8_t(swipe);
                    keepBest(t);
                }
            }
            for (std::size_t key : slotsUsed) slotOf[key] = -1;
            slotsUsed.clear();
            states.swap(next);
            if (states.size() > MaxStates) {
                std::sort(states.begin(), states.end(),
                          [](const State& a, const State& b) { return better(a, b); });
                states.resize(MaxStates);
            }
        }

        // Tick j: the hit test (with the heights of the two previous ticks), the coins, the move.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < states.size(); ++i) {
            State& s = states[i];
            const float low = std::min(s.y1, s.y2), high = std::max(s.y1, s.y2);
            bool hit = false;
            for (const Window& w : obstacles[std::size_t(j)]) {
                // Sorted by their lower ends: the rest start above the plan too.
                if (w.low > high) break;
                if (low <= w.high) {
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
            if (kept != i) states[kept] = s;
            ++kept;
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
