// Every design can be flown without a crash: for each scroll speed ordinary
// flight reaches, with the lane-change time that goes with it, some sequence
// of lane changes takes the plane past every obstacle. The designs run on the
// headless director and the obstacles' real hit boxes are recorded frame by
// frame in the plane's column; a search over the plane's states then looks
// for a way through. A design that fails has a defect in its layout.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "Common/Notify.h"
#include "DesignFixture.h"
#include "Designs/DesignCatalogue.h"

namespace {

// A scroll speed and the time one lane change takes at it.
struct Pace {
    float speed;
    float moveTime;
};

// The speed schedule's steps with their lane-change times, each also raised
// once by the distance bonus of 0.6 (it lasts until the next step). Early in
// a run two bonuses can fall into the first step (9.0 + 1.2), and after a
// head start the run flies at 10.2 with the first lane-change time, plus its
// bonuses.
constexpr Pace Paces[] = {
    {9.0f, 0.3f},    {9.6f, 0.3f},    {10.2f, 0.3f},  {10.8f, 0.3f},   {11.4f, 0.3f},
    {10.0f, 0.29f},  {10.6f, 0.29f},  {10.8f, 0.28f}, {11.4f, 0.28f},  {11.8f, 0.27f},
    {12.4f, 0.27f},  {11.5f, 0.27f},  {12.1f, 0.27f}, {12.5f, 0.265f}, {13.1f, 0.265f},
    {12.2f, 0.265f}, {12.8f, 0.265f}, {13.0f, 0.26f}, {13.6f, 0.26f},
};

constexpr float PlaneWidth = 80;
// How far ahead of the plane obstacles are recorded: room for two lane changes.
constexpr float Lookahead = 600;

bool isHarmless(int kind) {
    return kind == 4 || (kind >= 30 && kind <= 33) || kind == 38 || kind == 39 || kind == 40;
}

// Lane heights the plane settles at: top, middle, low.
std::array<int, 3> laneHeights() {
    const float h = FtmUtil::screenHeight;
    return {int(h * 0.831f), int(h * 0.5f), int(h * 0.165f)};
}

// One flight of a design with the plane out of the way.
struct Flight {
    int loadFrames = 0;           // frames from creation until it scrolls
    int requestFrame = -1;        // scrolling frame in which it asked for the next design
    float planeLeft = 195;        // the left edge of the plane's hit box
    std::array<int, 3> lanes{};   // the lane heights it was flown with
    std::vector<int> moveCounts;  // per scrolling frame
    // Per scrolling frame: the obstacle boxes as the hit test sees them.
    std::vector<std::vector<engine::Rect>> boxes;

    // Per scrolling frame: those of the boxes that reach into the plane's
    // column, the only ones a plane at some height can touch.
    std::vector<std::vector<engine::Rect>> inColumn;

