// Merging of draw commands into draw calls, without a GL context.
#include <gtest/gtest.h>

#include "draw_batcher.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/texture.h"
#include "render_support.h"

using namespace engine;

namespace {

// Checks how DrawBatcher groups commands into draw calls by looking at its batches, indices and
// counts instead of pixels. Textures supplies two one-pixel images and a render target;
// addSequence turns a string of letters into commands and adds them in order. The commands carry
// raw texture pointers, so each test declares its Textures before the batcher, which is then
// destroyed first.
struct Textures {
    RefPtr<Texture2D> a = Texture2D::createWithImage(Image{1, 1, {255, 255, 255, 255}}, "a");
    RefPtr<Texture2D> b = Texture2D::createWithImage(Image{1, 1, {255, 255, 255, 255}}, "b");
    RefPtr<Texture2D> target = Texture2D::createRenderTarget(4, 4, "target");
    // The autorelease pool can still hold references of its own, so it is drained too; the
    // textures then go before the next case makes new ones.
    ~Textures() {
        a.reset();
        b.reset();
        target.reset();
        AutoreleasePool::current().drain();
    }
};

// One letter per command: a/b = a sprite of texture a/b, c = a colour quad,
// A = texture a additive, m = masked sprite (texture a, mask b),
// n = masked sprite (texture a, mask a), k / K = texture a clipped to one of
// two rectangles, [ ] = begin / end a render target.
void addSequence(DrawBatcher& batcher, const Textures& t, const std::string& sequence) {
    constexpr Color4B White{255, 255, 255, 255};
    for (char letter : sequence) {
        DrawCommand command;
        if (letter == '[' || letter == ']') {
            command.kind =
                letter == '[' ? DrawCommand::Kind::BeginRenderTarget : DrawCommand::Kind::EndRenderTarget;
            command.target = t.target.get();
            batcher.add(std::move(command));
            continue;
        }
        Texture2D* texture = letter == 'b' ? t.b.get() : letter == 'c' ? nullptr : t.a.get();
        // This replaces the whole command, so blend, clip, shader and mask have to be set after
        // it.
        command = rendertest::quad(texture, {0, 0, 1, 1}, White);
        if (letter == 'A') command.blend = BlendMode::Additive;
        if (letter == 'k' || letter == 'K') {
            command.clip = true;
            command.clipRect = letter == 'k' ? Rect(0, 0, 10, 10) : Rect(0, 0, 20, 10);
        }
        if (letter == 'm' || letter == 'n') {
            command.shader = ShaderKind::MaskedSprite;
            command.mask = letter == 'm' ? t.b.get() : t.a.get();
        }
        batcher.add(std::move(command));
    }
}

TEST(DrawBatcher, ConsecutiveCommandsOfTheSameStateShareADrawCall) {
    struct Case {
        const char* sequence;
        int drawCalls;
    };
    // Only neighbours merge and order is kept: abab takes 4 calls for two textures. In mmn the
    // texture stays and the mask changes, giving 2; in a[a]a the markers split equal sprites into
    // 3.
    const Case cases[] = {
        {"aaaa", 1}, {"abab", 4}, {"aabb", 2},  {"aAa", 3}, {"ccc", 1},
        {"acca", 3}, {"mmn", 2},  {"a[a]a", 3}, {"[]", 0},  {"", 0},
    };
    for (const Case& c : cases) {
        Textures t;
        DrawBatcher batcher;
        addSequence(batcher, t, c.sequence);
        EXPECT_EQ(batcher.drawCallCount(), c.drawCalls) << "sequence \"" << c.sequence << "\"";
    }
}

TEST(DrawBatcher, MergedIndicesPointAtEachCommandsOwnVertices) {
    Textures t;
    DrawBatcher batcher;
    addSequence(batcher, t, "aaa");
    ASSERT_EQ(batcher.batches().size(), 1u);
    const DrawBatch& batch = batcher.batches()[0];
    EXPECT_EQ(batch.vertexCount, 12u);
    EXPECT_EQ(batch.indexCount, 18u);
    // Each quad has 6 indices and 4 vertices, so the third starts at index 12 and its corners 0,
    // 1, 2, 2, 1, 3 move up by 8.
    const std::vector<uint16_t> third(batcher.indices().begin() + 12, batcher.indices().end());
    EXPECT_EQ(third, (std::vector<uint16_t>{8, 9, 10, 10, 9, 11}));
}

TEST(DrawBatcher, QuadsWithoutIndicesGetTwoTrianglesEach) {
    Textures t;
    DrawBatcher batcher;
    DrawCommand command = rendertest::quad(t.a.get(), {0, 0, 1, 1}, {255, 255, 255, 255});
    command.indices.clear();
    command.vertices.insert(command.vertices.end(), command.vertices.begin(), command.vertices.end());
    batcher.add(std::move(command));
    // The second quad's indices are the first one's plus 4.
    EXPECT_EQ(batcher.indices(), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
}

TEST(DrawBatcher, BadCommandsAreRefusedAndLogged) {
    Textures t;
    std::vector<std::string> lines;
    setLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    DrawBatcher batcher;
    DrawCommand pastTheEnd = rendertest::quad(t.a.get(), {0, 0, 1, 1}, {255, 255, 255, 255});
    // A quad has vertices 0 to 3, so index 4 is one past them.
    pastTheEnd.indices = {0, 1, 4};
    batcher.add(std::move(pastTheEnd));
    DrawCommand notATarget;
    notATarget.kind = DrawCommand::Kind::BeginRenderTarget;
    notATarget.target = t.a.get();
    batcher.add(std::move(notATarget));
    // Detached before the checks: the sink refers to the local lines, and a failing ASSERT leaves
    // the test at once.
    setLogSink(nullptr);
    EXPECT_TRUE(batcher.batches().empty());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("RENDER:"), std::string::npos);
}

TEST(DrawBatcher, VeryLargeBatchesSplitBeforeSixteenBitIndicesOverflow) {
    Textures t;
    DrawBatcher batcher;
    // 20,000 quads of one texture: 80,000 vertices.
    for (int i = 0; i < 20000; ++i) addSequence(batcher, t, "a");
    // 65,536 vertices hold 16,384 quads, so 20,000 need a second batch.
    ASSERT_EQ(batcher.drawCallCount(), 2);
    for (const DrawBatch& batch : batcher.batches()) EXPECT_LE(batch.vertexCount, 65536u);
    EXPECT_EQ(batcher.batches()[1].firstVertex, batcher.batches()[0].vertexCount);
}

TEST(DrawBatcher, ForgottenTextureDrawsNothing) {
    Textures t;
    DrawBatcher batcher;
    addSequence(batcher, t, "abm");
    batcher.forgetTexture(t.b.get());
    // The b sprite goes, and so does m, which draws texture a but has b as its mask.
    EXPECT_EQ(batcher.drawCallCount(), 1);
}

}  // namespace
