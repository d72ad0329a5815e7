// Particle emitters: emission rate and limits, motion under gravity, size
// and colour over a particle's life, where particles stay when the emitter
// moves, stopping and restarting, and repeatable randomness.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/particle_system.h"
#include "engine/random.h"
#include "node_test_support.h"

namespace engine {
namespace {

using test::expectNear;

class ParticleSystemTest : public ::testing::Test, public test::SceneFixture {
protected:
    RefPtr<Texture2D> texture{test::makeTexture(8, 8, "smoke2.png")};

    // An emitter of still particles (no speed, no spread) at (100, 100).
    ParticleSystem* still(int total, float rate, float life) {
        // Equal start and end sizes keep the quads constant unless a test changes them. The
        // emitter comes back without a parent, so the caller must add it to a node before frames
        // can draw it.
        ParticleSystem* system = ParticleSystem::createWithTotalParticles(total);
        system->setTexture(texture.get());
        system->setEmissionRate(rate);
        system->setLife(life);
        system->setStartSize(10);
        system->setEndSize(10);
        system->setPosition({100, 100});
        return system;
    }
    // Returns a pointer into the renderer's last frame, or null if the emitter drew nothing there.
    // Fetch it again after advancing frames, because the next frame replaces the commands.
    const DrawCommand* drawnBy(const ParticleSystem* system) {
        auto commands = test::commandsOf(app.renderer(), system);
        return commands.empty() ? nullptr : commands[0];
    }
    // Each quad has four vertices, so quad 2 starts at vertex 8. Vertices 0 and 3 are opposite
    // corners, and their mean is the centre.
    static Vec2 centreOf(const DrawCommand& c, int quad) {
        const Vertex* v = &c.vertices[std::size_t(quad) * 4];
        return (v[0].position + v[3].position) * 0.5f;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateUpToItsTotalAndParticlesDieAtTheEndOfTheirLife) {
    // A life of 100 seconds outlasts the test, so the count is limited by the rate and the total
    // and not by deaths.
    ParticleSystem* system = still(10, 30, 100);
    scene->addChild(system);
    app.advanceFrames(10);
    EXPECT_EQ(system->getParticleCount(), 5) << "30 a second is one every other frame";
    app.advanceFrames(60);
    // After 70 frames the rate alone would have given 35 particles; the total of 10 stops it.
    EXPECT_EQ(system->getParticleCount(), 10);
    const DrawCommand* command = drawnBy(system);
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->quadCount(), 10);
    EXPECT_EQ(command->texture, texture.get());

