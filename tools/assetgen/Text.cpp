/*
 * Turns UTF-8 text into cairo paths and paints it with an optional shadow, outline and gradient.
 * Glyphs are loaded in unscaled font units, so measuring and drawing both multiply by size /
 * units_per_EM and stay exactly proportional to the size. Drawing measures the string first,
 * shrinks the style if it is too wide, then sends each FreeType outline through callbacks that
 * build the cairo path. Each load overwrites the face's single glyph slot, so an outline or metric
 * must be used before the next load on that face.
 */
#include "Text.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// The build reruns the generator when one of these changes: keep the list in
// tools/assetgen/CMakeLists.txt (ASSET_TYPEFACES) the same.
const char* const kFaceFiles[] = {"DejaVuSans-Bold.ttf", "DejaVuSans.ttf", "DejaVuSansCondensed-Bold.ttf",
                                  "DejaVuSerif-Bold.ttf"};

// Passed through FreeType's `user` pointer to the callbacks below. FreeType's y grows upwards and
// cairo's downwards, hence the subtraction in py(). lastX and lastY hold the current point, which
// conicTo needs and FreeType does not pass.
struct Decompose {
    cairo_t* cr;
    double scale, x, baseline;
    double lastX = 0, lastY = 0;
    double px(const FT_Vector* v) const { return x + v->x * scale; }
    double py(const FT_Vector* v) const { return baseline - v->y * scale; }
};

int moveTo(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    // FreeType does not announce the end of a contour, so each new one closes the one before;
    // appendGlyphPath closes the last.
    cairo_close_path(d->cr);
    d->lastX = d->px(to);
    d->lastY = d->py(to);
    cairo_move_to(d->cr, d->lastX, d->lastY);
    return 0;
}

int lineTo(const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    d->lastX = d->px(to);
    d->lastY = d->py(to);
    cairo_line_to(d->cr, d->lastX, d->lastY);
    return 0;
}

int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    double cx = d->px(control), cy = d->py(control), tx = d->px(to), ty = d->py(to);
    // Cairo has only cubic curves, so the quadratic is raised to an equal cubic: each control
    // point lies two thirds of the way from an end to the conic control. With ends 0 and 60 and
    // control 30, they are 20 and 40.
    double c1x = d->lastX + 2.0 / 3.0 * (cx - d->lastX), c1y = d->lastY + 2.0 / 3.0 * (cy - d->lastY);
    double c2x = tx + 2.0 / 3.0 * (cx - tx), c2y = ty + 2.0 / 3.0 * (cy - ty);
    cairo_curve_to(d->cr, c1x, c1y, c2x, c2y, tx, ty);
    d->lastX = tx;
    d->lastY = ty;
    return 0;
}

int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    auto* d = static_cast<Decompose*>(user);
    d->lastX = d->px(to);
    d->lastY = d->py(to);
    cairo_curve_to(d->cr, d->px(c1), d->py(c1), d->px(c2), d->py(c2), d->lastX, d->lastY);
    return 0;
}

bool loadUnscaled(FT_Face face, char32_t cp) {
    FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
    // Index 0 means the face has no glyph for this code point.
    if (index == 0) return false;
    return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

}  // namespace

// Opens every face in a throwaway library and stops at the first failure. The constructor reports
// no errors, so a missing font is detected here.
bool Fonts::check(const std::string& dir, std::string& error) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        error = "FreeType cannot start";
        return false;
    }
    bool ok = true;
    for (const char* file : kFaceFiles) {
        FT_Face face = nullptr;
        std::string path = dir + "/" + file;
        if (FT_New_Face(lib, path.c_str(), 0, &face) != 0) {
            error = "cannot open the font \"" + path + "\" (Debian package fonts-dejavu-core)";
            ok = false;
            break;
        }
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}

Fonts::Fonts(const std::string& dir) {
    FT_Init_FreeType(&library_);
    // FontId values index kFaceFiles, so the two must keep the same order.
    for (int i = 0; i < int(FontId::Count); ++i) {
        std::string path = dir + "/" + kFaceFiles[i];
        FT_New_Face(library_, path.c_str(), 0, &faces_[i]);
    }
}

Fonts::~Fonts() {
    // Faces go before the library, because FT_Done_FreeType also destroys the faces it still owns.
    for (FT_Face f : faces_)
        if (f) FT_Done_Face(f);
    if (library_) FT_Done_FreeType(library_);
}

// A malformed or truncated sequence yields U+FFFD and skips one byte, so decoding picks up again
// at the next valid lead byte.
std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        auto c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || (extra > 0 && i + std::size_t(extra) >= text.size())) {
            out.push_back(0xfffd);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for one, two or three
        // extra bytes. For C3 A9, 3 << 6 | 0x29 gives U+00E9.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            auto n = static_cast<unsigned char>(text[i + k]);
            if ((n >> 6) != 2) ok = false;
            cp = cp << 6 | (n & 0x3f);
        }
        out.push_back(ok ? cp : 0xfffd);
        i += ok ? extra + 1 : 1;
    }
    return out;
}

