// The interface: wooden panels with parchment, glossy buttons with their
// words, icons, tabs, bars, badges' rows and the pictures that carry the
// game's notices.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "Painters.h"

namespace assetgen {

using namespace palette;

namespace {

// Splits at line breaks. A blank line in the middle is kept as an empty entry, a break at the very
// end adds none, and empty text gives an empty list, so the drawers' loops over it simply do not
// run.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// White letters whose outline and shadow grow with the size. Both floors take over below a size of
// about 16.7: at size 38 the outline is 3.42, while at size 10 it stays at 1.5 instead of thinning
// to 0.9.
TextStyle labelStyle(double size, Rgb outline = hex(0x2a1a10)) {
    TextStyle st;
    st.size = size;
    st.fill = kWhite;
    st.outline = outline;
    st.outlineWidth = std::max(1.5, size * 0.09);
    st.shadow = std::max(1.0, size * 0.06);
    return st;
}

// Plain dark lettering for parchment. Outline and shadow are left at the TextStyle defaults,
// unlike labelStyle, which is meant for coloured backgrounds.
TextStyle inkStyle(double size) {
    TextStyle st;
    st.size = size;
    st.fill = kInk;
    return st;
}

// Has to be drawn before the body it belongs to, which then covers all but the lower and right
// rim. The shadow reaches `offset` below the body and 0.3 of that to the right, so callers must
// leave that much room inside the picture.
void dropShadow(cairo_t* cr, double x, double y, double w, double h, double r, double offset) {
    roundedRect(cr, x + offset * 0.3, y + offset, w, h, r);
    setColor(cr, hex(0x1a0f08), 0.4);
    cairo_fill(cr);
}

// A wooden frame with a parchment face.
void panelFrame(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The shadow needs 6 units below the frame and 1.8 to its right. The drawers that call this
    // end the frame at least 10 above the picture's bottom.
    dropShadow(cr, x, y, w, h, r, 6);
    roundedRect(cr, x, y, w, h, r);
    setVerticalGradient(cr, y, y + h, hex(0xb97a3e), hex(0x5d3517));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 3);
    // Wood grain on the frame.
    cairo_save(cr);
    // The grain lines run from edge to edge, so the frame's shape is laid down again as a clip
    // that trims them at the round corners. The restore after the stroke is what lifts the clip;
    // without it the rest of the panel would be cut too.
    roundedRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    // One line for every 9 units of height: a frame 100 high gets 11, the last at 94. They gather
    // in one path and are stroked once with a single faint colour.
    for (int i = 0; i < int(h / 9); ++i) {
        double yy = y + i * 9 + 4;
        cairo_move_to(cr, x, yy);
        cairo_curve_to(cr, x + w * 0.3, yy + 3, x + w * 0.6, yy - 3, x + w, yy + 1);
    }
    setColor(cr, hex(0x4a2a12), 0.18);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The wooden border is 5 % of the shorter side, held between 8 and 16. A frame 188 wide and
    // taller than that gets 9.4; from 320 upwards it stays at 16.
    double b = std::clamp(std::min(w, h) * 0.05, 8.0, 16.0);
    // The inner corner is rounder than a bare offset of the border would make it, with a floor of
    // 4: an outer radius of 26 and a border of 16 give 16.4.
    roundedRect(cr, x + b, y + b, w - 2 * b, h - 2 * b, std::max(4.0, r - b * 0.6));
    setVerticalGradient(cr, y + b, y + h - b, hex(0xfff8e2), hex(0xf0d9a4));
    cairo_fill_preserve(cr);
    setColor(cr, hex(0x7a4a20));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Nail heads in the corners.
    for (double fx : {0.0, 1.0})
        for (double fy : {0.0, 1.0}) {
            // Each nail sits in the middle of the border. With fx = 0 its centre is x + b / 2,
            // with fx = 1 it is x + w - b / 2, and the same goes for the height.
            double nx = x + b * 0.5 + fx * (w - b), ny = y + b * 0.5 + fy * (h - b);
            cairo_arc(cr, nx, ny, b * 0.22, 0, 2 * M_PI);
            setColor(cr, hex(0xe7d3a8));
            cairo_fill(cr);
        }
}

// A title band with a notched tail at each end. The tails are drawn first and darker so the band
// covers their inner ends and seems to lie in front. They reach h / 2 beyond the band on both
// sides: a ribbon 340 wide and 50 high takes 390 in all, and the caller has to leave that space.
void ribbon(cairo_t* cr, const Fonts& fonts, double cx, double cy, double w, double h,
            const std::string& title, Rgb color) {
    for (double side : {-1.0, 1.0}) {
        double ex = cx + side * w / 2;
        // `side` mirrors the outline, so the same points serve both ends. The outer edge lies at
        // 0.5 h, and the point at 0.25 h cuts the notch into it. The tail hangs down to 0.62 h, a
        // little below the band's lower edge at 0.5 h.
        cairo_move_to(cr, ex - side * h * 0.3, cy - h * 0.25);
        cairo_line_to(cr, ex + side * h * 0.5, cy - h * 0.25);
        cairo_line_to(cr, ex + side * h * 0.25, cy + h * 0.2);
        cairo_line_to(cr, ex + side * h * 0.5, cy + h * 0.62);
        cairo_line_to(cr, ex - side * h * 0.3, cy + h * 0.62);
        cairo_close_path(cr);
        setColor(cr, shade(color, 0.6));
        cairo_fill_preserve(cr);
        strokeOutline(cr, 2);
    }
    roundedRect(cr, cx - w / 2, cy - h / 2, w, h, h * 0.2);
    setVerticalGradient(cr, cy - h / 2, cy + h / 2, shade(color, 1.3), shade(color, 0.8));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
    drawText(cr, fonts, title, cx, cy, labelStyle(h * 0.5, shade(color, 0.35)), w * 0.9);
}

// A glossy button body: shadow, gradient, gloss, outline. Pressed buttons sit
// lower and darker.
void buttonBody(cairo_t* cr, double x, double y, double w, double h, double r, Rgb color, bool pressed) {
    // A raised button stands above its shadow. A pressed one has no shadow, moves down by 3 and
    // takes 82 % of its colour's brightness, which reads as pushed into the page.
    double lift = pressed ? 1 : 4;
    if (!pressed) dropShadow(cr, x, y, w, h, r, lift);
    double oy = pressed ? 3 : 0;
    Rgb c = pressed ? shade(color, 0.82) : color;
    // The face is 3 shorter than h to make room for the pressed shift: moved down by 3 it ends
    // exactly at y + h, so both states fit the same box.
    roundedRect(cr, x, y + oy, w, h - 3, r);
    setVerticalGradient(cr, y + oy, y + oy + h, shade(c, 1.35), shade(c, 0.7));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
    // The gloss covers the upper 42 % of the face and is inset from the round ends. It is fainter
    // on a pressed button, and it comes after the outline since it must lie on top of the
    // gradient.
    roundedRect(cr, x + r * 0.35, y + oy + 3, w - r * 0.7, (h - 3) * 0.42, r * 0.7);
    setColor(cr, kWhite, pressed ? 0.18 : 0.32);
    cairo_fill(cr);
}

// Has to equal the `oy` used in buttonBody. The drawers add it to the position of icons, coins and
// words so that these move down together with the face.
double buttonShift(bool pressed) { return pressed ? 3 : 0; }

}  // namespace

