// Bitmap fonts in the text .fnt format (info/common/page/chars/char/kerning lines).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

struct Glyph {
    Rect rect;          // on the page, pixels, y down from the top of the page
    float xOffset = 0;  // from the pen to the glyph's left edge
    float yOffset = 0;  // from the line's top to the glyph's top
    float xAdvance = 0;
};

class BitmapFont {
public:
    // Parses text .fnt content; null and one log line when malformed. `name` is for the log.
    static std::shared_ptr<BitmapFont> parse(const std::string& text, const std::string& name);
    // Loads (cached by file name) the font and its page texture; null when either fails.
    static std::shared_ptr<BitmapFont> load(const std::string& fntFile);
    // As load, with the page decoded off the frame thread: the .fnt is read and
    // parsed now, the font joins the cache once its page is in, and `done` runs
    // on the frame thread with it (null when the font or its page fails). A
    // cached font completes on the next tick.
    static void loadAsync(const std::string& fntFile,
                          std::function<void(std::shared_ptr<BitmapFont>)> done = nullptr);
    static void purgeCache();

    BitmapFont() = default;
    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

    float lineHeight = 0;
    float base = 0;
    std::string pageFile;          // as written in the file
    Texture2D* texture = nullptr;  // retained when set by load()
    std::map<uint32_t, Glyph> glyphs;
    std::map<uint64_t, float> kerning;  // (first << 32 | second) -> amount

    const Glyph* glyph(uint32_t codepoint) const;
    float kerningAmount(uint32_t first, uint32_t second) const;
    ~BitmapFont();
};

}  // namespace engine
