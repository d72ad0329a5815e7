// Every generated atlas read by the engine's atlas reader, with the frames the
// asset list puts on it, and the sizes the game's code relies on.
#include <cctype>
#include <cmath>
#include <map>
#include <set>

#include "engine/image.h"
#include "engine/sprite_frame.h"
#include "generated_assets.h"

namespace assets_test {
namespace {

using engine::FileUtils;
using engine::SpriteFrame;
using engine::SpriteFrameCache;

std::string textureOf(const std::string& plist) { return plist.substr(0, plist.size() - 6) + ".png"; }

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0 &&
           (s.size() == tail.size() || s[s.size() - tail.size() - 1] == '/');
}

TEST_F(GeneratedAssets, EveryAtlasLoadsWithEachListedFrameOnItsTexture) {
    auto& cache = SpriteFrameCache::getInstance();
    const std::set<std::string> cutToVisible = {"plane.plist", "greenPlane.plist", "bluePlane.plist"};
    for (const auto& atlas : listed("atlas")) {
        SCOPED_TRACE(atlas.name);
        LogLines log;
        const int loaded = cache.addSpriteFramesWithFile(atlas.name);
        EXPECT_GT(loaded, 0);
        EXPECT_TRUE(log.lines.empty()) << log.lines.front();
        // Besides its own frames an atlas may carry only pictures the game creates by name.
        int expected = 0;
        for (const auto& a : assetList())
            if (a.type == "frame" &&
                (a.container == atlas.name || (a.container == "any" && cache.getSpriteFrameByName(a.name))))
                ++expected;
        EXPECT_EQ(loaded, expected) << "frames that are not in the list";
        for (const auto& a : assetList()) {
            if (a.type != "frame" || a.container != atlas.name) continue;
            SpriteFrame* frame = cache.getSpriteFrameByName(a.name);
            ASSERT_NE(frame, nullptr) << a.name;
            EXPECT_TRUE(endsWith(frame->getTexture()->getName(), textureOf(atlas.name)))
                << a.name << " is on " << frame->getTexture()->getName();
            EXPECT_FALSE(frame->isRotated());
            const engine::Size whole = frame->getOriginalSize(), stored = frame->getRect().size;
            if (!cutToVisible.count(atlas.name)) {
                EXPECT_EQ(whole, stored) << a.name;
                continue;
            }
            // Cut to its visible part, which lies inside the whole picture: the
            // plane is drawn right of the frame's centre, so its left is never stored.
            const engine::Vec2 at = frame->getOffset();
            EXPECT_LT(stored.width, whole.width) << a.name;
            EXPECT_GT(at.x, 0) << a.name;
            EXPECT_LE(std::fabs(at.x) + stored.width / 2, whole.width / 2) << a.name;
            EXPECT_LE(std::fabs(at.y) + stored.height / 2, whole.height / 2) << a.name;
        }
        // Atlases are tested one at a time: a frame must not pass thanks to another one.
        cache.removeSpriteFrames();
    }
}

// Pictures the game creates by name are on the interface atlases, which stay
// loaded from the first menu on, and are loose files too.
TEST_F(GeneratedAssets, PicturesCreatedByNameAreOnTheInterfaceAtlasesAndLoose) {
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_GT(cache.addSpriteFramesWithFile("ui_1_small.plist"), 0);
    ASSERT_GT(cache.addSpriteFramesWithFile("ui_2_small.plist"), 0);
    int checked = 0;
    for (const auto& a : assetList()) {
        if (a.container != "any") continue;
        SCOPED_TRACE(a.name);
        std::string path = FileUtils::getInstance().fullPathForFilename(a.name);
        ASSERT_FALSE(path.empty()) << "no loose file";
        engine::Image loose = engine::loadImageFile(path);
        ASSERT_FALSE(loose.empty());
        if (a.type != "frame") continue;  // textures by name are loose files only
        SpriteFrame* frame = cache.getSpriteFrameByName(a.name);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->getRect().size, engine::Size(float(loose.width), float(loose.height)));
        ++checked;
    }
    EXPECT_GT(checked, 0);
}

std::map<std::string, engine::Size> frameSizes() {
    auto& cache = SpriteFrameCache::getInstance();
    std::map<std::string, engine::Size> sizes;
    for (const auto& atlas : listed("atlas")) {
        cache.addSpriteFramesWithFile(atlas.name);
        for (const auto& a : assetList())
            if (a.type == "frame" && a.container == atlas.name)
                sizes[a.name] = cache.getSpriteFrameByName(a.name)->getOriginalSize();
        cache.removeSpriteFrames();
    }
    return sizes;
}

