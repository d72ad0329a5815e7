/*
 * Checks how sprite frames get from property-list text into the shared frame cache and out again
 * by name. Atlases come in two ways: from fixture files, whose sheet goes through the texture
 * cache, or from text built in the test and paired with a ready 64 x 32 texture. Successful loads
 * are checked frame by frame, while refused ones must return 0, add nothing and log one line. Both
 * caches are singletons, so what one step loads stays visible to the later steps of a test until
 * it is removed.
 */
#include "engine/sprite_frame_cache.h"

#include "asset_test_support.h"

namespace engine {
namespace {

using testing::AssetTest;
using testing::LogCapture;

class SpriteFrameCacheTest : public AssetTest {
protected:
    // The base set-up runs before the texture is made. The RefPtr takes a reference of its own,
    // because createWithImage returns an autoreleased object that would go at the next drain of
    // the pool.
    void SetUp() override {
        AssetTest::SetUp();
        Image image;
        image.width = 64;
        image.height = 32;
        // Four bytes per pixel, so 64 x 32 needs 8192 bytes. createWithImage returns null for a
        // buffer shorter than its size calls for, and every test that passes this texture would
        // then fail.
        image.pixels.assign(64u * 32u * 4u, 255);
        texture = RefPtr<Texture2D>(Texture2D::createWithImage(image, "page.png"));
    }

    // A property list with one frames entry `frame` and the given metadata body.
    static std::string plist(const std::string& frames, const std::string& metadata) {
        // Both arguments are spliced in as raw markup without escaping, so callers pass complete
        // key and value pairs. An empty `frames` gives an empty dict, which one of the malformed
        // cases relies on.
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist "
               "version=\"1.0\"><dict><key>frames</key><dict>" +
               frames + "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
    }
    // The number is not checked here, so a test can also ask for a format the reader does not
    // know.
    static std::string format(int n) {
        return "<key>format</key><integer>" + std::to_string(n) + "</integer>";
    }

    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    RefPtr<Texture2D> texture;
};

TEST_F(SpriteFrameCacheTest, ReadsAtlasFileAndTheTextureNamedInItsMetadata) {
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas/tiny.plist"), 2);
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded("atlas/tiny.plist"));
    SpriteFrame* red = cache.getSpriteFrameByName("red.png");
    SpriteFrame* blue = cache.getSpriteFrameByName("blue.png");
    ASSERT_NE(red, nullptr);
    ASSERT_NE(blue, nullptr);
    // "tiny.png" is looked up next to the plist, in atlas/.
    EXPECT_EQ(red->getTexture(), TextureCache::getInstance().getTextureForKey("atlas/tiny.png"));
    EXPECT_EQ(red->getTexture()->getPixelsWide(), 8);
    EXPECT_EQ(red->getRect(), Rect(0, 0, 4, 8));
    EXPECT_FALSE(red->isRotated());
    EXPECT_EQ(red->getOriginalSize(), Size(4, 8));
    // The rect keeps the size of the upright picture. Turned on the sheet it covers 4 x 6 pixels,
    // from x 4 to 8 and y 2 to 8, which just fits the 8 x 8 sheet; read unturned, 4 + 6 would run
    // past its right edge.
    EXPECT_EQ(blue->getRect(), Rect(4, 2, 6, 4));
    EXPECT_TRUE(blue->isRotated());
    EXPECT_EQ(blue->getOffset(), Vec2(1, -1));
    EXPECT_EQ(blue->getOriginalSize(), Size(8, 4));