// A missing glyph returns the default metrics. The y values are measured upwards from the
// baseline, and the control box may reach past the ink because it includes off-curve points.
GlyphMetrics glyphMetrics(FT_Face face, char32_t codepoint, double size) {
    GlyphMetrics m;
    if (!loadUnscaled(face, codepoint)) return m;
    double s = size / face->units_per_EM;
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    m.advance = face->glyph->metrics.horiAdvance * s;
    m.xMin = box.xMin * s;
    m.xMax = box.xMax * s;
    m.yMin = box.yMin * s;
    m.yMax = box.yMax * s;
    m.present = true;
    return m;
}

double kerning(FT_Face face, char32_t left, char32_t right, double size) {
    if (!FT_HAS_KERNING(face)) return 0;
    FT_Vector k{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, FT_ULong(left)), FT_Get_Char_Index(face, FT_ULong(right)),
                   FT_KERNING_UNSCALED, &k);
    return k.x * size / face->units_per_EM;
}

double capHeight(FT_Face face, double size) { return glyphMetrics(face, U'H', size).yMax; }

// Must advance exactly as appendTextPath does, or centred text drifts. Tracking goes between
// glyphs only: three advances of 10 with tracking 2 make 34.
double textWidth(FT_Face face, const std::string& text, double size, double tracking) {
    std::u32string cps = decodeUtf8(text);
    double w = 0;
    for (std::size_t i = 0; i < cps.size(); ++i) {
        w += glyphMetrics(face, cps[i], size).advance + tracking;
        if (i + 1 < cps.size()) w += kerning(face, cps[i], cps[i + 1], size);
    }
    return cps.empty() ? 0 : w - tracking;
}

// Adds to the current path without starting a new one, so a whole string can be stroked and filled
// at once.
void appendGlyphPath(cairo_t* cr, FT_Face face, char32_t codepoint, double size, double x, double baseline) {
    if (!loadUnscaled(face, codepoint)) return;
    FT_Outline_Funcs funcs{};
    funcs.move_to = moveTo;
    funcs.line_to = lineTo;
    funcs.conic_to = conicTo;
    funcs.cubic_to = cubicTo;
    Decompose d{cr, size / face->units_per_EM, x, baseline};
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &d);
    cairo_close_path(cr);
}

void appendTextPath(cairo_t* cr, FT_Face face, const std::string& text, double size, double x,
                    double baseline, double tracking) {
    std::u32string cps = decodeUtf8(text);
    for (std::size_t i = 0; i < cps.size(); ++i) {
        appendGlyphPath(cr, face, cps[i], size, x, baseline);
        x += glyphMetrics(face, cps[i], size).advance + tracking;
        if (i + 1 < cps.size()) x += kerning(face, cps[i], cps[i + 1], size);
    }
}

// Centres the text on (cx, cy) by its capital height, so descenders do not shift it. `style` is a
// copy, free to be shrunk here.
void drawText(cairo_t* cr, const Fonts& fonts, const std::string& text, double cx, double cy, TextStyle style,
              double maxWidth) {
    FT_Face face = fonts.face(style.font);
    double width = textWidth(face, text, style.size, style.tracking);
    double pad = style.outlineWidth;
    if (maxWidth > 0 && width + 2 * pad > maxWidth) {
        // Everything scales together so the result just fits: width 180 with outline 10 and a
        // limit of 100 gives k = 0.5, then 90 + 2 * 5 = 100.
        double k = maxWidth / (width + 2 * pad);
        style.size *= k;
        style.outlineWidth *= k;
        style.shadow *= k;
        style.tracking *= k;
        width = textWidth(face, text, style.size, style.tracking);
    }
    double cap = capHeight(face, style.size);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, 1, style.yScale);
    double x = -width / 2, baseline = cap / 2;
    // Rebuilt for each pass, since cairo_fill clears the path and the shadow needs it laid down
    // under its own translation.
    auto textPath = [&] {
        cairo_new_path(cr);
        appendTextPath(cr, face, text, style.size, x, baseline, style.tracking);
    };
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    if (style.shadow > 0) {
        cairo_save(cr);
        cairo_translate(cr, 0, style.shadow);
        textPath();
        setColor(cr, shade(style.outline, 0.6), 0.55);
        if (style.outlineWidth > 0) {
            cairo_set_line_width(cr, style.outlineWidth * 2);
            cairo_stroke_preserve(cr);
        }
        cairo_fill(cr);
        cairo_restore(cr);
    }
    textPath();
    if (style.outlineWidth > 0) {
        setColor(cr, style.outline);
        // A stroke straddles the edge, so double width leaves outlineWidth outside; the fill
        // painted afterwards covers the inner half.
        cairo_set_line_width(cr, style.outlineWidth * 2);
        cairo_stroke_preserve(cr);
    }
    if (style.gradient)
        setVerticalGradient(cr, baseline - cap, baseline, style.fill, style.fillBottom);
    else
        setColor(cr, style.fill);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace assetgen
