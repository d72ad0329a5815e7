// The world: far scenery and near terrain that tile at their own widths, the
// sky backdrops and cloud layers, and every obstacle a design lays (trees,
// rocks, platforms with their caps, bridges, slopes, the tower, barrels and
// the rope, hanging trees).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "Painters.h"

namespace assetgen {

using namespace palette;

namespace {

// Draws `fn(x)` at x and at its copies one period to either side, so that
// whatever it draws tiles seamlessly across the picture's width.
void wrapped(double period, double x, const std::function<void(double)>& fn) {
    // Three copies are enough while x lies within 0 to `period` and the shape reaches no more than
    // one period to either side. `fn` must place everything from the x it is handed and choose its
    // random values independently of it, or the copies would differ and the seam would show.
    fn(x - period);
    fn(x);
    fn(x + period);
}

// A periodic ridge line: the sum of a few sines with whole periods over `period`.
double ridge(double x, double period, int seed, double amplitude) {
    double y = 0;
    // The sines make 1, 2, 4, 5, 6 and 7 cycles over the period. Whole numbers are what let the
    // line end at the height where it began, so ridge(0) equals ridge(period). Later sines are
    // weaker because of the division by k.
    for (int k = 1; k <= 6; ++k) {
        double phase = hash01(k, 7, seed) * 2 * M_PI;
        // `amplitude` is a scale and not a limit: with hash01 between 0 and 1, the first sine
        // alone swings by 0.69 to 1.25 times it, and the others add to that. Leave room above a
        // ridge accordingly.
        double a = amplitude * (0.55 + 0.45 * hash01(k, 3, seed)) / (k * 0.8);
        y += a * std::sin(2 * M_PI * (k + (k > 2 ? 1 : 0)) * x / period + phase);
    }
    return y;
}

// Fills from a ridge down to the bottom of the picture, so ridges must be painted from the
// farthest to the nearest or a later one would bury those in front. The line tiles because the
// ridge's period is the full width.
void fillRidge(cairo_t* cr, double width, double height, double base, double amplitude, int seed, Rgb top,
               Rgb bottom, double alpha = 1) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, height);
    for (int x = 0; x <= int(width); x += 4) cairo_line_to(cr, x, base + ridge(x, width, seed, amplitude));
    cairo_line_to(cr, width, height);
    cairo_close_path(cr);
    setVerticalGradient(cr, base - amplitude, height, top, bottom, alpha);
    cairo_fill(cr);
}

// A row of rounded tree crowns along a wavy line; tiles over `width`.
void canopyRow(cairo_t* cr, double width, double height, double base, double size, int seed, Rgb color,
               Rgb shadow) {
    struct Crown {
        double x, y, r;
    };
    std::vector<Crown> crowns;
    // Rounding down to a whole number of crowns and then dividing the width by it keeps the
    // spacing even across the seam. At width 1280 and size 34 that is 1280 / 23.8, so 53 crowns
    // with a step of about 24.2.
    int n = int(width / (size * 0.7));
    double step = width / n;
    for (int i = 0; i < n; ++i) {
        double x = i * step + hash01(i, 1, seed) * step * 0.4;
        double r = size * (0.55 + 0.45 * hash01(i, 2, seed));
        // The crowns are stored because they are walked twice, once for their bodies and once for
        // their highlights, and both passes must use the same circles.
        crowns.push_back({x, base + ridge(x, width, seed + 5, size * 0.5) - r * 0.3, r});
    }
    cairo_new_path(cr);
    for (const Crown& c : crowns)
        wrapped(width, c.x, [&](double px) {
            // Without a new sub-path cairo_arc would draw a line from the end of the last circle
            // to the start of this one. The circles and the rectangle run in the same direction,
            // so cairo's default winding rule fills them as one solid shape.
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, c.y, c.r, 0, 2 * M_PI);
        });
    cairo_rectangle(cr, 0, base, width, height - base);
    // Lit crowns on top, shade deeper down: each row stands out against the next.
    setVerticalGradient(cr, base - size * 1.1, base + size * 1.2, shade(color, 1.12),
                        mix(color, shadow, 0.4));
    cairo_fill(cr);
    // Sunlit tops give each crown its roundness.
    cairo_new_path(cr);
    for (const Crown& c : crowns)
        wrapped(width, c.x, [&](double px) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, px - c.r * 0.2, c.y - c.r * 0.25, c.r * 0.6, 0, 2 * M_PI);
        });
    // The highlights go down in a single fill, so places where they overlap are lightened once;
    // separate fills at alpha 0.1 would add up.
    setColor(cr, kLeafShine, 0.1);
    cairo_fill(cr);
}

// Paints a palm in one flat colour: a tapering trunk, then seven fronds from its tip. `lean` is a
// fraction of the height, so h = 100 with a lean of 0.15 moves the top 15 to the right. The colour
// is set once, before the trunk, and holds for the fronds.
void palmSilhouette(cairo_t* cr, double x, double groundY, double h, double lean, Rgb color) {
    double topX = x + lean * h, topY = groundY - h;
    cairo_move_to(cr, x - h * 0.025, groundY);
    cairo_curve_to(cr, x, groundY - h * 0.5, topX - lean * h * 0.3, topY + h * 0.2, topX - h * 0.012, topY);
    cairo_line_to(cr, topX + h * 0.012, topY);
    cairo_curve_to(cr, topX - lean * h * 0.3 + h * 0.03, topY + h * 0.2, x + h * 0.03, groundY - h * 0.5,
                   x + h * 0.025, groundY);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
    for (int i = 0; i < 7; ++i) {
        // The angles go from just past -pi to 0.1 in steps of 30 degrees, which is the upper half
        // of the circle with y pointing down. The extra len * 0.35 in ey pulls the tips down so
        // that the fronds droop.
        double a = -M_PI + i * M_PI / 6 + 0.1;
        double len = h * (0.32 + 0.06 * (i % 2));
        double ex = topX + std::cos(a) * len, ey = topY + std::sin(a) * len * 0.55 + len * 0.35;
        cairo_move_to(cr, topX, topY);
        cairo_curve_to(cr, topX + std::cos(a) * len * 0.5, topY + std::sin(a) * len * 0.6 - len * 0.15,
                       ex - std::cos(a) * len * 0.1, ey - len * 0.1, ex, ey);
        cairo_curve_to(cr, ex - std::cos(a) * len * 0.2, ey - len * 0.05, topX + std::cos(a) * len * 0.4,
                       topY + std::sin(a) * len * 0.4, topX, topY + h * 0.03);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------------------
// Backdrops

void drawSky(cairo_t* cr, double w, double h, Rgb top, Rgb bottom) {
    setVerticalGradient(cr, 0, h, top, bottom);
    cairo_paint(cr);
}

// Far scenery: hazy mountains, a far jungle and a nearer canopy.
void drawFarScenery(const Job& j) {
    // Paints back to front, with each band covering everything below its line. The base lines step
    // down from 0.5 to 0.9 of the height, 320 to 576 in a picture 640 high, so a strip of every
    // band stays visible. Clouds, palms and ridges all repeat at the picture's width.
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    setVerticalGradient(cr, 0, h * 0.72, hex(0x48aee8), hex(0xd4f2fb));
    cairo_paint(cr);
    // Thin high clouds drift in the far sky.
    for (int i = 0; i < 7; ++i) {
        double x = hash01(i, 11, 3) * w, y = h * (0.08 + 0.25 * hash01(i, 12, 3));
        double cw = w * (0.08 + 0.08 * hash01(i, 13, 3));
        // The position, size and height of a cloud are drawn once outside the lambda, so its three
        // copies are identical and one cut by the right edge continues at the left.
        wrapped(w, x, [&](double px) {
            ellipsePath(cr, px, y, cw, cw * 0.12);
            setColor(cr, kWhite, 0.35);
            cairo_fill(cr);
            ellipsePath(cr, px + cw * 0.3, y - cw * 0.05, cw * 0.5, cw * 0.1);
            setColor(cr, kWhite, 0.3);
            cairo_fill(cr);
        });
    }
    fillRidge(cr, w, h, h * 0.5, h * 0.1, 1, hex(0xa9d3e3), hex(0xcfeaf2));
    fillRidge(cr, w, h, h * 0.6, h * 0.08, 2, hex(0x7fb8b8), hex(0xa8d5d0));
    canopyRow(cr, w, h, h * 0.7, 34, 3, hex(0x4f9a72), hex(0x1f4f3a));
    canopyRow(cr, w, h, h * 0.8, 42, 4, hex(0x357f55), hex(0x123a26));
    // The palms stand at 0.86 of the height and are painted before the last canopy row, whose
    // crowns rise over their feet.
    for (int i = 0; i < 9; ++i) {
        double x = hash01(i, 21, 5) * w;
        double ph = h * (0.16 + 0.06 * hash01(i, 22, 5));
        wrapped(w, x, [&](double px) {
            // The lean is keyed by i and not by px, so the wrapped copies lean alike.
            palmSilhouette(cr, px, h * 0.86, ph, (hash01(i, 23, 5) - 0.5) * 0.3, hex(0x2b6e49));
        });
    }
    canopyRow(cr, w, h, h * 0.9, 52, 6, hex(0x25663f), hex(0x0c2a1a));
    // Light mist where the far jungle meets the mountains.
    setLinearGradient(cr, 0, h * 0.62, 0, h * 0.8, {{0, kWhite, 0}, {0.5, kWhite, 0.18}, {1, kWhite, 0}});
    cairo_paint(cr);
}

// Near terrain: low jungle hills with ferns and bushes over a transparent sky.
void drawNearTerrain(const Job& j) {
    // Works from the back forwards: two rows of bushes, the earth that hides their lower parts,
    // then blades, a light rim and flowers on the earth's edge. Nothing fills the sky, so it stays
    // transparent for whatever this is laid over.
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // Ferns and bush crowns behind the ground line.
    for (int layer = 0; layer < 2; ++layer) {
        double base = h * (0.5 + layer * 0.1);
        int n = 26 - layer * 6;
        for (int i = 0; i < n; ++i) {
            // Each bush gets a slot of width w / n and a random place within it, which avoids both
            // big gaps and a regular rhythm. The 26 bushes of the first layer have slots of about
            // 49 in a picture 1280 wide.
            double x = (i + hash01(i, 31, layer)) * w / n;
            double rx = 28 + 26 * hash01(i, 32, layer), ry = rx * 0.75;
            double y = base + ridge(x, w, 40 + layer, 12);
            Rgb c = layer == 0 ? hex(0x2f7d3b) : hex(0x3f9a3f);
            wrapped(w, x, [&](double px) { paintLeafCluster(cr, px, y, rx, ry, c, i * 7 + layer); });
        }
    }
    // The ground: earth with a grassy top along a ridge that tiles.
    auto ground = [&](double x) { return h * 0.7 + ridge(x, w, 50, 10); };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // `ground` is the one source for this edge. The blades, the rim and the flowers ask it again,
    // so they stay on the surface when the ridge is changed.
    for (int x = 0; x <= int(w); x += 4) cairo_line_to(cr, x, ground(x));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setVerticalGradient(cr, h * 0.65, h, hex(0x7a4d27), hex(0x4a2c14));
    cairo_fill(cr);
    for (int i = 0; i < 40; ++i) {
        double x = hash01(i, 51, 9) * w, y = h * (0.8 + 0.18 * hash01(i, 52, 9));
        double r = 4 + 7 * hash01(i, 53, 9);
        wrapped(w, x, [&](double px) {
            ellipsePath(cr, px, y, r, r * 0.6);
            setColor(cr, hex(0x9a6a3c), 0.7);
            cairo_fill(cr);
        });
    }
    // Grass blades along the ridge of the ground.
    cairo_new_path(cr);
    for (int x = 0; x <= int(w); x += 3) {
        double y = ground(x);
        // The remainder makes a blade at x = w use the same key as the one at x = 0. In a picture
        // 960 wide the last step lands on 960 and repeats the first blade, which keeps the seam
        // clean.
        double blade = 6 + 10 * hash01(x % int(w), 61, 3);
        cairo_move_to(cr, x - 3, y + 4);
        cairo_line_to(cr, x + (hash01(x % int(w), 62, 3) - 0.5) * 6, y - blade);
        cairo_line_to(cr, x + 3, y + 4);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x4caf3a));
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, ground(0) + 2);
    for (int x = 0; x <= int(w); x += 4) cairo_line_to(cr, x, ground(x) + 2);
    setColor(cr, hex(0x8fd957));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Flowers here and there.
    for (int i = 0; i < 14; ++i) {
        double x = hash01(i, 71, 2) * w;
        // The height is taken at the original x and reused for the copies; that holds because the
        // ground line repeats after w.
        double y = ground(x) - 3;
        Rgb c = i % 3 == 0 ? hex(0xff5a7a) : i % 3 == 1 ? hex(0xffd23f) : hex(0xffffff);
        wrapped(w, x, [&](double px) {
            for (int p = 0; p < 5; ++p) {
                double a = p * 2 * M_PI / 5;
                ellipsePath(cr, px + std::cos(a) * 3, y + std::sin(a) * 3, 2.6, 2.6);
            }
            setColor(cr, c);
            cairo_fill(cr);
            cairo_arc(cr, px, y, 1.6, 0, 2 * M_PI);
            setColor(cr, hex(0xffa000));
            cairo_fill(cr);
        });
    }
}

