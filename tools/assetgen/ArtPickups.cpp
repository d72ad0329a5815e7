// Coins, power-up pick-ups, the relic statue, medals and the small emblems
// that the HUD and the shop reuse.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace assetgen {

using namespace palette;

void paintCoin(cairo_t* cr, double cx, double cy, double r, double turn, bool red) {
    Rgb face = red ? hex(0xf0453a) : kGold;
    Rgb light = red ? hex(0xffb0a0) : kGoldLight;
    Rgb dark = red ? hex(0x8e1616) : kGoldDark;
    Rgb rim = red ? hex(0xb3231d) : hex(0xe7a21f);
    double theta = turn * M_PI;
    double sx = std::cos(theta);
    // The floor of 0.1 keeps a thin sliver visible when the coin is edge-on. It also keeps
    // cairo_scale(cr, k, 1) below away from 0, a matrix that cannot be inverted and would put the
    // cairo context into an error state. At turn 0.25 the cosine is 0.707, so a coin of radius 20
    // reaches about 14 to each side.
    double k = std::max(0.1, std::fabs(sx));
    double edge = r * 0.16 * std::sin(theta);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The edge shows beside the face while the coin turns.
    if (std::fabs(edge) > 0.3) {
        // Five copies of the disc step from the centre out to the full offset and so sweep out the
        // coin's thickness; the last one is darker and marks the far rim. With r = 20 and turn
        // 0.25 the offset is 20 * 0.16 * 0.707, about 2.3.
        for (int i = 0; i <= 4; ++i) {
            ellipsePath(cr, edge * i / 4.0, 0, r * k, r);
            setColor(cr, i == 4 ? shade(dark, 0.8) : dark);
            cairo_fill(cr);
        }
    }
    ellipsePath(cr, 0, 0, r * k, r);
    setColor(cr, shade(dark, 0.7));
    cairo_fill(cr);
    ellipsePath(cr, 0, 0, r * k * 0.94, r * 0.94);
    // The highlight's x is multiplied by k so that it stays on the squeezed face. At k = 0.1 the
    // face reaches only 0.094 r sideways, and an offset of 0.35 r would lie outside it.
    setRadialGradient(cr, -r * 0.35 * k, -r * 0.4, r * 1.2, light, 1, rim, 1);
    cairo_fill(cr);
    ellipsePath(cr, 0, 0, r * k * 0.74, r * 0.74);
    setColor(cr, dark, 0.55);
    cairo_set_line_width(cr, std::max(1.0, r * 0.07));
    cairo_stroke(cr);
    ellipsePath(cr, 0, 0, r * k * 0.7, r * 0.7);
    setRadialGradient(cr, -r * 0.2 * k, -r * 0.25, r * 0.9, shade(face, 1.15), 1, face, 1);
    cairo_fill(cr);
    // The emblem: a five-pointed star, squeezed with the turn.
    cairo_save(cr);
    cairo_scale(cr, k, 1);
    starPath(cr, 0, r * 0.02, r * 0.42, r * 0.18, 5);
    setColor(cr, dark, 0.85);
    cairo_fill(cr);
    starPath(cr, -r * 0.03, -r * 0.02, r * 0.4, r * 0.17, 5);
    setColor(cr, light);
    cairo_fill(cr);
    cairo_restore(cr);
    // Shine.
    cairo_save(cr);
    // With the scale still in force at the stroke, the pen is squeezed along with the arc, so the
    // shine thins as the coin turns. Angles grow clockwise here because y points down: 1.05 to
    // 1.45 pi runs from the left side almost to the top.
    cairo_scale(cr, k, 1);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r * 0.82, M_PI * 1.05, M_PI * 1.45);
    cairo_set_line_width(cr, r * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kWhite, 0.75);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_restore(cr);
}