// Draws an icon centred on (cx, cy). All lengths are fractions of s, so one set of points works at
// any size. `letter` is read for Icon::Letter and ignored by the rest. The state is saved first
// because the round caps, round joins and line widths set here must not leak into the caller's
// later strokes.
void paintIcon(cairo_t* cr, const Fonts& fonts, Icon icon, double cx, double cy, double s, Rgb color,
               const std::string& letter) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Strokes first and fills afterwards, so the fill hides the inner half of the line: of a
    // stroke 0.08 s wide, 0.04 s stays visible around the shape. The stroke must preserve the path
    // for the fill, and the fill then clears it for the next part.
    auto outlineFill = [&] {
        setColor(cr, kOutline, 0.8);
        cairo_set_line_width(cr, s * 0.08);
        cairo_stroke_preserve(cr);
        setColor(cr, color);
        cairo_fill(cr);
    };
    // A line drawn twice: a wide dark outline, then the `inner` colour on top.
    auto outlineStroke = [&](double outerWidth, double innerWidth, Rgb inner) {
        strokeOutlined(cr, outerWidth, innerWidth, inner, 0.8);
    };
    switch (icon) {
        case Icon::None:
            break;
        case Icon::Play:
            cairo_move_to(cr, cx - s * 0.28, cy - s * 0.36);
            cairo_line_to(cr, cx + s * 0.38, cy);
            cairo_line_to(cr, cx - s * 0.28, cy + s * 0.36);
            cairo_close_path(cr);
            outlineFill();
            break;
        case Icon::Pause:
            roundedRect(cr, cx - s * 0.3, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.05);
            roundedRect(cr, cx + s * 0.1, cy - s * 0.34, s * 0.2, s * 0.68, s * 0.05);
            outlineFill();
            break;
        case Icon::Gear: {
            int teeth = 8;
            // Sixteen arcs alternate between radius 0.42 s for a tooth and 0.32 s for a gap. Each
            // stops 0.05 rad short at both ends, and cairo joins consecutive arcs with straight
            // lines, which become the slanted flanks of the teeth.
            cairo_new_path(cr);
            for (int i = 0; i < teeth * 2; ++i) {
                double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
                double r = i % 2 == 0 ? s * 0.42 : s * 0.32;
                cairo_arc(cr, cx, cy, r, a0 + 0.05, a1 - 0.05);
            }
            cairo_close_path(cr);
            // The new sub-path prevents a line from the rim to the hole. The hole runs in the
            // opposite direction to the teeth, so under cairo's default winding rule the two
            // cancel and the middle stays open; a plain cairo_arc would be filled over.
            cairo_new_sub_path(cr);
            cairo_arc_negative(cr, cx, cy, s * 0.14, 2 * M_PI, 0);
            outlineFill();
            break;
        }
        case Icon::Home:
            cairo_move_to(cr, cx, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.28, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.28, cy + s * 0.36);
            cairo_line_to(cr, cx + s * 0.08, cy + s * 0.36);
            cairo_line_to(cr, cx + s * 0.08, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.08, cy + s * 0.36);
            cairo_line_to(cr, cx - s * 0.28, cy + s * 0.36);
            cairo_line_to(cr, cx - s * 0.28, cy - s * 0.02);
            cairo_line_to(cr, cx - s * 0.4, cy - s * 0.02);
            cairo_close_path(cr);
            outlineFill();
            break;
        case Icon::Close:
        case Icon::Check:
        case Icon::Arrows:
        case Icon::Mute: {
            // These four icons are open lines, not filled shapes, so they share one stroke at the
            // end and differ just in the points laid down here. Arrows gives two chevrons pointing
            // left, and the remaining case, Mute, a single diagonal slash.
            auto path = [&] {
                cairo_new_path(cr);
                if (icon == Icon::Close) {
                    cairo_move_to(cr, cx - s * 0.28, cy - s * 0.28);
                    cairo_line_to(cr, cx + s * 0.28, cy + s * 0.28);
                    cairo_move_to(cr, cx + s * 0.28, cy - s * 0.28);
                    cairo_line_to(cr, cx - s * 0.28, cy + s * 0.28);
                } else if (icon == Icon::Check) {
                    cairo_move_to(cr, cx - s * 0.32, cy + s * 0.02);
                    cairo_line_to(cr, cx - s * 0.08, cy + s * 0.26);
                    cairo_line_to(cr, cx + s * 0.34, cy - s * 0.26);
                } else if (icon == Icon::Arrows) {
                    for (int i = 0; i < 2; ++i) {
                        double x = cx + s * (0.12 - i * 0.3);
                        cairo_move_to(cr, x + s * 0.18, cy - s * 0.3);
                        cairo_line_to(cr, x - s * 0.1, cy);
                        cairo_line_to(cr, x + s * 0.18, cy + s * 0.3);
                    }
                } else {
                    cairo_move_to(cr, cx - s * 0.4, cy - s * 0.4);
                    cairo_line_to(cr, cx + s * 0.4, cy + s * 0.4);
                }
            };
            path();
            outlineStroke(s * 0.26, s * 0.14, color);
            break;
        }
        case Icon::Cart:
            // One unbroken line makes the handle and the basket. It is stroked before the wheels,
            // which are small closed discs and go through outlineFill instead.
            cairo_move_to(cr, cx - s * 0.42, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.28, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.16, cy + s * 0.14);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.14);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.18);
            cairo_line_to(cr, cx - s * 0.24, cy - s * 0.18);
            outlineStroke(s * 0.16, s * 0.08, color);
            for (double x : {-0.1, 0.24}) {
                cairo_arc(cr, cx + s * x, cy + s * 0.28, s * 0.07, 0, 2 * M_PI);
                outlineFill();
            }
            break;
        case Icon::Missions:
            roundedRect(cr, cx - s * 0.3, cy - s * 0.38, s * 0.6, s * 0.76, s * 0.06);
            outlineFill();
            // Three rows of a line and a bullet are collected on the finished sheet and stroked
            // together in a fixed brown, whatever colour the icon was given.
            for (int i = 0; i < 3; ++i) {
                double y = cy - s * 0.2 + i * s * 0.2;
                cairo_move_to(cr, cx - s * 0.14, y);
                cairo_line_to(cr, cx + s * 0.2, y);
                cairo_arc(cr, cx - s * 0.2, y, s * 0.03, 0, 2 * M_PI);
            }
            setColor(cr, hex(0x7a4a20));
            cairo_set_line_width(cr, s * 0.06);
            cairo_stroke(cr);
            break;
        case Icon::Friends:
            // The left figure is 10 % smaller and drawn first, so the right one overlaps it and
            // appears nearer. With y pointing down, the arc from pi to 2 pi is the upper half of a
            // circle, which closes into the shoulders.
            for (double dx : {-0.16, 0.16}) {
                double k = dx < 0 ? 0.9 : 1.0;
                cairo_arc(cr, cx + s * dx, cy - s * 0.16 * k, s * 0.14 * k, 0, 2 * M_PI);
                outlineFill();
                cairo_new_path(cr);
                cairo_arc(cr, cx + s * dx, cy + s * 0.32, s * 0.24 * k, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                outlineFill();
            }
            break;
        case Icon::Music:
            cairo_arc(cr, cx - s * 0.18, cy + s * 0.24, s * 0.12, 0, 2 * M_PI);
            outlineFill();
            cairo_arc(cr, cx + s * 0.22, cy + s * 0.16, s * 0.12, 0, 2 * M_PI);
            outlineFill();
            // Stems and beam form one open line that starts at the first note head and ends at the
            // second. It follows the heads so that the stems cover the heads' outlines where they
            // meet.
            cairo_move_to(cr, cx - s * 0.08, cy + s * 0.24);
            cairo_line_to(cr, cx - s * 0.08, cy - s * 0.32);
            cairo_line_to(cr, cx + s * 0.32, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.32, cy + s * 0.16);
            outlineStroke(s * 0.14, s * 0.07, color);
            break;
        case Icon::Sound:
            cairo_move_to(cr, cx - s * 0.38, cy - s * 0.12);
            cairo_line_to(cr, cx - s * 0.2, cy - s * 0.12);
            cairo_line_to(cr, cx + s * 0.04, cy - s * 0.34);
            cairo_line_to(cr, cx + s * 0.04, cy + s * 0.34);
            cairo_line_to(cr, cx - s * 0.2, cy + s * 0.12);
            cairo_line_to(cr, cx - s * 0.38, cy + s * 0.12);
            cairo_close_path(cr);
            outlineFill();
            // Two sound waves with radii 0.18 s and 0.32 s share a centre at the speaker's mouth.
            // Each spans 0.8 rad above and below the axis and starts from an empty path so that it
            // stays an arc of its own.
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(cr);
                cairo_arc(cr, cx + s * 0.04, cy, s * (0.18 + i * 0.14), -0.8, 0.8);
                outlineStroke(s * 0.12, s * 0.06, color);
            }
            break;
        case Icon::Lock:
            cairo_new_path(cr);
            // The shackle comes before the body, which then hides its lower ends. It stays steel
            // grey, and the keyhole stays dark; just the body takes the icon's colour.
            cairo_arc(cr, cx, cy - s * 0.1, s * 0.2, M_PI, 2 * M_PI);
            outlineStroke(s * 0.16, s * 0.08, hex(0xc5ccd4));
            roundedRect(cr, cx - s * 0.3, cy - s * 0.1, s * 0.6, s * 0.46, s * 0.06);
            outlineFill();
            cairo_arc(cr, cx, cy + s * 0.1, s * 0.06, 0, 2 * M_PI);
            setColor(cr, kOutline);
            cairo_fill(cr);
            break;
        case Icon::Star:
            starPath(cr, cx, cy + s * 0.03, s * 0.46, s * 0.2, 5);
            outlineFill();
            break;
        case Icon::Gift:
            roundedRect(cr, cx - s * 0.34, cy - s * 0.08, s * 0.68, s * 0.44, s * 0.04);
            outlineFill();
            roundedRect(cr, cx - s * 0.4, cy - s * 0.22, s * 0.8, s * 0.16, s * 0.04);
            outlineFill();
            // The band and the bow are red whatever colour the box has. The band runs down over
            // lid and box, so it has to follow both of them.
            cairo_rectangle(cr, cx - s * 0.07, cy - s * 0.22, s * 0.14, s * 0.58);
            setColor(cr, kRed);
            cairo_fill(cr);
            for (double side : {-1.0, 1.0}) {
                ellipsePath(cr, cx + side * s * 0.13, cy - s * 0.3, s * 0.13, s * 0.08);
                setColor(cr, kRed);
                cairo_fill_preserve(cr);
                setColor(cr, kOutline, 0.8);
                cairo_set_line_width(cr, s * 0.04);
                cairo_stroke(cr);
            }
            break;
        case Icon::Trophy:
            cairo_move_to(cr, cx - s * 0.26, cy - s * 0.36);
            cairo_line_to(cr, cx + s * 0.26, cy - s * 0.36);
            cairo_curve_to(cr, cx + s * 0.26, cy, cx + s * 0.1, cy + s * 0.06, cx + s * 0.05, cy + s * 0.1);
            cairo_line_to(cr, cx + s * 0.05, cy + s * 0.22);
            cairo_line_to(cr, cx + s * 0.2, cy + s * 0.36);
            cairo_line_to(cr, cx - s * 0.2, cy + s * 0.36);
            cairo_line_to(cr, cx - s * 0.05, cy + s * 0.22);
            cairo_line_to(cr, cx - s * 0.05, cy + s * 0.1);
            cairo_curve_to(cr, cx - s * 0.1, cy + s * 0.06, cx - s * 0.26, cy, cx - s * 0.26, cy - s * 0.36);
            cairo_close_path(cr);
            outlineFill();
            // The handles are half circles that bulge outwards: with y down, the left one goes
            // from pi / 2 through pi, the right one from -pi / 2 through 0. They are plain strokes
            // in the icon's colour without the dark outline.
            for (double side : {-1.0, 1.0}) {
                cairo_new_path(cr);
                cairo_arc(cr, cx + side * s * 0.28, cy - s * 0.2, s * 0.1, side < 0 ? M_PI / 2 : -M_PI / 2,
                          side < 0 ? 3 * M_PI / 2 : M_PI / 2);
                setColor(cr, color);
                cairo_set_line_width(cr, s * 0.06);
                cairo_stroke(cr);
            }
            break;
        case Icon::Letter: {
            // The letter is set as text at 0.8 s in the icon's colour, with no outline chosen
            // here. An emblem can therefore show a character for which no shape exists.
            TextStyle st;
            st.size = s * 0.8;
            st.fill = color;
            st.yScale = 1;
            drawText(cr, fonts, letter, cx, cy, st);
            break;
        }
        case Icon::Thumb:
            roundedRect(cr, cx - s * 0.36, cy - s * 0.02, s * 0.16, s * 0.38, s * 0.04);
            outlineFill();
            cairo_move_to(cr, cx - s * 0.16, cy - s * 0.02);
            cairo_line_to(cr, cx + s * 0.0, cy - s * 0.38);
            cairo_curve_to(cr, cx + s * 0.1, cy - s * 0.42, cx + s * 0.14, cy - s * 0.3, cx + s * 0.08,
                           cy - s * 0.1);
            cairo_line_to(cr, cx + s * 0.32, cy - s * 0.1);
            cairo_curve_to(cr, cx + s * 0.42, cy - s * 0.08, cx + s * 0.4, cy + s * 0.36, cx + s * 0.3,
                           cy + s * 0.36);
            cairo_line_to(cr, cx - s * 0.16, cy + s * 0.36);
            cairo_close_path(cr);
            outlineFill();
            break;
        case Icon::Video:
            roundedRect(cr, cx - s * 0.4, cy - s * 0.28, s * 0.8, s * 0.56, s * 0.1);
            outlineFill();
            // The triangle is painted in fixed red on top of the finished body, so the body should
            // be given a colour that contrasts with it.
            cairo_move_to(cr, cx - s * 0.1, cy - s * 0.15);
            cairo_line_to(cr, cx + s * 0.16, cy);
            cairo_line_to(cr, cx - s * 0.1, cy + s * 0.15);
            cairo_close_path(cr);
            setColor(cr, kRed);
            cairo_fill(cr);
            break;
    }
    cairo_restore(cr);
}

