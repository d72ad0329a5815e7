// A one-line label in a TrueType face of the system, found by its family name
// through fontconfig. When no installed face has that name, the face shipped
// in the resources ("fonts/DejaVuSans.ttf") stands in, and that is logged once
// per name. The text is rasterised (FreeType) into a texture once and kept in
// a cache shared by every label of the same face, size and text; the label
// then draws like any sprite: white glyphs, tinted by the node's colour.
//
// Characters the face lacks draw as its "missing glyph" box; malformed UTF-8
// draws as U+FFFD. Frame thread only.
#pragma once

#include <string>

#include "engine/sprite.h"

namespace engine {

class LabelTTF : public Sprite {
public:
    // `fontSize` in points. Null and one log line when no face can be opened at all.
    static LabelTTF* create(const std::string& text, const std::string& fontName, float fontSize);
    bool initWithString(const std::string& text, const std::string& fontName, float fontSize);

    const std::string& getString() const { return text_; }
    // Rasterises the new text (or takes it from the cache); returns early when nothing changes.
    void setString(const std::string& text);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    // The file of the face in use.
    const std::string& getFontFile() const { return fontFile_; }

    // The face file fontconfig gives for `fontName`, or the shipped face when
    // the name is not installed; empty when neither is there. Remembered per name.
    static std::string faceFileFor(const std::string& fontName);
    // Texts rasterised and kept, for tests.
    static int cachedTextCount();
    // Drops the kept textures and the names looked up (labels keep the textures they show).
    static void purgeCache();

protected:
    LabelTTF() = default;

private:
    // The texture of `text_`, from the cache or rasterised now.
    void showText();

    std::string text_;
    std::string fontName_;
    std::string fontFile_;
    float fontSize_ = 0;
};

}  // namespace engine
