/*
 * Checks how font descriptions become BitmapFont objects, through parse on literal text and
 * through load and loadAsync on fixture files. Parsing alone leaves the texture null; loading also
 * brings in the page image and shares the finished font through a cache. The asynchronous cases
 * keep one order: loadAsync, then waitForQueuedLoads, then FrameThread::runPending, which delivers
 * the callback. The fixture class purges the font and texture caches after each test, so no test
 * sees a font that an earlier one loaded.
 */
#include "engine/bitmap_font.h"

#include "asset_test_support.h"

namespace engine {
namespace {

using testing::AssetTest;
using testing::LogCapture;

using BitmapFontTest = AssetTest;

TEST_F(BitmapFontTest, LoadsFontWithItsPageAndCachesIt) {
    std::shared_ptr<BitmapFont> font = BitmapFont::load("font/tiny.fnt");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->lineHeight, 10);
    EXPECT_EQ(font->base, 8);
    EXPECT_EQ(font->pageFile, "tiny_0.png");
    ASSERT_NE(font->texture, nullptr);
    EXPECT_EQ(font->texture->getPixelsWide(), 16);
    EXPECT_EQ(font->glyphs.size(), 3u);

    // The rect is x, y, width and height in page pixels, so this glyph covers columns 6 to 10 of
    // the 16-pixel page.
    const Glyph* b = font->glyph('B');
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->rect, Rect(6, 0, 5, 7));
    EXPECT_EQ(b->xOffset, 1);
    EXPECT_EQ(b->yOffset, 1);
    EXPECT_EQ(b->xAdvance, 6);
    EXPECT_EQ(font->glyph(' ')->xAdvance, 3);
    // A character the font lacks gives null and not a substitute glyph, so callers have to test
    // the pointer.
    EXPECT_EQ(font->glyph('Z'), nullptr);
    // Kerning belongs to an ordered pair: A before B gives -1, the reverse gives 0.
    EXPECT_EQ(font->kerningAmount('A', 'B'), -1);
    EXPECT_EQ(font->kerningAmount('B', 'A'), 0);

    // Comparing shared pointers compares addresses, so this shows the same object came back and
    // not an equal copy.
    EXPECT_EQ(BitmapFont::load("font/tiny.fnt"), font);
    // The font keeps its page even when the texture cache lets go.
    AutoreleasePool::current().drain();
    // The drain above comes first so that no pending autorelease still holds the texture; from
    // here on the font's own reference has to keep it alive.
    TextureCache::getInstance().removeAllTextures();
    EXPECT_EQ(font->texture->getPixelsHigh(), 8);
}

TEST_F(BitmapFontTest, ParsesLinesInAnyFieldOrder) {
    auto font = BitmapFont::parse(
        "common base=20 lineHeight=24 pages=1\n"
        "page file=\"p.png\" id=0\n"
        "char xadvance=-2 yoffset=-3 xoffset=4 height=6 width=5 y=7 x=8 id=65 page=0\n"
        "char id=233 x=1 y=1 width=1 height=1 xoffset=0 yoffset=0 xadvance=1\n",
        "order.fnt");
    ASSERT_NE(font, nullptr);
    // The text gives height, width, y, x in that order, so a parser that went by position would
    // turn this rect round.
    EXPECT_EQ(font->glyph(65)->rect, Rect(8, 7, 5, 6));
    EXPECT_EQ(font->glyph(65)->xAdvance, -2);
    EXPECT_NE(font->glyph(233), nullptr);
    // parse works on text alone and opens no page image, so the texture stays null.
    EXPECT_EQ(font->texture, nullptr);
}