// Heaps six coins lying flat and leans a seventh on them. The spots are fractions of `size` from
// the centre, listed from the bottom row up, so that higher coins cover lower ones. The widest
// reach is 0.28 + 0.17 * 1.25, about 0.49 of `size`, which keeps the heap inside its square.
void paintCoinPile(cairo_t* cr, double cx, double cy, double size) {
    double r = size * 0.17;
    const double spots[][2] = {{-0.28, 0.22}, {0.0, 0.26},  {0.28, 0.22},
                               {-0.14, 0.05}, {0.14, 0.06}, {0.0, -0.12}};
    for (const auto& s : spots) {
        cairo_save(cr);
        // The move comes before the squash, so the 0.55 scale flattens the coin about its own
        // centre. Passing the spot to paintCoin under the scale would pull the rows together as
        // well.
        cairo_translate(cr, cx + s[0] * size, cy + s[1] * size);
        cairo_scale(cr, 1, 0.55);
        paintCoin(cr, 0, 0, r * 1.25, 0, false);
        cairo_restore(cr);
    }
    paintCoin(cr, cx + size * 0.16, cy - size * 0.18, r * 1.15, 0.15, false);
}

// The glow runs out to alpha 0 at `radius`, so the disc ends without a hard rim, and the white
// ring sits inside it at 0.8. The callers paint this before the emblem, since it would otherwise
// tint what lies below it.
void paintHalo(cairo_t* cr, double cx, double cy, double radius, Rgb color) {
    setRadialGradient(cr, cx, cy, radius * 0.2, radius,
                      {{0, color, 0.55}, {0.7, color, 0.35}, {1, color, 0}});
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, radius * 0.8, 0, 2 * M_PI);
    setColor(cr, kWhite, 0.7);
    cairo_set_line_width(cr, std::max(1.5, radius * 0.05));
    cairo_stroke(cr);
}

// Builds the magnet upright around the origin, arch up and legs down, and lets the rotation tilt
// it counterclockwise, so that the open end points down and to the right.
void paintMagnet(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.5);
    double R = s * 0.32, t = s * 0.15;
    // Traces the outer arch, the right leg, the inner arch backwards and the left leg, with the
    // metal thickened by `grow` on both sides. The dark border comes from filling a grown copy
    // first and the exact shape over it. With s = 100 the radii are 39.5 and 24.5; grown by 3.5
    // they become 43 and 21.
    auto horseshoe = [&](double grow) {
        cairo_new_path(cr);
        cairo_arc(cr, 0, -s * 0.02, R + t / 2 + grow, M_PI, 2 * M_PI);
        cairo_line_to(cr, R + t / 2 + grow, s * 0.3 + grow);
        cairo_line_to(cr, R - t / 2 - grow, s * 0.3 + grow);
        cairo_line_to(cr, R - t / 2 - grow, -s * 0.02);
        cairo_arc_negative(cr, 0, -s * 0.02, R - t / 2 - grow, 2 * M_PI, M_PI);
        cairo_line_to(cr, -R + t / 2 + grow, s * 0.3 + grow);
        cairo_line_to(cr, -R - t / 2 - grow, s * 0.3 + grow);
        cairo_close_path(cr);
    };
    horseshoe(s * 0.035);
    setColor(cr, kOutline);
    cairo_fill(cr);
    horseshoe(0);
    setLinearGradient(cr, -R, 0, R, 0,
                      {{0, {0.95, 0.3, 0.25}}, {0.45, {1.0, 0.55, 0.5}}, {1, {0.7, 0.1, 0.1}}});
    cairo_fill(cr);
    // Silver pole tips.
    for (double side : {-1.0, 1.0}) {
        // These boxes match the leg ends exactly: each is t wide around side * R, and 0.18 s +
        // 0.12 s ends at the 0.3 s where the legs stop. Changing the leg length means changing
        // these too.
        cairo_rectangle(cr, side * R - t / 2, s * 0.18, t, s * 0.12);
        setVerticalGradient(cr, s * 0.18, s * 0.3, hex(0xf4f6f8), hex(0x9aa3ad));
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Sparks between the poles.
    cairo_set_line_width(cr, std::max(1.5, s * 0.035));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, hex(0xfff27a));
    for (int i = 0; i < 3; ++i) {
        // The rotation has been undone by now, so the angles carry the tilt themselves. The
        // opening faces pi / 2 - 0.5, about 1.07 radians, and the rays at 0.9, 1.35 and 1.8 fan
        // out below the legs.
        double a = 0.9 + i * 0.45;
        double x0 = cx + std::cos(a) * s * 0.36, y0 = cy + std::sin(a) * s * 0.36;
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x0 + std::cos(a) * s * 0.1, y0 + std::sin(a) * s * 0.1);
        cairo_stroke(cr);
    }
}

