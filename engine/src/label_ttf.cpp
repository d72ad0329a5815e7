/*
 * Shows a line of text as a sprite, using a texture rasterised by FreeType. A font name is
 * resolved to a file, first through fontconfig and then by falling back to the shipped face, and
 * the answer is remembered. showText() looks for the text's texture in a cache shared by all
 * labels, and rasterises it only when it is not there. Name lookups, open faces and textures are
 * kept in three separate static stores, of which purgeCache() empties the names and the textures.
 */
#include "engine/label_ttf.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <strings.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <list>
#include <map>
#include <memory>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "engine/utf8.h"

namespace engine {

namespace {

const char* const ShippedFace = "fonts/DejaVuSans.ttf";
// Texts kept rasterised; the oldest one goes when another is added.
constexpr std::size_t MaxCachedTexts = 256;

// One FreeType library and the faces opened from it, by file.
class Faces {
public:
    static Faces& get() {
        static Faces faces;
        return faces;
    }
    ~Faces() {
        // Faces belong to the library, so they are closed before it is.
        for (auto& [file, face] : faces_)
            if (face) FT_Done_Face(face);
        if (library_) FT_Done_FreeType(library_);
    }
    // The face of `file`, or null (logged once per file) when it cannot be opened.
    FT_Face open(const std::string& file) {
        auto it = faces_.find(file);
        if (it != faces_.end()) return it->second;
        FT_Face face = nullptr;
        // The library starts with the first font asked for. If that fails, the pointer stays null
        // and the next new file tries again.
        if (!library_ && FT_Init_FreeType(&library_) != 0) library_ = nullptr;
        if (!library_ || FT_New_Face(library_, file.c_str(), 0, &face) != 0) {
            logLevel(LogLevel::Error, "LABEL: cannot open the font \"%s\"", file.c_str());
            face = nullptr;
        }
        // Failures are stored as null too, so a bad file is neither retried nor logged again.
        faces_[file] = face;
        return face;
    }

private:
    FT_Library library_ = nullptr;
    std::map<std::string, FT_Face> faces_;
};

std::map<std::string, std::string>& namedFaces() {
    static std::map<std::string, std::string> names;
    return names;
}

// Rasterised texts by face, pixel size and text; the list keeps them oldest first.
struct TextCache {
    std::map<std::string, Texture2D*> textures;  // retained
    std::list<std::string> order;
    ~TextCache() { clear(); }
    void clear() {
        // The cache holds one reference per texture and gives it back here.
        for (auto& [key, texture] : textures) texture->release();
        textures.clear();
        order.clear();
    }
    // A hit does not move the entry in the list, so texts leave by age, not by last use.
    Texture2D* find(const std::string& key) {
        auto it = textures.find(key);
        return it == textures.end() ? nullptr : it->second;
    }
    // The key must not be in the cache yet: a second add would replace the pointer without
    // releasing the first texture. showText() calls find() beforehand.
    void add(const std::string& key, Texture2D* texture) {
        texture->retain();
        textures[key] = texture;
        order.push_back(key);
        // Adding the 257th text drops the first.
        while (order.size() > MaxCachedTexts) {
            auto old = textures.find(order.front());
            if (old != textures.end()) {
                old->second->release();
                textures.erase(old);
            }
            order.pop_front();
        }
    }
};

TextCache& textCache() {
    static TextCache cache;
    return cache;
}

// fontconfig's best match for `name`, when its family is that name.
std::string installedFace(const std::string& name) {
    // The static makes fontconfig start once; if that fails, every name falls back to the shipped
    // face.
    static bool ready = FcInit() == FcTrue;
    if (!ready || name.empty()) return {};
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (!pattern) return {};
    // Both substitutions must be applied to the pattern before FcFontMatch can give a proper
    // match.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return {};
    std::string file;
    FcChar8* family = nullptr;
    FcChar8* path = nullptr;
    // fontconfig always answers with something: only a face of that family counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
        if (strcasecmp(reinterpret_cast<const char*>(family), name.c_str()) != 0) continue;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
            file = reinterpret_cast<const char*>(path);
        break;
    }
    FcPatternDestroy(match);
    return file;
}

// White glyphs, premultiplied, on a transparent line as tall as the face's
// ascent plus descent at `pixels`.
Image rasterise(FT_Face face, int pixels, const std::string& text) {
    Image image;
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixels)) != 0) return image;
    const int ascent = int(std::ceil(face->size->metrics.ascender / 64.0));
    const int descent = int(std::ceil(-face->size->metrics.descender / 64.0));
    const int height = std::max(1, ascent + descent);
    struct Placed {
        // A copy is needed because the next FT_Load_Glyph reuses the slot's bitmap.
        std::vector<uint8_t> coverage;
        int x, y, w, h, pitch;
    };
    std::vector<Placed> placed;
    int pen = 0, left = 0, right = 0;
    FT_UInt previous = 0;
    const bool kerning = FT_HAS_KERNING(face);
    for (uint32_t cp : decodeUtf8(text)) {
        // Control characters, newlines included, are skipped, so the text stays on one line.
        if (cp < 0x20) continue;
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        // Index 0 means the face lacks the character; it takes no part in kerning on either side.
        if (kerning && previous && index) {
            FT_Vector delta{};
            if (FT_Get_Kerning(face, previous, index, FT_KERNING_DEFAULT, &delta) == 0)
                pen += int(delta.x / 64);
        }
        previous = index;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        // Spaces have no bitmap but still advance the pen below.
        if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY && bitmap.width > 0 && bitmap.rows > 0) {
            Placed glyph{{},
                         pen + slot->bitmap_left,
                         ascent - slot->bitmap_top,
                         int(bitmap.width),
                         int(bitmap.rows),
                         bitmap.pitch};
            const int bytes = std::abs(bitmap.pitch) * int(bitmap.rows);
            glyph.coverage.assign(bitmap.buffer, bitmap.buffer + bytes);
            // A glyph may reach left of the start or right past the pen, and the picture grows to
            // hold it. With left -1, right 42 and pen 40 the width is 43.
            left = std::min(left, glyph.x);
            right = std::max(right, glyph.x + glyph.w);
            placed.push_back(std::move(glyph));
        }
        pen += int(slot->advance.x / 64);
    }
    const int width = std::max(pen, right) - left;
    // Empty text ends here with an empty image. Text of spaces alone gets a transparent picture as
    // wide as its advance.
    if (width <= 0) return image;
    image.width = width;
    image.height = height;
    image.pixels.assign(std::size_t(width) * std::size_t(height) * 4, 0);
    for (const Placed& glyph : placed) {
        for (int row = 0; row < glyph.h; ++row) {
            const int y = glyph.y + row;
            if (y < 0 || y >= height) continue;
            // With a negative pitch the rows are stored bottom up, so the top row is read from the
            // end of the buffer.
            const int source = glyph.pitch >= 0 ? row * glyph.pitch : (glyph.h - 1 - row) * -glyph.pitch;
            for (int col = 0; col < glyph.w; ++col) {
                const int x = glyph.x + col - left;
                if (x < 0 || x >= width) continue;
                uint8_t* px = &image.pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
                // Boxes of neighbouring glyphs can overlap. Taking the larger coverage keeps a
                // glyph's edge of 200 where the next one has 0.
                const uint8_t a = std::max(px[3], glyph.coverage[std::size_t(source + col)]);
                px[0] = px[1] = px[2] = px[3] = a;
            }
        }
    }
    return image;
}

}  // namespace