// A puffy cloud made of overlapping circles, white with a blue-grey belly.
void paintPuffyCloud(cairo_t* cr, double cx, double cy, double width, int seed, double alpha,
                     bool flatBottom) {
    int n = 7;
    // The cloud is built opaque in a group and blended once at the end. Applying `alpha` to the
    // passes instead would let the grey one show through the white.
    cairo_push_group(cr);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            // u runs from -0.43 to 0.43 for the seven puffs. The factor 1 - 0.9 * |u| leaves the
            // middle one at full size and cuts the outer ones to 0.61, which gives the heaped
            // outline.
            double u = (i + 0.5) / n - 0.5;
            double r = width * (0.13 + 0.1 * hash01(i, 1, seed)) * (1 - std::fabs(u) * 0.9);
            // Both passes use the same hash keys and therefore the same puffs. The first draws
            // them a quarter radius lower and slightly larger, and that excess remains as the
            // belly under the white.
            double x = cx + u * width * 0.85, y = cy - r * 0.5 + (pass == 0 ? r * 0.25 : 0);
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r * (pass == 0 ? 1.02 : 1.0), 0, 2 * M_PI);
        }
        if (flatBottom) cairo_rectangle(cr, cx - width * 0.42, cy - width * 0.05, width * 0.84, width * 0.08);
        if (pass == 0)
            setColor(cr, hex(0xb9d3e6));
        else
            setVerticalGradient(cr, cy - width * 0.3, cy + width * 0.05, kWhite, hex(0xe6f1f8));
        cairo_fill(cr);
    }
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// Variant 0 lays six large, nearly opaque clouds; the other lays nine smaller and fainter ones.
// The variant also enters the hash keys and the cloud seeds, so the two layers do not repeat each
// other's arrangement.
void drawCloudLayer(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    int n = j.recipe.variant == 0 ? 6 : 9;
    for (int i = 0; i < n; ++i) {
        double x = (i + 0.5 * hash01(i, 2, j.recipe.variant)) * w / n;
        double y = h * (0.12 + 0.7 * hash01(i, 3, j.recipe.variant + 10));
        // With hash01 from 0 to 1 the widths come out at 140 to 260 for variant 0 and 91 to 169
        // for the other.
        double cw = (j.recipe.variant == 0 ? 200 : 130) * (0.7 + 0.6 * hash01(i, 4, j.recipe.variant));
        double alpha = j.recipe.variant == 0 ? 0.95 : 0.7;
        wrapped(w, x,
                [&](double px) { paintPuffyCloud(cr, px, y, cw, i + 20 * j.recipe.variant, alpha, true); });
    }
}

// The front cloud band at the bottom of the screen. Its two copies do not
// always meet edge to edge: the booster wraps each copy on its own, so the
// next one may start over the inside of the first. Both ends of the band
// therefore sink into its plain body, the same at every x, and the puffs rise
// from there: where one copy starts over another, the plain bodies cover each
// other unseen and its puffs stand in front of the other's. Side by side the
// two ends meet in the same dip, so the band tiles at its width too.
void drawCloudBand(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    const double body = h * 0.7;  // top of the front layer's plain body
    const double fade = 170;      // the puffs grow over this distance from either end
    auto rise = [&](double x) {
        // The distance to the nearer end, scaled to 0 to 1, goes through a smooth step that is
        // flat at both ends, so the puffs swell without a kink. At 85 from an end d is 0.5 and the
        // result 0.5; at 42.5 d is 0.25 and the result 0.156. Wrapped copies outside the picture
        // give a negative distance, which the clamp turns into 0.
        double d = std::clamp(std::min(x, w - x) / fade, 0.0, 1.0);
        return d * d * (3 - 2 * d);
    };
    for (int layer = 0; layer < 2; ++layer) {
        int n = 14;
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            double x = (i + hash01(i, 5, layer)) * w / n;
            double r = h * (0.22 + 0.16 * hash01(i, 6, layer));
            double y = h * (0.45 + layer * 0.15) + r * 0.2;
            wrapped(w, x, [&](double px) {
                // The growth follows the copy's own px and not the x it came from, so a copy
                // hanging over an edge is sunk like anything else at that end.
                double e = rise(px);
                double pr = r * (0.4 + 0.6 * e);
                // Blends the puff's top edge between two places. At e = 0 it lies 4 below the
                // plain body's top and is swallowed by the body; at e = 1 it is at y - r, its full
                // height. The centre is then set pr below the top, so the shrinking radius does
                // not shift the top.
                double top = (body + 4) + (y - r - (body + 4)) * e;
                cairo_new_sub_path(cr);
                cairo_arc(cr, px, top + pr, pr, 0, 2 * M_PI);
            });
        }
        // The layer's body: the back one comes down to the front body's top at the ends.
        double bodyTop = h * (0.6 + layer * 0.1);
        // The body joins the puffs in one path and one gradient, so no border shows between them.
        // It is traced up the left side, along the top and down the right, the same direction as
        // the circles, so they merge under the winding rule.
        cairo_move_to(cr, 0, h);
        // In a picture 220 high the back layer's top climbs from 154 at the ends to 132 inside.
        // For the front layer bodyTop equals `body`, so its plain edge stays level.
        for (int x = 0; x <= int(w); x += 4) cairo_line_to(cr, x, body + (bodyTop - body) * rise(x));
        cairo_line_to(cr, w, h);
        cairo_close_path(cr);
        if (layer == 0)
            setVerticalGradient(cr, h * 0.2, h, hex(0xdbeaf5), hex(0xb5cee2));
        else
            setVerticalGradient(cr, h * 0.35, h, kWhite, hex(0xe3eef6));
        cairo_fill(cr);
    }
}