// The rocket is laid out along the x axis with its nose at 0.36 s and its flame ending at -0.5 s;
// the rotation of -0.7 then points it up to the right. Flame and fins are painted first so that
// the body hides where they join it.
void paintRocket(cairo_t* cr, double cx, double cy, double s) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -0.7);
    // Flame.
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.2, -s * 0.09);
    cairo_curve_to(cr, -s * 0.38, -s * 0.12, -s * 0.5, 0, -s * 0.5, 0);
    cairo_curve_to(cr, -s * 0.5, 0, -s * 0.38, s * 0.12, -s * 0.2, s * 0.09);
    cairo_close_path(cr);
    setColor(cr, hex(0xff7a1a));
    cairo_fill(cr);
    // The bright core reaches from -0.4 s to -0.16 s, past the tail at -0.2 s; the body painted
    // later covers that overlap.
    ellipsePath(cr, -s * 0.28, 0, s * 0.12, s * 0.05);
    setColor(cr, hex(0xfff0a0));
    cairo_fill(cr);
    // Fins.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, -s * 0.08, side * s * 0.08);
        cairo_line_to(cr, -s * 0.24, side * s * 0.22);
        cairo_line_to(cr, -s * 0.2, side * s * 0.06);
        cairo_close_path(cr);
        setColor(cr, kRedDark);
        cairo_fill_preserve(cr);
        strokeOutline(cr, std::max(1.0, s * 0.025));
    }
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.36, 0);
    cairo_curve_to(cr, s * 0.26, -s * 0.13, s * 0.0, -s * 0.12, -s * 0.2, -s * 0.1);
    cairo_line_to(cr, -s * 0.2, s * 0.1);
    cairo_curve_to(cr, s * 0.0, s * 0.12, s * 0.26, s * 0.13, s * 0.36, 0);
    cairo_close_path(cr);
    setVerticalGradient(cr, -s * 0.13, s * 0.13, hex(0xffffff), hex(0xb9c4cf));
    cairo_fill_preserve(cr);
    strokeOutline(cr, std::max(1.2, s * 0.03));
    // Red nose cone and window.
    cairo_new_path(cr);
    cairo_move_to(cr, s * 0.36, 0);
    cairo_curve_to(cr, s * 0.3, -s * 0.1, s * 0.22, -s * 0.12, s * 0.2, -s * 0.12);
    cairo_line_to(cr, s * 0.2, s * 0.12);
    cairo_curve_to(cr, s * 0.22, s * 0.12, s * 0.3, s * 0.1, s * 0.36, 0);
    setColor(cr, kRed);
    cairo_fill(cr);
    cairo_arc(cr, s * 0.06, 0, s * 0.055, 0, 2 * M_PI);
    setColor(cr, hex(0x58c6f5));
    cairo_fill_preserve(cr);
    strokeOutline(cr, std::max(1.0, s * 0.02));
    cairo_restore(cr);
}

namespace {

// A flag's pole from `bottom` up to `top`: a dark outline with the pole's colour down its middle.
void paintFlagPole(cairo_t* cr, double x, double bottom, double top, double outerWidth, double innerWidth,
                   Rgb color) {
    // cairo_move_to starts a new sub-path but drops nothing, so the current path must be empty on
    // entry or its leftovers would be stroked with the pole. Both flags choose the round line cap
    // before calling.
    cairo_move_to(cr, x, bottom);
    cairo_line_to(cr, x, top);
    strokeOutlined(cr, outerWidth, innerWidth, color);
}

}  // namespace

