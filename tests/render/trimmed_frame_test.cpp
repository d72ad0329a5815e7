// Frames the asset generator stores cut to their visible pixels, read back
// through the sprite-frame cache: they keep their pictures' sizes and places,
// and a sprite of one draws what a sprite of the whole picture draws.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Atlas.h"
#include "Canvas.h"
#include "engine/director.h"
#include "engine/image.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/sprite_batch.h"
#include "engine/sprite_frame.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "render_support.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

// The pictures of the sheet, as the generator draws them (y down), and what
// the cut must keep of each.
struct TrimCase {
    const char* name;
    int width, height;
    Rect part;    // kept: the visible pixels and a clear one round them, within the picture
    Vec2 offset;  // the kept part's centre against the picture's, y up
};

// Visible pixels right of and above the centre: a sign error in either offset
// puts the frame on the wrong side.
void drawOffCentre(cairo_t* cr) {
    assetgen::setColor(cr, assetgen::hex(0xd02020));
    cairo_rectangle(cr, 26, 3, 8, 6);
    cairo_fill(cr);
    assetgen::setColor(cr, assetgen::hex(0x20c040), 0.5);
    cairo_rectangle(cr, 30, 3, 4, 3);
    cairo_fill(cr);
    assetgen::setColor(cr, assetgen::hex(0x3040e0));
    cairo_rectangle(cr, 26, 6, 2, 3);
    cairo_fill(cr);
}

// Visible pixels against the left and bottom edges: no clear pixel there to keep.
void drawAtTheEdge(cairo_t* cr) {
    assetgen::setColor(cr, assetgen::hex(0xe0d020));
    cairo_rectangle(cr, 0, 7, 5, 5);
    cairo_fill(cr);
    assetgen::setColor(cr, assetgen::hex(0xffffff));
    cairo_rectangle(cr, 0, 10, 2, 2);
    cairo_fill(cr);
}

const TrimCase Cases[] = {
    {"off-centre.png", 40, 24, Rect(25, 2, 10, 8), Vec2(10, 6)},
    {"at-the-edge.png", 16, 12, Rect(0, 6, 6, 6), Vec2(-5, -3)},
    // Nothing visible: one clear pixel at the centre.
    {"clear.png", 11, 8, Rect(5, 3, 1, 1), Vec2(0, 0.5f)},
};

std::vector<assetgen::Picture> casePictures() {
    std::vector<assetgen::Picture> pictures;
    for (const TrimCase& c : Cases) pictures.push_back({c.name, assetgen::Canvas(c.width, c.height)});
    drawOffCentre(pictures[0].canvas.cr());
    drawAtTheEdge(pictures[1].canvas.cr());
    return pictures;
}

// A sprite's pose in the drawings: both kinds of sprite are given each one.
struct Pose {
    const char* name;
    bool flipX, flipY;
    Vec2 scale;
    float rotation;
    Vec2 anchor;
};

const Pose Poses[] = {
    {"plain", false, false, {1, 1}, 0, {0.5f, 0.5f}},
    {"flipped across", true, false, {1, 1}, 0, {0.5f, 0.5f}},
    {"flipped upside down", false, true, {1, 1}, 0, {0.5f, 0.5f}},
    {"flipped both ways", true, true, {1, 1}, 0, {0.5f, 0.5f}},
    {"scaled, turned, off-centre anchor", true, false, {1.5f, 0.75f}, 20, {0.2f, 0.7f}},
};

class TrimmedFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(rendertest::context(), nullptr) << "no offscreen OpenGL ES 2 context";
        folder = fs::temp_directory_path() / ("trimmed-frames-" + std::to_string(::getpid()));
        fs::create_directories(folder);

        // Through the files, as the game reads the generator's atlases.
        std::vector<assetgen::Picture> pictures = casePictures();
        assetgen::PackedSheet sheet;
        ASSERT_TRUE(assetgen::packPictures(pictures, 256, sheet, assetgen::FrameTrim::ToVisible));
        sheetTexture = textureOf(assetgen::composeSheet(pictures, sheet), "sheet.png");
        for (const assetgen::Picture& p : pictures) wholeTextures.emplace_back(textureOf(p.canvas, p.name));
        ASSERT_TRUE(sheetTexture);
        ASSERT_EQ(SpriteFrameCache::getInstance().addSpriteFramesWithData(
                      assetgen::plistText(sheet, "sheet.png"), sheetTexture.get(), "sheet.plist"),
                  int(std::size(Cases)));
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFramesFromFile("sheet.plist");
        Director::getInstance()->end();
        Director::getInstance()->setRenderer(nullptr);
        sheetTexture.reset();
        wholeTextures.clear();
        AutoreleasePool::current().drain();
        fs::remove_all(folder);
    }

    RefPtr<Texture2D> textureOf(const assetgen::Canvas& canvas, const std::string& name) {
        const std::string path = (folder / name).string();
        std::string error;
        if (!assetgen::writePng(path, canvas, error)) {
            ADD_FAILURE() << error;
            return {};
        }
        return RefPtr<Texture2D>(Texture2D::createWithImage(loadImageFile(path), name));
    }

    // One sprite per picture in `pose`: of its cut frame (all in one batch) or of the whole picture.
    Image draw(const Pose& pose, bool cut, std::vector<RefPtr<Sprite>>& sprites) {
        RefPtr<Scene> scene(Scene::create());
        SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(sheetTexture.get());
        scene->addChild(batch);
        for (std::size_t i = 0; i < std::size(Cases); ++i) {
            Sprite* sprite = cut ? Sprite::createWithSpriteFrameName(Cases[i].name)
                                 : Sprite::createWithTexture(wholeTextures[i].get());
            if (!sprite) return {};
            sprite->setAnchorPoint(pose.anchor);
            sprite->setPosition(float(32 + 64 * i), 32);
            sprite->setScale(pose.scale.x, pose.scale.y);
            sprite->setRotation(pose.rotation);
            sprite->setFlipX(pose.flipX);
            sprite->setFlipY(pose.flipY);
            if (cut)
                batch->addChild(sprite);
            else
                scene->addChild(sprite);
            sprites.emplace_back(sprite);
        }
        renderer = rendertest::makeRenderer(192, 64);
        if (!renderer) return {};
        Director* director = Director::getInstance();
        director->end();
        director->setDesignResolutionSize({192, 64});
        director->setRenderer(renderer.get());
        director->runWithScene(scene.get());
        director->tick(1.0f / 60);
        return renderer->readOutput();
    }

    fs::path folder;
    RefPtr<Texture2D> sheetTexture;
    std::vector<RefPtr<Texture2D>> wholeTextures;
    std::unique_ptr<GLRenderer> renderer;
};

TEST_F(TrimmedFrameTest, FramesKeepTheirPicturesSizesWithTheCutPartAtItsPlace) {
    for (const TrimCase& c : Cases) {
        SCOPED_TRACE(c.name);
        SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getOriginalSize(), Size(float(c.width), float(c.height)));
        EXPECT_EQ(frame->getRect().size, c.part.size);
        EXPECT_EQ(frame->getOffset().x, c.offset.x);
        EXPECT_EQ(frame->getOffset().y, c.offset.y);
        EXPECT_FALSE(frame->isRotated());
        // The cut part on the sheet holds the picture's pixels from the part's corner.
        Image sheet = loadImageFile((folder / "sheet.png").string());
        Image whole = loadImageFile((folder / c.name).string());
        const Rect& on = frame->getRect();
        for (int y = 0; y < int(on.size.height); ++y)
            for (int x = 0; x < int(on.size.width); ++x)
                ASSERT_EQ(rendertest::pixelAt(sheet, int(on.origin.x) + x, int(on.origin.y) + y),
                          rendertest::pixelAt(whole, int(c.part.origin.x) + x, int(c.part.origin.y) + y))
                    << "at " << x << "," << y << " of the part";
    }
}

TEST_F(TrimmedFrameTest, SpritesOfCutFramesDrawAndMeasureAsTheWholePictures) {
    for (const Pose& pose : Poses) {
        SCOPED_TRACE(pose.name);
        std::vector<RefPtr<Sprite>> cutSprites, wholeSprites;
        Image cut = draw(pose, true, cutSprites);
        Image whole = draw(pose, false, wholeSprites);
        ASSERT_FALSE(cut.empty());
        ASSERT_FALSE(whole.empty());
        ASSERT_EQ(cutSprites.size(), wholeSprites.size());
        for (std::size_t i = 0; i < cutSprites.size(); ++i) {
            EXPECT_EQ(cutSprites[i]->getContentSize(), wholeSprites[i]->getContentSize()) << Cases[i].name;
            EXPECT_EQ(cutSprites[i]->getBoundingBox(), wholeSprites[i]->getBoundingBox()) << Cases[i].name;
        }
        int worst = 0, shown = 0;
        for (int y = 0; y < whole.height; ++y)
            for (int x = 0; x < whole.width; ++x) {
                const Color4B a = rendertest::pixelAt(cut, x, y), b = rendertest::pixelAt(whole, x, y);
                if (b.r || b.g || b.b) ++shown;
                worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b),
                                  std::abs(a.a - b.a)});
            }
        EXPECT_GT(shown, 0) << "the whole pictures drew nothing";
        // Scaled and turned too: the clear pixel round the cut part is sampled
        // where the whole picture's clear pixels were.
        EXPECT_EQ(worst, 0);
        if (worst > 0) {
            writePng((folder.parent_path() / "trimmed-cut.png").string(), cut);
            writePng((folder.parent_path() / "trimmed-whole.png").string(), whole);
        }
    }
}

}  // namespace
