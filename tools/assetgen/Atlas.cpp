/*
 * Lays a set of pictures out on one sheet, draws that sheet and writes the text that tells where
 * each frame sits. packPictures settles the stored part of each picture, then runs trial packings
 * at growing widths and keeps the one with the least area. composeSheet and plistText both read
 * the resulting PackedSheet, so packing has to come first. composeSheet also needs the same
 * pictures in the same order, because it matches them to frames by index.
 */
#include "Atlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <sstream>

namespace assetgen {

namespace {

// x + w and y + h lie one past the last column and row, so neighbours may share an edge value
// without sharing a pixel.
struct Rect {
    int x, y, w, h;
};

// Shared edges count as inside, so two equal rectangles contain each other; the pruning in `place`
// has to break that tie itself.
bool contains(const Rect& a, const Rect& b) {
    return b.x >= a.x && b.y >= a.y && b.x + b.w <= a.x + a.w && b.y + b.h <= a.y + a.h;
}

// MaxRects with the best-short-side-fit rule.
class MaxRects {
public:
    MaxRects(int w, int h) { free_.push_back({0, 0, w, h}); }

    // Looks for the free rectangle that leaves the smallest gap on its tighter side, then on the
    // other side. A 10x10 item leaves gaps of 2 and 30 in a 12x40 space and 5 and 5 in a 15x15
    // one, so the first wins with 2 against 5. On a full tie the earlier rectangle stays; on
    // failure `out` is left alone.
    bool insert(int w, int h, Rect& out) {
        int bestShort = INT32_MAX, bestLong = INT32_MAX;
        bool found = false;
        for (const Rect& f : free_) {
            if (f.w < w || f.h < h) continue;
            int a = f.w - w, b = f.h - h;
            int s = std::min(a, b), l = std::max(a, b);
            if (s < bestShort || (s == bestShort && l < bestLong)) {
                bestShort = s;
                bestLong = l;
                out = {f.x, f.y, w, h};
                found = true;
            }
        }
        if (!found) return false;
        place(out);
        return true;
    }

private:
    // Cuts `r` out of the free space. A free rectangle that `r` overlaps is replaced by up to four
    // strips of its full height or width, which may overlap one another: 4x3 placed at the corner
    // of a free 10x10 leaves {4,0,6,10} and {0,3,10,7}. Because of such overlaps the whole list
    // must be tested, not just the rectangle `insert` chose.
    void place(const Rect& r) {
        std::vector<Rect> next;
        for (const Rect& f : free_) {
            if (r.x >= f.x + f.w || r.x + r.w <= f.x || r.y >= f.y + f.h || r.y + r.h <= f.y) {
                next.push_back(f);
                continue;
            }
            if (r.x > f.x) next.push_back({f.x, f.y, r.x - f.x, f.h});
            if (r.x + r.w < f.x + f.w) next.push_back({r.x + r.w, f.y, f.x + f.w - r.x - r.w, f.h});
            if (r.y > f.y) next.push_back({f.x, f.y, f.w, r.y - f.y});
            if (r.y + r.h < f.y + f.h) next.push_back({f.x, r.y + r.h, f.w, f.y + f.h - r.y - r.h});
        }
        free_.clear();
        // A strip inside another one offers no extra place and would only lengthen the list. Of
        // two equal strips the lower index survives; without the `j < i` test both would go and
        // their space would be lost.
        for (std::size_t i = 0; i < next.size(); ++i) {
            bool inside = false;
            for (std::size_t j = 0; j < next.size() && !inside; ++j)
                if (i != j && contains(next[j], next[i]) && (!contains(next[i], next[j]) || j < i))
                    inside = true;
            if (!inside) free_.push_back(next[i]);
        }
    }