void paintMultiplierFlag(cairo_t* cr, double cx, double cy, double s) {
    double poleX = cx - s * 0.26;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paintFlagPole(cr, poleX, cy + s * 0.4, cy - s * 0.4, s * 0.08, s * 0.045, hex(0xd9dde2));
    cairo_arc(cr, poleX, cy - s * 0.42, s * 0.05, 0, 2 * M_PI);
    setColor(cr, kGold);
    cairo_fill(cr);
    // A waving pennant.
    cairo_new_path(cr);
    // The pennant leaves the pole at cy - 0.36 s, comes to a point at cx + 0.4 s and returns to
    // the pole at cy. The differing control points of the two curves give it the wave.
    cairo_move_to(cr, poleX, cy - s * 0.36);
    cairo_curve_to(cr, cx, cy - s * 0.44, cx + s * 0.1, cy - s * 0.2, cx + s * 0.4, cy - s * 0.2);
    cairo_curve_to(cr, cx + s * 0.15, cy - s * 0.12, cx, cy + s * 0.06, poleX, cy + s * 0.0);
    cairo_close_path(cr);
    setVerticalGradient(cr, cy - s * 0.4, cy, hex(0x8ee04a), hex(0x2c9a2c));
    cairo_fill_preserve(cr);
    strokeOutline(cr, s * 0.03);
    starPath(cr, cx - s * 0.04, cy - s * 0.19, s * 0.11, s * 0.05, 5);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

// Works from the plinth upwards and relies on overlap to hide the joints: the body stops at cy -
// 0.08 s while the head reaches down to cy - 0.05 s. The line width set at the start serves the
// strokes that follow.
void paintStatue(cairo_t* cr, double cx, double cy, double s) {
    // A small golden idol on a stone plinth, seen from the front.
    double top = cy - s * 0.45;
    Rgb gold = kGold, goldDark = kGoldDark;
    cairo_set_line_width(cr, std::max(1.2, s * 0.025));
    // Plinth.
    roundedRect(cr, cx - s * 0.3, cy + s * 0.28, s * 0.6, s * 0.17, s * 0.03);
    setVerticalGradient(cr, cy + s * 0.28, cy + s * 0.45, hex(0x9fa4ab), hex(0x5c6068));
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    // Body.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s * 0.2, cy + s * 0.28);
    cairo_curve_to(cr, cx - s * 0.24, cy + s * 0.05, cx - s * 0.18, cy - s * 0.05, cx - s * 0.12,
                   cy - s * 0.08);
    cairo_line_to(cr, cx + s * 0.12, cy - s * 0.08);
    cairo_curve_to(cr, cx + s * 0.18, cy - s * 0.05, cx + s * 0.24, cy + s * 0.05, cx + s * 0.2,
                   cy + s * 0.28);
    cairo_close_path(cr);
    setVerticalGradient(cr, cy - s * 0.1, cy + s * 0.28, shade(gold, 1.3), goldDark);
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    // Head with a crown of feathers.
    for (int i = -2; i <= 2; ++i) {
        // The feathers spread by both position and rotation, from -0.56 to 0.56 radians, and go
        // down before the head so that it covers their roots. For i = -1 the remainder is -1
        // rather than 1, which still counts as unequal to 0, so the colours alternate evenly on
        // both sides.
        cairo_save(cr);
        cairo_translate(cr, cx + i * s * 0.07, top + s * 0.12);
        cairo_rotate(cr, i * 0.28);
        ellipsePath(cr, 0, -s * 0.05, s * 0.04, s * 0.1);
        setColor(cr, i % 2 == 0 ? hex(0x2fb7a0) : kRed);
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    roundedRect(cr, cx - s * 0.17, top + s * 0.1, s * 0.34, s * 0.3, s * 0.08);
    setVerticalGradient(cr, top + s * 0.1, top + s * 0.4, shade(gold, 1.4), gold);
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    // Face: two jade eyes and a wide mouth.
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, cx + side * s * 0.075, top + s * 0.21, s * 0.045, s * 0.035);
        setColor(cr, hex(0x1fae8a));
        cairo_fill_preserve(cr);
        setColor(cr, kOutline);
        cairo_stroke(cr);
    }
    roundedRect(cr, cx - s * 0.09, top + s * 0.29, s * 0.18, s * 0.05, s * 0.02);
    setColor(cr, goldDark);
    cairo_fill(cr);
    // Arms folded over a jewel.
    cairo_arc(cr, cx, cy + s * 0.1, s * 0.055, 0, 2 * M_PI);
    setColor(cr, hex(0xe23b6a));
    cairo_fill_preserve(cr);
    setColor(cr, kOutline);
    cairo_stroke(cr);
    ellipsePath(cr, cx - s * 0.02, cy + s * 0.085, s * 0.018, s * 0.014);
    setColor(cr, kWhite, 0.9);
    cairo_fill(cr);
}

