/*
 * Wraps a cairo image surface and its drawing context, with helpers that add shapes to the current
 * path, helpers that set a colour or gradient as the source, and code that works on raw pixels.
 * The shape helpers neither fill nor stroke, so a caller sets a source, adds a path and then
 * draws. Pixel code flushes cairo before touching row() and marks the surface dirty after changing
 * it, or cairo could work from stale contents. Pixels stay premultiplied until straightPixels()
 * turns them into the byte rows that both picture writers consume. The file writers return false
 * and fill `error` on failure.
 */
#include "Canvas.h"

#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <utility>
#include <vector>

namespace assetgen {

Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb c, double f) {
    if (f <= 1.0) return {c.r * f, c.g * f, c.b * f};
    return mix(c, {1, 1, 1}, std::min(1.0, f - 1.0));
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
}

Canvas::~Canvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) cairo_surface_destroy(surface_);
}

// The source is left with null pointers, so its destructor releases nothing and the surface keeps
// a single owner. Its width and height stay as they were.
Canvas::Canvas(Canvas&& other) noexcept
    : width_(other.width_),
      height_(other.height_),
      surface_(std::exchange(other.surface_, nullptr)),
      cr_(std::exchange(other.cr_, nullptr)) {}

// Swapping hands the old surface to `other`, whose destructor releases it later. Assigning a
// canvas to itself changes nothing.
Canvas& Canvas::operator=(Canvas&& other) noexcept {
    std::swap(width_, other.width_);
    std::swap(height_, other.height_);
    std::swap(surface_, other.surface_);
    std::swap(cr_, other.cr_);
    return *this;
}

// The stride is in bytes and may exceed width * 4, so it is applied before the cast to 32-bit
// pixels. The ptrdiff_t product keeps the offset of a large picture from overflowing int.
uint32_t* Canvas::row(int y) const {
    auto* base = cairo_image_surface_get_data(surface_);
    return reinterpret_cast<uint32_t*>(base + std::ptrdiff_t(y) * cairo_image_surface_get_stride(surface_));
}

void Canvas::beginPixels() const { cairo_surface_flush(surface_); }
void Canvas::endPixels() const { cairo_surface_mark_dirty(surface_); }

void Canvas::paint(const Canvas& other, double x, double y, double alpha) const {
    // Saving the state gives the caller its own source back afterwards, but a clip or transform
    // already set on this canvas still applies to the painting.
    cairo_save(cr_);
    cairo_set_source_surface(cr_, other.surface_, x, y);
    cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void setColor(cairo_t* cr, Rgb c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius may not exceed half the shorter side, or the corner arcs would overlap. A 40 by
    // 10 box asked for radius 8 gets 5, which makes its ends half circles.
    r = std::min({r, w / 2, h / 2});
    // Without a new sub-path cairo_arc would draw a line from the last point of whatever path is
    // already there.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// Adds a unit circle under a scaled matrix. Restoring the matrix leaves the path in place and lets
// a later stroke keep an even line width. Empty radii return early because a zero scale cannot be
// inverted and would put the context into an error state.
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // The quarter turn back puts the first tip straight up, as y grows downwards. Outer and
        // inner corners alternate, so five points make ten corners 36 degrees apart.
        double a = rotation - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

namespace {

// Takes over the caller's reference to `p`: cairo_set_source holds one of its own, so the destroy
// at the end leaves the pattern alive for as long as the context uses it.
void setGradient(cairo_t* cr, cairo_pattern_t* p, ColorStops stops) {
    for (const ColorStop& s : stops)
        cairo_pattern_add_color_stop_rgba(p, s.offset, s.color.r, s.color.g, s.color.b, s.alpha);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

}  // namespace

void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, ColorStops stops) {
    setGradient(cr, cairo_pattern_create_linear(x0, y0, x1, y1), stops);
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double r0, double r1, ColorStops stops) {
    setGradient(cr, cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1), stops);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha) {
    setLinearGradient(cr, 0, y0, 0, y1, {{0, top, alpha}, {1, bottom, alpha}});
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, double innerAlpha, Rgb outer,
                       double outerAlpha) {
    // The floor on the radius keeps the two circles from coinciding when r is 0, which would leave
    // no gradient between them.
    setRadialGradient(cr, cx, cy, 0, std::max(r, 0.001), {{0, inner, innerAlpha}, {1, outer, outerAlpha}});
}

double hash01(int x, int y, int seed) {
    // Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way, so the
    // same inputs give the same value on each run.
    uint32_t h = uint32_t(x) * 0x8da6b343u ^ uint32_t(y) * 0xd8163841u ^ uint32_t(seed) * 0xcb1ab31fu;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // The low 24 bits divided by 2^24 reach at most 16777215/16777216, which keeps 1.0 out of the
    // range.
    return (h & 0xffffff) / double(0x1000000);
}

double valueNoise(double x, double y, int seed, int periodX) {
    // Floor, unlike a plain cast, keeps the fraction in 0..1 left of zero: x = -0.25 lies in cell
    // -1 with fraction 0.75.
    int x0 = int(std::floor(x));
    int y0 = int(std::floor(y));
    double fx = x - x0, fy = y - y0;
    // The second modulo lifts negative remainders: with period 4, cell -1 becomes 3. The right
    // neighbour of cell 3 becomes cell 0, which closes the seam. A period of 0 turns wrapping off.
    auto wrap = [periodX](int v) { return periodX > 0 ? ((v % periodX) + periodX) % periodX : v; };
    double a = hash01(wrap(x0), y0, seed), b = hash01(wrap(x0 + 1), y0, seed);
    double c = hash01(wrap(x0), y0 + 1, seed), d = hash01(wrap(x0 + 1), y0 + 1, seed);
    // These weights have zero slope at both ends of a cell, so no crease shows where cells meet.
    double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return (a + (b - a) * sx) * (1 - sy) + (c + (d - c) * sx) * sy;
}

// Sums octaves of halving weight and doubling frequency, each with its own seed. `octaves` must be
// at least 1, as the final division would otherwise be 0 by 0.
double fractalNoise(double x, double y, int seed, int octaves, int periodX) {
    double sum = 0, amp = 0.5, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(x, y, seed + o * 101, periodX);
        norm += amp;
        x *= 2;
        y *= 2;
        // The period grows along with x, so each octave repeats at the same place in the caller's
        // coordinates.
        periodX *= 2;
        amp *= 0.5;
    }
    // Three octaves weigh 0.5 + 0.25 + 0.125 = 0.875; dividing by that total brings the sum back
    // to the range of a single octave.
    return sum / norm;
}