std::string LabelTTF::faceFileFor(const std::string& fontName) {
    // The result is remembered even when it is the fallback or empty, so each name is looked up
    // and its message logged once until purgeCache().
    auto& names = namedFaces();
    auto it = names.find(fontName);
    if (it != names.end()) return it->second;
    std::string file = installedFace(fontName);
    if (file.empty()) {
        file = FileUtils::getInstance().fullPathForFilename(ShippedFace);
        if (file.empty())
            logLevel(LogLevel::Error, "LABEL: no font \"%s\" and no \"%s\" in the resources",
                     fontName.c_str(), ShippedFace);
        else
            logLevel(LogLevel::Warning, "LABEL: no font \"%s\" installed; using \"%s\"", fontName.c_str(),
                     ShippedFace);
    }
    names[fontName] = file;
    return file;
}

int LabelTTF::cachedTextCount() { return int(textCache().textures.size()); }

void LabelTTF::purgeCache() {
    // Faces stay open, so labels that exist can still rasterise new text from their stored file.
    textCache().clear();
    namedFaces().clear();
}

LabelTTF* LabelTTF::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto* label = new LabelTTF();
    if (!label->initWithString(text, fontName, fontSize)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

bool LabelTTF::initWithString(const std::string& text, const std::string& fontName, float fontSize) {
    if (!Sprite::init()) return false;
    fontName_ = fontName;
    fontSize_ = fontSize;
    fontFile_ = faceFileFor(fontName);
    // Checked here so that a label without a usable face fails at creation instead of showing
    // nothing.
    if (fontFile_.empty() || !Faces::get().open(fontFile_)) return false;
    text_ = text;
    showText();
    return true;
}

void LabelTTF::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    showText();
}

void LabelTTF::showText() {
    const std::string& text = text_;
    FT_Face face = Faces::get().open(fontFile_);
    // Rounded to whole pixels and kept in range: 12.6 becomes 13, 0 becomes 1.
    const int pixels = std::clamp(int(std::lround(fontSize_)), 1, 512);
    char sizeText[16];
    std::snprintf(sizeText, sizeof sizeText, "|%d|", pixels);
    // Built from the file, not the font name, so two names that resolve to the same face share
    // their textures.
    const std::string key = fontFile_ + sizeText + text;
    Texture2D* texture = textCache().find(key);
    if (!texture && face) {
        Image image = rasterise(face, pixels, text);
        if (!image.empty()) {
            texture = Texture2D::createWithImage(std::move(image), "label \"" + text + "\"");
            if (texture) textCache().add(key, texture);
        }
    }
    // Reached for empty text as well as for failures; clearing the texture and the rectangle
    // removes what the label showed before.
    if (!texture) {
        setTexture(nullptr);
        setTextureRect(Rect(), false, Size());
        return;
    }
    setTexture(texture);
    const Size size = texture->getContentSize();
    setTextureRect(Rect(0, 0, size.width, size.height), false, size);
}

}  // namespace engine