void paintHeadStart(cairo_t* cr, double cx, double cy, double s) {
    // A cyan disc with a winged lightning bolt: the head start.
    double r = s * 0.42;
    // The dark disc shows as a border of 0.08 r around the blue one painted over it. With s = 100,
    // r is 42 and the border is about 3.4 wide.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    setColor(cr, kOutline);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.92, 0, 2 * M_PI);
    setRadialGradient(cr, cx - r * 0.3, cy - r * 0.35, r * 1.3, hex(0x9ff3ff), 1, hex(0x0f7fc7), 1);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.75, 0, 2 * M_PI);
    setColor(cr, kWhite, 0.6);
    cairo_set_line_width(cr, s * 0.025);
    cairo_stroke(cr);
    // Speed chevrons behind the bolt.
    cairo_set_line_width(cr, s * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int i = 0; i < 2; ++i) {
        double x = cx - r * 0.55 + i * r * 0.25;
        cairo_move_to(cr, x, cy - r * 0.3);
        cairo_line_to(cr, x + r * 0.2, cy);
        cairo_line_to(cr, x, cy + r * 0.3);
        setColor(cr, kWhite, 0.8);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    cairo_move_to(cr, cx + r * 0.12, cy - r * 0.62);
    cairo_line_to(cr, cx - r * 0.12, cy + r * 0.06);
    cairo_line_to(cr, cx + r * 0.1, cy + r * 0.06);
    cairo_line_to(cr, cx - r * 0.02, cy + r * 0.64);
    cairo_line_to(cr, cx + r * 0.42, cy - r * 0.12);
    cairo_line_to(cr, cx + r * 0.16, cy - r * 0.12);
    cairo_line_to(cr, cx + r * 0.34, cy - r * 0.62);
    cairo_close_path(cr);
    setColor(cr, kGold);
    cairo_fill_preserve(cr);
    strokeOutline(cr, s * 0.025);
}

void paintFinishFlag(cairo_t* cr, double cx, double cy, double s) {
    double poleX = cx - s * 0.3;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    paintFlagPole(cr, poleX, cy + s * 0.46, cy - s * 0.44, s * 0.07, s * 0.04, kWoodLight);
    // A checkered cloth with a gentle wave.
    int cols = 5, rows = 4;
    double fw = s * 0.62, fh = s * 0.4, x0 = poleX, y0 = cy - s * 0.42;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < cols; ++i) {
            // The offset depends on the column position alone, so neighbouring cells shift their
            // shared corners equally and no gaps open. wave(0) is 0, which keeps the cloth fixed
            // to the pole.
            auto wave = [&](double u) { return std::sin(u * M_PI * 1.6) * s * 0.04; };
            double u0 = double(i) / cols, u1 = double(i + 1) / cols;
            double xa = x0 + u0 * fw, xb = x0 + u1 * fw;
            double ya = y0 + j * fh / rows, yb = y0 + (j + 1) * fh / rows;
            cairo_move_to(cr, xa, ya + wave(u0));
            cairo_line_to(cr, xb, ya + wave(u1));
            cairo_line_to(cr, xb, yb + wave(u1));
            cairo_line_to(cr, xa, yb + wave(u0));
            cairo_close_path(cr);
            setColor(cr, (i + j) % 2 == 0 ? hex(0x222222) : kWhite);
            cairo_fill(cr);
        }
    cairo_arc(cr, poleX, cy - s * 0.46, s * 0.05, 0, 2 * M_PI);
    setColor(cr, kGold);
    cairo_fill(cr);
}