    // Whether the plane's box at height y misses every obstacle of `frame`.
    bool clear(std::size_t frame, int y) const {
        const engine::Rect plane(planeLeft, float(y - 20), PlaneWidth, 40);
        for (const engine::Rect& box : inColumn[frame]) {
            if (box.intersectsRect(plane)) return false;
        }
        return true;
    }
};

// The plane: settled in a lane (from == to) or k frames into a change.
struct PlaneState {
    int from, to, k;
};

// A lane plan: the plane's height for each scrolling frame, or, when every
// plan crashes, the first frame at which the last one did.
struct LanePlan {
    int blockedFrame = -1;
    std::vector<int> heights;
};

// Every state the plane can be in with lane changes of `moveTime`, in the
// order (from, to, k), the moves out of each, and the height of each.
class PlaneStates {
public:
    PlaneStates(float moveTime, const std::array<int, 3>& lanes) {
        const float steps = moveTime * 60;
        const int lastStep = int(std::ceil(steps - 1e-4f));
        const int most = std::max(1, lastStep - 1);  // k runs 1 .. most during a change
        for (int from = 0; from < 3; ++from) {
            for (int to = 0; to < 3; ++to) {
                if (from == to) {
                    states.push_back({from, to, 0});
                } else if (std::abs(from - to) == 1) {
                    for (int k = 1; k <= most; ++k) states.push_back({from, to, k});
                }
            }
        }
        auto idOf = [&](const PlaneState& s) {
            for (std::size_t i = 0; i < states.size(); ++i) {
                if (states[i].from == s.from && states[i].to == s.to && states[i].k == s.k) return int(i);
            }
            return -1;
        };
        for (const PlaneState& s : states) {
            if (s.from == s.to) {
                heights.push_back(lanes[std::size_t(s.from)]);
            } else {
                const float y0 = float(lanes[std::size_t(s.from)]), y1 = float(lanes[std::size_t(s.to)]);
                heights.push_back(int(y0 + (y1 - y0) * std::min(1.0f, float(s.k) / steps)));
            }
            std::vector<int>& out = moves.emplace_back();
            if (s.from == s.to) {
                out.push_back(idOf(s));
                if (s.from > 0) out.push_back(idOf({s.from, s.from - 1, 1}));
                if (s.from < 2) out.push_back(idOf({s.from, s.from + 1, 1}));
            } else if (s.k + 1 >= lastStep) {
                out.push_back(idOf({s.to, s.to, 0}));
            } else {
                out.push_back(idOf({s.from, s.to, s.k + 1}));
            }
        }
        for (int lane = 0; lane < 3; ++lane) settled[std::size_t(lane)] = idOf({lane, lane, 0});
    }

    std::vector<PlaneState> states;
    std::vector<int> heights;             // by state
    std::vector<std::vector<int>> moves;  // by state: stay or go on first, then up, then down
    std::array<int, 3> settled{};         // the settled state of each lane
};

// A search over the plane's states, frame by frame: which states it can be
// in without a crash, and from which state of the frame before it got there
// (the first in state order wins).
LanePlan searchLanePlan(const Flight& flight, float moveTime, int startLane) {
    const PlaneStates plane(moveTime, flight.lanes);
    const std::size_t count = plane.states.size();
    const std::size_t frames = flight.boxes.size();
    // By frame and state: the state of the frame before, -1 if not reached.
    std::vector<int> cameFrom(frames * count, -1);
    std::vector<char> now(count, 0), next(count, 0);
    now[std::size_t(plane.settled[std::size_t(startLane)])] = 1;
    for (std::size_t frame = 0; frame < frames; ++frame) {
        int* from = &cameFrom[frame * count];
        std::fill(next.begin(), next.end(), 0);
        bool any = false;
        for (std::size_t s = 0; s < count; ++s) {
            if (!now[s]) continue;
            for (int m : plane.moves[s]) {
                if (next[std::size_t(m)] || !flight.clear(frame, plane.heights[std::size_t(m)])) continue;
                next[std::size_t(m)] = 1;
                from[std::size_t(m)] = int(s);
                any = true;
            }
        }
        if (!any) return {int(frame), {}};
        now.swap(next);
    }
    LanePlan plan;
    plan.heights.resize(frames);
    int at = plane.settled[std::size_t(startLane)];
    if (frames > 0) at = int(std::find(now.begin(), now.end(), 1) - now.begin());
    for (std::size_t frame = frames; frame-- > 0;) {
        plan.heights[frame] = plane.heights[std::size_t(at)];
        at = cameFrom[frame * count + std::size_t(at)];
    }
    return plan;
}

int firstBlockedFrame(const Flight& flight, float moveTime, int startLane) {
    return searchLanePlan(flight, moveTime, startLane).blockedFrame;
}

// The flights of the game's designs, by design, speed and screen: a flight
// depends on nothing else, and every test of a design asks for the same ones.
// Recording one leaves the shared run state as it found it, so that a test
// reads the same state whether its flight was recorded now or by an earlier
// test of the process.
using FlightKey = std::tuple<int, float, bool, bool, bool>;
std::map<FlightKey, Flight>& flownDesigns() {
    static std::map<FlightKey, Flight> flights;
    return flights;
}

class DesignPassability : public DesignFixture, public ::testing::WithParamInterface<int> {
protected:
    // Only the hit boxes matter here: the frames are not drawn.
    void SetUp() override {
        DesignFixture::SetUp();
        app->setDrawingEnabled(false);
    }