// "name_12.png" -> "name": the family of a numbered animation frame.
bool numberedFamily(const std::string& name, std::string& family) {
    const std::string ext = ".png";
    if (name.size() <= ext.size() || name.compare(name.size() - ext.size(), ext.size(), ext) != 0)
        return false;
    std::size_t end = name.size() - ext.size(), digits = end;
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
    if (digits == end || digits < 2 || name[digits - 1] != '_') return false;
    family = name.substr(0, digits - 1);
    return true;
}

// The plane's frame families: an optional set prefix ("bl", "gr"), an optional
// variant letter ("g" magnet, "b" booster), "pl", and an optional tilt ("u", "d").
bool planeSet(const std::string& family, std::string& set) {
    std::size_t i = 0;
    set.clear();
    if (family.compare(0, 2, "bl") == 0 || family.compare(0, 2, "gr") == 0) {
        set = family.substr(0, 2);
        i = 2;
    }
    if (i < family.size() && (family[i] == 'g' || family[i] == 'b')) ++i;
    if (family.compare(i, 2, "pl") != 0) return false;
    i += 2;
    if (i < family.size() && (family[i] == 'u' || family[i] == 'd')) ++i;
    return i == family.size();
}

TEST_F(GeneratedAssets, FramesHaveTheSizesTheGameLaysOutWith) {
    auto sizes = frameSizes();
    auto size = [&](const std::string& name) {
        EXPECT_TRUE(sizes.count(name)) << name;
        return sizes[name];
    };
    // Animations swap frames in place: every numbered set has one size, and
    // all the sets of one plane share it (one registration for the hit box).
    std::map<std::string, engine::Size> familySize;
    for (const auto& [name, s] : sizes) {
        std::string family;
        if (!numberedFamily(name, family)) continue;
        std::string set;
        if (planeSet(family, set)) family = "plane " + set;
        auto [it, fresh] = familySize.emplace(family, s);
        EXPECT_EQ(it->second, s) << name << " differs from the rest of " << family;
    }
    struct Same {
        const char* a;
        const char* b;
    } same[] = {
        {"rca_0.png", "ca_0.png"},   // the red skin replaces the coin in place
        {"spa_0.png", "spa.png"},    // the glow is centred on the statue
        {"pl_0.png", "blpl_0.png"},  // one registration for every plane
        {"pl_0.png", "grpl_0.png"},   {"platform-start.png", "pEnd.png"},  // caps sit at the body's position
        {"tpStart.png", "tpEnd.png"},
    };
    for (const Same& s : same) EXPECT_EQ(size(s.a), size(s.b)) << s.a << " vs " << s.b;
    EXPECT_EQ(size("platform-start.png").height, size("platform1.png").height);
    EXPECT_GT(size("platform-start.png").width, size("platform1.png").width);
    // Coins are laid 72 points apart, squeezed to 0.9 and drawn at x 0.95.
    EXPECT_LE(size("ca_0.png").width * 0.95f, 60.f);
    // The plane's hit box reaches 155 px right of the frame's centre at scale 0.78.
    EXPECT_GE(size("pl_0.png").width, 2 * 155.f);
    // Ground platforms are laid up to 323 points apart (the tablet's step), drawn
    // at x 0.95: narrower bodies leave a slit of sky between two of them.
    EXPECT_GT(size("platform1.png").width * 0.95f, 323.f);
    // Pieces whose hit boxes sit at fixed offsets inside them must be big enough
    // to hold those boxes, or a player would crash into thin air.
    struct AtLeast {
        const char* name;
        float width, height;
    } boxed[] = {
        {"rock1.png", 206, 172},          // eight boxes reaching 180 x 120 in
        {"bridge-1.png", 64, 219},        // seven 29 x 54 boxes down a diagonal
        {"bridge-2.png", 333, 60},        // seven 40 x 60 boxes falling to the right
        {"bridge-3.png", 333, 60},        // and rising
        {"bridge-4.png", 133, 193},       // seven 40 x 70 boxes rising
        {"platform-left.png", 240, 355},  // four boxes stepping 160 right and 217 down
    };
    for (const AtLeast& b : boxed) {
        EXPECT_GE(size(b.name).width, b.width) << b.name;
        EXPECT_GE(size(b.name).height, b.height) << b.name;
    }
    // The rope hangs from (30, 170) on the barrel: 1.5 barrel heights long at x 0.6.
    EXPECT_NEAR(size("bridge-rope.png").width * 0.6f, 1.5f * size("barrel.png").height, 10.f);
}