// Tiers 1 to 4 have colours of their own; 5 and any other value take the violet of the default
// case.
Rgb tierColor(int tier) {
    switch (tier) {
        case 1:
            return hex(0xcd7f32);
        case 2:
            return hex(0xc8d0d8);
        case 3:
            return hex(0xffc928);
        case 4:
            return hex(0x8fe3e8);
        default:
            return hex(0xb06cf0);
    }
}

void paintMedal(cairo_t* cr, const Fonts& fonts, double cx, double cy, double s, int tier, bool ribbon) {
    Rgb c = tierColor(tier);
    // The medal shrinks and moves down to make room for a ribbon. For s = 100 the rim reaches 44 *
    // 1.08 = 47.5 from the centre without a ribbon; with one it reaches 10 + 33 * 1.08 = 45.6
    // below cy, so both fit in the square.
    double r = s * (ribbon ? 0.33 : 0.44);
    double my = ribbon ? cy + s * 0.1 : cy;
    if (ribbon) {
        for (double side : {-1.0, 1.0}) {
            // Each strip crosses slightly over the middle at its lower end, which lies at 0.6 r
            // above the medal's centre and is therefore hidden once the medal is painted.
            cairo_move_to(cr, cx + side * s * 0.05, my - r * 0.6);
            cairo_line_to(cr, cx + side * s * 0.3, cy - s * 0.47);
            cairo_line_to(cr, cx + side * s * 0.12, cy - s * 0.47);
            cairo_line_to(cr, cx - side * s * 0.08, my - r * 0.6);
            cairo_close_path(cr);
            setColor(cr, side < 0 ? hex(0x2d6fd1) : hex(0xd13b3b));
            cairo_fill_preserve(cr);
            strokeOutline(cr, std::max(1.0, s * 0.015));
        }
    }
    // Scalloped rim.
    starPath(cr, cx, my, r * 1.08, r * 0.98, 18);
    setColor(cr, shade(c, 0.55));
    cairo_fill(cr);
    cairo_arc(cr, cx, my, r * 0.95, 0, 2 * M_PI);
    setRadialGradient(cr, cx - r * 0.35, my - r * 0.4, r * 1.5, shade(c, 1.45), 1, shade(c, 0.75), 1);
    cairo_fill(cr);
    cairo_arc(cr, cx, my, r * 0.74, 0, 2 * M_PI);
    setColor(cr, shade(c, 0.6), 0.8);
    cairo_set_line_width(cr, std::max(1.0, r * 0.05));
    cairo_stroke(cr);
    // Stars: one for bronze up to five for the ultimate badge.
    int n = std::clamp(tier, 1, 5);
    // n is held to 1 to 5, which also keeps names[n - 1] inside its five entries: a tier of 7
    // draws five stars.
    for (int i = 0; i < n; ++i) {
        // One big star in the middle, or a row of small ones with the outer
        // two lower once there are four or more.
        double sx = cx, sy = my;
        double big = n == 1 ? r * 0.45 : r * 0.26;
        if (n > 1) {
            // Subtracting (n - 1) / 2 centres the row. With n = 4 the offsets are -0.48, -0.16,
            // 0.16 and 0.48 r; with n = 5 they run from -0.64 to 0.64 r.
            sx = cx + (i - (n - 1) / 2.0) * r * 0.32;
            sy = my + (n >= 4 && (i == 0 || i == n - 1) ? r * 0.12 : 0) - r * 0.05;
        }
        starPath(cr, sx, sy + r * 0.03, big, big * 0.45, 5);
        setColor(cr, shade(c, 0.45), 0.8);
        cairo_fill(cr);
        starPath(cr, sx, sy, big, big * 0.45, 5);
        setColor(cr, kWhite);
        cairo_fill(cr);
    }
    // Small medals go without the caption. At s = 110 the text size is 14.5 without a ribbon and
    // 10.9 with one, and it would shrink further below that.
    if (s >= 110) {
        static const char* const names[] = {"BRONZE", "SILVER", "GOLD", "PLATINUM", "ULTIMATE"};
        TextStyle st;
        st.size = r * 0.3;
        st.fill = kWhite;
        st.outline = shade(c, 0.4);
        st.outlineWidth = r * 0.05;
        drawText(cr, fonts, names[n - 1], cx, my + r * 0.5, st, r * 1.3);
    }
    // Gloss.
    cairo_new_path(cr);
    cairo_arc(cr, cx, my, r * 0.86, M_PI * 1.1, M_PI * 1.55);
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kWhite, 0.6);
    cairo_stroke(cr);
}

