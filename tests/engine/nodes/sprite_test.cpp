// Sprites (quads from textures and atlas frames: trimming, rotation, flips,
// colour) and sprite batches (one command for a whole subtree, in drawing order).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame.h"
#include "node_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// The RefPtr members own the two textures, and the raw pointers beside them are shorthand for
// calls that take a plain pointer.
class SpriteTest : public ::testing::Test, public test::SceneFixture {
protected:
    // Sixteen pixels a side make each texture coordinate a pixel number divided by 16.
    RefPtr<Texture2D> sheetRef{test::makeTexture(16, 16, "sheet.png")};
    RefPtr<Texture2D> otherRef{test::makeTexture(4, 4, "other.png")};
    // Members are initialised in the order they are declared, so these two must stay below the
    // RefPtrs they read.
    Texture2D* sheet = sheetRef.get();
    Texture2D* other = otherRef.get();
};

struct QuadCase {
    const char* name;
    // The size is the one seen on screen, even for a rotated frame. {2, 3, 4, 6} then takes up 6 x
    // 4 pixels of the texture.
    Rect rect;
    bool rotated;
    // Distance from the centre of the original picture to the centre of the trimmed part, with y
    // up.
    Vec2 offset;
    // Size before trimming. It becomes the sprite's content size, so trimming does not shift the
    // anchor.
    Size original;
    bool flipX, flipY;
    // Expected corners (bl, br, tl, tr) for a sprite at the origin, anchor (0.5, 0.5).
    std::array<Vec2, 4> positions;
    // In the same corner order as the positions, with v growing downward.
    std::array<Vec2, 4> texCoords;
};

// A flip mirrors the trimmed part inside the original size as well as swapping its texture
// coordinates. With flipX the left edge moves from 3 to 8 - 3 - 4 = 1, which is -3 from the
// anchor. With flipY the bottom moves from 1 to 10 - 1 - 6 = 3, which is -2.
TEST_F(SpriteTest, QuadsFollowTheFrameTrimmingRotationAndFlips) {
    // The edges of the upright rectangle {2, 3, 4, 6} on the sheet: right is 2 + 4 and bottom is 3
    // + 6. The rotated rows swap the extents, so u runs from 2 to 8 and v from 3 to 7.
    const float l = 2.f / 16, r = 6.f / 16, t = 3.f / 16, b = 9.f / 16;
    // Trimmed 4 x 6 inside 8 x 10, centre offset (1, -1): it sits at (3, 1) of the content.
    const QuadCase cases[] = {
        {"whole",
         {0, 0, 16, 16},
         false,
         {},
         {16, 16},
         false,
         false,
         {{{-8, -8}, {8, -8}, {-8, 8}, {8, 8}}},
         {{{0, 1}, {1, 1}, {0, 0}, {1, 0}}}},
        {"trimmed",
         {2, 3, 4, 6},
         false,
         {1, -1},
         {8, 10},
         false,
         false,
         {{{-1, -4}, {3, -4}, {-1, 2}, {3, 2}}},
         {{{l, b}, {r, b}, {l, t}, {r, t}}}},
        {"trimmed flipX",
         {2, 3, 4, 6},
         false,
         {1, -1},
         {8, 10},
         true,
         false,
         {{{-3, -4}, {1, -4}, {-3, 2}, {1, 2}}},
         {{{r, b}, {l, b}, {r, t}, {l, t}}}},
        {"trimmed flipY",
         {2, 3, 4, 6},
         false,
         {1, -1},
         {8, 10},
         false,
         true,
         {{{-1, -2}, {3, -2}, {-1, 4}, {3, 4}}},
         {{{l, t}, {r, t}, {l, b}, {r, b}}}},
        // Stored a quarter turn clockwise: 4 x 6 on screen, 6 x 4 on the texture.
        {"rotated",
         {2, 3, 4, 6},
         true,
         {},
         {4, 6},
         false,
         false,
         {{{-2, -3}, {2, -3}, {-2, 3}, {2, 3}}},
         {{{2.f / 16, t}, {2.f / 16, 7.f / 16}, {8.f / 16, t}, {8.f / 16, 7.f / 16}}}},
        {"rotated flipX",
         {2, 3, 4, 6},
         true,
         {},
         {4, 6},
         true,
         false,
         {{{-2, -3}, {2, -3}, {-2, 3}, {2, 3}}},
         {{{2.f / 16, 7.f / 16}, {2.f / 16, t}, {8.f / 16, 7.f / 16}, {8.f / 16, t}}}},
    };
    for (const QuadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Sprite* sprite = Sprite::createWithSpriteFrame(
            SpriteFrame::create(sheet, c.rect, c.rotated, c.offset, c.original));
        ASSERT_NE(sprite, nullptr);
        sprite->setFlipX(c.flipX);
        sprite->setFlipY(c.flipY);
        EXPECT_EQ(sprite->getContentSize(), c.original);
        // The sprite has no parent and no position, so this transform just moves its anchor to the
        // origin. That is why the expected corners lie around zero.
        const std::array<Vertex, 4> quad = sprite->computeQuad(sprite->getNodeToParentTransform());
        for (int i = 0; i < 4; ++i) {
            expectNear(quad[i].position, c.positions[i], "position");
            expectNear(quad[i].texCoord, c.texCoords[i], "texCoord");
        }
    }
}

