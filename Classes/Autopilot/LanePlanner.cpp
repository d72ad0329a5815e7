#include "Autopilot/LanePlanner.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <utility>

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

// What a plan has done so far (the search keeps it field by field beside
// where the plan's plane is).
struct Plan {
    float reward = 0;
    std::int32_t firstSwipeFrame = 1 << 30;  // when the plan swipes first
    std::int32_t deadAt = -1;                // frame of the first hit, -1 while the plan holds
    std::int8_t lane = 2;
    std::int8_t swipes = 0;  // at most MaxSwipes
    std::int8_t firstSwipe = 0;
    bool alive() const { return deadAt < 0; }
    float value() const { return reward - SwipeCost * float(swipes); }
};

// Alive beats dead; then the better value; a dead plan that lasts longer is better.
bool better(const Plan& a, const Plan& b) {
    if (a.alive() != b.alive()) return a.alive();
    if (!a.alive() && a.deadAt != b.deadAt) return a.deadAt > b.deadAt;
    if (a.value() != b.value()) return a.value() > b.value();
    // A move that has to come is better made early: the plan keeps its slack.
    if (a.firstSwipeFrame != b.firstSwipeFrame) return a.firstSwipeFrame < b.firstSwipeFrame;
    // Up before down: the same choice every time.
    return a.firstSwipe > b.firstSwipe;
}

// `better` for two live plans as one number: rank(a) > rank(b) exactly when
// better(a, b). The value's bits in the order of the floats, then how early
// the first swipe comes, then the first swipe's direction in the lowest two bits.
constexpr int LatestFirstSwipe = (1 << 29) - 1;
static_assert(LanePlanner::MaxHorizon < LatestFirstSwipe);
// A float's bits as a number that orders as the float does (both zeros alike).
std::uint32_t orderedBits(float value) {
    const auto bits = value == 0 ? 0u : std::bit_cast<std::uint32_t>(value);
    return bits ^ (std::uint32_t(std::int32_t(bits) >> 31) | 0x80000000u);
}
// How early the first swipe comes (the latest when there is none), above the direction's bits.
std::uint32_t earliness(int firstSwipeFrame) {
    return std::uint32_t(LatestFirstSwipe - std::min(firstSwipeFrame, LatestFirstSwipe)) << 2;
}
std::uint64_t rank(const Plan& plan) {
    return std::uint64_t(orderedBits(plan.value())) << 32 | earliness(plan.firstSwipeFrame) |
           std::uint32_t(plan.firstSwipe + 1);
}

// Most plans one moment holds: every state kept held, swiped up and swiped down.
constexpr std::size_t BeamRoom = 3 * MaxStates;
// Kinds of state: lane, height step and heading.
constexpr std::uint32_t KindsPerLane = HeightBuckets * 3;
constexpr std::uint32_t Kinds = 3 * KindsPerLane;
constexpr std::uint32_t NoKind = Kinds;  // a swipe a plan cannot make

std::uint32_t heading(float velocity) { return std::uint32_t(1 + int(velocity > 0) - int(velocity < 0)); }

// The live plans of one moment, one array per field, so that a tick moves
// them all in one pass: where each plan's plane is, and what the plan has
// done (as in Plan).
struct Beam {
    std::size_t size = 0;
    std::array<float, BeamRoom> y1;  // height after the previous tick
    std::array<float, BeamRoom> y2;  // height after the tick before that
    std::array<float, BeamRoom> velocity, target, reward;
    std::array<std::int32_t, BeamRoom> firstSwipeFrame, lane, swipes, firstSwipe;
    std::array<std::uint64_t, BeamRoom> ranks;  // rank(plan(i))
    // A plan that dies stays until the next moment: 0 in `alive`.
    std::array<std::int32_t, BeamRoom> alive, hit;
    std::size_t live = 0;