namespace {

void drawCoin(const Job& j) {
    double r = std::min(j.w(), j.h()) * 0.47;
    paintCoin(j.cr(), j.w() / 2, j.h() / 2, r, j.loop(), j.recipe.variant == 1);
}

// The red-coins pick-up: a spinning red coin stamped "x2" in a bright halo.
void drawDoubleCoins(const Job& j) {
    cairo_t* cr = j.cr();
    double cx = j.w() / 2, cy = j.h() / 2, r = j.w() * 0.34;
    paintHalo(cr, cx, cy, j.w() * 0.49, hex(0xffe066));
    paintCoin(cr, cx, cy, r, j.loop(), true);
    // The stamp follows the coin's own squeeze but keeps a slightly higher floor, 0.12 against
    // 0.1. Taking the absolute cosine means the text narrows and widens again without being
    // mirrored.
    double k = std::max(0.12, std::fabs(std::cos(j.loop() * M_PI)));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, k, 1);
    TextStyle st;
    st.size = r * 0.95;
    st.fill = kWhite;
    st.outline = kRedDark;
    st.outlineWidth = r * 0.1;
    st.yScale = 1;
    drawText(cr, j.fonts, "x2", 0, 0, st);
    cairo_restore(cr);
}

void drawPickup(const Job& j) {
    cairo_t* cr = j.cr();
    double cx = j.w() / 2, cy = j.h() / 2, s = std::min(j.w(), j.h());
    // Kinds 0, 1, 2 and 4 look at this flag; the others are painted without a halo in either case.
    // A kind outside 0 to 7 matches no case and leaves the picture empty.
    bool halo = j.recipe.text2 != "plain";
    switch (j.recipe.variant) {
        case 0:
            if (halo) paintHalo(cr, cx, cy, s * 0.49, hex(0xb8ff8a));
            paintMultiplierFlag(cr, cx, cy, s * 0.8);
            break;
        case 1:
            if (halo) paintHalo(cr, cx, cy, s * 0.49, hex(0xffb36b));
            paintRocket(cr, cx, cy, s * 0.92);
            break;
        case 2:
            if (halo) paintHalo(cr, cx, cy, s * 0.49, hex(0xff8fd0));
            paintMagnet(cr, cx, cy, s * 0.8);
            break;
        case 3:
            // The factor of 0.78 limits the statue by height in flatter pictures. At 80 by 104 the
            // height allows 81.1, so the width decides and s is 80.
            paintStatue(cr, cx, cy, std::min(j.w(), j.h() * 0.78));
            break;
        case 4:
            if (halo) paintHalo(cr, cx, cy, s * 0.49, hex(0x8fe9ff));
            paintHeadStart(cr, cx, cy, s * 0.86);
            break;
        case 5:
            paintFinishFlag(cr, cx, cy, s * 0.92);
            break;
        case 6: {
            // The red-coins upgrade: two red coins over a gold one.
            paintCoin(cr, cx - s * 0.14, cy + s * 0.08, s * 0.3, 0, false);
            paintCoin(cr, cx + s * 0.12, cy - s * 0.06, s * 0.3, 0.12, true);
            break;
        }
        case 7:
            paintCoinPile(cr, cx, cy, s * 0.95);
            break;
    }
}