// A 3 x 2 picture whose pixels all differ, stored as is or turned a quarter
// clockwise the way sprite-sheet packers store rotated frames: every corner
// of the sprite must show the picture's own corner pixel, flipped or not.
TEST_F(SpriteTest, RotatedAndFlippedFramesShowThePicturesCornersWhereTheyBelong) {
    constexpr int W = 3, H = 2;
    // Gives the six pixels the values 10 to 60, so a single byte tells which pixel a corner shows.
    auto pixelId = [](int x, int y) { return uint8_t(10 * (y * W + x) + 10); };  // y down
    auto makeSheet = [&](bool rotated) {
        // The turned picture needs a sheet with its sides swapped, 2 wide and 3 high.
        const int tw = rotated ? H : W, th = rotated ? W : H;
        Image image{tw, th, std::vector<uint8_t>(std::size_t(tw * th * 4), 255)};
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) {
                // Clockwise: (x, y) goes to (H - 1 - y, x).
                const int tx = rotated ? H - 1 - y : x, ty = rotated ? x : y;
                // Marks the first of the pixel's four bytes and leaves the others at 255. When
                // turned, the top left pixel (0, 0) lands at (1, 0) and the bottom right pixel (2,
                // 1) at (0, 2).
                image.pixels[std::size_t((ty * tw + tx) * 4)] = pixelId(x, y);
            }
        }
        return Texture2D::createWithImage(std::move(image), rotated ? "rotated.png" : "plain.png");
    };
    for (bool rotated : {false, true}) {
        Texture2D* texture = makeSheet(rotated);
        // The two low bits of the counter are the two flips, so 0 to 3 covers none, X, Y and both.
        for (int flips = 0; flips < 4; ++flips) {
            const bool flipX = flips & 1, flipY = flips & 2;
            SCOPED_TRACE(testing::Message()
                         << (rotated ? "rotated" : "plain") << " flipX " << flipX << " flipY " << flipY);
            Sprite* sprite = Sprite::createWithSpriteFrame(
                SpriteFrame::create(texture, {0, 0, W, H}, rotated, {}, {W, H}));
            sprite->setFlipX(flipX);
            sprite->setFlipY(flipY);
            // The identity transform will do, because this test reads texture coordinates and no
            // positions.
            const std::array<Vertex, 4> quad = sprite->computeQuad(AffineTransform::identity());
            Vec2 centre;
            // Averages the four corners to get the middle of the frame on the texture, whichever
            // way the frame is turned.
            for (const Vertex& v : quad) centre += v.texCoord * 0.25f;
            // bl, br, tl, tr of the picture (y down), mirrored by the flips.
            const int cornerX[4] = {0, W - 1, 0, W - 1}, cornerY[4] = {H - 1, H - 1, 0, 0};
            for (int i = 0; i < 4; ++i) {
                // Corner coordinates lie on pixel borders, and u = 1 would index one past the last
                // column. A step of 1% towards the centre lands inside the corner pixel: 0.995 * 3
                // = 2.985, which truncates to column 2.
                const Vec2 inside = quad[i].texCoord + (centre - quad[i].texCoord) * 0.01f;
                const int px = int(inside.x * float(texture->getPixelsWide()));
                const int py = int(inside.y * float(texture->getPixelsHigh()));
                const uint8_t shown =
                    texture->getImage().pixels[std::size_t((py * texture->getPixelsWide() + px) * 4)];
                // A flip makes each corner show the opposite pixel on that axis. With flipX alone,
                // the bottom left corner shows (2, 1), whose value is 60.
                const int x = flipX ? W - 1 - cornerX[i] : cornerX[i],
                          y = flipY ? H - 1 - cornerY[i] : cornerY[i];
                EXPECT_EQ(shown, pixelId(x, y)) << "corner " << i;
            }
        }
    }
}