namespace {

// One box pass of radius r along rows (horizontal) over the four channels.
void boxPass(std::vector<float>& src, std::vector<float>& dst, int w, int h, int r, bool horizontal) {
    int len = horizontal ? w : h;
    int lines = horizontal ? h : w;
    // The divisor is the full window even at the borders, so samples beyond the edge count as
    // clear and the picture fades out there.
    double inv = 1.0 / (2 * r + 1);
    for (int line = 0; line < lines; ++line) {
        auto at = [&](int i) -> std::size_t {
            return horizontal ? (std::size_t(line) * w + i) * 4 : (std::size_t(i) * w + line) * 4;
        };
        for (int ch = 0; ch < 4; ++ch) {
            double sum = 0;
            for (int i = -r; i <= r; ++i)
                if (i >= 0 && i < len) sum += src[at(i) + ch];
            for (int i = 0; i < len; ++i) {
                dst[at(i) + ch] = float(sum * inv);
                // The window slides instead of being summed afresh, so the cost does not depend on
                // r. With r = 2, going on from i = 5 drops sample 3 and takes in 8. Samples are
                // read again as they leave, so `src` and `dst` must be different buffers.
                int out = i - r, in = i + r + 1;
                if (out >= 0) sum -= src[at(out) + ch];
                if (in < len) sum += src[at(in) + ch];
            }
        }
    }
}

}  // namespace

void blur(Canvas& canvas, int radius) {
    if (radius <= 0) return;
    int w = canvas.width(), h = canvas.height();
    // Floats carry the fractions from pass to pass; rounding to bytes happens once, at the end.
    std::vector<float> a(std::size_t(w) * h * 4), b(a.size());
    canvas.beginPixels();
    for (int y = 0; y < h; ++y) {
        uint32_t* row = canvas.row(y);
        for (int x = 0; x < w; ++x) {
            uint32_t p = row[x];
            float* q = &a[(std::size_t(y) * w + x) * 4];
            q[0] = float(p >> 24);
            q[1] = float((p >> 16) & 0xff);
            q[2] = float((p >> 8) & 0xff);
            q[3] = float(p & 0xff);
        }
    }
    // A radius of 10 gives r = 6, a box 13 pixels wide. The three passes together spread a pixel
    // up to 18 pixels each way, so art closer to the border than that loses part of its blur.
    int r = std::max(1, int(std::lround(radius / 1.7)));
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(a, b, w, h, r, true);
        // The vertical pass writes back into `a`, so the result is there after each round.
        boxPass(b, a, w, h, r, false);
    }
    for (int y = 0; y < h; ++y) {
        uint32_t* row = canvas.row(y);
        for (int x = 0; x < w; ++x) {
            const float* q = &a[(std::size_t(y) * w + x) * 4];
            auto c = [](float v) { return uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
            uint32_t al = c(q[0]);
            // Each channel is rounded by itself and could end up above alpha, which a
            // premultiplied pixel must not have.
            uint32_t rr = std::min(c(q[1]), al), gg = std::min(c(q[2]), al), bb = std::min(c(q[3]), al);
            row[x] = al << 24 | rr << 16 | gg << 8 | bb;
        }
    }
    canvas.endPixels();
}

