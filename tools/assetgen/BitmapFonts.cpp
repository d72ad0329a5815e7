/*
 * Renders the printable ASCII characters of a face in a fixed painted style and writes them as a
 * bitmap font: a PNG page and a text description of where each glyph lies and how it is set.
 * writeBitmapFont picks the look by file name, paints the glyphs on canvases of their own, has
 * packPictures and composeSheet build the page, then writes metrics and kerning pairs. The pad
 * from padFor ties these steps together, since it sizes the canvases and enters the baseline and
 * the offsets.
 */
#include "BitmapFonts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>

#include "Atlas.h"

namespace assetgen {

namespace {

// One look per font: face, size and how a glyph is painted.
struct FontLook {
    // The key that lookFor compares with the whole requested name, so it must be unique in the
    // table.
    const char* file;
    FontId face;
    double size;
    Rgb fillTop, fillBottom, outline;
    // The rim's reach outside the letter shape; strokes are set to twice this because half of a
    // stroke falls inside the path.
    double outlineWidth;
    double shadow;  // offset of a soft dark shadow
    bool puffy;     // a second, wide and light outline: cloud-like letters
};

const FontLook kLooks[] = {
    // Numbers and banners: white digits warming to orange, with a brown rim.
    {"numbers-export.fnt", FontId::Bold, 48, hex(0xffffff), hex(0xffa33a), hex(0x5a2d0c), 3.5, 3, false},
    // Counts and task texts: clean white with a dark blue rim.
    {"white-export.fnt", FontId::CondensedBold, 44, hex(0xffffff), hex(0xe8f2ff), hex(0x10243f), 3, 2, false},
    // Rank titles and the best score: soft white cloud letters.
    {"cloud-font-export.fnt", FontId::Bold, 56, hex(0xffffff), hex(0xd8ecff), hex(0x3f86c9), 3, 0, true},
    // Status lines: lemon yellow with an orange-brown rim.
    {"yellow-text-export.fnt", FontId::Bold, 40, hex(0xfff45c), hex(0xffd400), hex(0x6a3300), 3, 2, false},
};

const FontLook* lookFor(const std::string& name) {
    for (const FontLook& l : kLooks)
        if (name == l.file) return &l;
    return nullptr;
}

// Room around a glyph for all that paintGlyph draws beyond its shape, plus 2 pixels to spare. The
// first look gives 3.5 + 3 + 2 = 8.5, so 9; the puffy one gives 3 + 6 + 2 = 11. A wider effect in
// paintGlyph needs the same change here, or it is cut off at the canvas edge.
double padFor(const FontLook& l) { return std::ceil(l.outlineWidth + (l.puffy ? 6 : 0) + l.shadow + 2); }

// Paints from back to front: shadow, light halo, rim, fill. `originX` and `baseline` place the pen
// on the canvas, while `top` and `bottom` bound the gradient.
void paintGlyph(cairo_t* cr, const FontLook& l, FT_Face face, char32_t cp, double originX, double baseline,
                double top, double bottom) {
    auto path = [&](double dx, double dy) {
        cairo_new_path(cr);
        appendGlyphPath(cr, face, cp, l.size, originX + dx, baseline + dy);
    };
    // Round joins keep a stroke within half its width of the path, which padFor counts on; mitred
    // corners would reach further.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (l.shadow > 0) {
        path(l.shadow * 0.4, l.shadow);
        setColor(cr, hex(0x000000), 0.35);
        cairo_set_line_width(cr, l.outlineWidth * 2);
        cairo_stroke_preserve(cr);
        cairo_fill(cr);
    }
    if (l.puffy) {
        path(0, 0);
        setColor(cr, hex(0xbfe0ff), 0.9);
        cairo_set_line_width(cr, (l.outlineWidth + 6) * 2);
        cairo_stroke(cr);
    }
    path(0, 0);
    setColor(cr, l.outline);
    cairo_set_line_width(cr, l.outlineWidth * 2);
    cairo_stroke_preserve(cr);
    // The fill goes on last and covers the inner half of the rim's stroke, so the letter keeps its
    // full weight.
    setVerticalGradient(cr, top, bottom, l.fillTop, l.fillBottom);
    cairo_fill(cr);
}

}  // namespace

// Swaps the last extension, so "numbers-export.fnt" gives "numbers-export.png"; a name without a
// dot just gains ".png".
std::string fontPageName(const std::string& fntName) {
    return fntName.substr(0, fntName.rfind('.')) + ".png";
}

bool isKnownFont(const std::string& fntName) { return lookFor(fntName) != nullptr; }