namespace {

// ---------------------------------------------------------------------------
// Drawers. Recipe fields: text = words, color = main colour, variant = icon
// or layout, pressed = pressed look.

void drawPillButton(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The margins are cut to the shadow: the box starts at 2 and is h - 6 high, so with the
    // shadow's offset of 4 it ends exactly at the picture's lower edge. Half the height as radius
    // makes the ends round.
    buttonBody(cr, 3, 2, w - 6, h - 6, (h - 6) / 2, j.recipe.color, j.recipe.pressed);
    double dy = buttonShift(j.recipe.pressed);
    // `variant` carries the icon as a number, stored by the pill helper in addInterfaceRecipes.
    // Icon::None leaves textCx at the middle, so the words stand alone.
    Icon icon = Icon(j.recipe.variant);
    double textCx = w / 2;
    if (icon != Icon::None) {
        double is = h * 0.5;
        // Icon, a gap of 8 and the words are centred as one block. The words must be measured at
        // the same size they are drawn with below, h * 0.38; change one without the other and the
        // block drifts off centre. Without words the icon alone is the block.
        double total = is + 8 + textWidth(j.fonts.face(FontId::Bold), j.recipe.text, h * 0.38);
        if (j.recipe.text.empty()) total = is;
        // Example with w = 220, h = 84 and words 90 wide: the icon is 42, the block 140 and x0 is
        // 40. The icon's centre falls at 61 and the words' centre at 135, so the block spans 40 to
        // 180.
        double x0 = w / 2 - total / 2;
        paintIcon(cr, j.fonts, icon, x0 + is / 2, h / 2 - 2 + dy, is, kWhite);
        textCx = x0 + is + 8 + (total - is - 8) / 2;
    }
    // The width handed to drawText leaves half a height for the round ends and another 0.9 h when
    // an icon is present: 220 by 84 gives 178 without an icon and about 102 with one. The -2
    // follows the face, whose middle lies slightly above the picture's.
    if (!j.recipe.text.empty())
        drawText(cr, j.fonts, j.recipe.text, textCx, h / 2 - 2 + dy,
                 labelStyle(h * 0.38, shade(j.recipe.color, 0.35)),
                 w - (icon != Icon::None ? h * 0.9 : 0) - h * 0.5);
}

void drawRoundButton(const Job& j) {
    cairo_t* cr = j.cr();
    // The 4 taken off the radius is the room the shadow needs: its centre lies 4 lower, so on a
    // square picture it just touches the bottom edge. A pressed button moves down by 3 and ends 2
    // above that edge.
    double w = j.w(), h = j.h(), r = std::min(w, h) / 2 - 4;
    bool pressed = j.recipe.pressed;
    double dy = buttonShift(pressed);
    if (!pressed) {
        cairo_arc(cr, w / 2 + 1, h / 2 + 4, r, 0, 2 * M_PI);
        setColor(cr, hex(0x1a0f08), 0.4);
        cairo_fill(cr);
    }
    Rgb c = pressed ? shade(j.recipe.color, 0.82) : j.recipe.color;
    cairo_arc(cr, w / 2, h / 2 - 1 + dy, r, 0, 2 * M_PI);
    // The gradient's centre lies up and to the left of the button's, so light seems to fall from
    // there. Its radius of 1.5 r is larger than the button, which keeps the far rim from reaching
    // the darkest shade too early.
    setRadialGradient(cr, w / 2 - r * 0.3, h / 2 - r * 0.4 + dy, r * 1.5, shade(c, 1.4), 1, shade(c, 0.65),
                      1);
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
    cairo_arc(cr, w / 2, h / 2 - 1 + dy, r * 0.84, 0, 2 * M_PI);
    setColor(cr, kWhite, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipsePath(cr, w / 2, h / 2 - r * 0.45 + dy, r * 0.6, r * 0.3);
    setColor(cr, kWhite, pressed ? 0.15 : 0.3);
    cairo_fill(cr);
    bool caption = !j.recipe.text.empty();
    // With a caption the icon moves up and shrinks to share the disc. On a 104 button r is 48: the
    // icon is 45.6 in size and 8.6 above the middle, and the words sit 27.8 below it. Without a
    // caption the icon is centred at 1.1 r.
    double iconY = caption ? h / 2 - r * 0.18 : h / 2;
    // On this button `text` is the caption, so the character for Icon::Letter travels in `text2`.
    // The emblem in drawPiece is different and takes it from `text`.
    paintIcon(cr, j.fonts, Icon(j.recipe.variant), w / 2, iconY + dy, r * (caption ? 0.95 : 1.1), kWhite,
              j.recipe.text2);
    if (caption)
        drawText(cr, j.fonts, j.recipe.text, w / 2, h / 2 + r * 0.58 + dy,
                 labelStyle(r * 0.3, shade(c, 0.35)), r * 1.6);
}

// Panels: `text` is the title on a ribbon (none when empty), `text2` lines of
// words inside, `variant` the number of faint row slots.
void drawPanel(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    bool title = !j.recipe.text.empty();
    // The ribbon is 50 high around y = 30 and so reaches from 5 to 55. Starting the frame at 26
    // lets the ribbon straddle its upper edge; without a title the frame can begin at 8.
    double top = title ? 26 : 8;
    panelFrame(cr, 8, top, w - 16, h - top - 14, 26);
    int rows = j.recipe.variant;
    double y0 = top + 60, y1 = h - 70;
    for (int i = 0; i < rows; ++i) {
        // The space between y0 and y1 is shared equally, with 4 left free above and below each
        // slot. The pause panel, 540 high with 4 rows, runs from 86 to 470: 96 per row and slots
        // 88 high. With 0 rows the loop is skipped, so nothing is divided by zero.
        double rh = (y1 - y0) / rows;
        roundedRect(cr, 34, y0 + i * rh + 4, w - 68, rh - 8, 12);
        setColor(cr, hex(0xc99a5a), 0.22);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9c6a32), 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    auto body = lines(j.recipe.text2);
    // Line height shrinks as lines are added but stops at 44. The extra line in the divisor leaves
    // air around the block: a titled panel 380 high with two lines would allow 91, so 44 is used.
    double lineH = std::min(44.0, (h - top - 80) / std::max<std::size_t>(1, body.size() + 1));
    for (std::size_t i = 0; i < body.size(); ++i) {
        // Centres the block on the middle of the frame area: three lines get the factors -1, 0 and
        // 1. The 2.0 matters, because it turns the sum into floating point; with whole numbers two
        // lines would sit off centre, and the unsigned index could not go below zero.
        double y = top + (h - top) * 0.5 + (i - (body.size() - 1) / 2.0) * lineH * 1.25;
        TextStyle st = inkStyle(lineH * 0.75);
        drawText(cr, j.fonts, body[i], w / 2, y, st, w - 80);
    }
    if (!title) return;
    // `option` is looked at just for titled panels, as the untitled ones have already returned.
    // The centred ribbon takes 62 % of the width up to 340: 310 on a panel 500 wide, 340 on the
    // pause panel's 840.
    if (j.recipe.option != 1) {
        ribbon(cr, j.fonts, w / 2, 30, std::min(w * 0.62, 340.0), 50, j.recipe.text, j.recipe.color);
        return;
    }
    // Option 1: the ribbon moves left for a plate on its right, where a number stands.
    ribbon(cr, j.fonts, w * 0.4, 30, w * 0.48, 50, j.recipe.text, j.recipe.color);
    // Drawn after the ribbon because the ribbon's right tail reaches under it. On the panel 540
    // wide the tail ends near 371 while the plate starts at 360, so the reverse order would lay
    // the tail over the plate.
    roundedRect(cr, w * 0.667, 32, w * 0.2, 42, 14);
    setVerticalGradient(cr, 32, 74, shade(j.recipe.color, 0.7), shade(j.recipe.color, 0.45));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
}

// The missions popup: three task slots at the top, a skip row under them for
// each task (its words on the left, the buy button on the right), the footer
// lines at the bottom; the title ribbon sits left of the plate that carries the
// multiplier. The slots and rows stand where the popup puts its icons, texts
// and buttons (the picture is drawn 10 % taller on screen).
void drawMissionsPanel(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    const double top = 26;
    // Same frame as a titled drawPanel, but everything inside stands at fixed positions made for
    // the 500 by 560 recipe. Another size would move the frame and leave the slots, words and
    // plate behind.
    panelFrame(cr, 8, top, w - 16, h - top - 14, 26);
    // The numbers are the slots' centres. At 70 high they cover 82 to 152, 158 to 228 and 236 to
    // 306, so the gaps between them are 6 and 8.
    for (double cy : {117.0, 193.0, 271.0}) {
        roundedRect(cr, 34, cy - 35, w - 68, 70, 12);
        setColor(cr, hex(0xc99a5a), 0.22);
        cairo_fill_preserve(cr);
        setColor(cr, hex(0x9c6a32), 0.35);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
    const char* skips[] = {"Skip task 1", "Skip task 2", "Skip task 3"};
    // The skip rows are 45 apart, and the first lies 32 below the lower edge of the last slot at
    // 306. The words are centred at x = 160, which leaves the right half for the buy buttons.
    const double skipY[] = {338, 383, 428};
    for (int i = 0; i < 3; ++i) drawText(cr, j.fonts, skips[i], 160, skipY[i], inkStyle(22), 200);
    // The band runs from 55 to 245 and its right tail to 270, which is under the plate that begins
    // at 255. The plate therefore has to be drawn after the ribbon.
    ribbon(cr, j.fonts, 150, 30, 190, 50, j.recipe.text, j.recipe.color);
    // The multiplier's plate.
    roundedRect(cr, 255, 12, 78, 44, 14);
    setVerticalGradient(cr, 12, 56, shade(j.recipe.color, 0.7), shade(j.recipe.color, 0.45));
    cairo_fill_preserve(cr);
    strokeOutline(cr, 2.5);
}

// Words on their own: `variant` 0 white on a dark outline, 1 dark ink, 2 gold
// headline; `color` tints the outline.
void drawWords(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    auto ls = lines(j.recipe.text);
    // The picture's height is split evenly among the lines. Two lines in a height of 80 get 40
    // each and are centred at 20 and 60, with letters of 22.4 in the plain looks.
    double lineH = h / ls.size();
    for (std::size_t i = 0; i < ls.size(); ++i) {
        TextStyle st;
        double size = lineH * (j.recipe.variant == 2 ? 0.62 : 0.56);
        // Look 1 takes the ink style and ignores the recipe's colour, so its recipes may pass an
        // empty one. Looks 0 and 2 both begin with labelStyle; look 2 then swaps the white for a
        // gold gradient and widens the outline from 9 to 10 % of the size.
        if (j.recipe.variant == 1) {
            st = inkStyle(size);
        } else {
            st = labelStyle(size, j.recipe.color);
            if (j.recipe.variant == 2) {
                st.gradient = true;
                st.fill = hex(0xfff6b8);
                st.fillBottom = hex(0xf5a623);
                st.outlineWidth = size * 0.1;
            }
        }
        drawText(cr, j.fonts, ls[i], w / 2, lineH * (i + 0.5), st, w - 8);
    }
}

// A notice of the information popup: its words on parchment-coloured space.
void drawNotice(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    auto ls = lines(j.recipe.text);
    // The icon is centred at 34 with a size of 52 and so fills x from 8 to 60. The words are
    // centred 30 right of the middle with w - 80 of room: 70 to 390 on a picture 400 wide, clear
    // of the icon.
    paintIcon(cr, j.fonts, Icon(j.recipe.variant), 34, h / 2, 52, j.recipe.color);
    // The extra 0.4 of a line is split into equal margins at top and bottom, which is where the
    // 0.7 below comes from. Two lines in a height of 120 are 50 high each, centred at 35 and 85.
    double lineH = h / (ls.size() + 0.4);
    for (std::size_t i = 0; i < ls.size(); ++i)
        drawText(cr, j.fonts, ls[i], w / 2 + 30, lineH * (i + 0.7), inkStyle(lineH * 0.55), w - 80);
}

void drawMedal(const Job& j) {
    double s = std::min(j.w(), j.h());
    // Medals reuse the `pressed` field: here it means that the medal hangs on its ribbon, not that
    // it is pushed. `variant` is the tier from 1 to 5, and `text2` set to "laurel" chooses the
    // wreath version, which is drawn without a ribbon.
    bool ribbonOn = j.recipe.pressed;
    cairo_t* cr = j.cr();
    if (j.recipe.text2 == "laurel") {
        // Laurel branches around the new-high-score badge.
        for (double side : {-1.0, 1.0})
            for (int i = 0; i < 7; ++i) {
                // With y pointing down, pi / 2 is the bottom of the circle. Each branch starts 0.5
                // rad from there and climbs in steps of 0.32 to 2.42 rad, about 139 degrees, which
                // leaves the wreath open at the top and a small gap at the bottom.
                double a = M_PI / 2 + side * (0.5 + i * 0.32);
                double x = j.w() / 2 + std::cos(a) * s * 0.44, y = j.h() / 2 + std::sin(a) * s * 0.44;
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, a + side * 0.6);
                ellipsePath(cr, 0, 0, s * 0.07, s * 0.03);
                setColor(cr, hex(0x6fbf3a));
                cairo_fill_preserve(cr);
                setColor(cr, kOutline, 0.7);
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
                cairo_restore(cr);
            }
        // The medal shrinks to 80 % here, because the leaves are centred at 0.44 s and need the
        // outer space. It is drawn last and covers any leaf that reaches inwards.
        paintMedal(cr, j.fonts, j.w() / 2, j.h() / 2, s * 0.8, j.recipe.variant, false);
        return;
    }
    paintMedal(cr, j.fonts, j.w() / 2, j.h() / 2, s, j.recipe.variant, ribbonOn);
}

void drawStamp(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    Rgb c = j.recipe.color;
    cairo_save(cr);
    // The origin moves to the middle before the rotation, so the stamp tilts about its own centre,
    // by roughly 12.6 degrees counter-clockwise. Everything below is placed around (0, 0).
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.22);
    if (j.recipe.variant == 0) {
        double r = std::min(w, h) * 0.44;
        cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
        // This colour stays the current source for both rings and the two stars. It is replaced
        // when the band across the middle gets its fully opaque one.
        setColor(cr, c, 0.9);
        cairo_set_line_width(cr, r * 0.1);
        cairo_stroke(cr);
        cairo_arc(cr, 0, 0, r * 0.8, 0, 2 * M_PI);
        cairo_set_line_width(cr, r * 0.04);
        cairo_stroke(cr);
        starPath(cr, 0, -r * 0.52, r * 0.13, r * 0.06, 5);
        starPath(cr, 0, r * 0.52, r * 0.13, r * 0.06, 5);
        cairo_fill(cr);
        // The band is 2.1 r wide, just beyond the outer ring, and crosses both rings. It has to
        // come after them, as it gives the white word an unbroken ground.
        roundedRect(cr, -r * 1.05, -r * 0.22, r * 2.1, r * 0.44, r * 0.06);
        setColor(cr, c);
        cairo_fill(cr);
        TextStyle st;
        st.size = r * 0.34;
        st.fill = kWhite;
        drawText(cr, j.fonts, j.recipe.text, 0, 0, st, r * 1.9);
    } else {
        // The second look is a plain framed rectangle. Frame and word share one colour, and
        // nothing is filled, so the row below stays visible through the stamp.
        roundedRect(cr, -w * 0.44, -h * 0.36, w * 0.88, h * 0.72, h * 0.12);
        setColor(cr, c, 0.92);
        cairo_set_line_width(cr, h * 0.08);
        cairo_stroke(cr);
        TextStyle st;
        st.size = h * 0.36;
        st.fill = c;
        drawText(cr, j.fonts, j.recipe.text, 0, 0, st, w * 0.8);
    }
    cairo_restore(cr);
}

// Small pieces: each variant one shape.
void drawPiece(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    Rgb c = j.recipe.color;
    // The case numbers are the shapes named in addInterfaceRecipes, so renumbering one means
    // changing its recipes too. A number without a case leaves the picture empty. The other fields
    // change meaning with the shape: `pressed` is the gold star in 4 and the mirrored wing in 18,
    // and `option` is the icon in 23.
    switch (j.recipe.variant) {
        case 0: {  // numbered task shield
            cairo_move_to(cr, w * 0.5, h * 0.04);
            cairo_line_to(cr, w * 0.92, h * 0.18);
            cairo_curve_to(cr, w * 0.92, h * 0.6, w * 0.7, h * 0.84, w * 0.5, h * 0.96);
            cairo_curve_to(cr, w * 0.3, h * 0.84, w * 0.08, h * 0.6, w * 0.08, h * 0.18);
            cairo_close_path(cr);
            setVerticalGradient(cr, 0, h, shade(c, 1.35), shade(c, 0.7));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2.5);
            drawText(cr, j.fonts, j.recipe.text, w / 2, h * 0.46, labelStyle(h * 0.46, shade(c, 0.4)));
            break;
        }
        case 1:  // check badge
            cairo_arc(cr, w / 2, h / 2, w * 0.44, 0, 2 * M_PI);
            setRadialGradient(cr, w * 0.4, h * 0.35, w * 0.6, hex(0x9cf07a), 1, hex(0x2c9a2c), 1);
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2.5);
            paintIcon(cr, j.fonts, Icon::Check, w / 2, h / 2, w * 0.62, kWhite);
            break;
        case 2:  // empty box / checked box
        case 3:
            // Both states share the same box, and 3 merely adds the tick. That way the two
            // pictures line up when one replaces the other.
            roundedRect(cr, 4, 4, w - 8, h - 8, 8);
            setVerticalGradient(cr, 0, h, kWhite, hex(0xe2cfa4));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x7a4a20));
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            if (j.recipe.variant == 3)
                paintIcon(cr, j.fonts, Icon::Check, w / 2 + 2, h / 2 - 2, w * 0.8, hex(0x3bb33b));
            break;
        case 4: {  // star for rating: empty (grey) or pressed (gold)
            starPath(cr, w / 2, h / 2 + 2, w * 0.46, w * 0.2, 5);
            // One outline serves both states, and `pressed` swaps grey for gold, so a star does
            // not shift when it is lit. The highlight lies up and to the left, as on the check
            // badge.
            Rgb fill = j.recipe.pressed ? kGold : hex(0xd8d2c4);
            setRadialGradient(cr, w * 0.4, h * 0.35, w * 0.6, shade(fill, 1.4), 1, shade(fill, 0.8), 1);
            cairo_fill_preserve(cr);
            setColor(cr, j.recipe.pressed ? kGoldDark : hex(0x8a8376));
            cairo_set_line_width(cr, 3);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        }
        case 5: {  // the power-up bar: a socket for the icon on top of an upright tube
            // The HUD lays the fill (22 x 112, grown to 105 %) over the slot: on
            // screen it covers x 8-31 and y 66-184 of this picture, from the top.
            const double slotX = 8, slotY = 66, slotW = 24, slotH = 119;
            // The slot covers the grown fill with a little to spare: 22 x 112 at 105 % is 23.1 x
            // 117.6, against 24 x 119. These positions are absolute and belong to the 36 x 192
            // recipe, where the tube with its rim of 3 ends at 188.
            const double socketY = 30, socketR = 17;
            setVerticalGradient(cr, 0, h, hex(0xd9dde2), hex(0x6b727b));
            // The neck starts at the socket's centre and runs to the top of the slot. It is drawn
            // first so the tube and the socket cover its two ends and no seam shows.
            roundedRect(cr, w / 2 - 6, socketY, 12, slotY - socketY, 3);
            cairo_fill(cr);
            roundedRect(cr, slotX - 3, slotY - 3, slotW + 6, slotH + 6, (slotW + 6) / 2);
            setVerticalGradient(cr, slotY, slotY + slotH, hex(0xd9dde2), hex(0x6b727b));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2.5);
            cairo_arc(cr, w / 2, socketY, socketR, 0, 2 * M_PI);
            setVerticalGradient(cr, socketY - socketR, socketY + socketR, hex(0xd9dde2), hex(0x6b727b));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2.5);
            cairo_arc(cr, w / 2, socketY, socketR - 5, 0, 2 * M_PI);
            setColor(cr, hex(0x1d2733), 0.6);
            cairo_fill(cr);
            // The dark slot goes on last, inset by 3 on all sides of the tube, which leaves the
            // metal visible as a rim.
            roundedRect(cr, slotX, slotY, slotW, slotH, slotW / 2);
            setColor(cr, hex(0x1d2733), 0.85);
            cairo_fill(cr);
            break;
        }
        case 6:  // the bar's fill
            // The fill uses the whole picture without a margin, since the HUD lays it over the
            // bar's slot by its own size. Any border added here would show up as a gap inside the
            // slot.
            roundedRect(cr, 0, 0, w, h, w / 2);
            setVerticalGradient(cr, 0, h, hex(0xfff176), hex(0x43c743));
            cairo_fill(cr);
            roundedRect(cr, w * 0.2, 2, w * 0.25, h - 4, w * 0.12);
            setColor(cr, kWhite, 0.4);
            cairo_fill(cr);
            break;
        case 7:  // scroll knob
            roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2);
            setVerticalGradient(cr, 0, h, hex(0xffe08a), hex(0xd08a1a));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2);
            break;
        case 8:  // scroll track
            roundedRect(cr, 2, 2, w - 4, h - 4, (w - 4) / 2);
            setColor(cr, hex(0x5d3517), 0.55);
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x3a200c), 0.8);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            break;
        case 9: {  // ornamental divider
            double y = h / 2;
            // Three layers: a dark thick line, a thin light one slightly above its middle that
            // makes it look round, and the diamond. At a height of 20 they measure 7, 2.4 and 14.
            cairo_move_to(cr, 12, y);
            cairo_line_to(cr, w - 12, y);
            setColor(cr, hex(0x5d3517));
            cairo_set_line_width(cr, h * 0.35);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_move_to(cr, 14, y - h * 0.05);
            cairo_line_to(cr, w - 14, y - h * 0.05);
            setColor(cr, hex(0xd7a866));
            cairo_set_line_width(cr, h * 0.12);
            cairo_stroke(cr);
            // A gold diamond in the middle.
            cairo_save(cr);
            cairo_translate(cr, w * 0.5, y);
            // Turned by 45 degrees, a square of side 0.7 h is 0.99 h from corner to corner: 19.8
            // in a divider 20 high. A larger side would run out of the picture.
            cairo_rotate(cr, M_PI / 4);
            cairo_rectangle(cr, -h * 0.35, -h * 0.35, h * 0.7, h * 0.7);
            setColor(cr, kGold);
            cairo_fill_preserve(cr);
            strokeOutline(cr, 1.5);
            cairo_restore(cr);
            break;
        }
        case 10:  // thin row divider
            cairo_move_to(cr, 6, h / 2);
            cairo_line_to(cr, w - 6, h / 2);
            setColor(cr, hex(0x9c6a32), 0.7);
            cairo_set_line_width(cr, 2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            cairo_move_to(cr, 6, h / 2 + 2);
            cairo_line_to(cr, w - 6, h / 2 + 2);
            setColor(cr, kWhite, 0.5);
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            break;
        case 11:  // upgrade level segment
            roundedRect(cr, 1, 1, w - 2, h - 2, 4);
            setVerticalGradient(cr, 0, h, hex(0xa6f07c), hex(0x2f9a2f));
            cairo_fill_preserve(cr);
            setColor(cr, hex(0x1b5e20));
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
            cairo_rectangle(cr, 4, 3, w - 8, h * 0.28);
            setColor(cr, kWhite, 0.4);
            cairo_fill(cr);
            break;
        case 12:  // a dark, see-through cover (locks, claimed rows)
            // The same cover serves two popups: with `text2` set to "lock" a gold padlock is added
            // 44 from the right end, and without it the cover stays plain.
            roundedRect(cr, 2, 2, w - 4, h - 4, 14);
            setColor(cr, hex(0x1d140c), 0.72);
            cairo_fill(cr);
            if (j.recipe.text2 == "lock") paintIcon(cr, j.fonts, Icon::Lock, w - 44, h / 2, h * 0.55, kGold);
            break;
        case 13: {  // a picture frame (friends), gold for the leader
            double r = 10;
            roundedRect(cr, 3, 3, w - 6, h - 6, r);
            setVerticalGradient(cr, 0, h, shade(c, 1.4), shade(c, 0.7));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2);
            // The dark opening is always 52 wide, whatever the frame's size, and so holds a 50 x
            // 50 picture with 1 to spare on each side. On the 66 frame it runs from 7 to 59, on
            // the 70 one from 9 to 61. The grey figures inside are what shows until a picture
            // covers them.
            roundedRect(cr, (w - 50) / 2 - 1, (h - 50) / 2 - 1, 52, 52, 8);
            setColor(cr, hex(0x2a3340));
            cairo_fill(cr);
            paintIcon(cr, j.fonts, Icon::Friends, w / 2 + 8, h / 2 + 4, 34, hex(0x56606e));
            break;
        }
        case 14:  // row background bar
            // The shadow is part of the picture: a dark copy placed 1 right and 2 down comes
            // first, and the bar itself covers the rest of it.
            roundedRect(cr, 3, 3, w - 6, h - 8, 16);
            setColor(cr, hex(0x1a0f08), 0.3);
            cairo_fill(cr);
            roundedRect(cr, 2, 1, w - 6, h - 8, 16);
            setVerticalGradient(cr, 0, h, shade(c, 1.25), shade(c, 0.9));
            cairo_fill_preserve(cr);
            setColor(cr, shade(c, 0.5));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            break;
        case 15: {  // the tag "FREE" with a punched hole
            // The left end tapers to a point over 0.45 h, which is 18 at a height of 40. The hole
            // near it is a white dot, not a cut, so it stays white on any background.
            cairo_move_to(cr, 4, h / 2);
            cairo_line_to(cr, h * 0.45, 3);
            cairo_line_to(cr, w - 3, 3);
            cairo_line_to(cr, w - 3, h - 3);
            cairo_line_to(cr, h * 0.45, h - 3);
            cairo_close_path(cr);
            setVerticalGradient(cr, 0, h, hex(0xff7a5a), hex(0xc62828));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2);
            cairo_arc(cr, h * 0.42, h / 2, 3.5, 0, 2 * M_PI);
            setColor(cr, kWhite);
            cairo_fill(cr);
            drawText(cr, j.fonts, j.recipe.text, w * 0.58, h / 2, labelStyle(h * 0.48, kRedDark), w * 0.62);
            break;
        }
        case 16: {  // timer backing: a dark dial with ticks
            double r = w * 0.46;
            cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
            setColor(cr, hex(0x2a1a10));
            cairo_fill(cr);
            cairo_arc(cr, w / 2, h / 2, r * 0.9, 0, 2 * M_PI);
            setColor(cr, hex(0x4b3a2e));
            cairo_fill(cr);
            for (int i = 0; i < 12; ++i) {
                double a = i * M_PI / 6;
                // The twelve ticks lie between 0.72 r and 0.84 r, inside the lighter face that
                // ends at 0.9 r. They share one path and one stroke.
                cairo_move_to(cr, w / 2 + std::cos(a) * r * 0.72, h / 2 + std::sin(a) * r * 0.72);
                cairo_line_to(cr, w / 2 + std::cos(a) * r * 0.84, h / 2 + std::sin(a) * r * 0.84);
            }
            setColor(cr, kCream, 0.8);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
            break;
        }
        case 17: {  // timer fill: an orange disc the progress timer reveals
            // The disc must stay inside the face of shape 16, whose radius is 0.9 * 0.46 w = 0.414
            // w. At a width of 110 that is 44 against 45.5, so a thin brown ring remains around
            // the fill.
            double r = w * 0.4;
            cairo_arc(cr, w / 2, h / 2, r, 0, 2 * M_PI);
            setRadialGradient(cr, w / 2, h / 2, r, hex(0xffd54f), 0.95, hex(0xff6d00), 0.95);
            cairo_fill(cr);
            break;
        }
        case 18: {  // gold wings beside the rank title (mirrored for the right)
            // Mirrors the picture by mapping x to w - x. The change is not undone, which works
            // because the wing is the last thing drawn here; anything added after it would come
            // out mirrored as well.
            if (j.recipe.pressed) {
                cairo_translate(cr, w, 0);
                cairo_scale(cr, -1, 1);
            }
            for (int i = 0; i < 4; ++i) {
                // The four feathers share a root near the right edge. Their tips step down by 0.18
                // h and in by 0.1 w, and each covers part of the one above, so the longest feather
                // lies at the back.
                double y = h * (0.2 + i * 0.18);
                cairo_new_path(cr);
                cairo_move_to(cr, w * 0.95, h * 0.55);
                cairo_curve_to(cr, w * 0.6, y - h * 0.2, w * 0.3, y - h * 0.05, w * (0.05 + i * 0.1), y);
                cairo_curve_to(cr, w * 0.35, y + h * 0.12, w * 0.6, y + h * 0.08, w * 0.95, h * 0.7);
                cairo_close_path(cr);
                setVerticalGradient(cr, 0, h, hex(0xfff3a8), hex(0xd08a1a));
                cairo_fill_preserve(cr);
                setColor(cr, hex(0x8a5210));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
            }
            break;
        }
        case 19: {  // the friend picture mask: an opaque rounded square
            // Colour plays no part in a mask, just coverage: the inside is fully opaque and the
            // corners stay transparent. The margin of 1 leaves room for smooth edges.
            roundedRect(cr, 1, 1, w - 2, h - 2, 9);
            setColor(cr, kWhite);
            cairo_fill(cr);
            break;
        }
        case 20: {  // rank badge of the leader
            // Twelve points with an inner radius close to the outer one, 0.38 w against 0.47 w,
            // give a scalloped seal instead of a spiky star. The "1" is fixed, so the badge fits
            // the first place alone.
            starPath(cr, w / 2, h / 2 + 2, w * 0.47, w * 0.38, 12);
            setVerticalGradient(cr, 0, h, hex(0xfff3a8), hex(0xe09a12));
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2);
            drawText(cr, j.fonts, "1", w / 2, h / 2 + 2, labelStyle(h * 0.5, hex(0x8a5210)));
            break;
        }
        case 21: {  // tutorial swipe arrow, pointing up
            cairo_move_to(cr, w * 0.5, 6);
            cairo_line_to(cr, w - 6, h * 0.45);
            cairo_line_to(cr, w * 0.68, h * 0.45);
            cairo_line_to(cr, w * 0.68, h - 6);
            cairo_line_to(cr, w * 0.32, h - 6);
            cairo_line_to(cr, w * 0.32, h * 0.45);
            cairo_line_to(cr, 6, h * 0.45);
            cairo_close_path(cr);
            setVerticalGradient(cr, 0, h, hex(0xfff176), hex(0xff9800));
            cairo_fill_preserve(cr);
            setColor(cr, kOutline);
            cairo_set_line_width(cr, 4);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
            break;
        }
        case 22: {  // the score plate of the new-high-score screen
            // The dark copy lies 2 below the plate and has to be drawn first. Both have the same
            // size, so just its lower rim shows.
            roundedRect(cr, 4, 4, w - 8, h - 10, h * 0.3);
            setColor(cr, hex(0x1a0f08), 0.35);
            cairo_fill(cr);
            roundedRect(cr, 4, 2, w - 8, h - 10, h * 0.3);
            setVerticalGradient(cr, 0, h, hex(0x7b3fc9), hex(0x3d1a7a));
            cairo_fill_preserve(cr);
            setColor(cr, kGold);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
            break;
        }
        case 23:  // round emblem with an icon (share buttons, social rows)
            cairo_arc(cr, w / 2, h / 2, std::min(w, h) * 0.45, 0, 2 * M_PI);
            setRadialGradient(cr, w * 0.4, h * 0.35, w * 0.7, shade(c, 1.3), 1, shade(c, 0.75), 1);
            cairo_fill_preserve(cr);
            strokeOutline(cr, 2.5);
            // `variant` already holds the shape number here, so the icon comes from `option`, and
            // `text` is the character used with Icon::Letter.
            paintIcon(cr, j.fonts, Icon(j.recipe.option), w / 2, h / 2, std::min(w, h) * 0.62, kWhite,
                      j.recipe.text);
            break;
        case 24:  // big thumbs-up
            paintIcon(cr, j.fonts, Icon::Thumb, w / 2, h / 2, std::min(w, h) * 0.9, kGold);
            break;
    }
}