// The sky of the booster stretch: deep blue above, a warm glow, a sea of cloud below.
void drawHighSky(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    drawSky(cr, w, h, hex(0x1d62c9), hex(0x9ddcff));
    setRadialGradient(cr, w * 0.78, h * 0.12, w * 0.5, hex(0xfff3c4), 0.8, hex(0xfff3c4), 0);
    cairo_paint(cr);
    cairo_arc(cr, w * 0.78, h * 0.12, 40, 0, 2 * M_PI);
    setColor(cr, hex(0xfffbe8));
    cairo_fill(cr);
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6 + 0.2;
        // The rays share the sun's centre and run a full picture width outwards, far enough to
        // leave the picture: at 960 by 640 the farthest corner is about 937 away. They are
        // collected in one path and filled once, so they do not add up where they meet.
        cairo_move_to(cr, w * 0.78, h * 0.12);
        cairo_line_to(cr, w * 0.78 + std::cos(a - 0.06) * w, h * 0.12 + std::sin(a - 0.06) * w);
        cairo_line_to(cr, w * 0.78 + std::cos(a + 0.06) * w, h * 0.12 + std::sin(a + 0.06) * w);
        cairo_close_path(cr);
    }
    setColor(cr, kWhite, 0.07);
    cairo_fill(cr);
    // Nine clouds stand an eighth of the width apart, the last one centred just beyond the right
    // edge. At 960 the spacing is 120 against a width of 230, so they overlap into a closed layer.
    for (int i = 0; i < 9; ++i)
        paintPuffyCloud(cr, (i + 0.5) * w / 8, h * (0.9 + 0.04 * hash01(i, 1, 77)), 230, i + 40, 0.95, true);
    cairo_rectangle(cr, 0, h * 0.93, w, h * 0.07);
    setColor(cr, hex(0xeef6fb));
    cairo_fill(cr);
}

// The radius comes from the width alone and also serves as the centre's y, so the picture has to
// be square. The white reaches alpha 0 at the edge, which leaves the corners empty.
void drawSmokePuff(const Job& j) {
    cairo_t* cr = j.cr();
    double r = j.w() / 2;
    setRadialGradient(cr, r, r, r, kWhite, 0.95, kWhite, 0);
    cairo_paint(cr);
}

// The loading screen and the summary behind the game-over numbers share the
// scenery; the summary adds its panel with the row captions.
void drawSceneryBackdrop(const Job& j) {
    // Variant 0 ends after the title; the other goes on to dim the scene and add the board. The
    // scenery is painted the same way for both.
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    Canvas scenery{int(w), int(h)};
    // The two painters take their size from the canvas in the Job they get, so each is run on a
    // canvas of its own and the result is copied here. They do not read the recipe's variant, so
    // passing this one along changes nothing in their output.
    drawFarScenery(Job{scenery, j.fonts, j.recipe, 0, 1});
    j.canvas.paint(scenery, 0, 0);
    Canvas terrain{int(w), 220};
    drawNearTerrain(Job{terrain, j.fonts, j.recipe, 0, 1});
    // The terrain is 220 high but starts 200 above the bottom, so its lowest 20 rows fall outside
    // the picture.
    j.canvas.paint(terrain, 0, h - 200);
    if (j.recipe.variant == 0) {
        // The title over the loading screen's sky.
        TextStyle st;
        st.size = 92;
        st.gradient = true;
        st.fill = hex(0xfff3a0);
        st.fillBottom = hex(0xf5a623);
        st.outline = hex(0x1f4d1f);
        st.outlineWidth = 7;
        st.shadow = 6;
        st.tracking = 4;
        drawText(cr, j.fonts, "VANTOREL", w / 2, h * 0.2, st);
        return;
    }
    // Game over: the scene dimmed, a wooden board with the captions.
    setColor(cr, hex(0x0b1a2a), 0.45);
    cairo_paint(cr);
    double bx = w * 0.14, by = h * 0.08, bw = w * 0.72, bh = h * 0.7;
    roundedRect(cr, bx + 6, by + 8, bw, bh, 28);
    setColor(cr, kOutline, 0.45);
    cairo_fill(cr);
    roundedRect(cr, bx, by, bw, bh, 28);
    setVerticalGradient(cr, by, by + bh, kWoodLight, kWoodDark);
    cairo_fill(cr);
    roundedRect(cr, bx + 14, by + 14, bw - 28, bh - 28, 18);
    setVerticalGradient(cr, by, by + bh, kCream, kCreamDark);
    cairo_fill(cr);
    TextStyle title;
    title.size = 54;
    title.fill = kWhite;
    title.outline = hex(0x8a2c10);
    title.outlineWidth = 5;
    title.shadow = 4;
    title.yScale = 1;
    // The plate reaches from by - 26 to by + 46; its middle is by + 10, which is where the title
    // goes.
    roundedRect(cr, w * 0.3, by - 26, w * 0.4, 72, 20);
    setVerticalGradient(cr, by - 26, by + 46, hex(0xf36b2a), hex(0xc23a12));
    cairo_fill(cr);
    drawText(cr, j.fonts, "GAME OVER", w / 2, by + 10, title);
    // Captions of the three count-ups; the numbers start at x = 0.62 W.
    const char* rows[] = {"DISTANCE", "COINS", "SCORE"};
    const double ys[] = {0.64, 0.55, 0.45};
    TextStyle cap;
    cap.size = 30;
    cap.fill = kInk;
    cap.yScale = 1;
    for (int i = 0; i < 3; ++i) {
        // The table counts from the bottom, so it is turned over here: with h = 640 the rows land
        // at 230, 288 and 352. The field behind a number starts at 0.605 w, a little left of the
        // 0.62 where the digits begin.
        double y = h * (1 - ys[i]);
        roundedRect(cr, w * 0.605, y - 24, w * 0.23, 48, 12);
        setColor(cr, hex(0x6b3f1d), 0.18);
        cairo_fill(cr);
        // drawText centres its text on x, so moving left by half the measured width lines up the
        // right ends at 0.585 w, whatever the length of the word.
        double tw = textWidth(j.fonts.face(FontId::Bold), rows[i], cap.size);
        drawText(cr, j.fonts, rows[i], w * 0.585 - tw / 2, y, cap);
    }
    // The best-score plate on the left.
    double px = w * 0.25, py = h * (1 - 0.44);
    roundedRect(cr, px - 95, py - 80, 190, 120, 18);
    setVerticalGradient(cr, py - 80, py + 40, hex(0x3a8fd8), hex(0x1d5fa8));
    cairo_fill(cr);
    roundedRect(cr, px - 80, py - 24, 160, 50, 12);
    setColor(cr, hex(0x0e3a66), 0.6);
    cairo_fill(cr);
    // Starts as a copy of the caption style, taking over its size of 30 and its yScale, and then
    // changes the fill and the outline.
    TextStyle best = cap;
    best.fill = kWhite;
    best.outline = hex(0x0e3a66);
    best.outlineWidth = 2;
    drawText(cr, j.fonts, "BEST", px, py - 52, best);
}