    std::vector<Rect> free_;
};

// Places the parts in `order` but stores each frame at its picture's own index. The bin's
// rectangles include the border, the stored frames do not. It returns at the first part that finds
// no room, leaving `sheet` half filled, so the caller must pass one it can discard.
bool packInto(const std::vector<Picture>& pictures, const std::vector<PixelRect>& parts,
              const std::vector<std::size_t>& order, int binW, int binH, int border, PackedSheet& sheet) {
    sheet.border = border;
    MaxRects bin(binW, binH);
    sheet.frames.assign(pictures.size(), {});
    int usedW = 0, usedH = 0;
    for (std::size_t i : order) {
        const PixelRect& part = parts[i];
        Rect r{};
        if (!bin.insert(part.w + 2 * border, part.h + 2 * border, r)) return false;
        PlacedFrame& f = sheet.frames[i];
        f.name = pictures[i].name;
        f.x = r.x + border;
        f.y = r.y + border;
        f.w = part.w;
        f.h = part.h;
        f.sourceX = part.x;
        f.sourceY = part.y;
        f.sourceW = pictures[i].canvas.width();
        f.sourceH = pictures[i].canvas.height();
        // Tracking the used extent lets the caller offer a bin of the greatest height and still
        // get a sheet cropped to what was filled.
        usedW = std::max(usedW, r.x + r.w);
        usedH = std::max(usedH, r.y + r.h);
    }
    sheet.width = usedW;
    sheet.height = usedH;
    return true;
}

}  // namespace

PixelRect visiblePart(const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    int left = w, right = -1, top = h, bottom = -1;
    canvas.beginPixels();
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = canvas.row(y);
        for (int x = 0; x < w; ++x) {
            // The top byte is alpha, and even the faintest nonzero value counts as visible.
            if ((row[x] >> 24) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // `right` is still -1 when no visible pixel was met. The centre rounds down: a width of 4
    // gives column 1, a width of 5 column 2.
    if (right < 0) return {(w - 1) / 2, (h - 1) / 2, std::min(w, 1), std::min(h, 1)};
    // One clear pixel round the visible ones, where the picture has it.
    left = std::max(0, left - 1);
    top = std::max(0, top - 1);
    right = std::min(w - 1, right + 1);
    bottom = std::min(h - 1, bottom + 1);
    // Both bounds are inclusive, hence the + 1: visible columns 3 to 7 of a picture 10 wide have
    // become 2 to 8, a width of 7.
    return {left, top, right - left + 1, bottom - top + 1};
}

// `sheet` is assigned only from a trial that succeeded, so a false return leaves it as it was.
bool packPictures(const std::vector<Picture>& pictures, int maxSide, PackedSheet& sheet, FrameTrim trim) {
    std::vector<PixelRect> parts;
    parts.reserve(pictures.size());
    for (const Picture& p : pictures) {
        if (trim == FrameTrim::ToVisible && pictures.size() > 1)
            parts.push_back(visiblePart(p.canvas));
        else
            parts.push_back({0, 0, p.canvas.width(), p.canvas.height()});
    }
    // Indices are sorted instead of the pictures, so `pictures`, `parts` and the frames keep
    // matching positions.
    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), 0);
    // Tallest first, then widest, then by name: the same input packs the same way.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const PixelRect &pa = parts[a], &pb = parts[b];
        if (pa.h != pb.h) return pa.h > pb.h;
        if (pa.w != pb.w) return pa.w > pb.w;
        return pictures[a].name < pictures[b].name;
    });
    // A lone picture fills its sheet exactly, so the sheet read as a plain
    // picture is the frame itself.
    int border = pictures.size() == 1 ? 0 : 1;
    double area = 0;
    int widest = 1;
    for (const PixelRect& p : parts) {
        area += double(p.w + 2 * border) * (p.h + 2 * border);
        widest = std::max(widest, p.w + 2 * border);
    }
    // The search starts somewhat narrower than a square of the total area, but never narrower than
    // the widest part. Fifty 30x30 pictures with borders cover 51200 pixels; the root is about
    // 226, 0.8 of it 181, and rounding up to a multiple of 16 gives 192.
    int start = std::max(widest, int(std::sqrt(area) * 0.8));
    start = (start + 15) / 16 * 16;
    bool found = false;
    long bestArea = 0;
    // Each trial may use the full `maxSide` in height. A width that fails is followed by one 16
    // pixels wider, and equal areas keep the narrower sheet.
    for (int w = start; w <= maxSide; w += 16) {
        PackedSheet trial;
        if (!packInto(pictures, parts, order, w, maxSide, border, trial)) continue;
        long a = long(trial.width) * trial.height;
        if (!found || a < bestArea) {
            found = true;
            bestArea = a;
            sheet = trial;
        }
        // Wider bins only help while the sheet is still taller than wide.
        if (trial.height < w) break;
    }
    return found;
}

