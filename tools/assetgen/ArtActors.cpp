// The planes (the player's three in all their frames, the enemy, the title
// plane, the shop's portraits) and the storm clouds.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace assetgen {

using namespace palette;

namespace {

struct Scheme {
    Rgb main, dark, light, accent, wing;
};

// Scheme 3 is the one drawEnemyPlane sets. 0 and every unlisted number fall to the default, so a
// wrong number gives a red plane and no error.
Scheme schemeOf(int s) {
    switch (s) {
        case 1:
            return {hex(0x43a047), hex(0x1b5e20), hex(0xa5e6a0), hex(0xffd23f), hex(0x2e7d32)};
        case 2:
            return {hex(0x1e88e5), hex(0x0d3f8f), hex(0x9fd0ff), hex(0xff9800), hex(0x1565c0)};
        case 3:
            return {hex(0x5d6650), hex(0x2b3026), hex(0x9aa389), hex(0xffc107), hex(0x444b3a)};
        default:
            return {hex(0xe53935), hex(0x8e1616), hex(0xff9a8a), hex(0xffffff), hex(0xc62828)};
    }
}

}  // namespace

// Works in units of the plane's length: after the transforms the origin is the point (cx, cy), the
// nose points to +x and y runs down. Parts are painted from far to near, so moving a block changes
// what covers what. The context's state is restored at the end, so callers go on in their own
// pixels.
void paintPlane(cairo_t* cr, double cx, double cy, double L, const PlaneLook& look) {
    Scheme c = schemeOf(look.scheme);
    // A width in pixels; the minimum of 1.2 takes over for L below about 67. Dividing it by L
    // after the scaling gives that width back on the picture: for L = 102, 1.836 pixels become
    // 0.018 units.
    double lw = std::max(1.2, L * 0.018);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // The mirror is set before the rotation and so acts on the already tilted plane: a positive
    // pose lifts the nose whichever way it points. A pose of 1 is 0.06 radians, about 3.4 degrees.
    if (look.facingLeft) cairo_scale(cr, -1, 1);
    cairo_rotate(cr, -look.pose * 0.06);
    cairo_scale(cr, L, L);
    lw /= L;
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    double p = look.pose;

    // Tail fin and stabiliser (the elevator follows the pose).
    cairo_new_path(cr);
    cairo_move_to(cr, -0.49, -0.05);
    cairo_line_to(cr, -0.47, -0.25);
    cairo_curve_to(cr, -0.44, -0.27, -0.39, -0.26, -0.37, -0.23);
    cairo_line_to(cr, -0.28, -0.08);
    cairo_close_path(cr);
    setVerticalGradient(cr, -0.26, -0.05, c.light, c.main);
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw);
    cairo_move_to(cr, -0.455, -0.2);
    cairo_line_to(cr, -0.38, -0.2);
    setColor(cr, c.accent);
    cairo_set_line_width(cr, 0.03);
    cairo_stroke(cr);

    // The far wing, a sliver above the fuselage when the nose is down.
    if (p < -0.05) {
        // At p = -1 the ellipse is centred at y = -0.1 with a radius of 0.05 and reaches up to
        // -0.15. The fuselage, painted next, hides what lies below its top near -0.11.
        ellipsePath(cr, 0.02, -0.06 + p * 0.04, 0.2, 0.02 - p * 0.03);
        setColor(cr, shade(c.wing, 0.8));
        cairo_fill_preserve(cr);
        strokeOutline(cr, lw);
    }

    // Fuselage. Its outline is built again for the stroke: clipping to it for
    // the band and the stripe uses it up.
    auto fuselage = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.44, -0.02);
        cairo_curve_to(cr, 0.44, -0.1, 0.36, -0.12, 0.25, -0.12);
        cairo_line_to(cr, -0.05, -0.11);
        cairo_curve_to(cr, -0.25, -0.1, -0.4, -0.07, -0.5, -0.05);
        cairo_line_to(cr, -0.5, 0.0);
        cairo_curve_to(cr, -0.4, 0.04, -0.2, 0.13, 0.05, 0.13);
        cairo_curve_to(cr, 0.3, 0.13, 0.44, 0.1, 0.44, -0.02);
        cairo_close_path(cr);
    };
    fuselage();
    setVerticalGradient(cr, -0.13, 0.13, c.light, c.dark);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // A bright band along the side and the scheme's stripe.
    cairo_rectangle(cr, -0.5, -0.07, 1, 0.05);
    setColor(cr, c.main);
    cairo_fill(cr);
    cairo_rectangle(cr, -0.5, 0.02, 1, 0.025);
    setColor(cr, c.accent, 0.9);
    cairo_fill(cr);
    cairo_restore(cr);
    fuselage();
    strokeOutline(cr, lw);

    // Roundel.
    cairo_arc(cr, -0.2, 0.0, 0.05, 0, 2 * M_PI);
    setColor(cr, kWhite);
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw * 0.8);
    cairo_arc(cr, -0.2, 0.0, 0.025, 0, 2 * M_PI);
    setColor(cr, look.scheme == 3 ? kRed : c.dark);
    cairo_fill(cr);

    // Cockpit: a glass bubble with the pilot's head.
    auto canopy = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.0, -0.115);
        cairo_curve_to(cr, 0.02, -0.24, 0.2, -0.24, 0.22, -0.12);
        cairo_close_path(cr);
    };
    canopy();
    setColor(cr, hex(0x7fd3f7), 0.55);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // The head reaches down to y = -0.1, past the canopy's base near -0.117. The clip cuts it off
    // there, so it seems to sit in the fuselage.
    cairo_arc(cr, 0.1, -0.145, 0.045, 0, 2 * M_PI);
    setColor(cr, hex(0x6b3f1d));
    cairo_fill(cr);
    cairo_rectangle(cr, 0.06, -0.16, 0.09, 0.02);
    setColor(cr, hex(0x3a2a1a));
    cairo_fill(cr);
    cairo_arc(cr, 0.13, -0.15, 0.017, 0, 2 * M_PI);
    setColor(cr, hex(0xc9f0ff));
    cairo_fill(cr);
    cairo_restore(cr);
    canopy();
    strokeOutline(cr, lw);
    cairo_move_to(cr, 0.05, -0.2);
    cairo_curve_to(cr, 0.07, -0.22, 0.12, -0.22, 0.14, -0.21);
    setColor(cr, kWhite, 0.8);
    cairo_set_line_width(cr, 0.015);
    cairo_stroke(cr);

    // Horizontal stabiliser.
    cairo_save(cr);
    cairo_translate(cr, -0.4, -0.02);
    cairo_rotate(cr, -p * 0.25);
    ellipsePath(cr, 0, 0, 0.1, 0.022);
    setColor(cr, c.wing);
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw);
    cairo_restore(cr);

    // Landing gear.
    cairo_move_to(cr, 0.08, 0.11);
    cairo_line_to(cr, 0.12, 0.2);
    setColor(cr, hex(0x555b63));
    cairo_set_line_width(cr, 0.022);
    cairo_stroke(cr);
    cairo_arc(cr, 0.12, 0.21, 0.045, 0, 2 * M_PI);
    setColor(cr, hex(0x2b2b2b));
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw);
    cairo_arc(cr, 0.12, 0.21, 0.018, 0, 2 * M_PI);
    setColor(cr, hex(0xbfc5cc));
    cairo_fill(cr);

    // The near wing: flatter when level, its underside shows with the nose up
    // and its top with the nose down.
    double wingY = 0.045 + p * 0.015, wingR = 0.035 + 0.035 * std::fabs(p);
    ellipsePath(cr, 0.05, wingY, 0.22, wingR);
    Rgb wingTop = p < 0 ? shade(c.wing, 1.25) : c.wing;
    Rgb wingBottom = p > 0 ? shade(c.wing, 0.6) : shade(c.wing, 0.85);
    setVerticalGradient(cr, wingY - wingR, wingY + wingR, wingTop, wingBottom);
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw);
    cairo_arc(cr, -0.08, wingY, 0.022, 0, 2 * M_PI);
    setColor(cr, c.accent);
    cairo_fill(cr);

    // Engine cowling and exhaust.
    roundedRect(cr, 0.33, -0.105, 0.12, 0.205, 0.04);
    setVerticalGradient(cr, -0.1, 0.1, hex(0xd9dde2), hex(0x5d646d));
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, 0.36 + i * 0.03, -0.09);
        cairo_line_to(cr, 0.36 + i * 0.03, 0.09);
    }
    setColor(cr, hex(0x40464e), 0.6);
    cairo_set_line_width(cr, 0.008);
    cairo_stroke(cr);
    roundedRect(cr, 0.24, 0.06, 0.08, 0.03, 0.012);
    setColor(cr, hex(0x3a3f45));
    cairo_fill(cr);

    // Propeller: a faint disc and two blades seen edge-on as they turn.
    ellipsePath(cr, 0.475, 0.0, 0.02, 0.28);
    setColor(cr, hex(0xdfe6ee), 0.25);
    cairo_fill(cr);
    // The blades turn in a plane seen from the side, so only their height changes: full at prop =
    // 0, none at pi / 2, where the loop skips them. The two are mirror images, so prop and prop +
    // pi give the same picture.
    double reach = 0.27 * std::cos(look.prop);
    for (double side : {-1.0, 1.0}) {
        double y1 = side * reach;
        if (std::fabs(y1) < 0.01) continue;
        cairo_new_path(cr);
        cairo_move_to(cr, 0.47, 0);
        cairo_curve_to(cr, 0.49, y1 * 0.4, 0.5, y1 * 0.9, 0.48, y1);
        cairo_curve_to(cr, 0.46, y1 * 0.9, 0.455, y1 * 0.4, 0.47, 0);
        setColor(cr, hex(0x4e342e));
        cairo_fill_preserve(cr);
        strokeOutline(cr, lw * 0.7);
    }
    ellipsePath(cr, 0.47, 0.0, 0.035, 0.045);
    setColor(cr, look.scheme == 0 ? c.main : c.accent);
    cairo_fill_preserve(cr);
    strokeOutline(cr, lw);
    cairo_restore(cr);
}