// The new-high-score backdrop: a golden burst over a violet sky.
void drawSunburst(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), cx = w / 2, cy = h * 0.45;
    setRadialGradient(cr, cx, cy, w * 0.7, hex(0xffcf4a), 1, hex(0x6a2fb3), 1);
    cairo_paint(cr);
    // The 24 rays are 0.26 radians apart and 0.14 wide, so light and dark stripes come out nearly
    // equal. A length of w takes them past the corners, the farthest of which is about 595 from
    // the centre at 960 by 640.
    for (int i = 0; i < 24; ++i) {
        double a = i * M_PI / 12;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - 0.07) * w, cy + std::sin(a - 0.07) * w);
        cairo_line_to(cr, cx + std::cos(a + 0.07) * w, cy + std::sin(a + 0.07) * w);
        cairo_close_path(cr);
    }
    setColor(cr, kWhite, 0.12);
    cairo_fill(cr);
    for (int i = 0; i < 60; ++i) {
        double x = hash01(i, 1, 91) * w, y = hash01(i, 2, 91) * h, s = 2 + 5 * hash01(i, 3, 91);
        starPath(cr, x, y, s, s * 0.35, 4);
        setColor(cr, kWhite, 0.6);
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------------------
// Earth, grass and wood

void earthBody(cairo_t* cr, double w, double y0, double y1, int seed, int period) {
    // Works on the path the caller has just traced: the fill keeps it, and cairo_clip then uses it
    // up. Strata and stones can be painted carelessly across the whole span because the clip cuts
    // them to the shape. The path is empty afterwards. y0 and y1 are the top and bottom of the
    // shape, and w is how far right from 0 the details are spread.
    setVerticalGradient(cr, y0, y1, kEarthLight, kEarthDark);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    // Strata and stones; `period` > 0 wraps them so the piece tiles.
    for (int i = 0; i < 3; ++i) {
        // The three strata lie at 0.35, 0.55 and 0.75 of the depth.
        double y = y0 + (y1 - y0) * (0.35 + 0.2 * i);
        cairo_move_to(cr, 0, y);
        for (int x = 0; x <= int(w); x += 6)
            cairo_line_to(cr, x, y + (period ? ridge(x, period, seed + i, 3) : std::sin(x * 0.05 + i) * 3));
        setColor(cr, kEarthDark, 0.35);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    // One stone for about every 14 of width, so the 342 wide ground gets 24. Their centres keep 10
    // from the top and 4 from the bottom.
    int n = int(w / 14);
    for (int i = 0; i < n; ++i) {
        double x = hash01(i, 1, seed) * w, y = y0 + 10 + (y1 - y0 - 14) * hash01(i, 2, seed);
        double r = 3 + 6 * hash01(i, 3, seed);
        auto stone = [&](double px) {
            ellipsePath(cr, px, y, r, r * 0.7);
            setColor(cr, kStoneDark);
            cairo_fill(cr);
            ellipsePath(cr, px - r * 0.2, y - r * 0.2, r * 0.75, r * 0.5);
            setColor(cr, kStone);
            cairo_fill(cr);
        };
        if (period)
            wrapped(period, x, stone);
        else
            stone(x);
    }
    // Lifts the clip; without this, whatever the caller paints next, such as the grass above the
    // edge, would be cut to the earth's outline.
    cairo_restore(cr);
}

// Grass blades and a bright rim along a flat top edge at y.
void grassTop(cairo_t* cr, double x0, double x1, double y, int seed, bool wrap) {
    cairo_rectangle(cr, x0, y - 2, x1 - x0, 14);
    setVerticalGradient(cr, y - 2, y + 12, hex(0x5cc23a), hex(0x2f8a2a));
    cairo_fill(cr);
    // With `wrap` the strip's own length becomes the period of the blades; 0 switches the
    // repetition off.
    paintGrassEdge(cr, x0, x1, y, 12, seed, wrap ? int(x1 - x0) : 0);
}

// The plank is built around the origin, so x and y name its centre and it turns about that point.
// The seed picks its tint, which makes neighbouring planks differ while each picture comes out the
// same on every run.
void woodPlank(cairo_t* cr, double x, double y, double w, double h, double angle, int seed) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    roundedRect(cr, -w / 2, -h / 2, w, h, std::min(w, h) * 0.2);
    Rgb c = mix(kWood, kWoodLight, hash01(seed, 1, 5) * 0.6);
    setVerticalGradient(cr, -h / 2, h / 2, shade(c, 1.15), shade(c, 0.8));
    cairo_fill_preserve(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, -w * 0.35, -h * 0.1);
    cairo_line_to(cr, w * 0.3, -h * 0.15);
    setColor(cr, kWoodDark, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (double side : {-1.0, 1.0}) {
        cairo_arc(cr, side * w * 0.36, 0, std::min(w, h) * 0.09, 0, 2 * M_PI);
        setColor(cr, hex(0x3a2a1a));
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// Draws the line three times, one over the other: a dark one 2 wider that leaves a border of 1 on
// both sides, the rope itself, and dashes for the twist. `pts` must hold at least one point, as
// the first is read without a check.
void rope(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, double width) {
    // cairo_stroke consumes the path, so it is traced afresh for each of the three strokes.
    auto path = [&] {
        cairo_new_path(cr);
        cairo_move_to(cr, pts[0].first, pts[0].second);
        for (std::size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].first, pts[i].second);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    path();
    setColor(cr, hex(0x6b4a22));
    cairo_set_line_width(cr, width + 2);
    cairo_stroke(cr);
    path();
    setColor(cr, kRope);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    // Twist marks.
    std::vector<double> dash = {2.0, 4.0};
    // The round caps lengthen the dashes by half the line width at both ends. For a rope 5 wide
    // the marks are stroked 3 wide, so 2 on and 4 off look like 5 on and 1 off.
    cairo_set_dash(cr, dash.data(), 2, 0);
    path();
    setColor(cr, hex(0x8f6a35));
    cairo_set_line_width(cr, width * 0.6);
    cairo_stroke(cr);
    // The dash pattern belongs to the context and would otherwise turn later strokes into dashed
    // ones.
    cairo_set_dash(cr, nullptr, 0, 0);
}

// ---------------------------------------------------------------------------
// Platforms

constexpr double kGroundTop = 12;  // grass line of the ground platforms

// Ground platforms are laid side by side up to 323 points apart (the tablet's
// step; 310 on phones, 328.9 at x 1.06 in the faster designs) and drawn at
// x 0.95, so a body must be wider than 323 / 0.95 = 340 or the sky shows
// through a one-pixel slit between two of them whenever the scroll puts a
// pixel centre there. 342 leaves every joint at least a point of overlap.
constexpr int kGroundBodyWidth = 342;

void groundBody(cairo_t* cr, double x0, double w, double h, int seed, bool tile) {
    // earthBody fills the current path, so this rectangle has to be the last thing traced before
    // the call. The grass follows because it overlaps the earth's upper edge.
    cairo_rectangle(cr, x0, kGroundTop, w, h - kGroundTop);
    earthBody(cr, x0 + w, kGroundTop, h, seed, tile ? int(w) : 0);
    grassTop(cr, x0, x0 + w, kGroundTop, seed + 3, tile);
}

// The ground platform body: tiles with itself side by side.
void drawGroundPlatform(const Job& j) { groundBody(j.cr(), 0, j.w(), j.h(), 11, true); }

// Caps of a platform: drawn at the body's own position, so the picture is
// the body's size plus a cap's width on both sides, the cap on one of them.
constexpr double kCapWidth = 44;

// Paints the left end of a platform; variant 1 gives the right end by mirroring. The rest of the
// picture stays empty, as the body belongs there.
void drawGroundCap(const Job& j) {
    cairo_t* cr = j.cr();
    bool end = j.recipe.variant == 1;
    if (end) {
        // Together the two calls map x to w - x. In the 430 wide picture the cap, which covers 0
        // to 74, comes out at 356 to 430.
        cairo_translate(cr, j.w(), 0);
        cairo_scale(cr, -1, 1);
    }
    double h = j.h();
    // A rounded earth end that reaches a little under the body.
    cairo_new_path(cr);
    // The body begins at kCapWidth, so ending the cap 30 further in gives an overlap of 30 that
    // hides the joint.
    cairo_move_to(cr, kCapWidth + 30, kGroundTop);
    cairo_line_to(cr, 18, kGroundTop);
    cairo_curve_to(cr, 2, kGroundTop + 6, 0, h * 0.45, 14, h * 0.7);
    cairo_curve_to(cr, 26, h * 0.95, kCapWidth + 10, h, kCapWidth + 30, h);
    cairo_close_path(cr);
    earthBody(cr, kCapWidth + 30, kGroundTop, h, 17, 0);
    grassTop(cr, 14, kCapWidth + 30, kGroundTop, 19, false);
    // Overhanging grass and a hanging root.
    ellipsePath(cr, 20, kGroundTop + 4, 14, 7);
    setColor(cr, hex(0x3f9e34));
    cairo_fill(cr);
    cairo_move_to(cr, 24, h * 0.6);
    cairo_curve_to(cr, 16, h * 0.75, 22, h * 0.85, 12, h * 0.98);
    setColor(cr, kEarthDark);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// The ceiling platform: a rocky ledge hanging from above, roots and vines below.
void ceilingBody(cairo_t* cr, double x0, double w, double h, int seed) {
    // The lowest 16 rows are kept free of earth for the moss and the vines that hang below it.
    double bottom = h - 16;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, 0);
    cairo_line_to(cr, x0 + w, 0);
    cairo_line_to(cr, x0 + w, bottom - 10);
    for (int i = 10; i >= 0; --i) {
        double x = x0 + w * i / 10.0;
        // The comparison counts as 0 at i = 0 and i = 10, so both ends lie at bottom - 10 exactly
        // and only the points between them wander, by up to 10. That lets neighbouring ledges meet
        // at the same height whatever the seed.
        cairo_line_to(cr, x, bottom - 10 + 10 * std::sin(i * 1.7 + seed) * (i % 10 != 0));
    }
    cairo_close_path(cr);
    earthBody(cr, x0 + w, 0, bottom, seed, 0);
    // Moss on the underside.
    cairo_new_path(cr);
    for (int i = 0; i <= 10; ++i) {
        double x = x0 + w * i / 10.0;
        // Repeats the formula of the underside so that the moss sits on its corner points; the two
        // must be changed together.
        double y = bottom - 10 + 10 * std::sin(i * 1.7 + seed) * (i % 10 != 0);
        ellipsePath(cr, x, y, w / 16, 6);
    }
    setColor(cr, hex(0x3f8f34));
    cairo_fill(cr);
    for (int i = 0; i < int(w / 40); ++i) {
        double x = x0 + 14 + hash01(i, 1, seed) * (w - 28);
        double len = 8 + 14 * hash01(i, 2, seed);
        cairo_move_to(cr, x, bottom - 6);
        cairo_curve_to(cr, x + 4, bottom + len * 0.3, x - 4, bottom + len * 0.6, x + 2, bottom - 6 + len + 6);
        setColor(cr, hex(0x2f7a2a));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
        ellipsePath(cr, x + 2, bottom + len, 3, 2);
        setColor(cr, kLeafLight);
        cairo_fill(cr);
    }
    // A dark band where the ledge meets the sky above the screen.
    cairo_rectangle(cr, x0, 0, w, 8);
    setColor(cr, kEarthDark);
    cairo_fill(cr);
}

void drawCeilingPlatform(const Job& j) { ceilingBody(j.cr(), 0, j.w(), j.h(), 23); }

// Mirrors for variant 1 like the ground cap and also reaches 30 under the body. `bottom` is worked
// out from the height just as in ceilingBody, so both pictures need the same height for their
// undersides to agree.
void drawCeilingCap(const Job& j) {
    cairo_t* cr = j.cr();
    if (j.recipe.variant == 1) {
        cairo_translate(cr, j.w(), 0);
        cairo_scale(cr, -1, 1);
    }
    double h = j.h(), bottom = h - 16;
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 0);
    cairo_line_to(cr, kCapWidth + 30, 0);
    cairo_line_to(cr, kCapWidth + 30, bottom - 6);
    cairo_curve_to(cr, kCapWidth, bottom + 4, 26, bottom - 4, 14, bottom * 0.6);
    cairo_curve_to(cr, 6, bottom * 0.35, 0, bottom * 0.15, 4, 0);
    cairo_close_path(cr);
    earthBody(cr, kCapWidth + 30, 0, bottom, 29, 0);
    cairo_move_to(cr, 22, bottom * 0.7);
    cairo_curve_to(cr, 18, bottom, 26, bottom + 6, 20, h - 2);
    setColor(cr, hex(0x2f7a2a));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// A floating island: grass on top, earth and rock tapering below.
void islandShape(cairo_t* cr, double cx, double top, double w, double depth, double taper, int seed) {
    // Traces the flat top from left to right and comes back along the underside. Like the other
    // shapes given to earthBody, it leaves the path open for use and paints nothing itself.
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w / 2, top);
    cairo_line_to(cr, cx + w / 2, top);
    int n = 8;
    for (int i = 0; i <= n; ++i) {
        double u = double(i) / n;
        double x = cx + w / 2 - u * w;
        double bulge = std::sin(u * M_PI);
        // The sine is 0 at both ends and 1 in the middle, and the power shapes the flanks. A
        // quarter of the way in it is 0.707: a taper of 0.6 gives 0.81 of the depth, a blunt
        // block, while 1.6 gives 0.57, a point. The random factor cuts the depth by up to 15
        // percent for a rough edge.
        double y = top + depth * std::pow(bulge, taper) * (0.85 + 0.15 * hash01(i, 1, seed));
        cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void drawFloatingIsland(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), top = 14;
    int seed = 31 + j.recipe.variant;
    double taper = j.recipe.variant == 1 ? 1.6 : 0.6;  // kind 25 narrows to a point
    // The island is narrower than its picture so that the bushes at its ends have room. At 240
    // wide the island takes 192; a bush is centred 86 from the middle, where the edge of the
    // picture is 120 away.
    double iw = w * (j.recipe.variant == 1 ? 0.72 : 0.8);
    islandShape(cr, w / 2, top, iw, h - top - 4, taper, seed);
    earthBody(cr, w, top, h, seed, 0);
    // Rocks and hanging roots on the underside.
    for (int i = 0; i < 4; ++i) {
        double x = w / 2 + (hash01(i, 3, seed) - 0.5) * iw * 0.6;
        cairo_move_to(cr, x, top + (h - top) * 0.4);
        cairo_curve_to(cr, x + 6, top + (h - top) * 0.6, x - 6, top + (h - top) * 0.8, x + 2,
                       top + (h - top) * (0.85 + 0.1 * hash01(i, 4, seed)));
        setColor(cr, kEarthDark);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    grassTop(cr, w / 2 - iw / 2, w / 2 + iw / 2, top, seed, false);
    for (double side : {-1.0, 1.0}) {
        // Adding `side` gives the two bushes seeds that differ by 2, so they are not copies of
        // each other.
        paintLeafCluster(cr, w / 2 + side * iw * 0.45, top + 2, 16, 11, hex(0x3f9e34), seed + int(side) + 5);
    }
}

// A tall floating rock column with a grassy cap (kind 34).
void drawRockColumn(const Job& j) {
    // Fills and outlines its shape directly instead of going through earthBody, since this is bare
    // rock without strata or stones.
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), cx = w / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.4, 16);
    cairo_line_to(cr, cx + w * 0.4, 16);
    cairo_curve_to(cr, cx + w * 0.42, h * 0.4, cx + w * 0.3, h * 0.75, cx + w * 0.05, h - 4);
    cairo_curve_to(cr, cx - w * 0.2, h * 0.8, cx - w * 0.44, h * 0.4, cx - w * 0.4, 16);
    cairo_close_path(cr);
    setVerticalGradient(cr, 0, h, hex(0xa4a7ad), hex(0x55585f));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x3b3d42));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    for (int i = 0; i < 6; ++i) {
        double y = 30 + i * (h - 50) / 6;
        cairo_move_to(cr, cx - w * 0.3 + 10 * hash01(i, 1, 4), y);
        cairo_line_to(cr, cx + w * 0.1 * hash01(i, 2, 4), y + 12);
        setColor(cr, hex(0x3b3d42), 0.5);
        cairo_stroke(cr);
    }
    // The grass is 0.42 w to each side against the rock's 0.4, so it hangs slightly over both
    // edges.
    grassTop(cr, cx - w * 0.42, cx + w * 0.42, 16, 44, false);
    paintLeafCluster(cr, cx - w * 0.3, 16, 14, 9, hex(0x3f9e34), 45);
}

// The ceiling edge of the hard designs: a rock shelf whose upper side shows
// one tall spike on the left and a knob on the right (mirrored at the top).
void drawRockShelf(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    double X = w / 2, Y = h / 2;  // picture centre; hit boxes are set from it, y up
    // Turns a height above the centre, as a fraction of h, into a picture y. In the 120 high
    // picture up(0.47), the top of the spike, is 3.6 and up(0.05) is 54.
    auto up = [&](double fy) { return Y - fy * h; };
    cairo_new_path(cr);
    cairo_move_to(cr, 0, h);
    // The left and right edges both meet the crest at up(0.05), so shelves laid side by side join
    // without a step.
    cairo_line_to(cr, 0, up(0.05));
    cairo_curve_to(cr, X - 0.48 * w, up(0.25), X - 0.46 * w, up(0.45), X - 0.38 * w, up(0.47));
    cairo_curve_to(cr, X - 0.3 * w, up(0.45), X - 0.26 * w, up(0.3), X - 0.18 * w, up(0.22));
    cairo_curve_to(cr, X - 0.1 * w, up(0.28), X + 0.2 * w, up(0.3), X + 0.29 * w, up(0.24));
    cairo_curve_to(cr, X + 0.31 * w, up(0.34), X + 0.4 * w, up(0.36), X + 0.42 * w, up(0.24));
    cairo_curve_to(cr, X + 0.46 * w, up(0.15), w, up(0.1), w, up(0.05));
    cairo_line_to(cr, w, h);
    cairo_close_path(cr);
    setVerticalGradient(cr, 0, h, hex(0x9da1a8), hex(0x4d5057));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x34363b));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 9; ++i) {
        double x = hash01(i, 1, 71) * w, y = Y + hash01(i, 2, 71) * h * 0.4;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 14, y + 6);
        setColor(cr, hex(0x34363b), 0.5);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // Moss tufts on the crest.
    paintLeafCluster(cr, X - 0.05 * w, up(0.27), 18, 7, hex(0x3f9e34), 72);
    paintLeafCluster(cr, X + 0.12 * w, up(0.29), 14, 6, hex(0x3f9e34), 73);
}

