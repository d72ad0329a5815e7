// A text label drawn with a bitmap font (.fnt). Anchor (0.5, 0.5); its content
// size is the laid-out text's size. Lines break at '\n' and, when a width is
// set, between words that pass it. Draws all its glyphs in one command.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/renderer.h"

namespace engine {

class BitmapFont;

enum class TextHAlignment { Left, Center, Right };

class Label : public Node {
public:
    // The font through BitmapFont::load; null and one log line when it cannot be loaded.
    static Label* createWithBMFont(const std::string& fntFile, const std::string& text,
                                   TextHAlignment alignment = TextHAlignment::Left, float maxLineWidth = 0);
    // Same, arguments in the order (text, font).
    static Label* create(const std::string& text, const std::string& fntFile) {
        return createWithBMFont(fntFile, text);
    }
    ~Label() override;
    bool initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                        float maxLineWidth);

    const std::string& getString() const { return text_; }
    // Re-lays the text out; returns early when nothing changes. Characters the font lacks are skipped.
    void setString(const std::string& text);
    TextHAlignment getAlignment() const { return alignment_; }
    void setAlignment(TextHAlignment alignment);
    // 0: no wrapping.
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setMaxLineWidth(float width);
    const std::string& getFontFile() const { return fontFile_; }

    // Number of glyph quads laid out (spaces have none).
    int getGlyphCount() const { return static_cast<int>(glyphs_.size()); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    Label() = default;
    void layout();

    struct PlacedGlyph {
        Rect rectInPixels;  // on the font page
        Vec2 origin;        // bottom-left corner in the label's space
    };
    std::shared_ptr<BitmapFont> font_;
    std::string fontFile_;
    std::string text_;
    TextHAlignment alignment_ = TextHAlignment::Left;
    float maxLineWidth_ = 0;
    std::vector<PlacedGlyph> glyphs_;
    std::string missingReportedFor_;  // the text whose missing characters were last logged
};

}  // namespace engine