namespace {

// Frames of the player's planes: 320 x 110 with the fuselage in the right
// half (its hit box is 53..155 px right of the frame's centre).
constexpr double kBodyCx = 264, kBodyCy = 55, kBodyLength = 102;

// Returns 0 for level, 1 for the nose fully up and -1 for fully down. Up: frame 3 gives 0.5, 6
// gives 1, 7 gives 6/7 and 13 gives 0. Down: 3 gives -0.5, 6 gives -1, 7 gives -2/3 and 9 gives 0.
// Past 13 or 9 the sign turns over, so the sets must not run longer than that.
double poseFor(char set, int frame) {
    if (set == 'u') {  // up: 1..6 tilt up, 7..13 level out
        if (frame <= 0) return 0;
        return frame <= 6 ? frame / 6.0 : (13 - frame) / 7.0;
    }
    if (set == 'd') return frame <= 6 ? -frame / 6.0 : -(9 - frame) / 3.0;  // down: 0..6 tilt, 7..9 level
    return 0;
}

// A phase one higher gives the same picture, so the aura can loop. Three rings a third of a cycle
// apart grow from 62 x 30 towards 98 x 52 and fade on the way; each jumps back to the small size
// when it is all but invisible.
void paintMagnetAura(cairo_t* cr, double phase) {
    for (int i = 0; i < 3; ++i) {
        double t = std::fmod(phase + i / 3.0, 1.0);
        ellipsePath(cr, kBodyCx - 6, kBodyCy, 62 + 36 * t, 30 + 22 * t);
        setColor(cr, hex(0xc084ff), 0.55 * (1 - t));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
    setRadialGradient(cr, kBodyCx, kBodyCy, 10, 70, {{0, {0.75, 0.5, 1}, 0.35}, {1, {0.75, 0.5, 1}, 0}});
    ellipsePath(cr, kBodyCx, kBodyCy, 90, 52);
    cairo_fill(cr);
    for (int i = 0; i < 6; ++i) {
        double a = phase * 2 * M_PI + i * M_PI / 3;
        double x = kBodyCx + std::cos(a) * 74, y = kBodyCy + std::sin(a) * 38;
        starPath(cr, x, y, 5, 1.8, 4, a);
        setColor(cr, hex(0xf3e5ff));
        cairo_fill(cr);
    }
}

// flicker runs from 0 to 1 and makes the flame 86 to 102 pixels long. The tail is at x = 213, so
// the longest tip ends at 111, inside the frame. The flame starts 4 pixels inside the tail, where
// the plane painted afterwards covers it.
void paintBoosterFlame(cairo_t* cr, double flicker) {
    double tailX = kBodyCx - kBodyLength * 0.5, y = kBodyCy - 2;
    double len = 86 + 16 * flicker;
    setRadialGradient(cr, tailX, y, 4, len, {{0, {1, 0.7, 0.2}, 0.5}, {1, {1, 0.5, 0.1}, 0}});
    ellipsePath(cr, tailX - len * 0.4, y, len * 0.8, 30);
    cairo_fill(cr);
    struct Layer {
        double length, width;
        Rgb color;
        double alpha;
    } layers[] = {{len, 17, hex(0xff5a1f), 0.9},
                  {len * 0.75, 12, hex(0xffb020), 0.95},
                  {len * 0.45, 7, hex(0xfff7c2), 1}};
    // Goes from the longest to the shortest, so each brighter layer lies on top of the one before.
    // width is half the thickness at the tail: the shape runs from y - width to y + width.
    for (const Layer& l : layers) {
        cairo_new_path(cr);
        cairo_move_to(cr, tailX + 4, y - l.width);
        cairo_curve_to(cr, tailX - l.length * 0.4, y - l.width * 1.1, tailX - l.length * 0.8,
                       y - l.width * 0.3, tailX - l.length, y);
        cairo_curve_to(cr, tailX - l.length * 0.8, y + l.width * 0.3, tailX - l.length * 0.4,
                       y + l.width * 1.1, tailX + 4, y + l.width);
        cairo_close_path(cr);
        setColor(cr, l.color, l.alpha);
        cairo_fill(cr);
    }
    // Speed lines above and below.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        double ly = kBodyCy + (i < 2 ? -34 - i * 8 : 26 + (i - 2) * 8);
        double x0 = tailX - 10 - 20 * std::fmod(flicker * 3 + i * 0.37, 1.0);
        cairo_move_to(cr, x0, ly);
        cairo_line_to(cr, x0 - 40 - 10 * i, ly);
        setColor(cr, kWhite, 0.7);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}

// Recipe text holds the set: "l" flying loop, "u" up set, "d" down set;
// option the mode: 0 plain, 1 magnet, 2 booster.
void drawPlayerPlane(const Job& j) {
    cairo_t* cr = j.cr();
    char set = j.recipe.text.empty() ? 'l' : j.recipe.text[0];
    int mode = j.recipe.option;
    int f = j.frame;
    PlaneLook look;
    look.scheme = j.recipe.variant;
    look.pose = poseFor(set, f);
    // Two blades: half a turn shows every position; eight frames per half turn.
    look.prop = (set == 'l' ? f / 8.0 : f * 0.37) * M_PI + 0.3;
    // Stays within 0..1, the range paintBoosterFlame is laid out for. The offset of 1 or 2 keeps
    // equal frame numbers of different sets from showing the same flame.
    double flicker = 0.5 + 0.5 * std::sin(f * 2.1 + (set == 'u' ? 1 : set == 'd' ? 2 : 0));
    if (mode == 2) paintBoosterFlame(cr, flicker);
    if (mode == 1) {
        // The aura is wider than the room ahead of the nose: it fades out
        // before the frame's right edge instead of being cut by it.
        cairo_push_group(cr);
        paintMagnetAura(cr, set == 'l' ? f / 8.0 : f / 10.0);
        // The popped group is the source that cairo_mask paints below; setting a colour in between
        // would replace it. The mask takes only the fade's alpha: 1 up to x = 280, then falling to
        // 0 at 318 of the 320 pixels.
        cairo_pop_group_to_source(cr);
        cairo_pattern_t* fade = cairo_pattern_create_linear(j.w() - 40, 0, j.w() - 2, 0);
        cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
        cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
        cairo_mask(cr, fade);
        cairo_pattern_destroy(fade);
    }
    paintPlane(cr, kBodyCx, kBodyCy, kBodyLength, look);
    if (mode == 1) {
        // A small magnet rides on top of the fuselage.
        paintMagnet(cr, kBodyCx - 18, kBodyCy - 26, 20);
    }
}

// The eyes and brows are placed in the frame's pixels, not in plane units, and left of the centre
// because the plane is mirrored. In a frame 180 wide the plane is 129.6 long and the eyes sit at x
// = 39.8 and 51.8.
void drawEnemyPlane(const Job& j) {
    PlaneLook look;
    look.scheme = 3;
    look.facingLeft = true;
    look.prop = j.loop() * 2 * M_PI;
    cairo_t* cr = j.cr();
    // Fuselage a little above the centre, as its hit box is.
    double cx = j.w() * 0.5, cy = j.h() * 0.44;
    paintPlane(cr, cx, cy, j.w() * 0.72, look);
    // Angry eyes on the cowling make it read as a threat.
    double ex = cx - j.w() * 0.24, ey = cy - j.h() * 0.02;
    for (double dx : {-7.0, 5.0}) {
        ellipsePath(cr, ex + dx, ey, 4.5, 5);
        setColor(cr, kWhite);
        cairo_fill_preserve(cr);
        strokeOutline(cr, 1.2);
        cairo_arc(cr, ex + dx - 1.5, ey + 1, 2.2, 0, 2 * M_PI);
        setColor(cr, kOutline);
        cairo_fill(cr);
    }
    cairo_move_to(cr, ex - 13, ey - 9);
    cairo_line_to(cr, ex - 2, ey - 4);
    cairo_move_to(cr, ex + 11, ey - 9);
    cairo_line_to(cr, ex + 1, ey - 4);
    strokeOutline(cr, 2.5);
}

// The pose swings once up and once down per loop, by at most 0.15. For frames 0 to count - 1
// loop() stays below 1, so the last frame leads into the first without repeating it.
void drawTitlePlane(const Job& j) {
    PlaneLook look;
    look.scheme = 0;
    look.pose = 0.15 * std::sin(j.loop() * 2 * M_PI);
    look.prop = j.loop() * 2 * M_PI;
    paintPlane(j.cr(), j.w() * 0.52, j.h() * 0.52, j.w() * 0.78, look);
}

void drawShopPlane(const Job& j) {
    PlaneLook look;
    look.scheme = j.recipe.variant;
    look.pose = 0.1;
    look.prop = 0.7;
    cairo_t* cr = j.cr();
    ellipsePath(cr, j.w() / 2, j.h() * 0.86, j.w() * 0.36, j.h() * 0.06);
    setColor(cr, kOutline, 0.25);
    cairo_fill(cr);
    paintPlane(cr, j.w() * 0.48, j.h() * 0.46, j.w() * 0.82, look);
}

// ---------------------------------------------------------------------------
// Storm clouds: dark, grumpy, with lightning flickering across their frames.

struct CloudShape {
    double puffs[9][3];  // x, y (fractions of the size, from the centre, y up) and radius (fraction of H)
    int count;
};

// Indexed by the recipe's variant with no range check, so a new cloud in addActorRecipes needs a
// row here. Rows with fewer than nine puffs leave zeros at the end, and count keeps those from
// being drawn.
const CloudShape kCloudShapes[] = {
    {{{-0.3, 0.0, 0.17},
      {-0.15, 0.1, 0.22},
      {0.02, 0.16, 0.26},
      {0.2, 0.08, 0.21},
      {0.33, -0.02, 0.15},
      {0.0, -0.06, 0.2},
      {-0.2, -0.08, 0.14},
      {0.18, -0.08, 0.14}},
     8},
    {{{-0.33, -0.02, 0.16},
      {-0.2, 0.08, 0.2},
      {-0.05, 0.14, 0.22},
      {0.08, 0.06, 0.2},
      {0.24, 0.1, 0.2},
      {0.36, -0.02, 0.14},
      {-0.1, -0.08, 0.18},
      {0.14, -0.08, 0.16},
      {0.02, 0.02, 0.2}},
     9},
    {{{-0.28, 0.0, 0.16},
      {-0.12, 0.12, 0.22},
      {0.06, 0.18, 0.24},
      {0.22, 0.06, 0.19},
      {0.32, -0.03, 0.13},
      {-0.02, -0.05, 0.2},
      {-0.22, -0.08, 0.13},
      {0.16, -0.08, 0.13}},
     8},
};

// Paints from back to front: bolt, dark rim, body, lit tops, flash, face, rain. Nothing is carried
// over from the frame before, so frames can be drawn in any order.
void drawStormCloud(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), X = w / 2, Y = h * 0.45;
    const CloudShape& shape = kCloudShapes[j.recipe.variant];
    int f = j.frame, seed = j.recipe.variant * 17;
    // Lightning strikes on two short stretches of the loop.
    int first = 3 + j.recipe.variant, second = 10 + j.recipe.variant;
    // Variant 0 has the bolt in frames 3, 4 and 10 to 12 but the flash only in 3, 10 and 11, so
    // the bolt outlasts it. Variant 2 strikes as late as frame 14, so its family needs 15 frames
    // to show everything.
    bool bolt = (f >= first && f < first + 2) || (f >= second && f < second + 3);
    bool flash = f == first || f == second || f == second + 1;
    double breathe = j.loop() * 2 * M_PI;
    // Builds the cloud as one path, so a fill treats overlapping puffs as one shape without seams.
    // Each radius swells and shrinks by 4 percent, one radian apart from its neighbour. grow and
    // dy are in pixels. cairo_new_sub_path keeps the circles from being joined by lines.
    auto puffs = [&](double grow, double dy) {
        cairo_new_path(cr);
        for (int i = 0; i < shape.count; ++i) {
            const double* p = shape.puffs[i];
            double r = p[2] * h * (1 + 0.04 * std::sin(breathe + i)) + grow;
            cairo_new_sub_path(cr);
            cairo_arc(cr, X + p[0] * w, Y - p[1] * h + dy, r, 0, 2 * M_PI);
        }
    };
    if (bolt) {
        // The bolt hangs below the cloud.
        double bx = X + (f < second ? -0.05 : 0.08) * w, by = Y + h * 0.1;
        // Offsets from (bx, by) in fractions of the picture's size. The first point lies behind
        // the body, which is painted later, so the bolt seems to come out of the cloud.
        double zig[][2] = {{0, 0}, {-0.06, 0.12}, {0.02, 0.14}, {-0.05, 0.3}, {0.03, 0.32}, {-0.03, 0.46}};
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            for (auto& z : zig) cairo_line_to(cr, bx + z[0] * w, by + z[1] * h);
            setColor(cr, pass == 0 ? hex(0xfff59d) : kWhite, pass == 0 ? 0.6 : 1);
            cairo_set_line_width(cr, pass == 0 ? 9 : 3.5);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
            cairo_stroke(cr);
        }
    }
    // Grown by 3 pixels and moved down by 2, the dark shape shows as a rim about 1 pixel wide on
    // top and 5 below once the body covers it.
    puffs(3, 2);
    setColor(cr, hex(0x1e1b2e));
    cairo_fill(cr);
    puffs(0, 0);
    Rgb top = flash ? hex(0x9a95c4) : hex(0x6d6890), bottom = flash ? hex(0x4d4875) : hex(0x35304f);
    setVerticalGradient(cr, Y - h * 0.4, Y + h * 0.25, top, bottom);
    cairo_fill(cr);
    // Lit tops of the puffs.
    cairo_new_path(cr);
    for (int i = 0; i < shape.count; ++i) {
        const double* p = shape.puffs[i];
        if (p[1] < 0.05) continue;
        double r = p[2] * h * 0.7;
        cairo_new_sub_path(cr);
        cairo_arc(cr, X + p[0] * w - r * 0.2, Y - p[1] * h - r * 0.25, r, 0, 2 * M_PI);
    }
    setColor(cr, flash ? hex(0xd9d4ff) : hex(0x8e89b3), 0.55);
    cairo_fill(cr);
    if (flash) {
        // The glow is filled through the puffs' path again, so it brightens the cloud and not the
        // sky round it.
        setRadialGradient(cr, X, Y, w * 0.45, hex(0xfffde0), 0.45, hex(0xfffde0), 0);
        puffs(0, 0);
        cairo_fill(cr);
    }
    // A scowling face.
    double ex = X + 0.02 * w, ey = Y + 0.0 * h;
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, ex + side * w * 0.07, ey, w * 0.035, h * 0.045);
        setColor(cr, flash ? hex(0xffffb0) : hex(0xf4f1ff));
        cairo_fill(cr);
        // The shift of 0.01 * w is not multiplied by side, so both pupils look left instead of at
        // each other.
        cairo_arc(cr, ex + side * w * 0.07 - w * 0.01, ey + h * 0.01, w * 0.016, 0, 2 * M_PI);
        setColor(cr, hex(0x120f20));
        cairo_fill(cr);
        cairo_move_to(cr, ex + side * w * 0.12, ey - h * 0.07);
        cairo_line_to(cr, ex + side * w * 0.03, ey - h * 0.035);
        setColor(cr, hex(0x120f20));
        cairo_set_line_width(cr, 3);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
    // Runs from -0.3 backwards over the top to about -2.84, which is pi + 0.3 less a full turn.
    // With y down that is an arch: a mouth with its corners turned down.
    cairo_arc_negative(cr, ex, ey + h * 0.11, w * 0.045, -0.3, M_PI + 0.3);
    setColor(cr, hex(0x120f20));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    // Rain streaks.
    for (int i = 0; i < 7; ++i) {
        double x = X + (hash01(i, 1, seed) - 0.5) * w * 0.6;
        // Each streak starts at its own height and falls through the band from 0.65 h to 0.85 h
        // twice per loop. The factor 2 has to stay a whole number, or the rain would jump where
        // the loop closes.
        double y0 = Y + h * 0.2 + std::fmod(hash01(i, 2, seed) + j.loop() * 2, 1.0) * h * 0.2;
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x - 3, y0 + 10);
        setColor(cr, hex(0x9fc3ff), 0.7);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

}  // namespace