// Shop tab buttons: a wooden plank with the tab's icon and name; the selected
// one glows green.
void drawTab(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // For tabs `pressed` means selected. It changes the plank's colour and turns the icon gold,
    // while buttonBody is told false, so a selected tab stays raised and its words do not move.
    Rgb c = j.recipe.pressed ? hex(0x4cbb2c) : hex(0xa86c33);
    buttonBody(cr, 3, 3, w - 6, h - 6, 14, c, false);
    // On a tab of 176 x 84 the icon is about 39 wide around x = 34. The words are centred in what
    // is left, at 105, with 106 of width, so they begin about where the icon ends.
    paintIcon(cr, j.fonts, Icon(j.recipe.variant), 34, h / 2 - 1, h * 0.46,
              j.recipe.pressed ? kGold : kCream);
    drawText(cr, j.fonts, j.recipe.text, 34 + (w - 34) / 2, h / 2 - 1, labelStyle(h * 0.26, shade(c, 0.35)),
             w - 70);
}

// An untitled frame used at two very different sizes, the narrow column behind the tabs and the
// shop's large background. It ends 10 above the bottom, which leaves room for the frame's shadow
// of 6.
void drawTabPanel(const Job& j) {
    cairo_t* cr = j.cr();
    panelFrame(cr, 6, 6, j.w() - 12, j.h() - 16, 22);
}