    // The flight of design `type` at `speed` on the screen the test sets up,
    // flown the first time any test of the process asks for it.
    const Flight& fly(int type, float speed) {
        const FlightKey key{type, speed, FtmUtil::isNexus_9, FtmUtil::isDeviceIpad, FtmUtil::isIphone_4};
        auto found = flownDesigns().find(key);
        if (found != flownDesigns().end()) return found->second;
        Flight flight = fly(createDesignById(type), type, speed);
        return flownDesigns().emplace(key, std::move(flight)).first->second;
    }
    // Flies `made` at `speed` and puts the scroll speed back afterwards.
    Flight fly(CommonDesign* made, int type, float speed) {
        const float speedBefore = FtmUtil::scrollSpeed;
        Flight flight = record(made, type, speed);
        FtmUtil::scrollSpeed = speedBefore;
        return flight;
    }
    Flight record(CommonDesign* made, int type, float speed) {
        Flight flight;
        FtmUtil::scrollSpeed = speed;
        engine::RefPtr<CommonDesign> design = made;
        EXPECT_NE(design.get(), nullptr);
        if (!design) return flight;
        scene->addChild(design.get());
        while (!design->isAllObjectsAdded() && flight.loadFrames < 1000) {
            app->advanceFrames(1);
            ++flight.loadFrames;
        }
        const float planeLeft = flight.planeLeft = design->getPlaneHitLeft();
        const std::array<int, 3> lanes = flight.lanes = laneHeights();
        // The plane's box at any height: its sides are what count here.
        const engine::Rect column(planeLeft, 0, PlaneWidth, 40);
        // Where each object stood when the frame's hit test looked at it: its
        // place after the previous frame's actions.
        std::vector<std::pair<const MovingObject*, engine::Vec2>> before;  // sorted by object
        auto remember = [&] {
            before.clear();
            for (engine::Ref* ref : *design->getLiveObjects()) {
                auto* object = static_cast<MovingObject*>(ref);
                before.emplace_back(object, object->getPosition());
            }
            std::sort(before.begin(), before.end(),
                      [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); });
        };
        auto placeBefore = [&](const MovingObject* object) {
            auto found =
                std::lower_bound(before.begin(), before.end(), object,
                                 [](const auto& entry, auto* o) { return std::less<>()(entry.first, o); });
            return found != before.end() && found->first == object ? found->second : object->getPosition();
        };
        remember();
        // The move count is whole: each frame it grows by the speed's whole part.
        const int most = (design->getMaxMoveCount() + 1000) / std::max(1, int(speed)) + 10;
        for (int frame = 0; frame < most && !design->isRemoved(); ++frame) {
            app->advanceFrames(1);
            if (design->isRemoved()) break;
            if (flight.requestFrame < 0 && design->isNextDesignRequested()) flight.requestFrame = frame;
            flight.moveCounts.push_back(design->getMoveCount());
            std::vector<engine::Rect>& boxes = flight.boxes.emplace_back();
            std::vector<engine::Rect>& inColumn = flight.inColumn.emplace_back();
            for (engine::Ref* ref : *design->getLiveObjects()) {
                auto* object = static_cast<MovingObject*>(ref);
                const ObjectInfo* info = object->getObjectInfo();
                if (!info || isHarmless(info->kind)) continue;
                const engine::Vec2 local = placeBefore(object);
                const engine::Vec2 p = design->getContentNode()->convertToWorldSpace(local);
                for (const engine::Rect& box : CommonDesign::hitBoxes(*info, p, object->getContentSize())) {
                    // Boxes the plane can reach: ahead of it by up to Lookahead, and within
                    // the heights it flies at (its box between the low and top lanes).
                    const bool inReach =
                        box.getMaxX() >= planeLeft && box.getMinX() <= planeLeft + PlaneWidth + Lookahead;
                    const bool inBand =
                        box.getMaxY() >= float(lanes[2] - 20) && box.getMinY() <= float(lanes[0] + 20);
                    if (!inReach || !inBand) continue;
                    boxes.push_back(box);
                    if (box.getMaxX() >= column.getMinX() && column.getMaxX() >= box.getMinX())
                        inColumn.push_back(box);
                }
            }
            remember();
        }
        EXPECT_TRUE(design->isRemoved()) << "design " << type << " never ended";
        EXPECT_EQ(posted(Notify::PlaneCrashed), 0);
        return flight;
    }