    // Frames hold their texture: dropping it from the texture cache leaves them drawable.
    AutoreleasePool::current().drain();
    // The pool was drained first so that no autorelease reference can keep the texture alive in
    // place of the frame's own.
    TextureCache::getInstance().removeAllTextures();
    EXPECT_EQ(red->getTexture()->getPixelsHigh(), 8);
}

TEST_F(SpriteFrameCacheTest, LaterAtlasReplacesFramesOfTheSameNameQuietly) {
    ASSERT_EQ(cache.addSpriteFramesWithFile("atlas/tiny.plist"), 2);
    LogCapture log;
    // Format 3, in a sub folder, with an alias; its "red.png" is the green sheet.
    ASSERT_EQ(cache.addSpriteFramesWithFile("atlas/sub/sheet.plist"), 2);
    // Replacing a frame is normal use, not an error, so it must not log.
    EXPECT_TRUE(log.lines.empty());
    SpriteFrame* red = cache.getSpriteFrameByName("red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->getTexture()->getPixelsWide(), 16);
    EXPECT_EQ(red->getRect(), Rect(0, 0, 8, 4));
    // An alias gives the very same frame object and not a copy, hence the pointer comparison.
    EXPECT_EQ(cache.getSpriteFrameByName("green.png"), red);

    // Removing the first atlas leaves the frame that replaced its own.
    cache.removeSpriteFramesFromFile("atlas/tiny.plist");
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("atlas/tiny.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("red.png"), red);
    // Nothing had replaced blue.png, so it goes with its atlas. Removal therefore looks at which
    // atlas a frame came from: going by name alone would have taken the new red.png as well.
    EXPECT_EQ(cache.getSpriteFrameByName("blue.png"), nullptr);
    cache.removeSpriteFramesFromFile("atlas/sub/sheet.plist");
    // The red.png of the first atlas does not come back once its replacement is removed.
    EXPECT_EQ(cache.getSpriteFrameByName("red.png"), nullptr);
}

// Each case describes one frame in the layout of its format and expects the same fields to come
// out. Format 0 spells every number as its own key, 1 and 2 pack them into brace strings, and 3
// does the same under other key names. Formats 0 and 1 carry no rotation key here and must read as
// not rotated.
TEST_F(SpriteFrameCacheTest, ReadsEveryPackerFormat) {
    // The label names the case in failure messages and is also passed as the name of the atlas.
    struct Case {
        const char* label;
        std::string text;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    // The rects must fit the 64 x 32 texture. The tightest is the format 2 case: 30 x 8 at (10,2),
    // rotated, covers 8 x 30 pixels and ends at y 2 + 30 = 32, exactly on the bottom edge.
    const std::vector<Case> cases = {
        {"format 0",
         plist("<key>f</key><dict><key>x</key><integer>2</integer><key>y</key><integer>3</integer>"
               "<key>width</key><integer>10</integer><key>height</key><integer>5</integer>"
               "<key>offsetX</key><real>0.5</real><key>offsetY</key><real>-1</real>"
               "<key>originalWidth</key><integer>12</integer><key>originalHeight</key><integer>7</integer></"
               "dict>",
               format(0)),
         Rect(2, 3, 10, 5), false, Vec2(0.5f, -1), Size(12, 7)},
        {"format 1",
         plist("<key>f</key><dict><key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key>"
               "<string>{0,0}</string><key>sourceSize</key><string>{3,4}</string></dict>",
               format(1)),
         Rect(1, 2, 3, 4), false, Vec2(0, 0), Size(3, 4)},
        {"format 2, spaces in the braces",
         plist(
             "<key>f</key><dict><key>frame</key><string>{ { 10, 2 }, { 30, 8 } }</string><key>offset</key>"
             "<string>{-2.5,3}</string><key>rotated</key><true/><key>sourceSize</key><string>{40,12}</string>"
             "</dict>",
             format(2)),
         Rect(10, 2, 30, 8), true, Vec2(-2.5f, 3), Size(40, 12)},
        {"format 3",
         plist(
             "<key>f</key><dict><key>textureRect</key><string>{{0,0},{16,16}}</string><key>spriteOffset</key>"
             "<string>{1,1}</string><key>spriteSourceSize</key><string>{18,18}</string>"
             "<key>textureRotated</key><false/></dict>",
             format(3)),
         Rect(0, 0, 16, 16), false, Vec2(1, 1), Size(18, 18)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every case defines the same name "f", so clearing the cache keeps a frame of an earlier
        // case from answering the lookup below.
        cache.removeSpriteFrames();
        LogCapture log;
        ASSERT_EQ(cache.addSpriteFramesWithData(c.text, texture.get(), c.label), 1);
        SpriteFrame* frame = cache.getSpriteFrameByName("f");
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getTexture(), texture.get());
        EXPECT_EQ(frame->getRect(), c.rect);
        EXPECT_EQ(frame->isRotated(), c.rotated);
        EXPECT_EQ(frame->getOffset(), c.offset);
        EXPECT_EQ(frame->getOriginalSize(), c.original);
        EXPECT_TRUE(log.lines.empty());
    }
}

// Loading is all or nothing. Many cases put a sound frame in front of a bad one, and that sound
// frame must not reach the cache either, which the lookup of "ok" after the loop confirms.
TEST_F(SpriteFrameCacheTest, MalformedAtlasAddsNothingAndLogsOneLine) {
    // A valid format 2 frame, 4 x 4 at the origin, so a case that includes it is refused for its
    // other part.
    const std::string good =
        "<key>ok</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>offset</key>"
        "<string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></dict>";
    // Only the rect text varies; the offset and source size are well formed, so the rect alone
    // decides the outcome.
    auto frame = [](const std::string& rect) {
        return "<key>bad</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>{0,0}</string><key>sourceSize</key><string>{4,4}</string></"
               "dict>";
    };
    // Some cases depend on numbers. The "unclosed" text is cut at 150 characters, inside the good
    // frame. A rect at x 60 that is 8 wide ends at 68, past the width of 64. The rotated 40 x 8
    // rect would fit upright, but turned it is 40 tall on a texture 32 high.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"not xml", "this is not a property list"},
        {"unclosed", plist(good, format(2)).substr(0, 150)},
        {"no plist dict", "<?xml version=\"1.0\"?><plist><array/></plist>"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames not a dict", "<plist><dict><key>frames</key><string>x</string></dict></plist>"},
        {"empty frames", plist("", format(2))},
        {"unknown format", plist(good, format(7))},
        {"format not a number", plist(good, "<key>format</key><string>two</string>")},
        {"three numbers in a rect", plist(good + frame("{{0,0},{4}}"), format(2))},
        {"letters in a rect", plist(good + frame("{{0,0},{4,x}}"), format(2))},
        {"unbalanced braces", plist(good + frame("{{0,0},{4,4}"), format(2))},
        {"negative size", plist(good + frame("{{0,0},{-4,4}}"), format(2))},
        {"not finite", plist(good + frame("{{0,0},{inf,4}}"), format(2))},
        {"outside the texture", plist(good + frame("{{60,0},{8,4}}"), format(2))},
        {"rotated outside the texture",
         plist("<key>r</key><dict><key>frame</key><string>{{0,0},{40,8}}</string><key>offset</"
               "key><string>{0,0}</string>"
               "<key>rotated</key><true/><key>sourceSize</key><string>{40,8}</string></dict>",
               format(2))},
        {"rotated not a bool",
         plist("<key>r</key><dict><key>frame</key><string>{{0,0},{1,1}}</string><key>offset</key>"
               "<string>{0,0}</string><key>rotated</key><string>yes</string>"
               "<key>sourceSize</key><string>{1,1}</string></dict>",
               format(2))},
        {"frame without its dict", plist(good + "<key>lonely</key>", format(2))},
        {"missing offset", plist("<key>m</key><dict><key>frame</key><string>{{0,0},{1,1}}</string>"
                                 "<key>sourceSize</key><string>{1,1}</string></dict>",
                                 format(2))},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        LogCapture log;
        EXPECT_EQ(cache.addSpriteFramesWithData(text, texture.get(), "bad.plist"), 0);
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("bad.plist"));
        // Asserted rather than expected, because the checks below index the first line.
        ASSERT_EQ(log.lines.size(), 1u);
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(log.lines[0].rfind("ATLAS: ", 0), 0u) << log.lines[0];
        EXPECT_NE(log.lines[0].find("bad.plist"), std::string::npos) << log.lines[0];
    }
    // A fresh capture, so the single line compared below comes from the failed lookup and not from
    // the loads above.
    LogCapture log;
    EXPECT_EQ(cache.getSpriteFrameByName("ok"), nullptr);
    EXPECT_EQ(log.lines, std::vector<std::string>{"ATLAS: no sprite frame named \"ok\""});
}

TEST_F(SpriteFrameCacheTest, MissingAtlasOrTextureAddsNothingAndLogsOneLine) {
    struct Case {
        const char* plist;
        const char* line;
    };
    for (const Case& c : {Case{"atlas/none.plist", "ATLAS: cannot find \"atlas/none.plist\""},
                          Case{"atlas/no_texture.plist",
                               "ATLAS: texture \"missing.png\" of \"atlas/no_texture.plist\" not found"}}) {
        SCOPED_TRACE(c.plist);
        LogCapture log;
        EXPECT_EQ(cache.addSpriteFramesWithFile(c.plist), 0);
        EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(c.plist));
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    }
    // One capture spans both failing calls, so two lines mean one for each. The second call fails
    // with a null texture and an empty property list.
    LogCapture log;
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas/broken.plist"), 0);
    EXPECT_EQ(cache.addSpriteFramesWithData("<plist/>", nullptr, "x.plist"), 0);
    EXPECT_EQ(log.lines.size(), 2u);
    // A refused plist must not leave its texture behind in the texture cache.
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("atlas/broken.png"), nullptr);
}

// The default swaps the extension and stays in the same folder: atlas/plain.plist uses
// atlas/plain.png.
TEST_F(SpriteFrameCacheTest, TextureDefaultsToThePlistNameWhenTheMetadataNamesNone) {
    ASSERT_EQ(cache.addSpriteFramesWithFile("atlas/plain.plist"), 1);
    EXPECT_EQ(cache.getSpriteFrameByName("plain.png")->getTexture(),
              TextureCache::getInstance().getTextureForKey("atlas/plain.png"));
}

TEST_F(SpriteFrameCacheTest, AtlasWithAnAlreadyLoadedTexture) {
    // The 64 x 32 texture stands in for the smaller 8 x 8 sheet, so the rects of the atlas lie
    // within it.
    EXPECT_EQ(cache.addSpriteFramesWithFile("atlas/tiny.plist", texture.get()), 2);
    EXPECT_EQ(cache.getSpriteFrameByName("red.png")->getTexture(), texture.get());
    // Only the plist was read.
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("atlas/tiny.png"), nullptr);
}

}  // namespace
}  // namespace engine