// The respawn offer: a panel with its title, the relic balance corner and a
// hint of where the timer and the button sit.
void drawRespawnPanel(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    panelFrame(cr, 6, 20, w - 12, h - 30, 24);
    // The title keeps clear of the balance corner on the right.
    ribbon(cr, j.fonts, w * 0.38, 26, w * 0.42, 46, "FLY ON?", hex(0x2f8fe0));
    // Balance corner (its number sits at 0.82 w, 0.88 h from the bottom).
    double bx = w * 0.82, by = h * (1 - 0.88);
    // On the 460 x 256 picture the plate runs from x = 315 to 427. The ribbon's right tail ends
    // near 294, so the two stay apart. The statue stands at the plate's left end, and the rest is
    // free for the number.
    roundedRect(cr, bx - 62, by - 20, 112, 40, 14);
    setColor(cr, hex(0x5d3517), 0.8);
    cairo_fill(cr);
    paintStatue(cr, bx - 50, by, 34);
    TextStyle hint = inkStyle(19);
    // Above the button (centred at 0.68 w, 0.3 h from the bottom).
    drawText(cr, j.fonts, "Use relics to", w * 0.62, h * 0.3, hint);
    drawText(cr, j.fonts, "keep flying!", w * 0.62, h * 0.4, hint);
}