Canvas composeSheet(const std::vector<Picture>& pictures, const PackedSheet& sheet) {
    Canvas out(sheet.width, sheet.height);
    cairo_t* cr = out.cr();
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PlacedFrame& f = sheet.frames[i];
        // Only the stored part, so that nothing of a picture reaches past its place.
        cairo_save(cr);
        cairo_rectangle(cr, f.x, f.y, f.w, f.h);
        cairo_clip(cr);
        // The whole picture is shifted so that its stored corner lands on the frame: with sourceX
        // 5 and f.x 1 it is painted at -4, and the clip hides the rest.
        out.paint(pictures[i].canvas, f.x - f.sourceX, f.y - f.sourceY);
        cairo_restore(cr);
    }
    if (sheet.border == 0) return out;
    // The extrusion copies finished pixels, so it has to follow the painting of all the pictures.
    // It writes a ring one pixel wide, which matches the border of 1 that packPictures sets.
    out.beginPixels();
    for (const PlacedFrame& f : sheet.frames) {
        for (int y = f.y; y < f.y + f.h; ++y) {
            uint32_t* row = out.row(y);
            row[f.x - 1] = row[f.x];
            row[f.x + f.w] = row[f.x + f.w - 1];
        }
        // Rows come after columns: the copied span includes the side pixels just written, which
        // fills the corners too.
        uint32_t* top = out.row(f.y - 1);
        uint32_t* first = out.row(f.y);
        uint32_t* bottom = out.row(f.y + f.h);
        uint32_t* last = out.row(f.y + f.h - 1);
        for (int x = f.x - 1; x <= f.x + f.w; ++x) {
            top[x] = first[x];
            bottom[x] = last[x];
        }
    }
    out.endPixels();
    return out;
}

namespace {

// Works character by character, so the ampersand of an entity it has just added is not escaped
// again.
std::string xmlEscape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::string plistText(const PackedSheet& sheet, const std::string& textureFile) {
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
         "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n"
         "    <dict>\n"
         "        <key>frames</key>\n"
         "        <dict>\n";
    for (const PlacedFrame& f : sheet.frames) {
        // The stored part's centre against the whole picture's, y up; half a
        // pixel where the two sizes differ by an odd number.
        const double offsetX = (2 * f.sourceX + f.w - f.sourceW) / 2.0;
        // Dividing by 2.0 keeps the halves: a part 5 wide at column 2 of a picture 10 wide has
        // offsetX (4 + 5 - 10) / 2 = -0.5. A part 4 high at row 1 of 10 has offsetY (10 - 2 - 4) /
        // 2 = 2, above the centre.
        const double offsetY = (f.sourceH - 2 * f.sourceY - f.h) / 2.0;
        o << "            <key>" << xmlEscape(f.name) << "</key>\n"
          << "            <dict>\n"
          << "                <key>frame</key>\n"
          << "                <string>{{" << f.x << "," << f.y << "},{" << f.w << "," << f.h
          << "}}</string>\n"
          << "                <key>offset</key>\n"
          << "                <string>{" << offsetX << "," << offsetY << "}</string>\n"
          << "                <key>rotated</key>\n"
          << "                <false/>\n"
          << "                <key>sourceColorRect</key>\n"
          << "                <string>{{" << f.sourceX << "," << f.sourceY << "},{" << f.w << "," << f.h
          << "}}</string>\n"
          << "                <key>sourceSize</key>\n"
          << "                <string>{" << f.sourceW << "," << f.sourceH << "}</string>\n"
          << "            </dict>\n";
    }
    o << "        </dict>\n"
         "        <key>metadata</key>\n"
         "        <dict>\n"
         "            <key>format</key>\n"
         "            <integer>2</integer>\n"
         "            <key>realTextureFileName</key>\n"
      << "            <string>" << xmlEscape(textureFile) << "</string>\n"
      << "            <key>size</key>\n"
      << "            <string>{" << sheet.width << "," << sheet.height << "}</string>\n"
      << "            <key>textureFileName</key>\n"
      << "            <string>" << xmlEscape(textureFile) << "</string>\n"
      << "        </dict>\n"
         "    </dict>\n"
         "</plist>\n";
    return o.str();
}

}  // namespace assetgen
