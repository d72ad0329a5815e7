// System-font labels: the face by name or the shipped one, one texture per
// text shared through the cache, and UTF-8 of any kind drawn without harm.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/file_utils.h"
#include "engine/label_ttf.h"
#include "engine/utf8.h"
#include "node_test_support.h"

namespace engine {
namespace {

// The rasterised texts live in a static cache shared by all labels, so it is purged on both sides
// of every test; otherwise the counts would depend on which tests ran earlier.
class LabelTTFTest : public ::testing::Test, public test::SceneFixture {
protected:
    void SetUp() override {
        FileUtils::getInstance().setResourceRoot(VANTOREL_RESOURCES "/");
        FileUtils::getInstance().setSearchPaths({});
        LabelTTF::purgeCache();
    }
    void TearDown() override {
        LabelTTF::purgeCache();
        // Drained after the purge, so autoreleased labels and the textures they hold do not reach
        // the next test.
        AutoreleasePool::current().drain();
    }
    // Counts pixels that are not fully transparent. It starts at byte 3 and steps by 4, which
    // visits only the alpha of each pixel.
    static int inkedPixels(const Texture2D* texture) {
        const auto& pixels = texture->getImage().pixels;
        int count = 0;
        for (std::size_t i = 3; i < pixels.size(); i += 4) count += pixels[i] > 0;
        return count;
    }
};

TEST_F(LabelTTFTest, AFaceNotInstalledFallsBackToTheShippedOneLoggedOnce) {
    test::CapturedLog log;
    LabelTTF* first = LabelTTF::create("Ana", "Marker Felt", 30);
    LabelTTF* second = LabelTTF::create("Bo", "Marker Felt", 30);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->getFontFile(), FileUtils::getInstance().fullPathForFilename("fonts/DejaVuSans.ttf"));
    // Two labels ask for the missing face, but the fallback may be reported only once per name.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& l) { return l.find("Marker Felt") != std::string::npos; }),
              1);

    // An installed family is taken from the system, not from the resources.
    const std::string system = LabelTTF::faceFileFor("DejaVu Sans");
    EXPECT_FALSE(system.empty());
    // The shipped file is a face of the same family, so only the path shows that the installed one
    // was chosen.
    EXPECT_NE(system, first->getFontFile());
}

TEST_F(LabelTTFTest, EachTextIsRasterisedOnceAndDrawnAsOneSprite) {
    LabelTTF* a = LabelTTF::create("Smith", "Marker Felt", 30);
    LabelTTF* b = LabelTTF::create("Smith", "Marker Felt", 30);
    ASSERT_TRUE(a && b);
    // Same text, face and size, so both labels share one texture object.
    EXPECT_EQ(a->getTexture(), b->getTexture());
    EXPECT_EQ(LabelTTF::cachedTextCount(), 1);
    EXPECT_GT(inkedPixels(a->getTexture()), 50);
    // The line is as tall as the face at 30 pixels, and a longer text is wider.
    EXPECT_GE(a->getContentSize().height, 30);
    EXPECT_LE(a->getContentSize().height, 40);
    const float shortWidth = a->getContentSize().width;
    b->setString("Smithson");
    EXPECT_GT(b->getContentSize().width, shortWidth);
    // The new text adds an entry while the old one stays, as label a still shows it.
    EXPECT_EQ(LabelTTF::cachedTextCount(), 2);

    b->setColor({255, 0, 0});
    scene->addChild(b);
    app.advanceFrames(1);
    auto commands = test::commandsOf(app.renderer(), b);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0]->texture, b->getTexture());
    EXPECT_EQ(commands[0]->vertices[0].color.g, 0) << "the white glyphs take the node's colour";

    b->setString("");
    // An empty text has zero size and, as checked after the next frame, issues no draw command.
    EXPECT_EQ(b->getContentSize(), Size());
    app.advanceFrames(1);
    EXPECT_TRUE(test::commandsOf(app.renderer(), b).empty());
}

TEST_F(LabelTTFTest, AnyUtf8DrawsWithoutHarmingTheRestOfTheText) {
    LabelTTF* plain = LabelTTF::create("abcd", "Marker Felt", 30);
    ASSERT_NE(plain, nullptr);
    // Besides accented, Chinese and emoji text, the list holds bytes that can never occur in
    // UTF-8, a three-byte character missing its last byte, and an encoded surrogate. Literals are
    // split before "cd" because a hex escape would otherwise take in the letters c and d as
    // further digits.
    for (const char* text : {"Zoë Ærø", "李小龙", "😀 ok",
                             "ab\xff\xfe"
                             "cd",
                             "ab\xe6\x9d", "\xed\xa0\x80x"}) {
        SCOPED_TRACE(text);
        LabelTTF* label = LabelTTF::create(text, "Marker Felt", 30);
        ASSERT_NE(label, nullptr);
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_GT(inkedPixels(label->getTexture()), 0);
    }
    // A malformed byte takes one character's room; the letters around it still draw.
    LabelTTF* broken = LabelTTF::create(
        "ab\xff"
        "cd",
        "Marker Felt", 30);
    // Wider and with more ink than plain "abcd": the bad byte draws a visible mark and swallows
    // none of its neighbours.
    EXPECT_GT(broken->getContentSize().width, plain->getContentSize().width);
    EXPECT_GT(inkedPixels(broken->getTexture()), inkedPixels(plain->getTexture()));
}

TEST(Utf8Test, PrefixCutsBetweenCharactersNeverInsideOne) {
    struct Case {
        const char* text;
        std::size_t count;
        const char* expected;
    };
    // The count is in characters, not bytes: eight emoji take 32 bytes and are all kept. A text
    // shorter than the count comes back whole.
    const Case cases[] = {
        {"Alexandria", 8, "Alexandr"},
        {"Élodie-Marie", 8, "Élodie-M"},
        {"李小龙李小龙李小龙", 8, "李小龙李小龙李小"},
        {"😀😀😀😀😀😀😀😀😀", 8, "😀😀😀😀😀😀😀😀"},
        {"Bo", 8, "Bo"},
        {"ab\xe6\x9d", 3, "ab\xe6"},  // a cut sequence counts byte by byte
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(utf8Prefix(c.text, c.count), c.expected);
    }
}

// Each byte that cannot be part of a valid character yields its own U+FFFD, so the number of
// results shows how many bytes were rejected.
TEST(Utf8Test, MalformedBytesDecodeAsReplacementCharacters) {
    EXPECT_EQ(decodeUtf8("a\xc3\xa9"), (std::vector<uint32_t>{'a', 0xE9}));
    EXPECT_EQ(decodeUtf8("\xf0\x9f\x98\x80"), (std::vector<uint32_t>{0x1F600}));
    // These two bytes would spell U+002F, which must be written as one byte.
    EXPECT_EQ(decodeUtf8("\xc0\xaf"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "overlong";
    // These three bytes would spell U+D800, a surrogate that UTF-8 does not allow.
    EXPECT_EQ(decodeUtf8("\xed\xa0\x80"), (std::vector<uint32_t>{0xFFFD, 0xFFFD, 0xFFFD})) << "surrogate";
    EXPECT_EQ(decodeUtf8("\xe6\x9d"), (std::vector<uint32_t>{0xFFFD, 0xFFFD})) << "cut short";
}

}  // namespace
}  // namespace engine