// Position, scale, colour and opacity are checked together in the finished command, so the
// parent's transform must already be applied to the vertices.
TEST_F(SpriteTest, DrawsOneWorldSpaceQuadWithPremultipliedColour) {
    Node* parent = Node::create();
    parent->setPosition({100, 50});
    parent->setScale(2);
    scene->addChild(parent);
    Sprite* sprite = Sprite::createWithTexture(other);
    sprite->setPosition({10, 0});
    sprite->setColor({255, 128, 0});
    sprite->setOpacity(128);
    sprite->setLocalZOrder(3);
    parent->addChild(sprite);
    app.advanceFrames(1);

    auto commands = test::commandsOf(app.renderer(), sprite);
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = *commands[0];
    EXPECT_EQ(c.texture, other);
    // The command carries the sprite's local z order and its opacity as well as the vertices that
    // already include them.
    EXPECT_EQ(c.zOrder, 3);
    EXPECT_EQ(c.opacity, 128);
    // Two triangles over the corners bl, br, tl, tr: the first is bl, br, tl and the second tl,
    // br, tr, sharing the diagonal.
    EXPECT_EQ(c.indices, (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    ASSERT_EQ(c.vertices.size(), 4u);
    // Parent scale 2 about its origin: the 4 x 4 sprite centred at (10, 0) covers (116..124, 46..54).
    expectNear(c.vertices[0].position, {116, 46}, "bl");
    expectNear(c.vertices[3].position, {124, 54}, "tr");
    // Each channel is multiplied by 128 / 255: 255 becomes 128, and 128 becomes about 64.3, stored
    // as 64.
    EXPECT_EQ(c.vertices[0].color, (Color4B{128, 64, 0, 128}));
}

TEST_F(SpriteTest, ShowingAnotherFrameTakesItsSizeAndRectangle) {
    // The frames differ in both origin and size, so a value left over from the first one would be
    // noticed.
    SpriteFrame* small = SpriteFrame::create(sheet, {0, 0, 2, 2}, false, {}, {2, 2});
    SpriteFrame* large = SpriteFrame::create(sheet, {4, 4, 6, 8}, false, {}, {6, 8});
    Sprite* sprite = Sprite::createWithSpriteFrame(small);
    sprite->setDisplayFrame(large);
    EXPECT_EQ(sprite->getContentSize(), Size(6, 8));
    EXPECT_EQ(sprite->getTextureRect(), Rect(4, 4, 6, 8));
    EXPECT_TRUE(sprite->isFrameDisplayed(large));
    EXPECT_FALSE(sprite->isFrameDisplayed(small));
}

TEST_F(SpriteTest, MissingPicturesAndFramesGiveNoSprite) {
    // Captured before the calls because each of the four failures must log one line in addition to
    // returning null.
    test::CapturedLog log;
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame.png"), nullptr);
    EXPECT_EQ(Sprite::create("no-such-picture.png"), nullptr);
    EXPECT_EQ(log.lines.size(), 4u);
}

// --- Batches

class SpriteBatchTest : public SpriteTest {
protected:
    // Owned by the scene once SetUp() has added it. It is tied to the sheet texture, so the
    // sprites from marked() are accepted.
    SpriteBatchNode* batch = nullptr;
    void SetUp() override {
        batch = SpriteBatchNode::createWithTexture(sheet);
        scene->addChild(batch);
    }
    // A 1 x 1 sprite of the sheet whose quad's left edge tells it apart.
    Sprite* marked(float x) {
        Sprite* sprite = Sprite::createWithTexture(sheet, {0, 0, 1, 1});
        // Anchored at its lower left corner, the sprite has its left edge exactly at x. A centred
        // anchor would put it half a unit off and make the rounded mark unreliable.
        sprite->setAnchorPoint({0, 0});
        sprite->setPosition({x, 0});
        return sprite;
    }
    // The sprites' marks in the order the batch's quads come.
    std::vector<int> drawnMarks() {
        std::vector<int> marks;
        auto commands = test::commandsOf(app.renderer(), batch);
        EXPECT_EQ(commands.size(), 1u);
        // The check above does not stop the function when it fails, so this return keeps
        // commands[0] from reading an empty vector.
        if (commands.empty()) return marks;
        const DrawCommand& c = *commands[0];
        EXPECT_EQ(c.indices.size(), std::size_t(c.quadCount()) * 6);
        for (int q = 0; q < c.quadCount(); ++q) {
            // Vertex 0 of each quad is its bottom left corner, whose x is the mark. Rounding
            // removes small float errors before the marks are compared as integers.
            marks.push_back(int(std::lround(c.vertices[std::size_t(q) * 4].position.x)));
        }
        return marks;
    }
};

TEST_F(SpriteBatchTest, FiftySpritesAreOneCommandInZThenInsertionOrder) {
    std::vector<int> expected[3];
    for (int i = 0; i < 50; ++i) {
        // Cycles through z -1, 0 and 1, so the sprites arrive mixed. The batch has to sort them by
        // z and keep insertion order among equals: 0, 3, 6 and so on, then 1, 4, 7, then 2, 5, 8.
        const int z = i % 3 - 1;
        batch->addChild(marked(float(i)), z);
        expected[z + 1].push_back(i);
    }
    app.advanceFrames(1);

    std::vector<int> order;
    for (auto& group : expected) order.insert(order.end(), group.begin(), group.end());
    EXPECT_EQ(drawnMarks(), order);
    // The whole frame is counted, not just the batch's commands, which catches a child that also
    // draws itself.
    EXPECT_EQ(app.renderer().lastFrame().size(), 1u) << "no sprite draws on its own";
    EXPECT_GE(batch->getCapacity(), 50) << "the batch grew past its starting capacity";
}

TEST_F(SpriteBatchTest, ChildrenOfSpritesJoinAndHiddenSubtreesAreSkipped) {
    Sprite* parent = marked(10);
    Sprite* below = marked(1);
    Sprite* above = marked(2);
    // A negative z puts a child before its parent in the batch and a positive one after it, hence
    // 11, 10, 12 below.
    parent->addChild(below, -1);
    parent->addChild(above, 1);
    batch->addChild(parent);
    Sprite* hidden = marked(30);
    hidden->addChild(marked(5));
    // The hidden sprite's child is visible in its own right, yet neither mark 30 nor the child's
    // may appear.
    hidden->setVisible(false);
    batch->addChild(hidden);
    batch->addChild(marked(40));
    app.advanceFrames(1);
    // Children sit in their parent's space: the parent at x 10, its children at 10 + 1 and 10 + 2.
    EXPECT_EQ(drawnMarks(), (std::vector<int>{11, 10, 12, 40}));
    EXPECT_EQ(below->getBatchNode(), batch);

    // A moved batch moves every quad on the next frame.
    batch->setPosition({100, 0});
    app.advanceFrames(1);
    // No sprite was touched since the last frame, so the batch's own move has to be enough to
    // refresh their quads.
    EXPECT_EQ(drawnMarks(), (std::vector<int>{111, 110, 112, 140}));

    // A sprite taken out of the batch draws by itself again.
    RefPtr<Sprite> keep(above);
    parent->removeChild(above);
    EXPECT_EQ(above->getBatchNode(), nullptr);
    scene->addChild(above);
    app.advanceFrames(1);
    EXPECT_EQ(test::commandsOf(app.renderer(), above).size(), 1u);
}

TEST_F(SpriteBatchTest, RefusesNodesThatAreNotSpritesOfItsTexture) {
    test::CapturedLog log;
    Sprite* foreign = Sprite::createWithTexture(other);
    Sprite* mixed = marked(0);
    // This sprite is not in a batch yet, so it may take a child of another texture. The batch must
    // look through the whole subtree to find the mismatch when the sprite is added.
    mixed->addChild(Sprite::createWithTexture(other));
    batch->addChild(foreign);
    batch->addChild(Node::create());
    batch->addChild(mixed);
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    // A refused node must be left without a parent, so it can still be added elsewhere.
    EXPECT_EQ(foreign->getParent(), nullptr);

    // Nor may a batched sprite take another texture or a foreign child.
    Sprite* member = marked(0);
    // This one is accepted and stays a member, so the next two calls test changes made from inside
    // the batch.
    batch->addChild(member);
    member->addChild(Sprite::createWithTexture(other));
    member->setTexture(other);
    // Both attempts must leave the sprite as it was, not half changed.
    EXPECT_EQ(member->getChildrenCount(), 0u);
    EXPECT_EQ(member->getTexture(), sheet);
    // One line for each refusal: three from adding to the batch and two from the member sprite.
    EXPECT_EQ(log.lines.size(), 5u);
}

}  // namespace
}  // namespace engine