// The relic's glow: sparkles circling the statue and a soft pulse, light
// enough to sit on top of it.
void drawRelicGlow(const Job& j) {
    cairo_t* cr = j.cr();
    double cx = j.w() / 2, cy = j.h() / 2, t = j.loop();
    double pulse = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    // The middle of the glow is fully transparent, so the statue under it stays visible. `pulse`
    // runs from 0 to 1, which moves the alpha of the ring at 0.7 between 0.12 and 0.30.
    setRadialGradient(
        cr, cx, cy, j.w() * 0.1, j.w() * 0.5,
        {{0, {1, 0.95, 0.6}, 0.0}, {0.7, {1, 0.9, 0.4}, 0.12 + 0.18 * pulse}, {1, {1, 0.9, 0.4}, 0}});
    cairo_paint(cr);
    for (int i = 0; i < 5; ++i) {
        // The five sparkles sit 72 degrees apart and make one whole turn as t goes from 0 to 1.
        // Their size swings between 0.02 and 0.08 of the width.
        double a = t * 2 * M_PI + i * 2 * M_PI / 5;
        double x = cx + std::cos(a) * j.w() * 0.4, y = cy + std::sin(a) * j.h() * 0.36;
        double size = j.w() * (0.05 + 0.03 * std::sin(a * 3 + t * 6));
        starPath(cr, x, y, size, size * 0.3, 4, a);
        setColor(cr, kWhite, 0.9);
        cairo_fill(cr);
    }
}

}  // namespace

void addPickupRecipes(std::vector<Recipe>& out) {
    auto add = [&](Recipe r) { out.push_back(std::move(r)); };
    // A pick-up emblem, `kind` as drawPickup numbers them; the upgrade and
    // daily rows show theirs plain, without the halo.
    auto pickup = [&](const char* name, int w, int h, int kind, const char* rowGroup = "") {
        Recipe r{name, w, h, drawPickup};
        r.variant = kind;
        // Tests the first character, so the default "" means no row group; a null pointer must not
        // be passed, as it is read here.
        if (*rowGroup) {
            r.text2 = "plain";
            r.group = rowGroup;
        }
        add(r);
    };
    Recipe coin{"ca", 52, 52, drawCoin};
    coin.numbered = true;
    add(coin);
    // `add` takes its recipe by value, so the entry already stored keeps its name and variant. The
    // reused object still has `numbered` set, and the red coin inherits it.
    coin.name = "rca";
    coin.variant = 1;
    add(coin);
    Recipe x2{"x2", 68, 68, drawDoubleCoins};
    x2.numbered = true;
    add(x2);
    pickup("flag-multiplier.png", 70, 70, 0);
    pickup("booster.png", 70, 70, 1);
    pickup("magnet.png", 70, 70, 2);
    pickup("spa.png", 80, 104, 3);
    // The glow shares the statue's 80 by 104 so that the two line up when one is laid over the
    // other; change both sizes together.
    Recipe glow{"spa", 80, 104, drawRelicGlow};
    glow.numbered = true;
    add(glow);
    pickup("head_start.png", 80, 80, 4);
    add({"coin-icon.png", 44, 44, drawCoin});
    pickup("flag-icon.png", 44, 44, 5);
    pickup("flag.png", 110, 150, 5);
    // Upgrade row icons: the pick-ups again, larger and without the halo.
    pickup("magnetV2.png", 84, 84, 2, "upgrades");
    pickup("boosterV2.png", 84, 84, 1, "upgrades");
    pickup("multiplierV2.png", 84, 84, 0, "upgrades");
    pickup("sonicV2.png", 84, 84, 4, "upgrades");
    pickup("red-coinsV2.png", 84, 84, 6, "upgrades");
    pickup("coins-pile.png", 90, 70, 7, "daily");
}

}  // namespace assetgen