bool isMp3(const std::vector<uint8_t>& bytes) {
    if (bytes.size() >= 3 && bytes[0] == 'I' && bytes[1] == 'D' && bytes[2] == '3') return true;
    return bytes.size() >= 2 && bytes[0] == 0xff && (bytes[1] & 0xe0) == 0xe0;
}

TEST_F(GeneratedAssets, ListedFilesAreInTheSearchPathsAndDecode) {
    auto& files = FileUtils::getInstance();
    std::size_t soundBytes = 0;
    std::set<std::string> types = {"atlas", "atlas-texture", "texture", "font", "sound", "music"};
    for (const auto& a : assetList()) {
        if (!types.count(a.type)) continue;
        SCOPED_TRACE(a.name);
        bool ok = false;
        std::vector<uint8_t> bytes = files.getDataFromFile(a.name, &ok);
        ASSERT_TRUE(ok);
        if (a.type == "sound" || a.type == "music") {
            EXPECT_TRUE(isMp3(bytes));
            soundBytes += bytes.size();
        }
        if (a.type == "texture" || a.type == "atlas-texture") {
            engine::Image image = engine::decodeImage(bytes.data(), bytes.size(), a.name);
            EXPECT_FALSE(image.empty());
        }
    }
    EXPECT_LT(soundBytes, 2u * 1024 * 1024);
}

// The scrolling layers are laid as copies one picture width apart: the far
// scenery and the near terrain by the flight loop, the sky layers by the
// booster stretch (copies W apart for the two back layers, so they are exactly
// 960 wide; the front band wraps 0.5W + W/1.3 behind its twin, so it must be at
// least that wide to leave no gap).
struct ScrollingLayer {
    const char* name;
    int minWidth, maxWidth;
};

// Sum over rows and channels of the change from column `a` to column `b`.
double columnStep(const engine::Image& image, int a, int b) {
    double sum = 0;
    for (int y = 0; y < image.height; ++y)
        for (int c = 0; c < 4; ++c) {
            const std::size_t row = std::size_t(y) * image.width;
            sum += std::abs(int(image.pixels[(row + a) * 4 + c]) - int(image.pixels[(row + b) * 4 + c]));
        }
    return sum;
}

TEST_F(GeneratedAssets, ScrollingLayersTileAtTheirOwnWidths) {
    const ScrollingLayer layers[] = {
        {"1.jpg", 960, 4096},
        {"b2.png", 960, 4096},
        {"clouds-1.png", 960, 960},
        {"clouds-2.png", 960, 960},
        {"clouds-foreground.png", 1219, 4096},
    };
    for (const ScrollingLayer& layer : layers) {
        SCOPED_TRACE(layer.name);
        engine::Image image = engine::loadImageFile(FileUtils::getInstance().fullPathForFilename(layer.name));
        ASSERT_FALSE(image.empty());
        EXPECT_GE(image.width, layer.minWidth);
        EXPECT_LE(image.width, layer.maxWidth);
        // A seamless tile continues from its last column into its first about as
        // smoothly as it changes from column to column elsewhere: the step across
        // the edge is compared with the steps between the columns beside the edge
        // and with the picture's mean step. A shape cut at the edge, a ridge or a
        // gradient that does not come round, makes the edge step several times both.
        const int w = image.width;
        const double seam = columnStep(image, w - 1, 0);
        double beside = 0, mean = 0;
        const int kBeside = 4;
        for (int i = 0; i < kBeside; ++i)
            beside += columnStep(image, w - 2 - i, w - 1 - i) + columnStep(image, i, i + 1);
        beside /= 2 * kBeside;
        for (int x = 0; x + 1 < w; ++x) mean += columnStep(image, x, x + 1);
        mean /= w - 1;
        EXPECT_LE(seam, 1.25 * (beside + mean))
            << "edge step " << seam << ", beside the edge " << beside << ", mean step " << mean;
    }
}

}  // namespace
}  // namespace assets_test