// A wooden watchtower cabin with a thatched roof (kind 24).
void drawTowerTop(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), X = w / 2, Y = h / 2;
    auto up = [&](double fy) { return Y - fy * h; };
    // Cabin: planks from -0.455H to +0.245H, 0.75W wide.
    double left = X - 0.375 * w, right = X + 0.375 * w, top = up(0.2), bottom = up(-0.455);
    // Six planks side by side, each as tall as the cabin.
    for (int i = 0; i < 6; ++i) {
        // A sixth of the cabin per plank, less 1 for the gap. At 200 wide the cabin measures 150,
        // so the planks are 24 wide at intervals of 25.
        double x = left + (i + 0.5) * (right - left) / 6;
        woodPlank(cr, x, (top + bottom) / 2, (right - left) / 6 - 1, bottom - top, 0, i + 3);
    }
    cairo_rectangle(cr, left - 6, bottom - 14, right - left + 12, 14);
    setVerticalGradient(cr, bottom - 14, bottom, kWoodLight, kWoodDark);
    cairo_fill_preserve(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Window with a dark opening.
    roundedRect(cr, X - 0.12 * w, up(0.05), 0.24 * w, 0.2 * h, 6);
    setColor(cr, hex(0x2a1a10));
    cairo_fill(cr);
    // Roof: a pointed thatch from +0.16H to +0.48H.
    cairo_new_path(cr);
    // The roof follows the cabin so that it covers the plank tops. In the 200 by 240 picture those
    // are at y = 72, where the roof already reaches about 81 to each side against the cabin's 75.
    cairo_move_to(cr, X - 0.46 * w, up(0.16));
    cairo_line_to(cr, X, up(0.49));
    cairo_line_to(cr, X + 0.46 * w, up(0.16));
    cairo_close_path(cr);
    setVerticalGradient(cr, up(0.49), up(0.16), hex(0xe3b65a), hex(0xa5732a));
    cairo_fill_preserve(cr);
    setColor(cr, kWoodDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The straw lines fan out from near the peak to points spread evenly along the eaves; the two
    // outermost positions are left out because the roof's outline already runs there.
    for (int i = 1; i < 8; ++i) {
        double u = i / 8.0;
        cairo_move_to(cr, X, up(0.48));
        cairo_line_to(cr, X - 0.46 * w + u * 0.92 * w, up(0.17));
        setColor(cr, hex(0x8a5e22), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    cairo_arc(cr, X, up(0.47), 5, 0, 2 * M_PI);
    setColor(cr, kRed);
    cairo_fill(cr);
}

// A steep jungle hillside rising to the right (mirrored for the other side).
void drawSlope(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The surface follows the steps the hit boxes take: from the top-right
    // corner down and to the left.
    std::vector<std::pair<double, double>> surface = {{w - 10, 30},   {w - 44, 44},   {w - 74, 86},
                                                      {w - 104, 134}, {w - 164, 222}, {w * 0.12, h - 40},
                                                      {0, h - 20}};
    cairo_new_path(cr);
    cairo_move_to(cr, w, h);
    cairo_line_to(cr, w, 26);
    // The same points shape the earth here and the grass stroke below, so the grass follows any
    // change to them. The first five are measured in pixels from the right edge, so they keep
    // their spacing if the picture gets wider.
    for (auto& p : surface) cairo_line_to(cr, p.first, p.second);
    cairo_line_to(cr, 0, h);
    cairo_close_path(cr);
    earthBody(cr, w, 20, h, 81, 0);
    // Grass along the slope.
    cairo_new_path(cr);
    cairo_move_to(cr, w, 26);
    for (auto& p : surface) cairo_line_to(cr, p.first, p.second);
    setColor(cr, hex(0x3f9e34));
    cairo_set_line_width(cr, 12);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    // Comparing i + 1 with the size stops one short of the last point, which has no successor to
    // form a segment with.
    for (std::size_t i = 0; i + 1 < surface.size(); ++i) {
        auto [x0, y0] = surface[i];
        auto [x1, y1] = surface[i + 1];
        for (int k = 0; k < 5; ++k) {
            // Five blades per segment, at 0.1, 0.3, 0.5, 0.7 and 0.9 of its length, so short
            // segments are grown more densely than long ones.
            double u = (k + 0.5) / 5, x = x0 + (x1 - x0) * u, y = y0 + (y1 - y0) * u;
            cairo_move_to(cr, x - 3, y);
            cairo_line_to(cr, x - 1, y - 10 - 4 * hash01(int(i), k, 3));
            cairo_line_to(cr, x + 3, y);
            cairo_close_path(cr);
        }
    }
    setColor(cr, hex(0x6ccf47));
    cairo_fill(cr);
    paintLeafCluster(cr, w - 40, 40, 22, 14, hex(0x3f9e34), 84);
    paintLeafCluster(cr, w - 150, 200, 18, 12, hex(0x3f9e34), 85);
}

// Bridge pieces: planks along a sagging line with a rope rail above.
void drawBridge(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The rest of the drawing is derived from these points: the rail 34 above, the planks along
    // them and the lower rope 20 below. A new piece needs nothing more than its own deck.
    std::vector<std::pair<double, double>> deck;  // points in picture coordinates
    // Decks follow the hit boxes of each piece (fractions of W and H, y up).
    switch (j.recipe.variant) {
        case 7:  // a steep drop to the right
            for (int i = 0; i <= 6; ++i) {
                // In the 200 by 240 picture this runs from about (44, 30) to (124, 104).
                double u = i / 6.0;
                deck.push_back({w * (0.5 - 0.35 + u * 0.4) + 14, h * (0.5 - 0.253 - 0.12 + u * 0.308)});
            }
            break;
        case 9:  // a gentle fall
            for (int i = 0; i <= 8; ++i) {
                // At 150 high the deck falls from y = 91.5 to 118.5. The next case runs the same
                // heights in reverse, so one piece can lead on from the other.
                double u = i / 8.0;
                deck.push_back({u * w, h * (0.5 + 0.31 + u * 0.18) - 30});
            }
            break;
        case 10:  // a gentle rise
            for (int i = 0; i <= 8; ++i) {
                double u = i / 8.0;
                deck.push_back({u * w, h * (0.5 + 0.49 - u * 0.18) - 30});
            }
            break;
        default:  // 11: a steeper rise
            for (int i = 0; i <= 7; ++i) {
                double u = i / 7.0;
                deck.push_back({w * (0.05 + u * 0.75), h * (0.5 + 0.28 - u * 0.42) - 35});
            }
            break;
    }
    // Rail rope above the deck, and hangers.
    std::vector<std::pair<double, double>> rail;
    for (auto& p : deck) rail.push_back({p.first, p.second - 34});
    // Every second point gets a hanger. They are painted before the rail and the planks, which
    // then cover their ends.
    for (std::size_t i = 0; i < deck.size(); i += 2) {
        cairo_move_to(cr, rail[i].first, rail[i].second);
        cairo_line_to(cr, deck[i].first, deck[i].second);
        setColor(cr, hex(0x8f6a35));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    rope(cr, rail, 3);
    // Planks across the deck line.
    double total = 0;
    for (std::size_t i = 1; i < deck.size(); ++i)
        total += std::hypot(deck[i].first - deck[i - 1].first, deck[i].second - deck[i - 1].second);
    // One plank for about every 17 of deck length, but at least 3. The 360 wide pieces measure 361
    // along the slope, which gives 21 planks 17.2 apart; at 15 wide they leave gaps of about 2.
    int planks = std::max(3, int(total / 17));
    for (int k = 0; k < planks; ++k) {
        // Finds the plank's place by distance along the deck: `run` is the length before the
        // current segment, and the first segment that reaches `target` holds the plank. The added
        // 0.5 puts planks in the middle of their shares, half a gap away from both ends.
        double target = (k + 0.5) * total / planks, run = 0;
        for (std::size_t i = 1; i < deck.size(); ++i) {
            double seg = std::hypot(deck[i].first - deck[i - 1].first, deck[i].second - deck[i - 1].second);
            if (run + seg >= target) {
                double u = (target - run) / seg;
                double x = deck[i - 1].first + (deck[i].first - deck[i - 1].first) * u;
                double y = deck[i - 1].second + (deck[i].second - deck[i - 1].second) * u;
                double a = std::atan2(deck[i].second - deck[i - 1].second, deck[i].first - deck[i - 1].first);
                // The angle of the segment tilts the plank so that it stands square to the deck.
                woodPlank(cr, x, y + 6, 15, 30, a, k);
                break;
            }
            run += seg;
        }
    }
    std::vector<std::pair<double, double>> lower;
    for (auto& p : deck) lower.push_back({p.first, p.second + 20});
    // Painted after the planks, so it runs across them near their lower ends.
    rope(cr, lower, 2.5);
}

void drawBrokenBridge(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    if (j.recipe.variant == 0) {
        // Two broken planks and a snapped rope end.
        woodPlank(cr, w * 0.37, h * 0.5, w * 0.36, 22, -0.35, 1);
        woodPlank(cr, w * 0.62, h * 0.66, w * 0.26, 20, 0.5, 2);
        rope(cr, {{w * 0.05, h * 0.12}, {w * 0.25, h * 0.3}, {w * 0.4, h * 0.42}}, 3);
        rope(cr, {{w * 0.55, h * 0.45}, {w * 0.7, h * 0.62}, {w * 0.75, h * 0.85}}, 3);
    } else {
        // A dangling bridge section: three planks on two ropes.
        rope(cr, {{w * 0.3, h * 0.05}, {w * 0.38, h * 0.3}, {w * 0.45, h * 0.7}}, 3);
        rope(cr, {{w * 0.75, h * 0.05}, {w * 0.72, h * 0.3}, {w * 0.7, h * 0.7}}, 3);
        for (int i = 0; i < 3; ++i)
            woodPlank(cr, w * 0.57, h * (0.35 + i * 0.16), w * 0.46, 18, 0.1 * (i - 1), i);
    }
}

void drawBarrel(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.14, h * 0.06);
    cairo_curve_to(cr, w * 0.02, h * 0.3, w * 0.02, h * 0.7, w * 0.14, h * 0.94);
    cairo_line_to(cr, w * 0.86, h * 0.94);
    cairo_curve_to(cr, w * 0.98, h * 0.7, w * 0.98, h * 0.3, w * 0.86, h * 0.06);
    cairo_close_path(cr);
    setLinearGradient(cr, 0, 0, w, 0,
                      {{0, {0.4, 0.22, 0.1}}, {0.4, {0.78, 0.5, 0.26}}, {1, {0.36, 0.2, 0.09}}});
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
    for (int i = 1; i < 5; ++i) {
        cairo_move_to(cr, w * i / 5.0, h * 0.07);
        // The factor (i - 2.5) * 3 bows the four lines by -4.5, -1.5, 1.5 and 4.5 at the control
        // points, outwards from the middle, so they follow the bulge of the barrel.
        cairo_curve_to(cr, w * i / 5.0 + (i - 2.5) * 3, h * 0.4, w * i / 5.0 + (i - 2.5) * 3, h * 0.6,
                       w * i / 5.0, h * 0.93);
        setColor(cr, hex(0x4a2a12), 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    for (double y : {0.18, 0.82}) {
        cairo_move_to(cr, w * 0.08, h * y);
        cairo_line_to(cr, w * 0.92, h * y);
        setColor(cr, hex(0x5f6670));
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
        cairo_move_to(cr, w * 0.08, h * y - 1.5);
        cairo_line_to(cr, w * 0.92, h * y - 1.5);
        setColor(cr, hex(0xb8c0c8));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    // A danger mark: the barrel is full of powder.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.5, h * 0.33);
    cairo_line_to(cr, w * 0.78, h * 0.66);
    cairo_line_to(cr, w * 0.22, h * 0.66);
    cairo_close_path(cr);
    setColor(cr, kGold);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 1.5);
    TextStyle st;
    st.size = 16;
    st.fill = kOutline;
    st.yScale = 1;
    drawText(cr, j.fonts, "!", w * 0.5, h * 0.57, st);
}

void drawRope(const Job& j) {
    double w = j.w(), y = j.h() / 2;
    std::vector<std::pair<double, double>> pts;
    // The sway is at most 0.8 around the middle. rope() draws 5 + 2 wide, so in a picture 12 high
    // the rope stays between about 1.7 and 10.3.
    for (int i = 0; i <= 10; ++i) pts.push_back({3 + (w - 6) * i / 10.0, y + std::sin(i * 0.9) * 0.8});
    rope(j.cr(), pts, 5);
}

// ---------------------------------------------------------------------------
// Trees and rocks

void trunk(cairo_t* cr, double x0, double y0, double x1, double y1, double bend, double w0, double w1) {
    // Both control points of a side share this middle position, so the trunk bows by three
    // quarters of `bend` at half height. w0 and w1 are the widths at the start and the end,
    // measured horizontally, and the bark lines follow with a sine of the same sign.
    double mx = (x0 + x1) / 2 + bend, my = (y0 + y1) / 2;
    cairo_new_path(cr);
    cairo_move_to(cr, x0 - w0 / 2, y0);
    cairo_curve_to(cr, mx - w0 / 2, my, mx - w1 / 2, my, x1 - w1 / 2, y1);
    cairo_line_to(cr, x1 + w1 / 2, y1);
    cairo_curve_to(cr, mx + w1 / 2, my, mx + w0 / 2, my, x0 + w0 / 2, y0);
    cairo_close_path(cr);
    setLinearGradient(cr, x0 - w0, 0, x0 + w0, 0,
                      {{0, {0.36, 0.22, 0.11}}, {0.45, {0.62, 0.42, 0.24}}, {1, {0.3, 0.18, 0.08}}});
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2);
    // Bark lines.
    for (int i = 1; i < 6; ++i) {
        double u = i / 6.0;
        double x = x0 + (x1 - x0) * u + bend * std::sin(u * M_PI), y = y0 + (y1 - y0) * u;
        double ww = w0 + (w1 - w0) * u;
        cairo_move_to(cr, x - ww * 0.3, y);
        cairo_line_to(cr, x + ww * 0.1, y - 6);
        setColor(cr, kOutline, 0.4);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// The frond is drawn along the x axis with its tip bent towards positive y, then turned by `angle`
// about (x, y), its root. With y pointing down, an angle of 0 points right and small negative ones
// rise.
void palmFrond(cairo_t* cr, double x, double y, double angle, double len, Rgb color) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, len * 0.3, -len * 0.22, len * 0.7, -len * 0.12, len, len * 0.18);
    cairo_curve_to(cr, len * 0.7, len * 0.06, len * 0.3, len * 0.04, 0, len * 0.06);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill_preserve(cr);
    setColor(cr, shade(color, 0.55));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Leaflets.
    for (int i = 1; i < 9; ++i) {
        double u = i / 9.0;
        double px = len * u, py = -len * 0.15 * std::sin(u * M_PI) + len * 0.1 * u * u;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + len * 0.06, py + len * 0.16);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + len * 0.1, py - len * 0.1);
    }
    setColor(cr, shade(color, 0.7));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The cases place their parts in fractions of the picture from its centre, with y up: py(0.5) is
// the top edge and py(-0.5) the bottom. Trunks and branches come before the leaf clusters, which
// cover where they end.
void drawTree(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), X = w / 2, Y = h / 2;
    auto px = [&](double fx) { return X + fx * w; };
    auto py = [&](double fy) { return Y - fy * h; };  // y up from the centre
    switch (j.recipe.variant) {
        case 1: {  // a broad jungle tree: layered crowns wide in the middle and up to the right
            trunk(cr, px(-0.02), h, px(0.02), py(0.0), 8, 30, 20);
            trunk(cr, px(0.0), py(-0.05), px(0.3), py(0.3), -6, 12, 7);
            trunk(cr, px(0.0), py(-0.1), px(-0.33), py(0.14), 6, 12, 7);
            paintLeafCluster(cr, px(0.0), py(0.0), w * 0.44, h * 0.13, kLeaf, 1);
            paintLeafCluster(cr, px(-0.35), py(0.16), w * 0.12, h * 0.09, kLeaf, 2);
            paintLeafCluster(cr, px(0.2), py(0.2), w * 0.22, h * 0.1, kLeaf, 3);
            paintLeafCluster(cr, px(0.32), py(0.38), w * 0.11, h * 0.13, kLeafLight, 4);
            paintLeafCluster(cr, px(0.0), py(-0.28), w * 0.36, h * 0.06, kLeafDark, 5);
            break;
        }
        case 2: {  // a palm: trunk left of centre, wide thin crown near the top
            trunk(cr, px(-0.12), h, px(0.0), py(0.36), -14, 24, 14);
            // The fronds share one root at the top of the trunk. These four fan out below it from
            // 0.3 to 1.65 radians, and the ones added afterwards lie over them.
            for (int i = 0; i < 4; ++i)
                palmFrond(cr, px(0.0), py(0.36), 0.3 + i * 0.45, w * 0.42, i % 2 ? kLeafLight : kLeaf);
            palmFrond(cr, px(0.0), py(0.36), -0.15, w * 0.44, kLeaf);
            palmFrond(cr, px(0.0), py(0.36), 0.35, w * 0.4, kLeafLight);
            palmFrond(cr, px(0.0), py(0.36), M_PI + 0.15, w * 0.44, kLeaf);
            palmFrond(cr, px(0.0), py(0.36), M_PI - 0.35, w * 0.4, kLeafLight);
            palmFrond(cr, px(0.0), py(0.36), -M_PI / 2 - 0.3, w * 0.3, kLeafDark);
            for (int i = 0; i < 3; ++i) {
                cairo_arc(cr, px(-0.02 + 0.03 * i), py(0.33), 6, 0, 2 * M_PI);
                setColor(cr, hex(0x6b4a1a));
                cairo_fill(cr);
            }
            break;
        }
        default: {  // 3, 4: tall trunks with one long branch to the left
            bool vines = j.recipe.variant == 4;
            trunk(cr, px(0.09), h, px(0.08), py(0.5) + 20, vines ? -6 : 6, 28, 16);
            trunk(cr, px(0.05), py(0.06), px(-0.42), py(0.1), 8, 12, 6);
            Rgb crown = vines ? hex(0x3d8f52) : kLeaf;
            // `vines` counts as 0 or 1 in the seeds, so the two trees get different leaves from
            // the same calls: 6 or 7, 8 or 9, 10 or 11.
            paintLeafCluster(cr, px(0.08), py(0.42), w * 0.3, h * 0.09, crown, 6 + vines);
            paintLeafCluster(cr, px(-0.36), py(0.11), w * 0.16, h * 0.05, crown, 8 + vines);
            paintLeafCluster(cr, px(0.2), py(0.3), w * 0.14, h * 0.05, kLeafLight, 10 + vines);
            if (vines) {
                for (int i = 0; i < 3; ++i) {
                    double x = px(-0.32 + i * 0.12);
                    cairo_move_to(cr, x, py(0.09));
                    // The vines start along the branch and each ends 0.04 of the height lower than
                    // the one before.
                    cairo_curve_to(cr, x + 6, py(0.0), x - 6, py(-0.08), x + 2, py(-0.12 - 0.04 * i));
                    setColor(cr, hex(0x2f7a2a));
                    cairo_set_line_width(cr, 2.5);
                    cairo_stroke(cr);
                }
            } else {
                for (int i = 0; i < 3; ++i) {
                    cairo_arc(cr, px(0.0 + 0.1 * i), py(0.36 - 0.04 * i), 5, 0, 2 * M_PI);
                    setColor(cr, hex(0xff7043));
                    cairo_fill(cr);
                }
            }
            break;
        }
    }
}

// Hanging trees grow down from a ledge: roots at the top, crown below.
void drawHangingTree(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), X = w / 2, Y = h / 2;
    bool wide = j.recipe.variant == 2;
    // The trunk starts at the picture's top edge, where the ledge is, and tapers from 24 to 12 on
    // its way down. The wide variant bends the other way.
    trunk(cr, X - w * 0.03, 0, X - w * 0.05, Y + h * 0.2, wide ? 8 : -8, 24, 12);
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, X - w * 0.03, 6);
        // The factors shrink to 0 at i = 1 and change sign at i = 2, so the three roots end left
        // of the middle, at it and right of it.
        cairo_curve_to(cr, X - w * (0.1 - 0.1 * i), 10, X - w * (0.16 - 0.16 * i), 4, X - w * (0.2 - 0.2 * i),
                       0);
        setColor(cr, kEarthDark);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    if (wide) {
        paintLeafCluster(cr, X, Y + h * 0.03, w * 0.42, h * 0.17, kLeaf, 51);
        paintLeafCluster(cr, X - w * 0.05, Y + h * 0.26, w * 0.16, h * 0.12, kLeafDark, 52);
    } else {
        paintLeafCluster(cr, X - w * 0.08, Y, w * 0.24, h * 0.17, kLeaf, 53);
        paintLeafCluster(cr, X - w * 0.03, Y + h * 0.2, w * 0.12, h * 0.14, kLeafDark, 54);
    }
    for (int i = 0; i < 4; ++i) {
        double x = X - w * 0.3 + i * w * 0.2;
        cairo_move_to(cr, x, Y);
        cairo_curve_to(cr, x + 5, Y + h * 0.15, x - 5, Y + h * 0.25, x, Y + h * (0.3 + 0.05 * (i % 2)));
        setColor(cr, hex(0x2f7a2a));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
}

// Boulders: a shaded lumpy outline with cracks and moss on top.
void boulder(cairo_t* cr, const std::vector<std::pair<double, double>>& pts, int seed) {
    cairo_new_path(cr);
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto [x0, y0] = pts[i];
        auto [x1, y1] = pts[(i + 1) % n];
        // The outline starts halfway between the first two points, and every curve runs from one
        // such halfway mark to the next with both controls on the point between them. The points
        // pull the line without being touched. With (0, 0), (10, 0) and (10, 10) the curve goes
        // from (5, 0) to (10, 5) and passes (9.4, 0.6). The remainders lead the last curve back to
        // the start.
        if (i == 0) cairo_move_to(cr, (x0 + x1) / 2, (y0 + y1) / 2);
        auto [x2, y2] = pts[(i + 2) % n];
        cairo_curve_to(cr, x1, y1, x1, y1, (x1 + x2) / 2, (y1 + y2) / 2);
    }
    cairo_close_path(cr);
    double top = 1e9, bottom = -1e9;
    // The gradient needs the real height of the shape, so the extremes are searched for among the
    // points.
    for (auto& p : pts) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    setVerticalGradient(cr, top, bottom, hex(0xb2b5bb), hex(0x5a5d64));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    // The clip keeps the path for the stroke. As the stroke is clipped to the shape, just its
    // inner half, 1.25 wide, remains, and the cracks cannot run out over the edge.
    cairo_clip_preserve(cr);
    setColor(cr, hex(0x34363b));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The cracks spread between the first point and the one halfway through the list. The
        // callers list their points from the lower left over the top to the lower right, so this
        // covers the left and middle of the rock.
        double x = pts[0].first + (pts[n / 2].first - pts[0].first) * hash01(i, 1, seed);
        double y = top + (bottom - top) * (0.3 + 0.5 * hash01(i, 2, seed));
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + 10, y + 8);
        cairo_line_to(cr, x + 14, y + 20);
        setColor(cr, hex(0x3b3d42), 0.55);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
    cairo_new_path(cr);
}

