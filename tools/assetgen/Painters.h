// Shared painters: pieces of art that several recipes draw (a coin on a
// button, a plane in the shop, a leaf cluster on a tree or a platform).
// Coordinates are cairo's: y grows downwards.
#pragma once

#include "Art.h"

namespace assetgen {

// The game's colours: jungle greens, warm earth and wood, sky blues, gold.
namespace palette {
constexpr Rgb kOutline = hex(0x2a1a10);
constexpr Rgb kLeafDark = hex(0x1d5a2a);
constexpr Rgb kLeaf = hex(0x2f8a3a);
constexpr Rgb kLeafLight = hex(0x6cc04a);
constexpr Rgb kLeafShine = hex(0xb5e86a);
constexpr Rgb kEarthDark = hex(0x5a3418);
constexpr Rgb kEarth = hex(0x8a5a2e);
constexpr Rgb kEarthLight = hex(0xb07a44);
constexpr Rgb kStone = hex(0x8d9096);
constexpr Rgb kStoneDark = hex(0x5c5f66);
constexpr Rgb kWoodDark = hex(0x5a3417);
constexpr Rgb kWood = hex(0x9a6332);
constexpr Rgb kWoodLight = hex(0xc98c4f);
constexpr Rgb kRope = hex(0xc8a36a);
constexpr Rgb kSkyTop = hex(0x3aa6e8);
constexpr Rgb kSkyBottom = hex(0xbfeeff);
constexpr Rgb kGold = hex(0xffd23f);
constexpr Rgb kGoldDark = hex(0xc67c14);
constexpr Rgb kGoldLight = hex(0xfff3a8);
constexpr Rgb kRed = hex(0xe53935);
constexpr Rgb kRedDark = hex(0x8e1616);
constexpr Rgb kCream = hex(0xfff4d6);
constexpr Rgb kCreamDark = hex(0xe9cf96);
constexpr Rgb kWhite = hex(0xffffff);
constexpr Rgb kInk = hex(0x3b2412);
constexpr Rgb kGreenButton = hex(0x4cbb2c);
constexpr Rgb kOrangeButton = hex(0xf59a1b);
constexpr Rgb kBlueButton = hex(0x2f8fe0);
constexpr Rgb kRedButton = hex(0xe0412f);
constexpr Rgb kPurple = hex(0x8e4fd8);
}  // namespace palette

// Strokes the current path (and clears it) in the dark outline colour.
inline void strokeOutline(cairo_t* cr, double width) {
    setColor(cr, palette::kOutline);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Strokes the current path (and clears it) twice: a wide dark outline of
// `outlineAlpha`, then `inner` down its middle.
inline void strokeOutlined(cairo_t* cr, double outerWidth, double innerWidth, Rgb inner,
                           double outlineAlpha = 1.0) {
    setColor(cr, palette::kOutline, outlineAlpha);
    cairo_set_line_width(cr, outerWidth);
    cairo_stroke_preserve(cr);
    setColor(cr, inner);
    cairo_set_line_width(cr, innerWidth);
    cairo_stroke(cr);
}

// Coins: a gold (or red) disc seen turning; `turn` 0..1 is half a revolution.
void paintCoin(cairo_t* cr, double cx, double cy, double radius, double turn, bool red);
// A small coin stack for prices and rewards.
void paintCoinPile(cairo_t* cr, double cx, double cy, double size);

// The player's planes. `scheme` 0 red, 1 green, 2 blue. `pose` -1 (nose down)
// .. 1 (nose up); `prop` the propeller's angle in radians. The fuselage is
// centred on (cx, cy), `length` pixels from tail to spinner.
struct PlaneLook {
    int scheme = 0;
    double pose = 0;
    double prop = 0;
    bool facingLeft = false;
};
void paintPlane(cairo_t* cr, double cx, double cy, double length, const PlaneLook& look);

// Pick-up emblems, drawn to fit a square of `size` centred on (cx, cy).
void paintHalo(cairo_t* cr, double cx, double cy, double radius, Rgb color);
void paintMagnet(cairo_t* cr, double cx, double cy, double size);
void paintRocket(cairo_t* cr, double cx, double cy, double size);
void paintMultiplierFlag(cairo_t* cr, double cx, double cy, double size);
void paintStatue(cairo_t* cr, double cx, double cy, double size);
void paintHeadStart(cairo_t* cr, double cx, double cy, double size);
void paintFinishFlag(cairo_t* cr, double cx, double cy, double size);
// A badge medal of tier 1 (bronze) .. 5 (ultimate).
Rgb tierColor(int tier);
void paintMedal(cairo_t* cr, const Fonts& fonts, double cx, double cy, double size, int tier, bool ribbon);

// Foliage and earth, shared by trees, platforms and scenery.
void paintLeafCluster(cairo_t* cr, double cx, double cy, double rx, double ry, Rgb base, int seed);
void paintGrassEdge(cairo_t* cr, double x0, double x1, double y, double depth, int seed, int periodPx = 0);

// Interface icons, white glyph-like shapes to fit a square of `size`.
enum class Icon {
    None,
    Play,
    Pause,
    Gear,
    Home,
    Close,
    Cart,
    Missions,
    Friends,
    Music,
    Sound,
    Check,
    Lock,
    Star,
    Gift,
    Trophy,
    Letter,
    Thumb,
    Arrows,
    Video,
    Mute
};
void paintIcon(cairo_t* cr, const Fonts& fonts, Icon icon, double cx, double cy, double size, Rgb color,
               const std::string& letter = "");

}  // namespace assetgen