    Plan plan(std::size_t i) const {
        Plan p;
        p.reward = reward[i];
        p.firstSwipeFrame = firstSwipeFrame[i];
        p.lane = std::int8_t(lane[i]);
        p.swipes = std::int8_t(swipes[i]);
        p.firstSwipe = std::int8_t(firstSwipe[i]);
        return p;
    }
    void copy(std::size_t to, const Beam& from, std::size_t i) {
        y1[to] = from.y1[i];
        y2[to] = from.y2[i];
        velocity[to] = from.velocity[i];
        target[to] = from.target[i];
        reward[to] = from.reward[i];
        firstSwipeFrame[to] = from.firstSwipeFrame[i];
        lane[to] = from.lane[i];
        swipes[to] = from.swipes[i];
        firstSwipe[to] = from.firstSwipe[i];
        ranks[to] = from.ranks[i];
    }
};

// What each plan of a moment would become: its kind if it holds, swiped up
// or swiped down, the velocity of each swipe and a swipe's rank less its
// direction. Worked out for all the plans in one pass.
struct Moves {
    std::array<std::uint32_t, BeamRoom> holdKind, upKind, downKind;
    std::array<float, BeamRoom> upVelocity, downVelocity;
    std::array<std::uint32_t, BeamRoom> swipedValue, swipedEarly;

    void workOut(const Beam& beam, const std::array<float, 4>& laneY, float moveFrames, int frame) {
        const std::size_t n = beam.size;
        const float top = laneY[1], middle = laneY[2], low = laneY[3];
        for (std::size_t i = 0; i < n; ++i) {
            const float y = beam.y1[i], velocity = beam.velocity[i], reward = beam.reward[i];
            const std::int32_t lane = beam.lane[i], swipes = beam.swipes[i],
                               firstFrame = beam.firstSwipeFrame[i];
            const std::int32_t step = int(y / 6 + 0.5f);
            const auto bucket = std::uint32_t(std::min(std::max(step, 0), HeightBuckets - 1)) * 3;
            holdKind[i] = std::uint32_t(lane - 1) * KindsPerLane + bucket + heading(velocity);
            // A swipe up goes to lane - 1, a swipe down to lane + 1.
            const float upV = ((lane == 2 ? top : middle) - y) / moveFrames;
            const float downV = ((lane == 1 ? middle : low) - y) / moveFrames;
            upVelocity[i] = upV;
            downVelocity[i] = downV;
            const bool may = swipes < MaxSwipes;
            const std::uint32_t up = std::uint32_t(lane - 2) * KindsPerLane + bucket + heading(upV);
            const std::uint32_t down = std::uint32_t(lane) * KindsPerLane + bucket + heading(downV);
            upKind[i] = (may & (lane > 1)) ? up : NoKind;
            downKind[i] = (may & (lane < 3)) ? down : NoKind;
            // The rank of the plan after one more swipe, less the direction.
            swipedValue[i] = orderedBits(reward - SwipeCost * float(swipes + 1));
            swipedEarly[i] = earliness(swipes == 0 ? frame : firstFrame);
        }
    }
    std::uint64_t swipedRank(std::size_t i, int direction) const {
        return std::uint64_t(swipedValue[i]) << 32 | swipedEarly[i] | std::uint32_t(direction + 1);
    }
};

// The plans a moment may start, one per kind of state: each is known by the
// state it comes from and its swipe until the best of its kind is settled.
struct Candidates {
    std::size_t size = 0;
    std::array<std::uint64_t, BeamRoom> ranks;
    std::array<std::uint16_t, BeamRoom> from;
    std::array<std::int8_t, BeamRoom> swipe;
    // The candidate of each kind, valid where its stamp is this moment's.
    std::array<std::uint16_t, Kinds> slot;
    std::array<std::uint32_t, Kinds> stamp{};
    std::uint32_t moment = 0;

    void startMoment() {
        size = 0;
        if (++moment == 0) {
            stamp.fill(0);
            moment = 1;
        }
    }
    // The first candidate of a kind takes its place in the order; a better one takes over that place.
    void offer(std::uint32_t kind, std::uint64_t r, std::size_t state, int direction) {
        if (stamp[kind] != moment) {
            stamp[kind] = moment;
            slot[kind] = std::uint16_t(size);
            put(size++, r, state, direction);
        } else if (r > ranks[slot[kind]]) {
            put(slot[kind], r, state, direction);
        }
    }
    void put(std::size_t i, std::uint64_t r, std::size_t state, int direction) {
        ranks[i] = r;
        from[i] = std::uint16_t(state);
        swipe[i] = std::int8_t(direction);
    }
};

