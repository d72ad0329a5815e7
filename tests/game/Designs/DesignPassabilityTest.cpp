// Every design can be flown without a crash: for each scroll speed ordinary
// flight reaches, with the lane-change time that goes with it, some sequence
// of lane changes takes the plane past every obstacle. The designs run on the
// headless director and the obstacles' real hit boxes are recorded frame by
// frame in the plane's column; a search over the plane's states then looks
// for a way through. A design that fails has a defect in its layout.
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unordered_map>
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

// One flight of a design with the plane out of the way.
struct Flight {
    int loadFrames = 0;           // frames from creation until it scrolls
    int requestFrame = -1;        // scrolling frame in which it asked for the next design
    std::vector<int> moveCounts;  // per scrolling frame
    // Per scrolling frame: the obstacle boxes as the hit test sees them.
    std::vector<std::vector<engine::Rect>> boxes;
};

// Lane heights the plane settles at: top, middle, low.
std::array<int, 3> laneHeights() {
    const float h = FtmUtil::screenHeight;
    return {int(h * 0.831f), int(h * 0.5f), int(h * 0.165f)};
}

// The plane: settled in a lane (from == to) or k frames into a change.
struct PlaneState {
    int from, to, k;
    bool operator<(const PlaneState& o) const { return std::tie(from, to, k) < std::tie(o.from, o.to, o.k); }
};

// A lane plan: the plane's height for each scrolling frame, or, when every
// plan crashes, the first frame at which the last one did.
struct LanePlan {
    int blockedFrame = -1;
    std::vector<int> heights;
};

LanePlan searchLanePlan(const Flight& flight, float moveTime, int startLane, float planeLeft) {
    const std::array<int, 3> lanes = laneHeights();
    const float steps = moveTime * 60;
    const int lastStep = int(std::ceil(steps - 1e-4f));
    auto planeY = [&](const PlaneState& s) {
        if (s.from == s.to) return lanes[std::size_t(s.from)];
        const float y0 = float(lanes[std::size_t(s.from)]), y1 = float(lanes[std::size_t(s.to)]);
        return int(y0 + (y1 - y0) * std::min(1.0f, float(s.k) / steps));
    };
    auto safe = [&](const PlaneState& s, const std::vector<engine::Rect>& boxes) {
        const engine::Rect plane(planeLeft, float(planeY(s) - 20), PlaneWidth, 40);
        for (const engine::Rect& box : boxes) {
            if (box.intersectsRect(plane)) return false;
        }
        return true;
    };
    // For each frame, the states the plane can be in without a crash and the
    // state of the frame before that led to each.
    std::vector<std::map<PlaneState, PlaneState>> reached;
    std::map<PlaneState, PlaneState> states = {{{startLane, startLane, 0}, {startLane, startLane, 0}}};
    for (std::size_t frame = 0; frame < flight.boxes.size(); ++frame) {
        std::map<PlaneState, PlaneState> next;
        for (const auto& [s, unused] : states) {
            std::vector<PlaneState> moves;
            if (s.from == s.to) {
                moves.push_back(s);
                if (s.from > 0) moves.push_back({s.from, s.from - 1, 1});
                if (s.from < 2) moves.push_back({s.from, s.from + 1, 1});
            } else if (s.k + 1 >= lastStep) {
                moves.push_back({s.to, s.to, 0});
            } else {
                moves.push_back({s.from, s.to, s.k + 1});
            }
            for (const PlaneState& m : moves) {
                if (safe(m, flight.boxes[frame])) next.emplace(m, s);
            }
        }
        if (next.empty()) return {int(frame), {}};
        reached.push_back(next);
        states = std::move(next);
    }
    LanePlan plan;
    plan.heights.resize(reached.size());
    PlaneState at = reached.empty() ? PlaneState{startLane, startLane, 0} : reached.back().begin()->first;
    for (std::size_t frame = reached.size(); frame-- > 0;) {
        plan.heights[frame] = planeY(at);
        at = reached[frame].at(at);
    }
    return plan;
}

int firstBlockedFrame(const Flight& flight, float moveTime, int startLane, float planeLeft) {
    return searchLanePlan(flight, moveTime, startLane, planeLeft).blockedFrame;
}