    // The total of 1000 is far out of reach, so births and deaths settle the count: 60 a second
    // times 0.5 seconds is 30. The tolerance of one allows for a particle on the boundary of its
    // life.
    ParticleSystem* brief = still(1000, 60, 0.5f);
    scene->addChild(brief);
    app.advanceFrames(120);
    EXPECT_NEAR(brief->getParticleCount(), 30, 1) << "one a frame, each living half a second";
}

TEST_F(ParticleSystemTest, ParticlesFallUnderGravityAndChangeSizeAndColourOverTheirLife) {
    // A total of 1 leaves a single particle to follow. Its life of 2 seconds is 120 frames, so
    // after 60 it is halfway.
    ParticleSystem* system = still(1, 60, 2);
    // Gravity acts along x here, so the centre's y must stay at 100.
    system->setGravity({-600, 0});
    system->setStartSize(5);
    system->setEndSize(15);
    system->setStartColor({1, 0, 0, 1});
    system->setEndColor({0, 0, 0, 0});
    scene->addChild(system);
    app.advanceFrames(60);

    const DrawCommand* command = drawnBy(system);
    ASSERT_NE(command, nullptr);
    ASSERT_EQ(command->quadCount(), 1);
    // Born on the first frame and stepped 60 times: x = 100 - 600 * dt² * (1 + 2 + ... + 60).
    const float dx = -600.0f / 3600 * (60 * 61 / 2);
    // The sum is 1830 and dx is -305, which puts the centre at (-205, 100). This relies on
    // velocity being updated before position in each step; the other order would sum 0 to 59 and
    // give -295.
    expectNear(centreOf(*command, 0), {100 + dx, 100}, "centre", 1e-2f);
    const float size = 5 + 10 * (60.0f / 120);
    // With vertices 0 and 3 at opposite corners, their distance in x is the width: 5 + 10 * 0.5 =
    // 10.
    EXPECT_NEAR(command->vertices[3].position.x - command->vertices[0].position.x, size, 1e-3);
    // Halfway to clear red: premultiplied (0.5 * 0.5, 0, 0, 0.5).
    const Color4B color = command->vertices[0].color;
    // Half of 255 is 127.5 and a quarter is 63.75, so a tolerance of one accepts either rounding.
    EXPECT_NEAR(color.a, 128, 1);
    EXPECT_NEAR(color.r, 64, 1);
    EXPECT_EQ(color.g, 0);
}

// Free particles stay where they were born. Relative ones follow the parent but not the emitter,
// and grouped ones follow both. The parent's move by (50, 30) takes a following particle from
// (100, 100) to (150, 130).
TEST_F(ParticleSystemTest, ThePositionTypeDecidesWhetherLiveParticlesFollowTheEmitter) {
    struct Case {
        const char* name;
        ParticleSystem::PositionType type;
        bool moveParent;  // else the emitter itself moves
        Vec2 expected;
    } cases[] = {
        {"free, emitter moves", ParticleSystem::PositionType::Free, false, {100, 100}},
        {"free, parent moves", ParticleSystem::PositionType::Free, true, {100, 100}},
        {"relative, emitter moves", ParticleSystem::PositionType::Relative, false, {100, 100}},
        {"relative, parent moves", ParticleSystem::PositionType::Relative, true, {150, 130}},
        {"grouped, emitter moves", ParticleSystem::PositionType::Grouped, false, {300, 100}},
        {"grouped, parent moves", ParticleSystem::PositionType::Grouped, true, {150, 130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* parent = Node::create();
        scene->addChild(parent);
        ParticleSystem* system = still(1, 60, 10);
        system->setPositionType(c.type);
        parent->addChild(system);
        // The particle has to be born before anything moves, or it would start at the new place.
        // With a total of 1 and a life of 10 seconds, the particle drawn on the second frame is
        // the same one.
        app.advanceFrames(1);
        ASSERT_EQ(system->getParticleCount(), 1);
        if (c.moveParent)
            parent->setPosition({50, 30});
        else
            system->setPosition({300, 100});
        app.advanceFrames(1);
        const DrawCommand* command = drawnBy(system);
        ASSERT_NE(command, nullptr);
        expectNear(centreOf(*command, 0), c.expected, "particle");
        // Clears the scene of this row's emitter before the next row adds its own.
        parent->removeFromParent();
    }
}

TEST_F(ParticleSystemTest, StoppingLetsParticlesLiveOnAndResettingStartsAfresh) {
    // A life of 0.5 seconds is 30 frames, and one particle is born per frame.
    ParticleSystem* system = still(100, 60, 0.5f);
    scene->addChild(system);
    app.advanceFrames(10);
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    // The oldest particle is now about 20 frames old, still short of its 30.
    app.advanceFrames(10);
    EXPECT_EQ(system->getParticleCount(), 10) << "no new ones, none dead yet";
    // Fifty frames after the start, even the particle born just before the stop is about 40 frames
    // old, so the emitter is empty.
    app.advanceFrames(30);
    EXPECT_EQ(system->getParticleCount(), 0);

    system->resetSystem();
    app.advanceFrames(5);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 5);

    // A system of limited duration stops itself and, when asked, leaves once empty.
    system->setDuration(0.25f);
    system->setAutoRemoveOnFinish(true);
    // Starts again from zero so that the new duration covers a full run. A quarter of a second is
    // 15 frames, and the 16 advanced below go just past it.
    system->resetSystem();
    app.advanceFrames(16);
    EXPECT_FALSE(system->isActive());
    // Stopping alone must not remove the emitter while its particles are still alive.
    EXPECT_EQ(system->getParent(), scene);
    app.advanceFrames(40);
    // Asks the scene and not the emitter, which may have been destroyed when it left.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleSystemTest, ASeededRunRepeatsExactly) {
    auto run = [this](uint64_t seed) {
        // Seeds before the emitter is created, so that each random number it uses comes from the
        // same starting state.
        RandomSource::shared().seed(seed);
        ParticleSystem* sun = ParticleSystem::createSun();
        sun->setTexture(texture.get());
        sun->setGravity({-768, 0});
        sun->setStartSize(5);
        sun->setEndSize(15);
        sun->setPosition({100, 300});
        scene->addChild(sun);
        std::vector<Vertex> vertices;
        for (int frame = 0; frame < 30; ++frame) {
            // The emitter moves 4 units before each frame, from x 100 to 220 over the run, so the
            // particles form a trail.
            sun->setPosition(sun->getPosition() + Vec2(4, 0));
            app.advanceFrames(1);
        }
        const DrawCommand* command = drawnBy(sun);
        EXPECT_NE(command, nullptr);
        // A fatal assertion cannot be used in a lambda that returns a value, so the null case is
        // reported above and then skipped by hand.
        if (command) {
            EXPECT_EQ(command->blend, BlendMode::Additive);
            // Copies the vertices, because the later runs draw new frames over this command.
            vertices = command->vertices;
        }
        // An emitter left in the scene would keep taking numbers from the shared source and spoil
        // the next run.
        sun->removeFromParent();
        return vertices;
    };
    const std::vector<Vertex> first = run(7), again = run(7), other = run(8);
    // Without this check, two empty runs would count as equal.
    ASSERT_FALSE(first.empty());
    ASSERT_EQ(first.size(), again.size());
    // Compares exactly, without a tolerance: the same seed must give the same bits.
    for (std::size_t i = 0; i < first.size(); ++i) {
        ASSERT_EQ(first[i].position, again[i].position) << i;
        ASSERT_EQ(first[i].color, again[i].color) << i;
    }
    bool differs = first.size() != other.size();
    // Runs only when the sizes match, which keeps the index valid in both vectors, and ends at the
    // first difference.
    for (std::size_t i = 0; !differs && i < first.size(); ++i)
        differs = !(first[i].position == other[i].position);
    EXPECT_TRUE(differs) << "another seed gives another trail";
}

}  // namespace
}  // namespace engine