TEST_F(BitmapFontTest, MalformedFontGivesNullAndOneLine) {
    const std::string head =
        "common lineHeight=10 base=8 scaleW=16 scaleH=8 pages=1\npage id=0 file=\"p.png\"\n";
    const std::string glyph = "char id=65 x=0 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6 page=0\n";
    // The binary case passes its length of 8 because the text holds zero bytes and would otherwise
    // end at the first. The char outside the page starts at 12 and is 5 wide, so it ends at 17
    // where scaleW is 16. Codepoint 1114112 is 0x110000, one past the last Unicode value.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"binary", std::string("BMF\x03\x01\x00\x00\x00", 8)},
        {"xml", "<?xml version=\"1.0\"?><font/>"},
        {"no common", "page id=0 file=\"p.png\"\n" + glyph},
        {"no page", "common lineHeight=10 base=8\n" + glyph},
        {"no chars", head},
        {"unclosed quote", "common lineHeight=10 base=8\npage id=0 file=\"p.png\n" + glyph},
        {"field without value", head + "char id 65\n"},
        {"char missing width", head + "char id=65 x=0 y=0 height=7 xoffset=0 yoffset=1 xadvance=6\n"},
        {"char outside the page",
         head + "char id=65 x=12 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6\n"},
        {"negative size", head + "char id=65 x=0 y=0 width=-5 height=7 xoffset=0 yoffset=1 xadvance=6\n"},
        {"hex number", head + "char id=0x41 x=0 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6\n"},
        {"number overflow", head +
                                "char id=99999999999999999999 x=0 y=0 width=5 height=7 xoffset=0 yoffset=1 "
                                "xadvance=6\n"},
        {"codepoint too large",
         head + "char id=1114112 x=0 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6\n"},
        {"second page", head + "char id=65 x=0 y=0 width=5 height=7 xoffset=0 yoffset=1 xadvance=6 page=1\n"},
        {"two pages declared", "common lineHeight=10 base=8 pages=2\npage id=0 file=\"p.png\"\n" + glyph},
        {"zero line height", "common lineHeight=0 base=8\npage id=0 file=\"p.png\"\n" + glyph},
        {"kerning without amount", head + glyph + "kerning first=65 second=66\n"},
    };
    for (const auto& [label, text] : cases) {
        SCOPED_TRACE(label);
        LogCapture log;
        EXPECT_EQ(BitmapFont::parse(text, "bad.fnt"), nullptr);
        // An assertion and not an expectation, because the next line reads lines[0].
        ASSERT_EQ(log.lines.size(), 1u);
        // rfind from position 0 can match only at the start, so this is a prefix check and the
        // rest of the message stays free.
        EXPECT_EQ(log.lines[0].rfind("FONT: \"bad.fnt\"", 0), 0u) << log.lines[0];
    }
}

TEST_F(BitmapFontTest, MissingFontOrPageGivesNullAndOneLine) {
    struct Case {
        const char* file;
        const char* line;
    };
    for (const Case& c :
         {Case{"font/none.fnt", "FONT: cannot find \"font/none.fnt\""},
          Case{"font/no_page.fnt", "FONT: page \"missing_0.png\" of \"font/no_page.fnt\" not found"}}) {
        SCOPED_TRACE(c.file);
        LogCapture log;
        EXPECT_EQ(BitmapFont::load(c.file), nullptr);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});

        // Without this the line logged by load would still be there, and the comparison after
        // loadAsync would see two.
        log.lines.clear();
        int calls = 0;
        BitmapFont::loadAsync(c.file, [&](std::shared_ptr<BitmapFont> font) {
            ++calls;
            EXPECT_EQ(font, nullptr);
        });
        EXPECT_EQ(calls, 0) << "never completes inline";
        // The callback refers to the local calls, so it has to be delivered before this round of
        // the loop ends.
        TextureCache::getInstance().waitForQueuedLoads();
        FrameThread::runPending();
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line});
    }
}

// The page is decoded on a loader, so the frame that asks for the font does
// not wait for it; once in, the font is the cached one every label gets.
TEST_F(BitmapFontTest, LoadAsyncDecodesThePageOffTheFrameThreadAndCachesTheFont) {
    std::vector<std::shared_ptr<BitmapFont>> given;
    auto done = [&](std::shared_ptr<BitmapFont> font) { given.push_back(std::move(font)); };
    BitmapFont::loadAsync("font/tiny.fnt", done);
    // The key is the font's own folder joined to its page name: font/ and tiny_0.png.
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("font/tiny_0.png"), nullptr)
        << "the page was decoded on the frame thread";
    TextureCache::getInstance().waitForQueuedLoads();
    FrameThread::runPending();
    ASSERT_EQ(given.size(), 1u);
    ASSERT_NE(given[0], nullptr);
    ASSERT_NE(given[0]->texture, nullptr);
    EXPECT_EQ(given[0]->texture->getPixelsWide(), 16);
    EXPECT_EQ(given[0]->glyphs.size(), 3u);
    EXPECT_EQ(BitmapFont::load("font/tiny.fnt"), given[0]);

    // Asked again once cached: the same font, on a later tick.
    BitmapFont::loadAsync("font/tiny.fnt", done);
    // Still one: even a cached font is not handed over inside the call, so callers meet the same
    // order of events either way.
    EXPECT_EQ(given.size(), 1u);
    FrameThread::runPending();
    ASSERT_EQ(given.size(), 2u);
    EXPECT_EQ(given[1], given[0]);

    // A synchronous load that finishes first is the one both keep.
    BitmapFont::purgeCache();
    BitmapFont::loadAsync("font/tiny.fnt", done);
    // The purge forces a real load, and this one completes while the asynchronous request still
    // waits for delivery. That request must then hand out the font already cached, or two callers
    // could hold different objects for one file.
    std::shared_ptr<BitmapFont> now = BitmapFont::load("font/tiny.fnt");
    TextureCache::getInstance().waitForQueuedLoads();
    FrameThread::runPending();
    ASSERT_EQ(given.size(), 3u);
    EXPECT_EQ(given[2], now);
    EXPECT_EQ(BitmapFont::load("font/tiny.fnt"), now);
}

}  // namespace
}  // namespace engine