// What a search keeps from one plan to the next (the autopilot plans on every
// frame), so that no plan allocates.
struct SearchRoom {
    std::array<Beam, 2> beams;
    Moves moves;
    Candidates candidates;
    std::vector<std::pair<std::uint64_t, std::uint16_t>> order;
};

float stepTowards(float y, float velocity, float target) {
    const float next = y + velocity;
    if ((velocity > 0 && next >= target) || (velocity < 0 && next <= target)) return target;
    return next;
}

// Tick `frame` for every live plan of `beam`: a plan whose heights of the two
// previous ticks touch an obstacle window dies there (handed to `onDead` in
// the order of the plans, and left in the beam as dead); the others take the
// coins their height is in, each object once, and move on.
template <class Window, class OnDead>
void tick(Beam& beam, const std::vector<Window>& obstacles, const std::vector<Window>& rewards, int frame,
          OnDead&& onDead) {
    const std::size_t n = beam.size;
    float* __restrict y1 = beam.y1.data();
    float* __restrict y2 = beam.y2.data();
    float* __restrict velocity = beam.velocity.data();
    const float* __restrict target = beam.target.data();
    const std::int32_t* __restrict alive = beam.alive.data();
    std::int32_t* __restrict hit = beam.hit.data();

    // Windows past the first are tested first, plan by plan side by side.
    for (std::size_t i = 0; i < n; ++i) hit[i] = 0;
    for (std::size_t k = 1; k < obstacles.size(); ++k) {
        const float from = obstacles[k].low, to = obstacles[k].high;
        for (std::size_t i = 0; i < n; ++i) {
            const float low = std::min(y1[i], y2[i]), high = std::max(y1[i], y2[i]);
            hit[i] |= std::int32_t(from <= high) & std::int32_t(low <= to);
        }
    }
    // Then the first window (none touches nothing) and the move, in one pass.
    const float from = obstacles.empty() ? std::numeric_limits<float>::infinity() : obstacles[0].low;
    const float to = obstacles.empty() ? -std::numeric_limits<float>::infinity() : obstacles[0].high;
    std::int32_t any = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const float y = y1[i], before = y2[i], v = velocity[i], lane = target[i];
        const float low = std::min(y, before), high = std::max(y, before);
        const std::int32_t touched =
            (hit[i] | (std::int32_t(from <= high) & std::int32_t(low <= to))) & alive[i];
        hit[i] = touched;
        any |= touched;
        const float next = y + v;
        // Arrived (or past): it stops at its lane's height.
        const bool arrives = ((v > 0) & (next >= lane)) | ((v < 0) & (next <= lane));
        const float moved = arrives ? lane : next;
        velocity[i] = moved == lane ? 0.0f : v;
        y2[i] = y;
        y1[i] = moved;
    }
    if (any) {
        for (std::size_t i = 0; i < n; ++i) {
            if (!hit[i]) continue;
            beam.alive[i] = 0;
            --beam.live;
            Plan dead = beam.plan(i);
            dead.deadAt = frame;
            onDead(dead);
        }
    }

    // The coins at the heights the plans had before the move.
    if (rewards.empty()) return;
    for (std::size_t i = 0; i < n; ++i) {
        if (!beam.alive[i]) continue;
        const float y = beam.y2[i];
        int lastId = -1;
        bool took = false;
        for (const Window& w : rewards) {
            if (w.objectId != lastId && y >= w.low && y <= w.high) {
                beam.reward[i] += w.value;
                lastId = w.objectId;
                took = true;
            }
        }
        if (took) beam.ranks[i] = rank(beam.plan(i));
    }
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
    // are found by bisection, with the same arithmetic frame by frame. Most
    // items are already behind the plane or still beyond the look ahead.
    if (maxX - shift(0) < planeMin || minX - shift(horizon - 1) > planeMax) return;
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
    : horizon(std::clamp(horizonFrames, 1, MaxHorizon)), spacing(std::max(2, decisionSpacing)) {}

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
    for (std::vector<Window>& frame : obstacles)
        if (frame.size() > 1) mergeWindows(frame);
}