void drawRock(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h(), X = w / 2, Y = h / 2;
    // Takes fractions of the picture from its centre with y up, so P(-0.5, -0.5) is the lower left
    // corner. The lowest points lie at -0.48 or -0.49, which sets the rocks down just above the
    // bottom edge.
    auto P = [&](double fx, double fy) { return std::make_pair(X + fx * w, Y - fy * h); };
    switch (j.recipe.variant) {
        case 8:  // a rock pile
            boulder(cr,
                    {P(-0.3, -0.48), P(-0.32, -0.15), P(-0.2, 0.15), P(-0.08, 0.38), P(0.1, 0.36),
                     P(0.3, 0.1), P(0.32, -0.2), P(0.3, -0.48)},
                    81);
            paintLeafCluster(cr, X - w * 0.05, Y - h * 0.36, w * 0.14, h * 0.05, hex(0x3f9e34), 82);
            break;
        case 14:  // a big mossy boulder
            boulder(cr,
                    {P(-0.46, -0.48), P(-0.48, -0.1), P(-0.3, 0.3), P(-0.05, 0.46), P(0.25, 0.42),
                     P(0.44, 0.12), P(0.47, -0.25), P(0.4, -0.48)},
                    83);
            paintLeafCluster(cr, X - w * 0.1, Y - h * 0.42, w * 0.22, h * 0.07, hex(0x3f9e34), 84);
            paintLeafCluster(cr, X + w * 0.22, Y - h * 0.36, w * 0.1, h * 0.05, hex(0x4caf3a), 85);
            break;
        case 20:  // a spire: wide base, narrow tip right of centre
            boulder(cr,
                    {P(-0.3, -0.48), P(-0.26, -0.2), P(-0.1, 0.1), P(0.06, 0.46), P(0.19, 0.44), P(0.2, 0.1),
                     P(0.24, -0.2), P(0.28, -0.48)},
                    86);
            paintLeafCluster(cr, X + w * 0.12, Y - h * 0.44, w * 0.06, h * 0.03, hex(0x3f9e34), 87);
            break;
        default:  // 22: a narrow pillar
            boulder(cr,
                    {P(-0.2, -0.49), P(-0.18, -0.1), P(-0.2, 0.3), P(-0.1, 0.48), P(0.12, 0.47), P(0.2, 0.25),
                     P(0.18, -0.1), P(0.22, -0.49)},
                    88);
            paintLeafCluster(cr, X, Y - h * 0.46, w * 0.16, h * 0.03, hex(0x3f9e34), 89);
            break;
    }
}

}  // namespace

