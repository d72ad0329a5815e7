/*
 * Arranges named pictures in rows from left to right and draws them on one canvas under a title. A
 * first pass only measures, because the canvas size depends on where the last row ends. The second
 * pass draws from the stored cells, which match the pictures by index.
 */
#include "ContactSheet.h"

#include <algorithm>

namespace assetgen {

namespace {

constexpr double kLabel = 12;  // label size, pixels
constexpr int kGap = 8;

void checkerboard(cairo_t* cr, double x, double y, double w, double h) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    setColor(cr, hex(0x9a9a9a));
    cairo_paint(cr);
    setColor(cr, hex(0x6e6e6e));
    // Dark tiles go over the light ground, with odd rows starting one tile along. The clip cuts
    // off tiles that reach past the box.
    for (int ty = 0; ty * 8 < h; ++ty)
        for (int tx = (ty % 2); tx * 8 < w; tx += 2) cairo_rectangle(cr, x + tx * 8, y + ty * 8, 8, 8);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

Canvas contactSheet(const std::vector<Picture>& pictures, const Fonts& fonts, const std::string& title,
                    int maxWidth) {
    FT_Face face = fonts.face(FontId::Regular);
    struct Cell {
        double x, y, w, h, scale, cellW;
    };
    std::vector<Cell> cells;
    double x = kGap, y = 40, rowH = 0, usedW = 0;
    for (const Picture& p : pictures) {
        // Pictures are shrunk to fit but never enlarged: with maxWidth 2000 there are 1984 pixels
        // to use, so one 3968 wide is drawn at half size.
        double k = std::min(1.0, (maxWidth - 2.0 * kGap) / p.canvas.width());
        double w = p.canvas.width() * k, h = p.canvas.height() * k;
        double cellW = std::max(w, textWidth(face, p.name, kLabel) + 4);
        // A cell already at the left edge stays there even if its label is too wide, since
        // wrapping it would only leave an empty row.
        if (x + cellW + kGap > maxWidth && x > kGap) {
            x = kGap;
            y += rowH + kGap;
            rowH = 0;
        }
        cells.push_back({x, y, w, h, k, cellW});
        x += cellW + kGap;
        rowH = std::max(rowH, h + kLabel + 8);
        usedW = std::max(usedW, x);
    }
    // `usedW` already includes the gap after the last cell. A long title can widen the sheet past
    // `maxWidth`.
    int width = std::max(int(usedW), int(textWidth(fonts.face(FontId::Bold), title, 18) + 2 * kGap));
    Canvas out(std::max(width, 64), int(y + rowH + kGap));
    cairo_t* cr = out.cr();
    setColor(cr, hex(0x2b2f36));
    cairo_paint(cr);
    setColor(cr, hex(0xffffff));
    appendTextPath(cr, fonts.face(FontId::Bold), title, 18, kGap, 26);
    cairo_fill(cr);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const Cell& c = cells[i];
        double px = c.x + (c.cellW - c.w) / 2;
        checkerboard(cr, px, c.y, c.w, c.h);
        cairo_save(cr);
        cairo_translate(cr, px, c.y);
        cairo_scale(cr, c.scale, c.scale);
        cairo_set_source_surface(cr, pictures[i].canvas.surface(), 0, 0);
        // The filter belongs to the current source pattern, so it has to be set after the source.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        setColor(cr, hex(0xe8e8e8));
        double tw = textWidth(face, pictures[i].name, kLabel);
        appendTextPath(cr, face, pictures[i].name, kLabel, c.x + (c.cellW - tw) / 2, c.y + c.h + kLabel + 1);
        cairo_fill(cr);
    }
    return out;
}

}  // namespace assetgen