LanePlanner::Decision LanePlanner::search(const Plane& plane,
                                          const std::vector<std::vector<Window>>& obstacles,
                                          const std::vector<std::vector<Window>>& rewards) const {
    thread_local SearchRoom room;
    Beam* states = &room.beams[0];
    Beam* next = &room.beams[1];
    Moves& moves = room.moves;
    Candidates& candidates = room.candidates;

    Plan start;
    start.lane = std::int8_t(std::clamp(plane.lane, 1, 3));
    states->size = states->live = 1;
    states->alive[0] = 1;
    states->y1[0] = plane.y;
    states->y2[0] = plane.previousY;
    states->velocity[0] = plane.velocity;
    states->target[0] = plane.laneY[std::size_t(start.lane)];
    states->reward[0] = start.reward;
    states->firstSwipeFrame[0] = start.firstSwipeFrame;
    states->lane[0] = start.lane;
    states->swipes[0] = start.swipes;
    states->firstSwipe[0] = start.firstSwipe;
    states->ranks[0] = rank(start);

    const float moveFrames = std::max(1.0f, plane.moveFrames);
    Plan bestDead;
    bool anyDead = false;

    for (int j = 0; j < horizon; ++j) {
        if (j < NearFrames ? j % spacing == 0 : j % (2 * spacing) == 0) {
            // Every plan may swipe now: each state holds, swipes up or swipes
            // down, and of each kind of state the best goes on.
            moves.workOut(*states, plane.laneY, moveFrames, j);
            candidates.startMoment();
            for (std::size_t i = 0; i < states->size; ++i) {
                if (!states->alive[i]) continue;
                candidates.offer(moves.holdKind[i], states->ranks[i], i, 0);
                const int direction = states->firstSwipe[i];
                if (moves.upKind[i] != NoKind)
                    candidates.offer(moves.upKind[i], moves.swipedRank(i, j == 0 ? +1 : direction), i, +1);
                if (moves.downKind[i] != NoKind)
                    candidates.offer(moves.downKind[i], moves.swipedRank(i, j == 0 ? -1 : direction), i, -1);
            }
            // The best MaxStates go on, in the order a sort of the states by
            // `better` leaves them (ranks order as `better` does).
            std::size_t count = candidates.size;
            const bool cut = count > MaxStates;
            if (cut) {
                room.order.clear();
                for (std::size_t k = 0; k < count; ++k)
                    room.order.emplace_back(candidates.ranks[k], std::uint16_t(k));
                std::sort(room.order.begin(), room.order.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
                count = MaxStates;
            }
            for (std::size_t n = 0; n < count; ++n) {
                const std::size_t k = cut ? room.order[n].second : n;
                const std::size_t i = candidates.from[k];
                next->copy(n, *states, i);
                next->ranks[n] = candidates.ranks[k];
                const int swipe = candidates.swipe[k];
                if (swipe == 0) continue;
                const std::int32_t lane = states->lane[i] - swipe;
                next->lane[n] = lane;
                next->target[n] = plane.laneY[std::size_t(lane)];
                next->velocity[n] = swipe > 0 ? moves.upVelocity[i] : moves.downVelocity[i];
                if (next->swipes[n]++ == 0) next->firstSwipeFrame[n] = j;
                if (j == 0) next->firstSwipe[n] = swipe;
            }
            for (std::size_t n = 0; n < count; ++n) next->alive[n] = 1;
            next->size = next->live = count;
            std::swap(states, next);
        }

        // Tick j: the hit test (with the heights of the two previous ticks), the coins, the move.
        tick(*states, obstacles[std::size_t(j)], rewards[std::size_t(j)], j, [&](const Plan& dead) {
            if (!anyDead || better(dead, bestDead)) bestDead = dead;
            anyDead = true;
        });
        if (states->live == 0) break;
    }

    Decision decision;
    if (states->live > 0) {
        Plan scored;
        bool first = true;
        for (std::size_t i = 0; i < states->size; ++i) {
            if (!states->alive[i]) continue;
            Plan s = states->plan(i);
            if (s.lane == 2) s.reward += MiddleLaneBonus;
            if (first || better(s, scored)) scored = s;
            first = false;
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
