// Feeds arbitrary bytes to the text .fnt parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/bitmap_font.h"
#include "engine/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::setLogSink([](engine::LogLevel, const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<engine::BitmapFont> font = engine::BitmapFont::parse(text, "fuzz.fnt");
    if (font) {
        // A parsed font is usable: a line height, a page and glyphs inside it.
        if (font->lineHeight <= 0 || font->pageFile.empty() || font->glyphs.empty()) __builtin_trap();
        for (const auto& [id, glyph] : font->glyphs) {
            if (glyph.rect.size.width < 0 || glyph.rect.size.height < 0) __builtin_trap();
        }
    }
    return 0;
}