void drawStatueButton(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The height is cut by 8 instead of 6 because the box starts at 3: 3 + (h - 8) plus the
    // shadow's 4 still ends inside the picture.
    buttonBody(cr, 3, 3, w - 6, h - 8, 22, kGreenButton, false);
    paintStatue(cr, w * 0.24, h * 0.46, h * 0.72);
    drawText(cr, j.fonts, "FLY ON", w * 0.64, h * 0.72, labelStyle(h * 0.2, hex(0x1b5e20)), w * 0.6);
}

// The buy button: a coin on the left, room for the price on the right.
void drawBuyButton(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // Same box and shift as drawPillButton, so buy buttons and pills have the same shape and react
    // alike. The coin moves by `dy` with the face. With `text` empty the right side stays clear
    // for a price set later.
    buttonBody(cr, 3, 2, w - 6, h - 6, (h - 6) / 2, j.recipe.color, j.recipe.pressed);
    double dy = buttonShift(j.recipe.pressed);
    paintCoin(cr, h * 0.5, h / 2 - 2 + dy, h * 0.3, 0, false);
    if (!j.recipe.text.empty())
        drawText(cr, j.fonts, j.recipe.text, w * 0.6, h / 2 - 2 + dy, labelStyle(h * 0.38, hex(0x5a3000)),
                 w * 0.6);
}

// The daily bonus amounts: a coin and the number.
void drawAmount(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The coin fills a square as wide as the picture is high, and the number is centred in the
    // rest. At 170 x 52 that puts it at 111 with 114 of room. The 0 is the spin phase that
    // drawCoinCollect animates.
    paintCoin(cr, h * 0.5, h / 2, h * 0.4, 0, false);
    TextStyle st = labelStyle(h * 0.62, hex(0x8a5210));
    st.gradient = true;
    st.fill = hex(0xfff6b8);
    st.fillBottom = hex(0xf5b323);
    drawText(cr, j.fonts, j.recipe.text, h + (w - h) / 2, h / 2, st, w - h - 4);
}

// The update notice's panel, with its words.
void drawUpdatePanel(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    panelFrame(cr, 8, 26, w - 16, h - 40, 26);
    ribbon(cr, j.fonts, w / 2, 30, w * 0.6, 48, "NEW VERSION", hex(0xf59a1b));
    auto ls = lines(j.recipe.text);
    // Lines step by a fixed 34 from 0.36 h. At a height of 320 three lines fall at about 115, 149
    // and 183, which keeps the lower part of the panel free.
    for (std::size_t i = 0; i < ls.size(); ++i)
        drawText(cr, j.fonts, ls[i], w / 2, h * 0.36 + i * 34, inkStyle(24), w - 70);
}

// The badges introduction: the five medals and what they take.
void drawBadgesIntro(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    panelFrame(cr, 8, 26, w - 16, h - 40, 26);
    ribbon(cr, j.fonts, w / 2, 30, 320, 50, "BADGES", hex(0x8e4fd8));
    drawText(cr, j.fonts, "Beat these high scores to earn badges!", w / 2, 110, inkStyle(26), w - 80);
    // These limits repeat the ones in the `needs` list of addInterfaceRecipes and stand in the
    // same tier order. Both places must change together, or the introduction and the badges popup
    // will disagree.
    const char* targets[] = {"10,000", "100,000", "1,000,000", "5,000,000", "10,000,000"};
    for (int i = 0; i < 5; ++i) {
        // Centres run from 0.14 w to 0.86 w in steps of 0.18 w. At a width of 720 that is about
        // 130 between medals of size 116, so they do not touch, and each label gets 122.
        double x = w * (0.14 + i * 0.18);
        paintMedal(cr, j.fonts, x, h * 0.5, 116, i + 1, false);
        drawText(cr, j.fonts, targets[i], x, h * 0.5 + 82, inkStyle(20), w * 0.17);
    }
    drawText(cr, j.fonts, "Tap a badge on the main menu to see your progress.", w / 2, h - 70, inkStyle(20),
             w - 80);
}

// The main menu's title line: a white contrail curving up to the left.
void drawContrail(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The same curve is stroked twice: first a broad faint veil, then a core about a third as wide
    // and almost opaque. The gradient runs from right to left and ends at alpha 0, so the trail
    // dissolves at its far end.
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, w - 6, h * 0.82);
        cairo_curve_to(cr, w * 0.6, h * 0.9, w * 0.35, h * 0.3, 8, h * 0.2);
        setLinearGradient(cr, w, 0, 0, 0, {{0, kWhite, pass == 0 ? 0.35 : 0.95}, {1, kWhite, 0}});
        cairo_set_line_width(cr, pass == 0 ? h * 0.28 : h * 0.1);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
}

// The game's name: gold letters on a jungle-green rim, a leaf on each side.
void drawLogo(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    // The leaves go down before the name so that the letters stay in front. The name gets 82 % of
    // the width, which leaves the outer 9 % on each side to the clusters.
    paintLeafCluster(cr, w * 0.08, h * 0.55, w * 0.07, h * 0.28, kLeaf, 301);
    paintLeafCluster(cr, w * 0.92, h * 0.55, w * 0.07, h * 0.28, kLeaf, 302);
    TextStyle st;
    st.size = h * 0.62;
    st.gradient = true;
    st.fill = hex(0xfff6b0);
    st.fillBottom = hex(0xf39c12);
    st.outline = hex(0x1f5a1f);
    st.outlineWidth = h * 0.05;
    st.shadow = h * 0.05;
    st.tracking = h * 0.02;
    drawText(cr, j.fonts, "VANTOREL", w / 2, h * 0.5, st, w * 0.82);
}

