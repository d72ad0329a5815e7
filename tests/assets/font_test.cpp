// The generated bitmap fonts read by the engine, and the game's labels set in them.
#include "engine/label.h"
#include "generated_assets.h"

namespace assets_test {
namespace {

using engine::BitmapFont;

// Printable ASCII is code points 32 to 126. Each glyph must exist, and its rectangle must end
// within the page texture, since one past the edge would sample outside the picture.
TEST_F(GeneratedAssets, EveryFontCoversPrintableAsciiOnItsPage) {
    for (const auto& font : listed("font")) {
        SCOPED_TRACE(font.name);
        std::shared_ptr<BitmapFont> f = BitmapFont::load(font.name);
        ASSERT_NE(f, nullptr);
        // Fatal, because the bounds checks below dereference the texture.
        ASSERT_NE(f->texture, nullptr);
        EXPECT_GT(f->lineHeight, 0);
        for (uint32_t cp = 32; cp <= 126; ++cp) {
            const engine::Glyph* g = f->glyph(cp);
            ASSERT_NE(g, nullptr) << "code point " << cp;
            // A space needs an entry, but it may have nothing to draw, so its size and advance are
            // not checked.
            if (cp == ' ') continue;
            EXPECT_GT(g->rect.size.width * g->rect.size.height, 0) << "code point " << cp;
            EXPECT_GT(g->xAdvance, 0) << "code point " << cp;
            EXPECT_LE(g->rect.origin.x + g->rect.size.width, float(f->texture->getPixelsWide()));
            EXPECT_LE(g->rect.origin.y + g->rect.size.height, float(f->texture->getPixelsHigh()));
        }
    }
}

// Counts bytes other than spaces, so it equals the number of characters only for ASCII text.
int visibleCharacters(const std::string& text) {
    int n = 0;
    for (char c : text) n += c != ' ';
    return n;
}

TEST_F(GeneratedAssets, TheGamesLabelsHaveEveryGlyph) {
    struct Case {
        const char* font;
        const char* text;
    } cases[] = {
        {"numbers-export.fnt", "Mission 1 Completed: Collect 1000 Coins"},
        {"numbers-export.fnt", "x31"},
        {"numbers-export.fnt", "Bonus ready in 23:59:59"},
        {"white-export.fnt", "x31"},
        {"white-export.fnt", "Use plane relics to continue your journey!"},
        {"cloud-font-export.fnt", "High Score"},
        {"yellow-text-export.fnt", "No Internet Connection!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.font) + ": " + c.text);
        // Made afresh for each case, so a logged line is blamed on the label that caused it.
        LogLines log;
        engine::Label* label = engine::Label::createWithBMFont(c.font, c.text);
        ASSERT_NE(label, nullptr);
        // Spaces get no glyph: "High Score" has ten characters and must give nine.
        EXPECT_EQ(label->getGlyphCount(), visibleCharacters(c.text));
        EXPECT_GT(label->getContentSize().width, 0);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    }
}

}  // namespace
}  // namespace assets_test