void addActorRecipes(std::vector<Recipe>& out) {
    // Player planes: prefix by plane ("" red, "bl" blue, "gr" green), then the
    // mode ("" plain, "g" magnet, "b" booster), then the set.
    const struct {
        const char* prefix;
        int scheme;
    } planes[] = {{"", 0}, {"bl", 2}, {"gr", 1}};
    const char* modes[] = {"", "g", "b"};
    const struct {
        const char* suffix;
        const char* set;
    } sets[] = {{"pl", "l"}, {"plu", "u"}, {"pld", "d"}};
    // Makes 27 families. For example "bl", "g" and "plu" give "blgplu": scheme 2, mode 1, the up
    // set. drawPlayerPlane reads these back from variant, option and text.
    for (const auto& p : planes)
        for (int m = 0; m < 3; ++m)
            for (const auto& s : sets) {
                Recipe r{std::string(p.prefix) + modes[m] + s.suffix, 320, 110, drawPlayerPlane};
                r.numbered = true;
                r.variant = p.scheme;
                r.text = s.set;
                r.option = m;
                out.push_back(r);
            }
    Recipe enemy{"ePlane", 180, 96, drawEnemyPlane};
    enemy.numbered = true;
    out.push_back(enemy);
    Recipe title{"splane", 300, 140, drawTitlePlane};
    title.numbered = true;
    out.push_back(title);
    const char* shop[] = {"shop_red_plane.png", "shop_green_plane.png", "shop_blue_plane.png"};
    // The names are in the order of schemes 0, 1 and 2, so i serves as the variant. These recipes
    // are not numbered: findRecipe matches them by the full name, ending included.
    for (int i = 0; i < 3; ++i) {
        Recipe r{shop[i], 200, 110, drawShopPlane};
        r.variant = i;
        r.group = "planes";
        out.push_back(r);
    }
    const char* clouds[] = {"cloud1", "cloud2", "cloud3"};
    const int sizes[][2] = {{260, 200}, {300, 210}, {250, 200}};
    // i picks the name, the size and, as the variant, the row of kCloudShapes, so the three tables
    // must keep the same order.
    for (int i = 0; i < 3; ++i) {
        Recipe r{clouds[i], sizes[i][0], sizes[i][1], drawStormCloud};
        r.numbered = true;
        r.variant = i;
        out.push_back(r);
    }
}

}  // namespace assetgen
