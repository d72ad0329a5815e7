// The ground platforms of every design, drawn the way a run draws them: two
// neighbouring pieces of a row over a backdrop, at sub-pixel scroll offsets.
// Pieces that do not reach each other leave a one-pixel column of backdrop
// between them (thin vertical lines through the ground in the game).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "Common/FtmUtil.h"
#include "Designs/DesignLayouts.h"
#include "Designs/MovingObject.h"
#include "Designs/ObjectInfo.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/layer_color.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "render_support.h"
#include "scene_fixture.h"

using namespace engine;
using rendertest::pixelAt;
using rendertest::SceneRenderTest;

namespace {

constexpr int GroundKind = 1;
constexpr const char* Body = "platform1.png";
constexpr Color4B Backdrop{255, 0, 255, 255};
constexpr int ViewWidth = 256, ViewHeight = 128;

// One kind of joint of a ground row: the step between two pieces and their
// x scale, on the phone screen or the tablet one.
struct Joint {
    float step;
    float scaleX;
    bool tablet;
    bool operator<(const Joint& o) const {
        return std::tie(step, scaleX, tablet) < std::tie(o.step, o.scaleX, o.tablet);
    }
};

// Every distinct joint between neighbouring ground bodies of the twelve
// layouts, with the x each screen lays them at. Bodies further apart than
// two widths are separate stretches with a hole between them on purpose.
std::set<Joint> groundJoints(float bodyWidth) {
    std::set<Joint> joints;
    for (bool tablet : {false, true}) {
        for (int type = 1; type <= 12; ++type) {
            const DesignLayouts::DesignLayout* layout = DesignLayouts::layoutFor(type);
            if (!layout) continue;
            std::map<std::pair<float, float>, std::vector<float>> rows;  // (y, scaleX) -> x of each body
            for (const DesignLayouts::LayoutRun& run : layout->runs) {
                if (run.kind != GroundKind || std::string(DesignLayouts::spriteOf(run)) != Body) continue;
                float x = tablet && !std::isnan(run.tabletX) ? run.tabletX : run.x;
                for (int i = 0; i < run.count; ++i, x += run.dx) rows[{run.y, run.scaleX}].push_back(x);
            }
            for (auto& [key, xs] : rows) {
                std::sort(xs.begin(), xs.end());
                for (std::size_t i = 1; i < xs.size(); ++i) {
                    // Steps that differ only by float rounding are one joint.
                    const float step = std::round((xs[i] - xs[i - 1]) * 100) / 100;
                    if (step > 0 && step < 2 * bodyWidth * key.second)
                        joints.insert({step, key.second, tablet});
                }
            }
        }
    }
    return joints;
}

class GroundRowRenderTest : public SceneRenderTest {
protected:
    void SetUp() override {
        SceneRenderTest::SetUp();
        auto& files = FileUtils::getInstance();
        searchPaths = files.getSearchPaths();
        files.setResourceRoot(std::string(VANTOREL_RESOURCES) + "/");
        files.setSearchPaths({"UI"});
        auto& frames = SpriteFrameCache::getInstance();
        if (!frames.isSpriteFramesWithFileLoaded("InGameObjects_2.plist")) {
            ASSERT_GT(frames.addSpriteFramesWithFile("InGameObjects_2.plist"), 0)
                << "the generated in-game atlas is missing; build the assets target";
        }
        FtmUtil::resetSession();
    }
    void TearDown() override {
        FtmUtil::resetSession();
        SceneRenderTest::TearDown();
        SpriteFrameCache::getInstance().removeSpriteFramesFromFile("InGameObjects_2.plist");
        FileUtils::getInstance().setSearchPaths(searchPaths);
    }

    // One more frame of the scene, on one renderer for the whole test.
    Image frame() {
        Director* director = Director::getInstance();
        if (!renderer) {
            renderer = rendertest::makeRenderer(ViewWidth, ViewHeight);
            if (!renderer) return {};
            director->setDesignResolutionSize({float(ViewWidth), float(ViewHeight)});
            director->setRenderer(renderer.get());
            director->runWithScene(scene.get());
        }
        director->tick(1.0f / 60);
        return renderer->readOutput();
    }

    Node* row = nullptr;                   // the two pieces of ground being looked at
    std::vector<std::string> searchPaths;  // the file search paths before the test

    // Columns around the joint of two bodies `joint.step` apart where the
    // backdrop shows through at the height of the bodies' middle, the row
    // shifted right by `shift` (a fraction of a pixel).
    std::vector<int> slitsAt(const Joint& joint, float shift) {
        if (!row) {
            scene->addChild(LayerColor::create(Backdrop, float(ViewWidth), float(ViewHeight)));
            row = Node::create();
            scene->addChild(row);
        }
        row->removeAllChildren();
        FtmUtil::isDeviceIpad = joint.tablet;
        MovingObject* pieces[2] = {};
        for (int i = 0; i < 2; ++i) {
            pieces[i] = MovingObject::create(
                ObjectInfo::create(GroundKind, Body, float(i) * joint.step, 28.5f, joint.scaleX));
            if (!pieces[i]) {
                ADD_FAILURE() << "no ground body built from \"" << Body << "\"";
                return {};
            }
            row->addChild(pieces[i]);
        }
        // The first body's right edge, where the second should take over, in mid-view.
        const float halfWidth = pieces[0]->getContentSize().width * std::abs(pieces[0]->getScaleX()) / 2;
        row->setPositionX(std::floor(ViewWidth / 2.f - halfWidth) + shift);
        const Image image = frame();
        if (image.empty()) {
            ADD_FAILURE() << "nothing drawn";
            return {};
        }
        const int y = ViewHeight - 1 - int(pieces[0]->getPositionY());
        std::vector<int> slits;
        for (int x = ViewWidth / 2 - 24; x < ViewWidth / 2 + 24; ++x) {
            const Color4B c = pixelAt(image, x, y);
            if (c.r == Backdrop.r && c.g == Backdrop.g && c.b == Backdrop.b) slits.push_back(x);
        }
        return slits;
    }
};

TEST_F(GroundRowRenderTest, NeighbouringGroundBodiesLeaveNoSlitAtAnyScrollOffset) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(Body);
    ASSERT_NE(frame, nullptr);
    const std::set<Joint> joints = groundJoints(frame->getOriginalSize().width * 0.95f);
    // The designs do lay their ground in rows; a layout change that loses
    // them all would leave nothing here to look at.
    ASSERT_FALSE(joints.empty());
    for (const Joint& joint : joints) {
        for (int eighth = 0; eighth < 8; ++eighth) {
            const std::vector<int> slits = slitsAt(joint, eighth / 8.f);
            std::ostringstream where;
            for (int x : slits) where << ' ' << x;
            EXPECT_TRUE(slits.empty()) << "bodies " << joint.step << " apart at x " << joint.scaleX
                                       << (joint.tablet ? " (tablet)" : " (phone)") << ", shifted " << eighth
                                       << "/8 px: backdrop at column(s)" << where.str();
        }
    }
}

}  // namespace