    // Every start lane has a way through at every pace.
    void expectPassable(int type) {
        for (const Pace& pace : Paces) {
            const Flight& flight = fly(type, pace.speed);
            ASSERT_GT(flight.boxes.size(), 100u);
            for (int lane = 0; lane < 3; ++lane) {
                const int blocked = firstBlockedFrame(flight, pace.moveTime, lane);
                EXPECT_EQ(blocked, -1)
                    << "design " << type << (FtmUtil::isNexus_9 ? " (2048 x 1536)" : "")
                    << (FtmUtil::isDeviceIpad || FtmUtil::isIphone_4 ? " (tablet ground)" : "")
                    << " at speed " << pace.speed << " with lane changes of " << pace.moveTime
                    << " s from lane " << lane + 1 << ": no way past the obstacles at move count "
                    << (blocked >= 0 ? flight.moveCounts[std::size_t(blocked)] : 0);
            }
        }
    }
};

// The search finds a wall: a tall tree under a low top platform closes all
// three lanes; under a hanging tree it leaves a gap between the lanes that
// the plane only crosses, it cannot stay in it.
TEST_F(DesignPassability, AClosedStretchHasNoWayThrough) {
    const struct {
        std::vector<std::tuple<int, const char*, float, float, bool>> obstacles;
        bool passable;
    } cases[] = {
        {{{15, "tree-3.png", 2000, 200, false}, {5, "top-platform.png", 2000, 560, false}}, false},
        {{{15, "tree-3.png", 2000, 200, false}}, true},
        {{{15, "tree-3.png", 2000, 200, false}, {36, "hanging-tree-2.png", 2000, 520, false}}, false},
        {{{15, "tree-3.png", 2000, 200, false}, {36, "hanging-tree-2.png", 3000, 520, false}}, true},
    };
    for (const auto& c : cases) {
        std::vector<ObjectInfo*> records;
        for (const auto& [kind, sprite, x, y, rope] : c.obstacles) {
            records.push_back(ObjectInfo::create(kind, sprite, x, y, 1, 1, false, false, rope));
        }
        const Flight flight = fly(TestDesign::create(2, records), 2, 13.6f);
        bool through = false;
        for (int lane = 0; lane < 3; ++lane) through |= firstBlockedFrame(flight, 0.26f, lane) < 0;
        EXPECT_EQ(through, c.passable) << std::get<2>(c.obstacles.back());
    }
}

// The first scrolling frame with an obstacle within `ahead` points of the
// plane's column, and the last one with an obstacle in the column itself.
int firstObstacleFrame(const Flight& flight, float ahead) {
    const float planeLeft = flight.planeLeft;
    for (std::size_t frame = 0; frame < flight.boxes.size(); ++frame) {
        for (const engine::Rect& box : flight.boxes[frame]) {
            if (box.getMaxX() >= planeLeft && box.getMinX() <= planeLeft + PlaneWidth + ahead)
                return int(frame);
        }
    }
    return int(flight.boxes.size());
}
int lastObstacleFrame(const Flight& flight) {
    const float planeLeft = flight.planeLeft;
    int last = -1;
    for (std::size_t frame = 0; frame < flight.boxes.size(); ++frame) {
        for (const engine::Rect& box : flight.boxes[frame]) {
            if (box.getMaxX() >= planeLeft && box.getMinX() <= planeLeft + PlaneWidth) last = int(frame);
        }
    }
    return last;
}