class DesignPassability : public DesignFixture, public ::testing::WithParamInterface<int> {
protected:
    Flight fly(int type, float speed) {
        FtmUtil::scrollSpeed = speed;
        return fly(createDesignById(type), type, speed);
    }
    Flight fly(CommonDesign* made, int type, float speed) {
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
        planeLeft = design->getPlaneHitLeft();
        const std::array<int, 3> lanes = laneHeights();
        // Where each object stood when the frame's hit test looked at it: its
        // place after the previous frame's actions.
        std::unordered_map<const MovingObject*, engine::Vec2> before;
        auto remember = [&] {
            before.clear();
            for (engine::Ref* ref : *design->getLiveObjects()) {
                auto* object = static_cast<MovingObject*>(ref);
                before[object] = object->getPosition();
            }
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
            for (engine::Ref* ref : *design->getLiveObjects()) {
                auto* object = static_cast<MovingObject*>(ref);
                const ObjectInfo* info = object->getObjectInfo();
                if (!info || isHarmless(info->kind)) continue;
                auto found = before.find(object);
                const engine::Vec2 local = found != before.end() ? found->second : object->getPosition();
                const engine::Vec2 p = design->getContentNode()->convertToWorldSpace(local);
                for (const engine::Rect& box : CommonDesign::hitBoxes(*info, p, object->getContentSize())) {
                    // Boxes the plane can reach: ahead of it by up to Lookahead, and within
                    // the heights it flies at (its box between the low and top lanes).
                    const bool inReach =
                        box.getMaxX() >= planeLeft && box.getMinX() <= planeLeft + PlaneWidth + Lookahead;
                    const bool inBand =
                        box.getMaxY() >= float(lanes[2] - 20) && box.getMinY() <= float(lanes[0] + 20);
                    if (inReach && inBand) boxes.push_back(box);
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
        std::map<float, Flight> flights;
        for (const Pace& pace : Paces) {
            if (!flights.count(pace.speed)) flights[pace.speed] = fly(type, pace.speed);
            const Flight& flight = flights[pace.speed];
            ASSERT_GT(flight.boxes.size(), 100u);
            for (int lane = 0; lane < 3; ++lane) {
                const int blocked = firstBlockedFrame(flight, pace.moveTime, lane, planeLeft);
                EXPECT_EQ(blocked, -1)
                    << "design " << type << (FtmUtil::isNexus_9 ? " (2048 x 1536)" : "")
                    << (FtmUtil::isDeviceIpad || FtmUtil::isIphone_4 ? " (tablet ground)" : "")
                    << " at speed " << pace.speed << " with lane changes of " << pace.moveTime
                    << " s from lane " << lane + 1 << ": no way past the obstacles at move count "
                    << (blocked >= 0 ? flight.moveCounts[std::size_t(blocked)] : 0);
            }
        }
    }

    float planeLeft = 195;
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
        for (int lane = 0; lane < 3; ++lane) through |= firstBlockedFrame(flight, 0.26f, lane, planeLeft) < 0;
        EXPECT_EQ(through, c.passable) << std::get<2>(c.obstacles.back());
    }
}

// The first scrolling frame with an obstacle within `ahead` points of the
// plane's column, and the last one with an obstacle in the column itself.
int firstObstacleFrame(const Flight& flight, float planeLeft, float ahead) {
    for (std::size_t frame = 0; frame < flight.boxes.size(); ++frame) {
        for (const engine::Rect& box : flight.boxes[frame]) {
            if (box.getMaxX() >= planeLeft && box.getMinX() <= planeLeft + PlaneWidth + ahead)
                return int(frame);
        }
    }
    return int(flight.boxes.size());
}
int lastObstacleFrame(const Flight& flight, float planeLeft) {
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
        std::map<int, Flight> flights;
        for (int type = 1; type <= DesignCatalogue::DesignCount; ++type)
            flights[type] = fly(type, pace.speed);
        const float room = 2 * pace.moveTime * 60 * pace.speed;
        for (const auto& [first, a] : flights) {
            ASSERT_GE(a.requestFrame, 0) << first;
            const int tail = lastObstacleFrame(a, planeLeft) - a.requestFrame;
            for (const auto& [next, b] : flights) {
                if (next == first) continue;
                const int head = b.loadFrames + firstObstacleFrame(b, planeLeft, room);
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
        const Flight flight = fly(type, pace.speed);
        const LanePlan plan = searchLanePlan(flight, pace.moveTime, 1, planeLeft);
        ASSERT_EQ(plan.blockedFrame, -1) << pace.speed;
        ASSERT_EQ(plan.heights.size(), flight.boxes.size());

        // Pick-ups are taken away on sight, so that no booster lifts the design off.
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
