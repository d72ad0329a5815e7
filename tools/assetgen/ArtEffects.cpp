// Animated effects: the crash explosion, the respawn puff, the coin and relic
// collect effects, the friends spinner and the new-high-score rays.
#include <algorithm>
#include <cmath>

#include "Painters.h"

namespace assetgen {

using namespace palette;

namespace {

// Quadratic ease-out: quick at first, flat at the end, so ease(0.5) is 0.75. It holds for t from 0
// to 1; past 1 the curve turns back down, and ease(2) is 0 again.
double ease(double t) { return 1 - (1 - t) * (1 - t); }

// 15 frames: a white-hot flash blooms into a fireball, darkens into smoke and fades.
void drawExplosion(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), cx = w / 2, cy = j.h() / 2, t = j.t();
    // The fireball is fully open at t = 0.35. Without the clamp the argument would pass 1 and
    // ease() would shrink the blast again, right down to nothing at t = 0.7.
    double bloom = ease(std::min(1.0, t / 0.35));
    double fadeOut = t < 0.45 ? 1 : 1 - (t - 0.45) / 0.55;
    // Smoke puffs that rise and darken as the fire dies.
    for (int i = 0; i < 9; ++i) {
        // The hash takes the puff's index and a different second number for each property, never
        // the time, so a puff keeps its direction and reach from frame to frame. It starts at 0.4
        // of its final distance instead of at the centre.
        double a = hash01(i, 1, 5) * 2 * M_PI, d = (0.18 + 0.2 * hash01(i, 2, 5)) * w * (0.4 + 0.6 * bloom);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d * 0.8 - t * w * 0.12;
        double r = w * (0.1 + 0.06 * hash01(i, 3, 5)) * (0.5 + 0.8 * t);
        // The smoke reaches its darkest tone at t = 0.625; the clamp keeps the mix from running
        // past that colour.
        Rgb smoke = mix(hex(0x8a5a3a), hex(0x3d3a3a), std::min(1.0, t * 1.6));
        setRadialGradient(cr, x, y, r, smoke, 0.85 * fadeOut, smoke, 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Fireball.
    double fire = t < 0.6 ? 1 - std::max(0.0, (t - 0.3) / 0.3) : 0;
    // Fire holds full strength until t = 0.3 and falls evenly to 0 at t = 0.6, so at 0.45 it is
    // 0.5. From 0.6 on just smoke and debris remain.
    if (fire > 0) {
        for (int i = 0; i < 7; ++i) {
            double a = i * 2 * M_PI / 7 + 0.4, d = w * 0.14 * bloom;
            double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
            double r = w * 0.17 * bloom * (0.8 + 0.3 * hash01(i, 4, 5));
            setRadialGradient(cr, x, y, r, hex(0xffb02e), fire, hex(0xe2361b), 0);
            cairo_arc(cr, x, y, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        double core = w * 0.22 * bloom * (t < 0.15 ? 1.2 : 1.0);
        setRadialGradient(cr, cx, cy, core, hex(0xfffbe0), fire, hex(0xffc940), 0);
        cairo_arc(cr, cx, cy, core, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // A shock ring in the first frames.
    if (t < 0.4) {
        // Over the first 0.4 of the time the radius runs from 0.1 w to 0.48 w while the line thins
        // from 6 to 1. On the 240 canvas it ends at about 115 from the centre, still inside the
        // edge at 120.
        cairo_arc(cr, cx, cy, w * (0.1 + 0.38 * t / 0.4), 0, 2 * M_PI);
        setColor(cr, hex(0xfff3c0), 0.7 * (1 - t / 0.4));
        cairo_set_line_width(cr, 5 * (1 - t / 0.4) + 1);
        cairo_stroke(cr);
    }
    // Debris and sparks flying out.
    for (int i = 0; i < 12; ++i) {
        // Particles slow down outwards through ease(t), while the t * t term pulls them down ever
        // faster, which together gives an arc. Their alpha reaches 0 near t = 0.77, and the loop
        // skips them after that.
        double a = hash01(i, 6, 5) * 2 * M_PI, speed = 0.25 + 0.2 * hash01(i, 7, 5);
        double d = w * speed * ease(t);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d + t * t * w * 0.15;
        double alpha = std::max(0.0, 1 - t * 1.3);
        if (alpha <= 0) continue;
        // Indexes 0, 3, 6 and 9 become tumbling chips, the other eight round sparks. The save and
        // restore keep one chip's shift and rotation from carrying over to the next particle.
        if (i % 3 == 0) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, a + t * 8);
            cairo_rectangle(cr, -4, -2, 8, 4);
            setColor(cr, hex(0x3a2a1a), alpha);
            cairo_fill(cr);
            cairo_restore(cr);
        } else {
            cairo_arc(cr, x, y, 2.5, 0, 2 * M_PI);
            setColor(cr, hex(0xffe07a), alpha);
            cairo_fill(cr);
        }
    }
}

// 16 frames: a soft white puff swells and thins out.
void drawPoof(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), cx = w / 2, cy = j.h() / 2, t = j.t();
    double grow = ease(t), alpha = t < 0.3 ? 1 : 1 - (t - 0.3) / 0.7;
    for (int i = 0; i < 10; ++i) {
        // Ten puffs stand 36 degrees apart, each turned a little by its hash so the ring looks
        // uneven but stays closed.
        double a = i * 2 * M_PI / 10 + hash01(i, 1, 9) * 0.4;
        double d = w * (0.08 + 0.26 * grow);
        double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
        double r = w * (0.09 + 0.08 * grow) * (0.8 + 0.4 * hash01(i, 2, 9));
        setRadialGradient(cr, x, y, r, kWhite, 0.95 * alpha, hex(0xdde8f0), 0);
        cairo_arc(cr, x, y, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // The central flash has alpha 1 - 2t, which is 0 exactly where this condition ends, so it goes
    // out without a jump and never gets a negative alpha.
    if (t < 0.5) {
        double r = w * (0.15 + 0.2 * t);
        setRadialGradient(cr, cx, cy, r, kWhite, 1 - t * 2, kWhite, 0);
        cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    for (int i = 0; i < 6; ++i) {
        double a = i * M_PI / 3 + 0.3, d = w * (0.2 + 0.25 * grow);
        starPath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 7 * (1 - t), 2.5 * (1 - t), 4, a);
        setColor(cr, hex(0xfff6b0), alpha);
        cairo_fill(cr);
    }
}

// 30 frames: a collected coin spins, shrinks and leaves sparkles.
void drawCoinCollect(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), cx = w / 2, cy = j.h() / 2, t = j.t();
    double size = w * 0.3 * (1 - 0.6 * t), alpha = t < 0.7 ? 1 : 1 - (t - 0.7) / 0.3;
    // Sparkles, glow and coin are drawn opaque into a group and faded together at the end. Fading
    // them one by one would let the glow show through the coin.
    cairo_push_group(cr);
    for (int i = 0; i < 4; ++i) {
        double a = t * 6 * M_PI + i * M_PI / 2, d = w * (0.18 + 0.16 * t);
        starPath(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 6, 2, 4, a);
        setColor(cr, hex(0xfff3a8));
        cairo_fill(cr);
    }
    setRadialGradient(cr, cx, cy, size * 1.8, hex(0xfff3a8), 0.6, hex(0xffd23f), 0);
    cairo_arc(cr, cx, cy, size * 1.8, 0, 2 * M_PI);
    cairo_fill(cr);
    // The phase runs through 0 to 1 three times over the animation, matching the three turns the
    // sparkles make with 6 * pi.
    paintCoin(cr, cx, cy, size, std::fmod(t * 3, 1.0), false);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// 20 frames: a relic is taken: the statue glows, rises and bursts into rays.
void drawRelicCollect(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), cx = w / 2, cy = j.h() / 2, t = j.t();
    double alpha = t < 0.6 ? 1 : 1 - (t - 0.6) / 0.4;
    for (int i = 0; i < 12; ++i) {
        double a = i * M_PI / 6 + t * 1.5;
        double r0 = w * 0.12, r1 = w * (0.2 + 0.28 * ease(t));
        cairo_move_to(cr, cx + std::cos(a - 0.08) * r0, cy + std::sin(a - 0.08) * r0);
        cairo_line_to(cr, cx + std::cos(a) * r1, cy + std::sin(a) * r1);
        cairo_line_to(cr, cx + std::cos(a + 0.08) * r0, cy + std::sin(a + 0.08) * r0);
        cairo_close_path(cr);
    }
    setColor(cr, hex(0xffe680), 0.55 * alpha);
    cairo_fill(cr);
    for (int k = 0; k < 2; ++k) {
        // The two rings run half a cycle apart: at t = 0.5 they stand at 0.8 and 0.3. Each fades
        // as it widens, so its jump back to the small radius happens when it is nearly invisible.
        double rt = std::fmod(t * 1.6 + k * 0.5, 1.0);
        cairo_arc(cr, cx, cy, w * (0.1 + 0.38 * rt), 0, 2 * M_PI);
        setColor(cr, hex(0xfff7c8), (1 - rt) * 0.8 * alpha);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    cairo_push_group(cr);
    // The sine swells the statue by up to 20 % at t = 0.5 and brings it back to its first size at
    // the end, while it rises by 0.08 w. The group around it lets the whole figure fade with one
    // alpha.
    paintStatue(cr, cx, cy - t * w * 0.08, w * 0.42 * (1 + 0.2 * std::sin(t * M_PI)));
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, alpha);
}

// 13 frames: a ring of dots, the bright one travelling round.
void drawSpinner(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), cx = w / 2, cy = j.h() / 2;
    int n = 12;
    double lead = j.loop() * n;
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n - M_PI / 2;
        // This counts how many dots the lead has moved past dot i. Adding n keeps the value
        // positive: with the lead at 0, dot 3 is 9 behind rather than -3. Brightness then drops by
        // a sixth per dot, so 3 behind gives 0.5, down to a floor of 0.15.
        double behind = std::fmod(lead - i + n, double(n));
        double k = std::max(0.15, 1 - behind / 6);
        cairo_arc(cr, cx + std::cos(a) * w * 0.36, cy + std::sin(a) * w * 0.36, w * (0.05 + 0.03 * k), 0,
                  2 * M_PI);
        setColor(cr, mix(hex(0x9fd6ff), kGold, k), 0.35 + 0.65 * k);
        cairo_fill(cr);
    }
}

// Sixteen wedges go into one path and are filled once. Each is 0.22 rad wide at a spacing of about
// 0.39, which leaves dark gaps between them, and the gradient reaches alpha 0 at w / 2 so the tips
// have no hard edge. Time is not read: this is a still.
void drawLightRays(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), cx = w / 2, cy = j.h() / 2;
    for (int i = 0; i < 16; ++i) {
        double a = i * M_PI / 8;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a - 0.11) * w / 2, cy + std::sin(a - 0.11) * w / 2);
        cairo_line_to(cr, cx + std::cos(a + 0.11) * w / 2, cy + std::sin(a + 0.11) * w / 2);
        cairo_close_path(cr);
    }
    setRadialGradient(cr, cx, cy, 0, w / 2,
                      {{0, {1, 0.96, 0.7}, 0.9}, {0.6, {1, 0.85, 0.35}, 0.5}, {1, {1, 0.8, 0.3}, 0}});
    cairo_fill(cr);
}

}  // namespace

void addEffectRecipes(std::vector<Recipe>& out) {
    // Adds an animation under a bare name without extension and marks it numbered. The mark is set
    // before push_back, since the vector stores a copy of r. The rays below are a single picture
    // and so carry their full file name.
    auto family = [&](const char* name, int w, int h, DrawFn fn) {
        Recipe r{name, w, h, fn};
        r.numbered = true;
        out.push_back(r);
    };
    family("explosion", 240, 240, drawExplosion);
    family("poof", 220, 220, drawPoof);
    family("cce", 70, 70, drawCoinCollect);
    family("spac", 200, 200, drawRelicCollect);
    family("loader", 80, 80, drawSpinner);
    Recipe rays{"light-rays.png", 600, 600, drawLightRays};
    rays.group = "nhs";
    out.push_back(rays);
}

}  // namespace assetgen
