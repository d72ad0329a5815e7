// Text as cairo paths, from DejaVu outlines read with FreeType. One Fonts
// object per thread: FreeType faces are not shared between threads.
#pragma once

#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cstdint>
#include <string>

#include "Canvas.h"

namespace assetgen {

enum class FontId { Bold, Regular, CondensedBold, SerifBold, Count };

class Fonts {
public:
    // Checks that every face the art uses can be opened from `dir`.
    static bool check(const std::string& dir, std::string& error);
    explicit Fonts(const std::string& dir);
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;

    FT_Face face(FontId id) const { return faces_[int(id)]; }

private:
    FT_Library library_ = nullptr;
    std::array<FT_Face, int(FontId::Count)> faces_{};
};

// Decodes UTF-8 into code points (bad bytes become U+FFFD).
std::u32string decodeUtf8(const std::string& text);

struct GlyphMetrics {
    double advance = 0;                             // pixels at the given size
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;  // bounds, y up from the baseline
    bool present = false;
};
GlyphMetrics glyphMetrics(FT_Face face, char32_t codepoint, double size);
double kerning(FT_Face face, char32_t left, char32_t right, double size);
// Height of capital letters above the baseline.
double capHeight(FT_Face face, double size);
double textWidth(FT_Face face, const std::string& text, double size, double tracking = 0);

// Appends the outline of one glyph with its origin at (x, baseline); y grows downwards.
void appendGlyphPath(cairo_t* cr, FT_Face face, char32_t codepoint, double size, double x, double baseline);
// Appends a line of text starting at x.
void appendTextPath(cairo_t* cr, FT_Face face, const std::string& text, double size, double x,
                    double baseline, double tracking = 0);

// A ready-made label look: fill (optionally a vertical gradient), dark
// outline, soft drop shadow. Drawn centred on (cx, cy) (the middle of the
// capitals), shrunk to fit `maxWidth` when it is given.
struct TextStyle {
    FontId font = FontId::Bold;
    double size = 24;
    Rgb fill{1, 1, 1};
    Rgb fillBottom{1, 1, 1};
    bool gradient = false;
    Rgb outline{0, 0, 0};
    double outlineWidth = 0;
    double shadow = 0;  // offset of a dark shadow, 0 for none
    double tracking = 0;
    // Pictures are shown 10 % taller and 5 % narrower than drawn: letters are
    // drawn flatter to come out in proportion on screen.
    double yScale = 0.87;
};
void drawText(cairo_t* cr, const Fonts& fonts, const std::string& text, double cx, double cy, TextStyle style,
              double maxWidth = 0);

}  // namespace assetgen