// Builds a bush from circles scattered in an ellipse, in three layers from a dark outline to a lit
// top, then adds bright leaf tips. The seed fixes the whole shape, which is what lets wrapped
// copies match. Circles reach beyond rx and ry: with hash01 up to 1 a centre lies up to 0.62 ry
// off and a radius is up to 0.7 of the smaller one, so allow about a third more height.
void paintLeafCluster(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, int seed) {
    int n = 7 + int(rx / 12);
    auto blobs = [&](double dy, double grow) {
        cairo_new_path(cr);
        for (int i = 0; i < n; ++i) {
            // The square root spreads the centres evenly over the area; the plain hash value would
            // crowd them in the middle.
            double a = hash01(i, 1, seed) * 2 * M_PI, d = std::sqrt(hash01(i, 2, seed)) * 0.62;
            double x = cx + std::cos(a) * d * rx, y = cy + std::sin(a) * d * ry + dy;
            double r = std::min(rx, ry) * (0.45 + 0.25 * hash01(i, 3, seed)) + grow;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        }
    };
    // The passes call on the same keys, so the circles return in the same places and differ in
    // shift and size alone. This first one is 2.5 larger and 2 lower, and what sticks out becomes
    // the outline.
    blobs(2, 2.5);
    setColor(cr, shade(base, 0.35));
    cairo_fill(cr);
    blobs(ry * 0.08, 0);
    setColor(cr, shade(base, 0.75));
    cairo_fill(cr);
    // Smaller and slightly higher than the middle layer, so a darker margin stays visible, mostly
    // along the lower side.
    blobs(-ry * 0.04, -std::min(rx, ry) * 0.12);
    setRadialGradient(cr, cx - rx * 0.3, cy - ry * 0.5, std::max(rx, ry) * 1.2, shade(base, 1.35), 1, base,
                      1);
    cairo_fill(cr);
    // Leaf tips.
    for (int i = 0; i < n; ++i) {
        double a = hash01(i, 4, seed) * 2 * M_PI, d = 0.5 + 0.3 * hash01(i, 5, seed);
        double x = cx + std::cos(a) * d * rx, y = cy + std::sin(a) * d * ry - ry * 0.1;
        ellipsePath(cr, x, y, std::max(2.0, rx * 0.07), std::max(1.5, ry * 0.05));
        setColor(cr, shade(base, 1.55), 0.8);
        cairo_fill(cr);
    }
}