void fade(Canvas& canvas, double alpha) {
    canvas.beginPixels();
    for (int y = 0; y < canvas.height(); ++y) {
        uint32_t* row = canvas.row(y);
        for (int x = 0; x < canvas.width(); ++x) {
            uint32_t p = row[x];
            // Colours are premultiplied, so they shrink together with alpha. Nothing is clamped
            // before the shifts: an `alpha` above 1 could spill one channel into the next.
            auto f = [alpha](uint32_t v) { return uint32_t(std::lround(v * alpha)); };
            row[x] = f(p >> 24) << 24 | f((p >> 16) & 0xff) << 16 | f((p >> 8) & 0xff) << 8 | f(p & 0xff);
        }
    }
    canvas.endPixels();
}

namespace {

// Rows of straight RGBA (or RGB) bytes from the premultiplied surface.
std::vector<uint8_t> straightPixels(const Canvas& canvas, bool withAlpha) {
    int w = canvas.width(), h = canvas.height(), n = withAlpha ? 4 : 3;
    std::vector<uint8_t> out(std::size_t(w) * h * n);
    // Reading needs the flush but no endPixels(), as the surface is not changed.
    canvas.beginPixels();
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = canvas.row(y);
        uint8_t* o = &out[std::size_t(y) * w * n];
        for (int x = 0; x < w; ++x, o += n) {
            uint32_t p = row[x];
            uint32_t a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Undoes the premultiplication with rounding: 64 at alpha 128 becomes (16320 + 64) /
            // 128 = 128. Without alpha the values go out as stored, so a see-through pixel looks
            // as if laid over black.
            if (withAlpha && a != 0 && a != 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            if (withAlpha && a == 0) r = g = b = 0;
            o[0] = uint8_t(r);
            o[1] = uint8_t(g);
            o[2] = uint8_t(b);
            if (withAlpha) o[3] = uint8_t(a);
        }
    }
    return out;
}

// `mgr` must stay the first member: libjpeg hands back a pointer to it, and jpegErrorExit() casts
// that to the whole struct.
struct JpegError {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
};

// libjpeg does not expect this handler to return, and its default one ends the process. The jump
// leads back to the setjmp in writeJpeg().
void jpegErrorExit(j_common_ptr info) {
    auto* err = reinterpret_cast<JpegError*>(info->err);
    std::longjmp(err->jump, 1);
}

}  // namespace

bool writePng(const std::string& path, const Canvas& canvas, std::string& error) {
    std::vector<uint8_t> pixels = straightPixels(canvas, true);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // setjmp runs only once both structs exist. A later libpng error comes back here with a
    // non-zero value and takes the same clean-up path. `pixels` was built before this point, so
    // the jump skips no destructor.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng failed on \"" + path + "\"";
        return false;
    }
    png_init_io(png, file);
    // Drawn art with large flat areas: unfiltered rows at the strongest
    // compression make smaller files than filtered ones and decode about
    // twice as fast, and decoding is what start-up waits for.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, canvas.width(), canvas.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < canvas.height(); ++y)
        png_write_row(png, &pixels[std::size_t(y) * canvas.width() * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here. The
    // incomplete file is left in place.
    if (std::fclose(file) != 0) {
        error = "cannot finish \"" + path + "\"";
        return false;
    }
    return true;
}

bool writeJpeg(const std::string& path, const Canvas& canvas, int quality, std::string& error) {
    std::vector<uint8_t> pixels = straightPixels(canvas, false);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    // Zeroed so that jpeg_destroy_compress() can run even when the error comes from
    // jpeg_create_compress() itself.
    jpeg_compress_struct cinfo{};
    JpegError err{};
    cinfo.err = jpeg_std_error(&err.mgr);
    // Set after jpeg_std_error(), which fills in all the handlers and would overwrite it.
    err.mgr.error_exit = jpegErrorExit;
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        std::fclose(file);
        error = "libjpeg failed on \"" + path + "\"";
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = JDIMENSION(canvas.width());
    cinfo.image_height = JDIMENSION(canvas.height());
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so that is set first; they also reset the
    // quality and coding options, so those follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    cinfo.optimize_coding = TRUE;
    jpeg_start_compress(&cinfo, TRUE);
    // jpeg_write_scanlines() advances next_scanline, which is what ends the loop.
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = &pixels[std::size_t(cinfo.next_scanline) * canvas.width() * 3];
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    if (std::fclose(file) != 0) {
        error = "cannot finish \"" + path + "\"";
        return false;
    }
    return true;
}

bool writeTextFile(const std::string& path, const std::string& text, std::string& error) {
    // Binary mode keeps line ends exactly as they are in `text` on every platform.
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write \"" + path + "\"";
        return false;
    }
    // A full disk may show only when the last of the text is flushed, at the close.
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    // The close comes first in the condition so that the file is closed even after a short write.
    if (std::fclose(file) != 0 || !written) {
        error = "cannot finish \"" + path + "\"";
        return false;
    }
    return true;
}

}  // namespace assetgen