// The subtitle ribbon with a glint sweeping across it over the frames.
void drawTitleRibbon(const Job& j) {
    cairo_t* cr = j.cr();
    double w = j.w(), h = j.h();
    ribbon(cr, j.fonts, w / 2, h * 0.42, w * 0.78, h * 0.6, "JUNGLE SKIES", hex(0x2f9a3a));
    // The glint's centre travels from -0.2 w to 1.2 w. At a width of 460 the strip, 40 to either
    // side, lies fully outside the picture at both ends, so the animation can repeat without a
    // visible jump.
    double x = -w * 0.2 + j.t() * w * 1.4;
    cairo_save(cr);
    // The clip is the ribbon's band worked out again: 0.5 w - 0.39 w = 0.11 w, 0.42 h - 0.3 h =
    // 0.12 h, and a corner of 0.2 * 0.6 h = 0.12 h. If the ribbon's numbers change, these must
    // follow, or the light spills over the edge. The tails get no glint.
    roundedRect(cr, w * 0.11, h * 0.12, w * 0.78, h * 0.6, h * 0.12);
    cairo_clip(cr);
    // Both ends of the gradient have alpha 0, so painting the whole clip lights up just the strip
    // of 80 around x and leaves the rest as it was.
    setLinearGradient(cr, x - 40, 0, x + 40, 0, {{0, kWhite, 0}, {0.5, kWhite, 0.55}, {1, kWhite, 0}});
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

// Appends one recipe for each interface picture, grouped by screen. The helpers at the top
// translate readable arguments into the shared fields that the drawers above interpret in their
// own ways, so a field's meaning has to be looked up in the drawer the helper names.
void addInterfaceRecipes(std::vector<Recipe>& out) {
    // Returns a reference into the vector, which the next push_back may move elsewhere. Set all
    // the fields of a recipe before adding another one, as the callers here do, and do not hold on
    // to the reference.
    auto R = [&](const char* name, int w, int h, DrawFn fn, const char* group) -> Recipe& {
        Recipe r{name, w, h, fn};
        r.group = group;
        out.push_back(r);
        return out.back();
    };
    // The icon goes into `variant` as a number, which drawPillButton turns back into an Icon.
    // `pressed` comes last and is false by default, so just the pressed twins need to name it.
    auto pill = [&](const char* name, int w, int h, Rgb color, const char* text, Icon icon, const char* group,
                    bool pressed = false) {
        Recipe& r = R(name, w, h, drawPillButton, group);
        r.color = color;
        r.text = text;
        r.variant = int(icon);
        r.pressed = pressed;
    };
    // Round buttons are square pictures with one size for both sides. An empty caption is
    // meaningful: drawRoundButton then centres a larger icon.
    auto round = [&](const char* name, int size, Rgb color, Icon icon, const char* caption, const char* group,
                     bool pressed = false) {
        Recipe& r = R(name, size, size, drawRoundButton, group);
        r.color = color;
        r.variant = int(icon);
        r.text = caption;
        r.pressed = pressed;
    };
    // `rows` ends up in `variant`, and 0 leaves the parchment bare. An empty title also drops the
    // ribbon and lets the frame start higher.
    auto panel = [&](const char* name, int w, int h, const char* title, Rgb color, int rows,
                     const char* group, const char* words = "") {
        Recipe& r = R(name, w, h, drawPanel, group);
        r.text = title;
        r.color = color;
        r.variant = rows;
        r.text2 = words;
    };
    auto words = [&](const char* name, int w, int h, const char* text, int look, Rgb outline,
                     const char* group) {
        Recipe& r = R(name, w, h, drawWords, group);
        r.text = text;
        r.variant = look;
        r.color = outline;
    };
    // `shape` is the case number in drawPiece. Shapes with fixed colours do not read `color`,
    // which is why many calls below pass {} for it.
    auto piece = [&](const char* name, int w, int h, int shape, Rgb color, const char* group,
                     const char* text = "", const char* extra = "") {
        Recipe& r = R(name, w, h, drawPiece, group);
        r.variant = shape;
        r.color = color;
        r.text = text;
        r.text2 = extra;
    };
    // Shape 23 occupies `variant`, so the icon needs `option`. The letter counts just with
    // Icon::Letter; the other emblems pass an empty one.
    auto emblem = [&](const char* name, int size, Rgb color, Icon icon, const char* letter,
                      const char* group) {
        Recipe& r = R(name, size, size, drawPiece, group);
        r.variant = 23;
        r.color = color;
        r.option = int(icon);
        r.text = letter;
    };
    const Rgb green = kGreenButton, orange = kOrangeButton, blue = kBlueButton, red = kRedButton;
    const Rgb grey = hex(0x8f979f), purple = kPurple, wood = hex(0xa86c33);

    // Flight: the tutorial arrow, the respawn offer.
    piece("t_arr.png", 90, 130, 21, {}, "tutorial");
    // Low enough that the relic tutorial's line (at a quarter of the screen's
    // height) stays clear below it.
    R("respawn-bg.png", 460, 256, drawRespawnPanel, "run");
    R("statueBtn.png", 180, 110, drawStatueButton, "run");
    // Judged by shape, timercolor.png is the dark dial with ticks and timer.png the orange disc
    // that lies over it. Both are 110 wide so that their centres match.
    piece("timercolor.png", 110, 110, 16, {}, "run");
    piece("timer.png", 110, 110, 17, {}, "run");
    // HUD.
    round("pause-btn.png", 74, blue, Icon::Pause, "", "hud");
    // These two sizes belong together: the slot inside shape 5 is measured for a fill of 22 x 112.
    // Resizing either picture means reworking the fixed numbers there.
    piece("powerups-bar.png", 36, 192, 5, {}, "hud");
    piece("mask.png", 22, 112, 6, {}, "hud");
    {
        Recipe& r = R("i_bar.png", 680, 76, drawPiece, "hud");
        r.variant = 14;
        r.color = hex(0x3a9a3a);
    }
    piece("player-frame.png", 66, 66, 13, hex(0x6fa8dc), "hud");
    // Pause screen.
    // Three strips for the mission rows and one for the upgrade's two lines.
    panel("paused-bg.png", 840, 540, "PAUSED", blue, 4, "pause");
    // A pressed twin repeats the size, colour, words and icon of its normal picture and differs in
    // the last argument alone. Keep the pair equal, or the button will jump when it is touched.
    pill("play-btn.png", 220, 84, green, "PLAY", Icon::Play, "pause");
    pill("play-btn-press.png", 220, 84, green, "PLAY", Icon::Play, "pause", true);
    pill("settings-btn2.png", 220, 72, blue, "SETTINGS", Icon::Gear, "pause");
    pill("settings-btn-press2.png", 220, 72, blue, "SETTINGS", Icon::Gear, "pause", true);
    round("home-btn.png", 96, orange, Icon::Home, "", "pause");
    round("home-btn-press.png", 96, orange, Icon::Home, "", "pause", true);
    piece("mission-1.png", 60, 66, 0, hex(0xf59a1b), "pause", "1");
    piece("mission-2.png", 60, 66, 0, hex(0x2f8fe0), "pause", "2");
    piece("mission-3.png", 60, 66, 0, hex(0x8e4fd8), "pause", "3");
    piece("mission-complete-btn.png", 56, 56, 1, {}, "pause");
    // New high score.
    const char* tiers[] = {"bronze", "silver", "gold", "platinum", "ultimate"};
    // The place in `tiers` plus one is the tier number that drawMedal expects, so the order of the
    // names decides which medal goes into which file. The "laurel" mark selects the wreath.
    for (int i = 0; i < 5; ++i) {
        std::string n = std::string("nhs_") + tiers[i] + ".png";
        Recipe r{n, 220, 220, drawMedal};
        r.variant = i + 1;
        r.text2 = "laurel";
        r.group = "nhs";
        out.push_back(r);
    }
    words("nhs_text.png", 560, 90, "NEW HIGH SCORE!", 2, hex(0x7a2e00), "nhs");
    piece("nhs_score.png", 360, 96, 22, {}, "nhs");
    piece("nhs_thumb.png", 120, 120, 24, {}, "nhs");
    words("nhs_tap.png", 340, 50, "Tap to continue", 0, hex(0x3d1a7a), "nhs");
    emblem("nhs_fb.png", 84, hex(0x3b5998), Icon::Letter, "f", "nhs");
    emblem("nhs_twitter.png", 84, hex(0x1da1f2), Icon::Letter, "t", "nhs");
    // Game over.
    // Retry and upgrade stand a fifth of the screen apart: narrow enough to keep
    // clear of each other while retry pulses, so their words go without an icon.
    pill("retry-btn.png", 190, 86, green, "RETRY", Icon::None, "gameover");
    pill("retry-btn-press.png", 190, 86, green, "RETRY", Icon::None, "gameover", true);
    pill("upgrade-btn.png", 190, 86, orange, "UPGRADE", Icon::None, "gameover");
    pill("upgrade-btn-press.png", 190, 86, orange, "UPGRADE", Icon::None, "gameover", true);
    round("arrows.png", 110, blue, Icon::Friends, "FRIENDS", "gameover");
    // The same five tiers again for the game-over screen, larger and without the wreath.
    for (int i = 0; i < 5; ++i) {
        std::string n = std::string("e_") + tiers[i] + ".png";
        Recipe r{n, 240, 240, drawMedal};
        r.variant = i + 1;
        r.pressed = true;  // with its ribbon
        r.group = "gameover";
        out.push_back(r);
    }
    {
        Recipe& r = R("e_passed-stamp.png", 200, 200, drawStamp, "gameover");
        r.text = "PASSED";
        r.color = hex(0xd32f2f);
    }
    // Missions.
    {
        // The size is tied to drawMissionsPanel, whose slots, words and plate stand at fixed
        // positions for 500 x 560.
        Recipe& r = R("missions-bg.png", 500, 560, drawMissionsPanel, "missions");
        r.text = "MISSIONS";
        r.color = purple;
    }
    round("close-button.png", 70, red, Icon::Close, "", "menu");
    {
        // `r` is complete before `p` is added, and it must not be used afterwards, since the
        // second call may move the vector's contents. The text stays empty to leave room for the
        // price.
        Recipe& r = R("buy-btn.png", 150, 64, drawBuyButton, "missions");
        r.color = orange;
        Recipe& p = R("buy-btn-press.png", 150, 64, drawBuyButton, "missions");
        p.color = orange;
        p.pressed = true;
    }
    // Badges popup.
    panel("badge-bg.png", 640, 620, "BADGES", purple, 5, "badges");
    // As tall as a slot of the badges panel, so that neighbouring rows stay apart.
    piece("locked-mask.png", 600, 84, 12, {}, "badges", "", "lock");
    // `titles`, `needs` and `tiers` are read with one index, so all three must keep the same order
    // and length.
    const char* titles[] = {"BRONZE", "SILVER", "GOLD", "PLATINUM", "ULTIMATE"};
    const char* needs[] = {"Score 10,000", "Score 100,000", "Score 1,000,000", "Score 5,000,000",
                           "Score 10,000,000"};
    for (int i = 0; i < 5; ++i) {
        std::string t = std::string(tiers[i]) + "-title.png", x = std::string(tiers[i]) + "-text.png";
        Recipe tr{t, 220, 50, drawWords};
        tr.text = titles[i];
        // The outline is the tier's own colour darkened to 40 %, which keeps white letters
        // readable even on the pale metals.
        tr.color = shade(tierColor(i + 1), 0.4);
        tr.group = "badges";
        out.push_back(tr);
        Recipe xr{x, 300, 40, drawWords};
        xr.text = needs[i];
        xr.variant = 1;
        xr.group = "badges";
        out.push_back(xr);
        // The badge is made in the same loop but belongs to the menu group, while its title and
        // its text go with the badges popup.
        std::string b = std::string(tiers[i]) + "-badge.png";
        Recipe br{b, 130, 130, drawMedal};
        br.variant = i + 1;
        br.group = "menu";
        out.push_back(br);
    }
    {
        // Variant 1 is the flat framed stamp, which suits a wide picture of 140 x 70; the round
        // one used for the game-over screen needs a square.
        Recipe& r = R("passed-stamp.png", 140, 70, drawStamp, "badges");
        r.text = "PASSED";
        r.variant = 1;
        r.color = hex(0x2e9a2e);
    }
    // Upgrades tab.
    piece("scroll-bar.png", 18, 64, 7, {}, "upgrades");
    piece("scoler.png", 14, 440, 8, {}, "upgrades");
    piece("divider-up.png", 540, 20, 9, {}, "upgrades");
    piece("divider-down.png", 540, 20, 9, {}, "upgrades");
    piece("divider.png", 480, 8, 10, {}, "upgrades");
    words("upgrade_titleV2.png", 320, 62, "UPGRADES", 2, hex(0x7a2e00), "upgrades");
    piece("fill-bar.png", 34, 18, 11, {}, "upgrades");
    pill("button-full.png", 150, 64, grey, "MAX", Icon::None, "upgrades");
    // Daily bonus.
    panel("daily-bonus-bg.png", 540, 600, "DAILY BONUS", orange, 5, "daily");
    // The coin balance stands on the plate right of the title.
    out.back().option = 1;
    piece("bar-mask.png", 460, 84, 12, {}, "daily");
    const char* amounts[][2] = {{"250-coins.png", "250"},
                                {"500-coins.png", "500"},
                                {"750-coins.png", "750"},
                                {"1250-coins.png", "1250"},
                                {"2000-coins.png", "2000"}};
    // Each row pairs a file name with the words drawn on it. The number in the name is not read,
    // so a changed amount has to be changed in both columns.
    for (const auto& a : amounts) {
        Recipe& r = R(a[0], 170, 52, drawAmount, "daily");
        r.text = a[1];
    }
    // checkbox.png is the ticked box and box.png the empty one. They share size and outline, so
    // one can stand in for the other.
    piece("checkbox.png", 54, 54, 3, {}, "daily");
    piece("box.png", 54, 54, 2, {}, "daily");
    words("tomorrow.png", 160, 40, "TOMORROW", 0, hex(0x5d3517), "daily");
    words("today.png", 160, 40, "TODAY", 0, hex(0x1b5e20), "daily");
    // The names are listed in full, not built from the day's number, because they do not follow
    // one pattern: day3.png has no hyphen. Whatever loads the pictures depends on the exact
    // spelling.
    const char* days[][2] = {{"day-1.png", "DAY 1"},
                             {"day-2.png", "DAY 2"},
                             {"day3.png", "DAY 3"},
                             {"day-4.png", "DAY 4"},
                             {"day-5.png", "DAY 5"}};
    for (const auto& d : days) words(d[0], 130, 40, d[1], 0, hex(0x5d3517), "daily");
    pill("claim-button.png", 160, 58, green, "CLAIM", Icon::None, "daily");
    // Planes tab.
    words("navi_planeV2.png", 320, 60, "NAVIGATOR", 2, hex(0x1b5e20), "planes");
    words("sr_planeV2.png", 320, 60, "SKY RANGER", 2, hex(0x8e1616), "planes");
    words("bb_planeV2.png", 320, 60, "BLUE BOLT", 2, hex(0x0d3f8f), "planes");
    panel("plane_bgV2.png", 540, 470, "", wood, 0, "planes");
    words("plane_titleV2.png", 320, 62, "PLANES", 2, hex(0x7a2e00), "planes");
    // The chosen state differs by colour, word and tick but keeps the size of the "SELECT" button,
    // so the two can replace each other in place.
    pill("selected-btnV2.png", 190, 62, grey, "SELECTED", Icon::Check, "planes");
    pill("select-btnV2.png", 190, 62, green, "SELECT", Icon::None, "planes");
    // Free coins tab.
    emblem("video_relic.png", 90, hex(0x8e4fd8), Icon::Video, "", "free");
    emblem("facebook-like.png", 90, hex(0x3b5998), Icon::Thumb, "", "free");
    emblem("twitter-follow.png", 90, hex(0x1da1f2), Icon::Letter, "t", "free");
    emblem("google-plus.png", 90, hex(0xdb4437), Icon::Letter, "g+", "free");
    emblem("youtube.png", 90, hex(0xe62117), Icon::Play, "", "free");
    words("earn-coins-title.png", 340, 62, "FREE COINS", 2, hex(0x7a2e00), "free");
    {
        Recipe& r = R("info-bar.png", 500, 104, drawPiece, "free");
        r.variant = 14;
        r.color = hex(0xf3dca6);
    }
    piece("free-tag.png", 80, 40, 15, {}, "free", "FREE");
    // Information popup.
    panel("popup-box.png", 470, 360, "", wood, 0, "popup");
    // The line breaks in `text` decide the layout: drawNotice divides the height by the number of
    // lines, so a third line makes all of them smaller.
    const struct {
        const char* name;
        const char* text;
        Icon icon;
        Rgb color;
    } notices[] = {
        {"pop_t2.png", "Do you really want\nto quit the game?", Icon::Home, hex(0x2f8fe0)},
        {"pop_t3.png", "Not enough coins\nto skip this task!", Icon::Lock, hex(0xe0412f)},
        {"pop_t4.png", "Not enough coins!\nCollect more and come back.", Icon::Lock, hex(0xe0412f)},
        {"pop_t5.png", "Not enough relics\nto fly on!", Icon::Lock, hex(0xe0412f)}};
    for (const auto& n : notices) {
        Recipe& r = R(n.name, 400, 120, drawNotice, "popup");
        r.text = n.text;
        r.variant = int(n.icon);
        r.color = n.color;
    }
    pill("pop_yes.png", 170, 64, green, "YES", Icon::Check, "popup");
    pill("pop_yes_p.png", 170, 64, green, "YES", Icon::Check, "popup", true);
    // Shop container.
    auto tab = [&](const char* name, const char* text, Icon icon, bool selected) {
        Recipe& r = R(name, 176, 84, drawTab, "shop");
        r.text = text;
        r.variant = int(icon);
        r.pressed = selected;
    };
    // The pairs stand in the order normal, selected. The file names do not follow one rule,
    // earn_coins_V2.png being the selected twin of earnV2.png, so go by the last argument.
    tab("upgradesV2.png", "UPGRADES", Icon::Star, false);
    tab("upgrades_selectedV2.png", "UPGRADES", Icon::Star, true);
    tab("earnV2.png", "FREE COINS", Icon::Gift, false);
    tab("earn_coins_V2.png", "FREE COINS", Icon::Gift, true);
    tab("planes_btnV2.png", "PLANES", Icon::Play, false);
    tab("planes_selectedV2.png", "PLANES", Icon::Play, true);
    R("btns-panel.png", 200, 560, drawTabPanel, "shop");
    // Main menu.
    round("settings-btn.png", 96, blue, Icon::Gear, "", "menu");
    round("settings-btn-press.png", 96, blue, Icon::Gear, "", "menu", true);
    round("shopV2.png", 104, orange, Icon::Cart, "SHOP", "menu");
    round("shop_pressV2.png", 104, orange, Icon::Cart, "SHOP", "menu", true);
    round("missions-btn.png", 104, purple, Icon::Missions, "MISSIONS", "menu");
    round("missions-btn-press.png", 104, purple, Icon::Missions, "MISSIONS", "menu", true);
    round("friends-btn.png", 104, blue, Icon::Friends, "FRIENDS", "menu");
    round("friends-btn-press.png", 104, blue, Icon::Friends, "FRIENDS", "menu", true);
    // Rating popup.
    panel("rating_BG.png", 500, 380, "RATE US", orange, 0, "rating");
    // Look 1 is plain ink and does not read the outline colour, hence the {}. Each text has two
    // lines, which gives 40 per line in a height of 80.
    words("textrate1.png", 440, 80, "Enjoying Vantorel?\nTap the stars to rate it.", 1, {}, "rating");
    words("textrate2.png", 440, 80, "Thank you!\nTell us how to make it better.", 1, {}, "rating");
    words("textrate3.png", 440, 80, "Thank you!\nPlease rate us on the store.", 1, {}, "rating");
    piece("star-empty.png", 64, 64, 4, {}, "rating");
    {
        // The same shape 4 as star-empty.png with `pressed` set, so the gold star covers the grey
        // one exactly.
        Recipe& r = R("star_press.png", 64, 64, drawPiece, "rating");
        r.variant = 4;
        r.pressed = true;
    }
    pill("ok-btn.png", 170, 62, green, "SUBMIT", Icon::None, "rating");
    pill("ok-btn-press.png", 170, 62, green, "SUBMIT", Icon::None, "rating", true);
    pill("feedback-btn.png", 210, 62, blue, "FEEDBACK", Icon::None, "rating");
    pill("feedback-btn-press.png", 210, 62, blue, "FEEDBACK", Icon::None, "rating", true);
    pill("google-store.png", 210, 62, green, "RATE NOW", Icon::Star, "rating");
    pill("google-store-press.png", 210, 62, green, "RATE NOW", Icon::Star, "rating", true);
    // The same picture as google-store.png under another name; a change to one normally belongs in
    // the other too.
    pill("apple-store.png", 210, 62, green, "RATE NOW", Icon::Star, "rating");
    round("ratingClose.png", 64, red, Icon::Close, "", "rating");
    // Settings.
    panel("settings-bg.png", 440, 480, "SETTINGS", blue, 0, "settings");
    // On and off differ in colour and word but share size and icon, so switching a setting swaps
    // the picture without moving anything.
    pill("music-btn.png", 270, 70, green, "MUSIC ON", Icon::Music, "settings");
    pill("music-btn-off.png", 270, 70, grey, "MUSIC OFF", Icon::Music, "settings");
    pill("sound-btn.png", 270, 70, green, "SOUND ON", Icon::Sound, "settings");
    pill("sound-btn-off.png", 270, 70, grey, "SOUND OFF", Icon::Sound, "settings");
    pill("facebook-btn.png", 270, 70, hex(0x3b5998), "LOG OUT", Icon::Friends, "settings");
    // Friends.
    pill("gamecenter-icon.png", 250, 64, green, "LEADERBOARD", Icon::Trophy, "friends");
    pill("invite-btn.png", 190, 64, orange, "INVITE", Icon::Friends, "friends");
    pill("invite-btn-press.png", 190, 64, orange, "INVITE", Icon::Friends, "friends", true);
    pill("facebook.png", 300, 80, hex(0x3b5998), "CONNECT", Icon::Friends, "friends");
    piece("rank-1-batch.png", 64, 64, 20, {}, "friends");
    {
        Recipe& r = R("top-player-bg.png", 474, 96, drawPiece, "friends");
        r.variant = 14;
        r.color = hex(0xffd966);
    }
    piece("top-player-frame.png", 70, 70, 13, kGold, "friends");

    // Loose textures of the menus (no screen group: not on an atlas).
    auto texture = [&](const char* name, int w, int h, DrawFn fn) -> Recipe& {
        // Leaves `group` untouched, unlike R, which sets it. The returned reference has the same
        // limit: it is good until the next recipe is added.
        out.push_back(Recipe{name, w, h, fn});
        return out.back();
    };
    // The left wing is the shape as drawn, with its root at the right edge next to the title. The
    // right wing is the same shape with `pressed` set, which mirrors it.
    texture("wing_left.png", 100, 64, drawPiece).variant = 18;
    {
        Recipe& r = texture("wing_right.png", 100, 64, drawPiece);
        r.variant = 18;
        r.pressed = true;
    }
    {
        Recipe& r = texture("dlb.png", 90, 90, drawRoundButton);
        r.color = red;
        r.variant = int(Icon::Gift);
        Recipe& p = texture("dlb_press.png", 90, 90, drawRoundButton);
        p.color = red;
        p.variant = int(Icon::Gift);
        p.pressed = true;
    }
    texture("badges_intro_bg.png", 720, 520, drawBadgesIntro);
    // At 50 x 50 the mask fits the opening of 52 in the picture frames of shape 13. Change one and
    // the other has to follow.
    texture("hero.png", 50, 50, drawPiece).variant = 19;
    // The update notice's frames.
    {
        Recipe& r = R("gup.png", 470, 320, drawUpdatePanel, "popup");
        r.text = "A new version of Vantorel\nis ready, with new fun\nin the jungle skies!";
        // R has just put this recipe into the popup group; clearing it makes it a loose texture
        // like those above. The buttons below get the same result by passing an empty group.
        r.group.clear();
    }
    pill("update_btn.png", 210, 70, green, "UPDATE", Icon::Play, "");
    pill("update_game_press.png", 210, 70, green, "UPDATE", Icon::Play, "", true);
    {
        Recipe& r = R("pop_close.png", 64, 64, drawRoundButton, "");
        r.color = red;
        r.variant = int(Icon::Close);
    }
    // The main menu's title.
    R("sline.png", 420, 110, drawContrail, "");
    R("logo1.png", 620, 170, drawLogo, "");
    {
        // The name has no extension because the recipe is numbered, as with the effect animations;
        // drawTitleRibbon reads the time to move its glint from frame to frame.
        Recipe& r = R("tit", 460, 96, drawTitleRibbon, "");
        r.numbered = true;
    }
    // The shop's background frame (a sheet of its own).
    R("shop_bg.png", 760, 600, drawTabPanel, "");
}

}  // namespace assetgen
