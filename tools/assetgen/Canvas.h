// A drawing surface (cairo ARGB32, premultiplied) with the colour, shape,
// noise and blur helpers the art recipes share, and the PNG/JPEG writers.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <initializer_list>
#include <string>

namespace assetgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb hex(uint32_t v) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
// f < 1 darkens towards black, f > 1 lightens towards white (2 = white).
Rgb shade(Rgb c, double f);

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }

    // Direct pixel access (premultiplied ARGB in native byte order); call
    // beginPixels() before and endPixels() after touching them.
    uint32_t* row(int y) const;
    void beginPixels() const;
    void endPixels() const;

    // Draws `other` with its top-left corner at (x, y).
    void paint(const Canvas& other, double x, double y, double alpha = 1.0) const;

private:
    int width_ = 0;
    int height_ = 0;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

// Colours and shapes.
void setColor(cairo_t* cr, Rgb c, double alpha = 1.0);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double rotation = 0);
// Gradients, set as the source. A stop is a colour at an offset 0..1 along the gradient.
struct ColorStop {
    double offset = 0;
    Rgb color{};
    double alpha = 1.0;
};
using ColorStops = std::initializer_list<ColorStop>;
// Along the line from (x0, y0) to (x1, y1).
void setLinearGradient(cairo_t* cr, double x0, double y0, double x1, double y1, ColorStops stops);
// Outwards round (cx, cy), from radius r0 to radius r1.
void setRadialGradient(cairo_t* cr, double cx, double cy, double r0, double r1, ColorStops stops);
// Vertical linear gradient from `top` at y0 to `bottom` at y1.
void setVerticalGradient(cairo_t* cr, double y0, double y1, Rgb top, Rgb bottom, double alpha = 1.0);
// From `inner` at the centre to `outer` at radius r.
void setRadialGradient(cairo_t* cr, double cx, double cy, double r, Rgb inner, double innerAlpha, Rgb outer,
                       double outerAlpha);

// Deterministic noise in [0, 1): value noise on integer lattice cells. The
// periodic variant repeats every `period` cells along x, so art drawn with it
// tiles seamlessly.
double hash01(int x, int y, int seed);
double valueNoise(double x, double y, int seed, int periodX = 0);
double fractalNoise(double x, double y, int seed, int octaves, int periodX = 0);

// Three box passes: close to a Gaussian of the given radius.
void blur(Canvas& canvas, int radius);
// Multiplies every pixel's alpha by `alpha` (0..1).
void fade(Canvas& canvas, double alpha);

// Straight-alpha PNG without time stamps; JPEG for opaque pictures.
bool writePng(const std::string& path, const Canvas& canvas, std::string& error);
bool writeJpeg(const std::string& path, const Canvas& canvas, int quality, std::string& error);
// Writes `text` as the whole file; false, with the reason, when it cannot be
// written out to the end.
bool writeTextFile(const std::string& path, const std::string& text, std::string& error);

}  // namespace assetgen