bool writeBitmapFont(const Fonts& fonts, const std::string& fntName, const std::string& dir, Canvas* sample,
                     std::string& error) {
    const FontLook* look = lookFor(fntName);
    if (!look) {
        error = "no look for the font \"" + fntName + "\"";
        return false;
    }
    const FontLook& l = *look;
    FT_Face face = fonts.face(l.face);
    double pad = padFor(l);
    double ascent = face->ascender * l.size / face->units_per_EM;
    double descent = -face->descender * l.size / face->units_per_EM;
    // Distance from the top of a line to the baseline, with the pad included so that effects above
    // the letters have room. An ascent of 44.2 with a pad of 9 gives 54.
    int base = int(std::ceil(ascent + pad));
    int lineHeight = int(std::ceil(ascent + descent + pad));
    double capTop = capHeight(face, l.size);

    struct Entry {
        char32_t cp;
        GlyphMetrics m;
        int x0 = 0, top = 0;  // image origin relative to pen and baseline
    };
    std::vector<Entry> entries;
    std::vector<Picture> pictures;
    for (char32_t cp = 32; cp <= 126; ++cp) {
        GlyphMetrics m = glyphMetrics(face, cp, l.size);
        if (!m.present) {
            error = fntName + ": the face has no glyph for code point " + std::to_string(uint32_t(cp));
            return false;
        }
        Entry e{cp, m};
        // The space has no picture, only an entry for its advance.
        if (cp == U' ') {
            entries.push_back(e);
            continue;
        }
        // Rounding goes outwards on all sides so that no painted edge is lost. With a pad of 9,
        // xMin 2.5 gives x0 = -7 and xMax 20.2 gives a right edge of 30, so the canvas is 37 wide.
        e.x0 = int(std::floor(m.xMin - pad));
        e.top = int(std::ceil(m.yMax + pad));
        int w = int(std::ceil(m.xMax + pad)) - e.x0;
        int h = e.top - int(std::floor(m.yMin - pad));
        Canvas c(std::max(1, w), std::max(1, h));
        // The gradient spans cap height to baseline for every glyph, so the colours line up across
        // a word.
        paintGlyph(c.cr(), l, face, cp, -e.x0, e.top, e.top - capTop, e.top);
        pictures.push_back({std::string(1, char(cp)), std::move(c)});
        entries.push_back(e);
    }
    PackedSheet sheet;
    // Packed untrimmed, so a frame has the size of its glyph canvas and x0 and top stay valid as
    // offsets.
    if (!packPictures(pictures, 1024, sheet)) {
        error = fntName + ": glyphs do not fit on a 1024 x 1024 page";
        return false;
    }
    Canvas page = composeSheet(pictures, sheet);
    std::string pageName = fontPageName(fntName);
    if (!writePng(dir + "/" + pageName, page, error)) return false;

    std::map<char32_t, PlacedFrame> placed;
    for (const PlacedFrame& f : sheet.frames) placed[char32_t(static_cast<unsigned char>(f.name[0]))] = f;
    // Widens each advance to make up for part of the rim: a width of 3.5 gives 2.8, rounded to 3,
    // and a width of 3 gives 2.
    double extra = std::round(l.outlineWidth * 0.8);
    std::ostringstream o;
    o << "info face=\"" << face->family_name << "\" size=" << int(l.size)
      << " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1\n";
    o << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << sheet.width
      << " scaleH=" << sheet.height << " pages=1 packed=0\n";
    o << "page id=0 file=\"" << pageName << "\"\n";
    o << "chars count=" << entries.size() << "\n";
    for (const Entry& e : entries) {
        int advance = int(std::lround(e.m.advance + extra));
        if (e.cp == U' ') {
            o << "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=" << base << " xadvance=" << advance
              << " page=0 chnl=15\n";
            continue;
        }
        // yoffset below runs from the line's top down to the image: base 54 and top 44 give 10.
        const PlacedFrame& f = placed[e.cp];
        o << "char id=" << uint32_t(e.cp) << " x=" << f.x << " y=" << f.y << " width=" << f.w
          << " height=" << f.h << " xoffset=" << e.x0 << " yoffset=" << (base - e.top)
          << " xadvance=" << advance << " page=0 chnl=15\n";
    }
    // Pairs are collected first because their count is written ahead of them; those that round to
    // 0 are left out.
    std::vector<std::string> kerns;
    for (char32_t a = 33; a <= 126; ++a)
        for (char32_t b = 33; b <= 126; ++b) {
            int k = int(std::lround(kerning(face, a, b, l.size)));
            if (k != 0)
                kerns.push_back("kerning first=" + std::to_string(uint32_t(a)) +
                                " second=" + std::to_string(uint32_t(b)) + " amount=" + std::to_string(k));
        }
    o << "kernings count=" << kerns.size() << "\n";
    for (const auto& k : kerns) o << k << "\n";
    if (!writeTextFile(dir + "/" + fntName, o.str(), error)) return false;

    if (sample) {
        // The look as a label would set it: glyph pictures placed by the metrics above.
        const char* text[] = {"Mission 1 Completed: Collect 1000 Coins", "x31  0123456789  Loading...",
                              "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz !?%:()+-"};
        int width = 1400;
        Canvas s(width, lineHeight * 3 + 20);
        setColor(s.cr(), hex(0x4a7fa8));
        cairo_paint(s.cr());
        for (int line = 0; line < 3; ++line) {
            double pen = 10;
            for (const char* p = text[line]; *p; ++p) {
                char32_t cp = char32_t(static_cast<unsigned char>(*p));
                auto it =
                    std::find_if(entries.begin(), entries.end(), [cp](const Entry& e) { return e.cp == cp; });
                if (it == entries.end()) continue;
                if (cp != U' ') {
                    const PlacedFrame& f = placed[cp];
                    cairo_t* cr = s.cr();
                    cairo_save(cr);
                    // The same offsets as in the written file, so the sample shows how those
                    // metrics behave.
                    double x = pen + it->x0, y = 10 + line * lineHeight + (base - it->top);
                    cairo_rectangle(cr, x, y, f.w, f.h);
                    cairo_clip(cr);
                    // Shifts the page so that the glyph's corner falls on (x, y); the clip keeps
                    // its neighbours on the page out.
                    cairo_set_source_surface(cr, page.surface(), x - f.x, y - f.y);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
                pen += std::lround(it->m.advance + extra);
                // The last character has no successor, so no kerning is looked up for it.
                if (p[1])
                    pen += std::lround(kerning(face, cp, char32_t(static_cast<unsigned char>(p[1])), l.size));
            }
        }
        *sample = std::move(s);
    }
    return true;
}

}  // namespace assetgen
