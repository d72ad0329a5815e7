// Bitmap-font labels: one quad per glyph in one command, kerning, lines,
// alignment, wrapping, and characters the font lacks.
#include <gtest/gtest.h>

#include "../assets/asset_test_support.h"
#include "engine/bitmap_font.h"
#include "engine/label.h"
#include "node_test_support.h"

namespace engine {
namespace {

using test::expectNear;

// The fixture font: line height 10; 'A' and 'B' are 5 x 7 glyphs advancing
// 6 (B drawn 1 to the right), a space advances 3, and "AB" kerns by -1. The
// page is 16 x 8 pixels.
constexpr const char* Font = "font/tiny.fnt";

class LabelTest : public testing::AssetTest, public test::SceneFixture {
protected:
    Label* add(const std::string& text, TextHAlignment alignment = TextHAlignment::Left, float width = 0) {
        Label* label = Label::createWithBMFont(Font, text, alignment, width);
        EXPECT_NE(label, nullptr);
        if (!label) return nullptr;
        label->setAnchorPoint({0, 0});
        label->setPosition({100, 100});
        scene->addChild(label);
        return label;
    }
};

TEST_F(LabelTest, EachGlyphIsAQuadOfOneCommandOnTheFontPage) {
    Label* label = add("A B");
    label->setString("AB");
    label->setOpacity(128);
    app.advanceFrames(1);

    EXPECT_EQ(label->getContentSize(), Size(11, 10)) << "6 + 6 advance, kerned by -1";
    auto commands = test::commandsOf(app.renderer(), label);
    ASSERT_EQ(commands.size(), 1u);
    const DrawCommand& c = *commands[0];
    EXPECT_EQ(c.texture, BitmapFont::load(Font)->texture);
    ASSERT_EQ(c.quadCount(), 2);
    EXPECT_EQ(c.indices.size(), 12u);
    // Glyph tops sit 1 below the line's top (10): y from 2 to 9 in the label.
    expectNear(c.vertices[0].position, {100, 102}, "A bottom-left");
    expectNear(c.vertices[3].position, {105, 109}, "A top-right");
    expectNear(c.vertices[4].position, {106, 102}, "B bottom-left: pen 5 plus its offset 1");
    expectNear(c.vertices[0].texCoord, {0, 7.f / 8}, "A bottom-left on the page");
    expectNear(c.vertices[7].texCoord, {11.f / 16, 0}, "B top-right on the page");
    EXPECT_EQ(c.vertices[0].color, (Color4B{128, 128, 128, 128}));
}

TEST_F(LabelTest, LinesStackDownwardsAndAlignWithinTheWidestLine) {
    struct Case {
        TextHAlignment alignment;
        float secondLineX;
    } cases[] = {{TextHAlignment::Left, 0}, {TextHAlignment::Center, 2.5f}, {TextHAlignment::Right, 5}};
    for (const Case& c : cases) {
        Label* label = add("AB\nA", c.alignment);
        EXPECT_EQ(label->getContentSize(), Size(11, 20));
        EXPECT_EQ(label->getGlyphCount(), 3);
        app.advanceFrames(1);
        const DrawCommand& command = *test::commandsOf(app.renderer(), label).at(0);
        expectNear(command.vertices[0].position, {100, 112}, "first line");
        expectNear(command.vertices[8].position, {100 + c.secondLineX, 102}, "second line");
        label->removeFromParent();
    }
}

TEST_F(LabelTest, WrapsBetweenWordsAtTheMaximumWidth) {
    struct Case {
        float width;
        float height;
    } cases[] = {{0, 10}, {10, 30}, {16, 20}, {2, 30}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Label* label = add("A A A", TextHAlignment::Left, c.width);
        // "A A" is 15 wide and "A A A" 24; a word wider than the line keeps a line of its own.
        EXPECT_EQ(label->getContentSize().height, c.height);
        EXPECT_EQ(label->getGlyphCount(), 3);
    }
}

TEST_F(LabelTest, MissingCharactersAreSkippedWithOneLogLinePerText) {
    testing::LogCapture log;
    Label* label = add("AxB");
    EXPECT_EQ(label->getGlyphCount(), 2);
    EXPECT_EQ(label->getContentSize().width, 12) << "no kerning across the missing x";
    label->setString("AxB");
    label->setAlignment(TextHAlignment::Right);
    app.advanceFrames(3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("U+0078"), std::string::npos) << log.lines[0];

    label->setString("x\xC3\xA9");  // "xé"
    EXPECT_EQ(label->getGlyphCount(), 0);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find("U+00E9"), std::string::npos) << log.lines[1];
}

TEST_F(LabelTest, AnUnloadableFontGivesNoLabel) {
    testing::LogCapture log;
    EXPECT_EQ(Label::createWithBMFont("font/no-such.fnt", "A"), nullptr);
    EXPECT_EQ(Label::createWithBMFont("font/no_page.fnt", "A"), nullptr);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
}  // namespace engine