// Near its end a design asks for the next one, which loads one record a frame
// and then scrolls in while the first is still on screen. The first's last
// obstacle has passed the plane before the next design's first obstacle comes
// within two lane changes of it, whichever two designs meet.
TEST_F(DesignPassability, DesignsHandOverWithRoomToChangeLanes) {
    for (const Pace& pace : {Paces[0], Paces[sizeof(Paces) / sizeof(Paces[0]) - 1], Paces[9]}) {
        std::map<int, const Flight*> flights;
        for (int type = 1; type <= DesignCatalogue::DesignCount; ++type)
            flights[type] = &fly(type, pace.speed);
        const float room = 2 * pace.moveTime * 60 * pace.speed;
        for (const auto& [first, a] : flights) {
            ASSERT_GE(a->requestFrame, 0) << first;
            const int tail = lastObstacleFrame(*a) - a->requestFrame;
            for (const auto& [next, b] : flights) {
                if (next == first) continue;
                const int head = b->loadFrames + firstObstacleFrame(*b, room);
                EXPECT_LT(tail, head) << "design " << first << " then " << next << " at speed " << pace.speed;
            }
        }
    }
}

// A plan the search finds flies the real design without a crash: the search
// sees the obstacles where the hit test does.
TEST_P(DesignPassability, AFoundPlanFliesTheDesign) {
    const int type = GetParam();
    for (const Pace& pace : {Paces[0], Paces[sizeof(Paces) / sizeof(Paces[0]) - 1]}) {
        const Flight& flight = fly(type, pace.speed);
        const LanePlan plan = searchLanePlan(flight, pace.moveTime, 1);
        ASSERT_EQ(plan.blockedFrame, -1) << pace.speed;
        ASSERT_EQ(plan.heights.size(), flight.boxes.size());

        // The plan is flown at the pace it was found for. Pick-ups are taken
        // away on sight, so that no booster lifts the design off.
        FtmUtil::scrollSpeed = pace.speed;
        FtmUtil::isPowerUpActive = true;
        posts.clear();
        FtmUtil::coins = 0;
        engine::RefPtr<CommonDesign> design = createDesignById(type);
        scene->addChild(design.get());
        loadFully(design.get());
        for (std::size_t frame = 0; frame < plan.heights.size() && !design->isRemoved(); ++frame) {
            FtmUtil::pY = plan.heights[frame];
            app->advanceFrames(1);
        }
        // The frame that takes the design down comes after the last one recorded.
        for (int frame = 0; frame < 3 && !design->isRemoved(); ++frame) app->advanceFrames(1);
        EXPECT_TRUE(design->isRemoved());
        EXPECT_EQ(posted(Notify::PlaneCrashed), 0) << "design " << type << " at speed " << pace.speed;
        EXPECT_FALSE(design->isCrashedIntoObstacle());
        FtmUtil::isPowerUpActive = FtmUtil::isCrashed = false;
        FtmUtil::pY = -1000;
    }
}

TEST_P(DesignPassability, EveryPaceHasAWayThrough) { expectPassable(GetParam()); }

TEST_P(DesignPassability, OnTheTallScreenToo) {
    FtmUtil::isNexus_9 = true;
    expectPassable(GetParam());
}

// Only the first design lays its ground differently on the tablet and the short phone screen.
TEST_F(DesignPassability, DesignOneOnATabletToo) {
    FtmUtil::isDeviceIpad = true;
    expectPassable(1);
    FtmUtil::isDeviceIpad = false;
    FtmUtil::isIphone_4 = true;
    expectPassable(1);
}

INSTANTIATE_TEST_SUITE_P(Designs, DesignPassability, ::testing::Range(1, 13),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return "Design" + std::to_string(param.param);
                         });

}  // namespace