void paintGrassEdge(cairo_t* cr, double x0, double x1, double y, double depth, int seed, int periodPx) {
    cairo_new_path(cr);
    for (double x = x0; x <= x1; x += 4) {
        // With a period the key counts from x0 and starts again after `periodPx`, so a blade one
        // period on has the same height and lean as the first. Without one the position itself is
        // the key.
        int key = periodPx > 0 ? int(std::fmod(x - x0, periodPx)) : int(x);
        // For a depth of 12 the blades rise between 6 and about 13, and they lean by up to 3 to
        // either side.
        double blade = depth * (0.5 + 0.6 * hash01(key, 1, seed));
        double lean = (hash01(key, 2, seed) - 0.5) * 6;
        cairo_move_to(cr, x - 2.5, y + 3);
        cairo_line_to(cr, x + lean, y - blade);
        cairo_line_to(cr, x + 2.5, y + 3);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0x4caf3a));
    cairo_fill(cr);
    cairo_move_to(cr, x0, y + 1);
    cairo_line_to(cr, x1, y + 1);
    setColor(cr, hex(0x9be060));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// Registers each picture with its size, its painter and a variant whose meaning is up to that
// painter. drawTree, drawRock and drawBridge send numbers they do not list to their default case,
// so a mistyped variant yields a wrong picture and not an error.
void addWorldRecipes(std::vector<Recipe>& out) {
    auto add = [&](const char* name, int w, int h, DrawFn fn, int variant = 0) {
        Recipe r{name, w, h, fn};
        r.variant = variant;
        out.push_back(r);
    };
    // Backdrops and layers.
    add("1.jpg", 1280, 640, drawFarScenery);
    add("b2.png", 1280, 260, drawNearTerrain);
    add("clouds-1.png", 960, 640, drawCloudLayer, 0);
    add("clouds-2.png", 960, 640, drawCloudLayer, 1);
    // Has the width and variant of clouds-2.png, so its clouds have the same x positions and
    // sizes; their heights are squeezed into half the space.
    add("clouds layer.png", 960, 320, drawCloudLayer, 1);
    add("clouds-foreground.png", 1280, 220, drawCloudBand);
    add("bonus-level-bg.jpg", 960, 640, drawHighSky);
    add("loading-bg.jpg", 960, 640, drawSceneryBackdrop, 0);
    add("game-over-bg.jpg", 960, 640, drawSceneryBackdrop, 1);
    add("nhs.jpg", 960, 640, drawSunburst);
    add("smoke2.png", 32, 32, drawSmokePuff);
    // Obstacles of the pick-up batch's atlas.
    add("tree-1.png", 230, 290, drawTree, 1);
    add("tree-2.png", 210, 320, drawTree, 2);
    add("tree-3.png", 180, 360, drawTree, 3);
    add("tree-4.png", 180, 360, drawTree, 4);
    add("rock-2.png", 200, 180, drawRock, 8);
    add("rock1.png", 240, 200, drawRock, 14);
    add("rock-3.png", 200, 260, drawRock, 20);
    add("rock-5.png", 120, 290, drawRock, 22);
    // Obstacles of the obstacle batch's atlas.
    add("platform1.png", kGroundBodyWidth, 96, drawGroundPlatform);
    // The caps are the body's width plus 44 on both sides, 430 in all, and share its height of 96.
    // drawGroundCap depends on both to meet the body's edge.
    add("platform-start.png", kGroundBodyWidth + 2 * int(kCapWidth), 96, drawGroundCap, 0);
    add("pEnd.png", kGroundBodyWidth + 2 * int(kCapWidth), 96, drawGroundCap, 1);
    add("top-platform.png", 300, 90, drawCeilingPlatform);
    // The 300 and the 90 repeat the size of top-platform.png; all three entries have to change
    // together.
    add("tpStart.png", 300 + 2 * int(kCapWidth), 90, drawCeilingCap, 0);
    add("tpEnd.png", 300 + 2 * int(kCapWidth), 90, drawCeilingCap, 1);
    add("floating-platform.png", 240, 110, drawFloatingIsland, 0);
    add("floating-platform-1.png", 260, 220, drawFloatingIsland, 1);
    add("floating-platform-2.png", 130, 260, drawRockColumn);
    add("platform-2.png", 320, 120, drawRockShelf);
    add("platform-left.png", 260, 380, drawSlope);
    add("tower-top.png", 200, 240, drawTowerTop);
    add("bridge-1.png", 200, 240, drawBridge, 7);
    add("bridge-2.png", 360, 150, drawBridge, 9);
    add("bridge-3.png", 360, 150, drawBridge, 10);
    add("bridge-4.png", 200, 220, drawBridge, 11);
    add("brokenPart_1.png", 200, 140, drawBrokenBridge, 0);
    add("BrokenPart_2.png", 180, 150, drawBrokenBridge, 1);
    add("hanging-tree-1.png", 200, 240, drawHangingTree, 1);
    add("hanging-tree-2.png", 240, 240, drawHangingTree, 2);
    add("barrel.png", 60, 100, drawBarrel);
    add("bridge-rope.png", 250, 12, drawRope);
}

}  // namespace assetgen
