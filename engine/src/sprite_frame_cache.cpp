/*
 * Loads atlas descriptions, which are XML property lists, and keeps their sprite frames by name.
 * Text goes through parseAtlas() into plain FrameDef records, makeFrames() checks these against
 * the texture and builds the frames, and addFramesOfFile() stores them; a failure before that last
 * step leaves the cached frames as they were. frames_ holds a reference on each frame,
 * framesOfFile_ lists the names an atlas brought, and fileOfFrame_ tells which atlas owns a name
 * now. The three must stay in step, or removing one atlas would take away frames of another.
 */
#include "engine/sprite_frame_cache.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Coordinates beyond this are nonsense in any atlas we could load.
constexpr float MaxCoordinate = 65536.0f;

// One frame as read from the atlas, before it is checked against a texture. The rectangle's size
// is that of the upright sprite, even when the frame lies rotated on the texture.
struct FrameDef {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size originalSize;
    std::vector<std::string> aliases;
};

struct AtlasDef {
    std::string textureFile;  // from the metadata; empty when not given
    std::vector<FrameDef> frames;
};

// A property-list dictionary is a flat run of <key> elements, each followed by its value.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element || std::strcmp(child.name(), "key") != 0) continue;
        if (std::strcmp(child.child_value(), key) != 0) continue;
        // Text between a key and its value is stepped over. A key with nothing after it gives the
        // same empty node as a key that is absent.
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        return value;
    }
    return {};
}

// Returns a view into the caller's text, so the result must not outlive that text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Takes the whole trimmed text or nothing: " +12.5 " gives 12.5, while "12px", an empty text and
// 65537 give no value.
std::optional<float> parseNumber(std::string_view text) {
    text = trim(text);
    // std::from_chars does not accept a leading plus sign.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // std::from_chars also reads "inf" and "nan", hence the test for a finite value.
    if (ec != std::errc() || ptr != end || !std::isfinite(value) || std::fabs(value) > MaxCoordinate)
        return std::nullopt;
    return value;
}

// Reads exactly `count` numbers from text such as "{{1,2},{3,4}}" or "{5,6}".
bool parseBraced(std::string_view text, float* out, int count) {
    // Braces become spaces, so "{{1,2},{3,4}}" is left as four items split at three commas. The
    // braces need only balance; how they group the numbers is not checked.
    std::string flat;
    int depth = 0;
    for (char c : text) {
        if (c == '{') {
            ++depth;
            flat += ' ';
        } else if (c == '}') {
            // A closing brace ahead of its opening one fails at once, even if the totals would
            // match in the end.
            if (--depth < 0) return false;
            flat += ' ';
        } else {
            flat += c;
        }
    }
    if (depth != 0) return false;
    // A view into flat, which must not change from here on.
    std::string_view rest = flat;
    for (int i = 0; i < count; ++i) {
        std::size_t comma = rest.find(',');
        // A comma must follow each item but the last: for a count of 2, "{1}" fails at the first
        // item and "{1,2,3}" at the second.
        if ((comma == std::string_view::npos) != (i == count - 1)) return false;
        std::string_view item = rest.substr(0, comma);
        // Items are separated by commas only: "{1 2}" is not two numbers.
        std::string_view number = trim(item);
        if (number.find(' ') != std::string_view::npos) return false;
        auto value = parseNumber(number);
        if (!value) return false;
        // A later item may still fail with out partly written, so callers use it only after a true
        // result.
        out[i] = *value;
        if (comma != std::string_view::npos) rest.remove_prefix(comma + 1);
    }
    return true;
}

// Leaves its output untouched on failure, as do the readers below up to readScalar().
bool readRect(pugi::xml_node value, Rect& rect) {
    float v[4];
    if (!value || !parseBraced(value.child_value(), v, 4)) return false;
    rect = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool readPoint(pugi::xml_node value, Vec2& point) {
    float v[2];
    if (!value || !parseBraced(value.child_value(), v, 2)) return false;
    point = Vec2(v[0], v[1]);
    return true;
}

// A size is written like a point, with width and height in place of x and y.
bool readSize(pugi::xml_node value, Size& size) {
    Vec2 p;
    if (!readPoint(value, p)) return false;
    size = Size(p.x, p.y);
    return true;
}

bool readBool(pugi::xml_node value, bool& out) {
    if (!value) return false;
    // A property list writes a boolean as an element named true or false, so the name is read and
    // not the text.
    if (std::strcmp(value.name(), "true") == 0) {
        out = true;
        return true;
    }
    if (std::strcmp(value.name(), "false") == 0) {
        out = false;
        return true;
    }
    return false;
}

// Keeping the old value of out on failure is what lets readFrame() preset its defaults.
bool readScalar(pugi::xml_node value, float& out) {
    if (!value || (std::strcmp(value.name(), "real") != 0 && std::strcmp(value.name(), "integer") != 0))
        return false;
    auto number = parseNumber(value.child_value());
    if (!number) return false;
    out = *number;
    return true;
}

// Reads one frame of the given format; false when a field is missing or malformed.
bool readFrame(pugi::xml_node dict, int format, FrameDef& frame) {
    if (format == 0) {
        float x, y, w, h, ox = 0, oy = 0, sw = 0, sh = 0;
        if (!readScalar(dictValue(dict, "x"), x) || !readScalar(dictValue(dict, "y"), y) ||
            !readScalar(dictValue(dict, "width"), w) || !readScalar(dictValue(dict, "height"), h))
            return false;
        // The results are ignored on purpose: a missing or malformed offset leaves the preset 0.
        readScalar(dictValue(dict, "offsetX"), ox);
        readScalar(dictValue(dict, "offsetY"), oy);
        // Without an original size the frame counts as untrimmed: a width of 60 alone gives an
        // original width of 60.
        if (!readScalar(dictValue(dict, "originalWidth"), sw)) sw = w;
        if (!readScalar(dictValue(dict, "originalHeight"), sh)) sh = h;
        frame.rect = Rect(x, y, w, h);
        frame.offset = Vec2(ox, oy);
        // The sign of the original size is dropped here, so in this format sane() does not reject
        // a frame for it.
        frame.originalSize = Size(std::fabs(sw), std::fabs(sh));
        return true;
    }
    if (format == 1 || format == 2) {
        if (!readRect(dictValue(dict, "frame"), frame.rect)) return false;
        if (!readPoint(dictValue(dict, "offset"), frame.offset)) return false;
        if (!readSize(dictValue(dict, "sourceSize"), frame.originalSize)) return false;
        if (format == 2) {
            // A rotated key is ignored in format 1. In format 2 a missing key means upright, but a
            // malformed one fails the frame.
            pugi::xml_node rotated = dictValue(dict, "rotated");
            if (rotated && !readBool(rotated, frame.rotated)) return false;
        }
        return true;
    }
    // Format 3.
    if (!readRect(dictValue(dict, "textureRect"), frame.rect)) return false;
    if (!readPoint(dictValue(dict, "spriteOffset"), frame.offset)) return false;
    if (!readSize(dictValue(dict, "spriteSourceSize"), frame.originalSize)) return false;
    pugi::xml_node rotated = dictValue(dict, "textureRotated");
    if (rotated && !readBool(rotated, frame.rotated)) return false;
    // Aliases are further names for the same frame. A value that is not an array is ignored rather
    // than failing the frame, and empty names are skipped.
    if (pugi::xml_node aliases = dictValue(dict, "aliases");
        aliases && std::strcmp(aliases.name(), "array") == 0) {
        for (pugi::xml_node alias : aliases.children("string")) {
            if (*alias.child_value()) frame.aliases.emplace_back(alias.child_value());
        }
    }
    return true;
}

// Zero sizes pass, negative positions and sizes do not. The offset is not tested, since it may
// point either way. fitsTexture() checks only the right and bottom edges and leaves the other two
// to this test.
bool sane(const FrameDef& frame) {
    const Rect& r = frame.rect;
    return r.origin.x >= 0 && r.origin.y >= 0 && r.size.width >= 0 && r.size.height >= 0 &&
           frame.originalSize.width >= 0 && frame.originalSize.height >= 0;
}

// Parses atlas text; logs one line naming `name` and returns nothing when it is malformed.
std::optional<AtlasDef> parseAtlas(const std::string& text, const std::string& name) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        logLevel(LogLevel::Error, "ATLAS: \"%s\" is not a property list (%s at byte %td)", name.c_str(),
                 parsed.description(), parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        logLevel(LogLevel::Error, "ATLAS: \"%s\" has no top-level dictionary", name.c_str());
        return std::nullopt;
    }
    AtlasDef atlas;
    // Stays 0 when there is no metadata or no format key in it.
    int format = 0;
    if (pugi::xml_node metadata = dictValue(root, "metadata");
        metadata && std::strcmp(metadata.name(), "dict") == 0) {
        float value = 0;
        if (pugi::xml_node f = dictValue(metadata, "format")) {
            // A fraction such as 2.5 is refused instead of being cut to 2. parseNumber() limits
            // the magnitude, so the conversion to int below cannot overflow.
            if (!readScalar(f, value) || value != std::floor(value)) {
                log("ATLAS: \"%s\" has a malformed format number", name.c_str());
                return std::nullopt;
            }
            format = int(value);
        }
        // The first of the two keys that holds a non-empty string wins.
        for (const char* key : {"realTextureFileName", "textureFileName"}) {
            pugi::xml_node file = dictValue(metadata, key);
            if (file && std::strcmp(file.name(), "string") == 0 && *file.child_value()) {
                atlas.textureFile = file.child_value();
                break;
            }
        }
    }
    // readFrame() treats any number other than 0, 1 and 2 as format 3, so the range has to be
    // checked before it is called.
    if (format < 0 || format > 3) {
        log("ATLAS: \"%s\" has unsupported format %d", name.c_str(), format);
        return std::nullopt;
    }
    pugi::xml_node frames = dictValue(root, "frames");
    if (!frames || std::strcmp(frames.name(), "dict") != 0) {
        logLevel(LogLevel::Error, "ATLAS: \"%s\" has no frames dictionary", name.c_str());
        return std::nullopt;
    }
    for (pugi::xml_node key = frames.child("key"); key; key = key.next_sibling("key")) {
        FrameDef frame;
        frame.name = key.child_value();
        pugi::xml_node dict = key.next_sibling();
        while (dict && dict.type() != pugi::node_element) dict = dict.next_sibling();
        // The order of the tests matters: readFrame() needs a dictionary, and sane() needs the
        // fields that readFrame() fills. One bad frame rejects the whole atlas, so it is never
        // loaded in part.
        if (frame.name.empty() || !dict || std::strcmp(dict.name(), "dict") != 0 ||
            !readFrame(dict, format, frame) || !sane(frame)) {
            log("ATLAS: \"%s\" has a malformed frame \"%s\"", name.c_str(), frame.name.c_str());
            return std::nullopt;
        }
        atlas.frames.push_back(std::move(frame));
    }
    if (atlas.frames.empty()) {
        logLevel(LogLevel::Error, "ATLAS: \"%s\" has no frames", name.c_str());
        return std::nullopt;
    }
    return atlas;
}

// Where a frame lies on the texture must be inside it (a rotated frame is
// stored turned a quarter, so it covers height x width).
bool fitsTexture(const FrameDef& frame, const Texture2D* texture) {
    // A 30x50 frame at (0, 60) on a 100x100 texture would reach down to 110 when upright, but
    // rotated it covers 50x30 and ends at 90.
    const float w = frame.rotated ? frame.rect.size.height : frame.rect.size.width;
    const float h = frame.rotated ? frame.rect.size.width : frame.rect.size.height;
    return frame.rect.origin.x + w <= float(texture->getPixelsWide()) &&
           frame.rect.origin.y + h <= float(texture->getPixelsHigh());
}

std::string replaceExtension(const std::string& path, const std::string& extension) {
    std::size_t dot = path.rfind('.');
    std::size_t slash = path.rfind('/');
    // A dot in a folder name is no extension: with ".png", "ui.v2/hud" becomes "ui.v2/hud.png" and
    // "ui/hud.plist" becomes "ui/hud.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + extension;
    return path.substr(0, dot) + extension;
}

// All frames of the atlas as sprite frames of `texture`, or none (and one log
// line) when any of them lies outside it.
std::vector<SpriteFrameCache::NamedFrame> makeFrames(const AtlasDef& atlas, Texture2D* texture,
                                                     const std::string& name) {
    for (const FrameDef& def : atlas.frames) {
        if (!fitsTexture(def, texture)) {
            logLevel(LogLevel::Error, "ATLAS: frame \"%s\" of \"%s\" lies outside its %dx%d texture",
                     def.name.c_str(), name.c_str(), texture->getPixelsWide(), texture->getPixelsHigh());
            return {};
        }
    }
    std::vector<SpriteFrameCache::NamedFrame> frames;
    for (const FrameDef& def : atlas.frames) {
        // The frame is autoreleased, so it stays alive only if addSpriteFrame() retains it before
        // the pool is drained.
        SpriteFrame* frame =
            SpriteFrame::create(texture, def.rect, def.rotated, def.offset, def.originalSize);
        frames.emplace_back(def.name, frame);
        // An alias shares the frame object, so both names lead to the same pointer.
        for (const std::string& alias : def.aliases) frames.emplace_back(alias, frame);
    }
    return frames;
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

SpriteFrameCache::~SpriteFrameCache() { removeSpriteFrames(); }

int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // A loaded atlas is not read again, and the count stored for it is returned. To reload it,
    // call removeSpriteFramesFromFile() first.
    if (isSpriteFramesWithFileLoaded(plist)) return int(framesOfFile_[plist].size());
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plist);
    std::vector<uint8_t> data;
    if (fullPath.empty() || !FileUtils::readFile(fullPath, data)) {
        logLevel(LogLevel::Error, "ATLAS: cannot find \"%s\"", plist.c_str());
        return 0;
    }
    std::optional<AtlasDef> atlas = parseAtlas(std::string(data.begin(), data.end()), plist);
    if (!atlas) return 0;

    // The texture is looked for next to the atlas first, then on the search paths.
    const std::string textureName =
        atlas->textureFile.empty() ? replaceExtension(plist, ".png") : atlas->textureFile;
    std::string textureKey;
    // An absolute path is taken as it stands, with no search for the file elsewhere.
    if (!textureName.empty() && textureName[0] == '/') {
        if (files.isFileExist(textureName)) textureKey = textureName;
    } else {
        // For "ui/hud.plist" found at "/data/ui/hud.plist" with the texture "hud.png", this is
        // "/data/ui/hud.png" and the short name is "ui/hud.png".
        const std::string nextToAtlas = FileUtils::folderOf(fullPath) + textureName;
        const std::string byName = FileUtils::folderOf(plist) + textureName;
        // Prefer the short name as the cache key when it leads to the same file.
        if (files.fullPathForFilename(byName) == nextToAtlas) {
            textureKey = byName;
        } else if (files.isFileExist(nextToAtlas)) {
            textureKey = nextToAtlas;
        } else if (files.isFileExist(textureName)) {
            textureKey = textureName;
        }
    }
    if (textureKey.empty()) {
        log("ATLAS: texture \"%s\" of \"%s\" not found", textureName.c_str(), plist.c_str());
        return 0;
    }
    // Only measured now: the pixels are decoded on a loader or when first drawn.
    Texture2D* texture = TextureCache::getInstance().addImageDeferred(textureKey);
    if (!texture) return 0;  // the texture cache has logged why
    // A frame outside the texture makes the list empty, and the result is then 0.
    return addFramesOfFile(plist, makeFrames(*atlas, texture, plist));
}

// Uses the texture it is given and ignores a texture name in the atlas.
int SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, Texture2D* texture) {
    if (isSpriteFramesWithFileLoaded(plist)) return int(framesOfFile_[plist].size());
    bool ok = false;
    const std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(plist, &ok);
    if (!ok) {
        logLevel(LogLevel::Error, "ATLAS: cannot find \"%s\"", plist.c_str());
        return 0;
    }
    return addSpriteFramesWithData(std::string(data.begin(), data.end()), texture, plist);
}

int SpriteFrameCache::addSpriteFramesWithData(const std::string& plistText, Texture2D* texture,
                                              const std::string& name) {
    if (!texture) {
        logLevel(LogLevel::Error, "ATLAS: no texture for \"%s\"", name.c_str());
        return 0;
    }
    // Text is parsed even if the name is already loaded: a good atlas replaces the frames stored
    // under that name, a malformed one leaves them in place.
    std::optional<AtlasDef> atlas = parseAtlas(plistText, name);
    if (!atlas) return 0;
    return addFramesOfFile(name, makeFrames(*atlas, texture, name));
}

int SpriteFrameCache::addFramesOfFile(const std::string& file, const std::vector<NamedFrame>& frames) {
    if (frames.empty()) return 0;
    // Also drops names that the earlier atlas had and the new one lacks.
    removeSpriteFramesFromFile(file);
    // Looked up after the removal above, which erases this entry.
    std::vector<std::string>& names = framesOfFile_[file];
    for (const auto& [name, frame] : frames) {
        // Has to come before the owner is recorded, because addSpriteFrame() erases the owner of
        // the name.
        addSpriteFrame(frame, name);
        fileOfFrame_[name] = file;
        names.push_back(name);
    }
    // Aliases count too, and so does each repeat of a name, of which the last frame is the one
    // kept.
    return int(names.size());
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return framesOfFile_.count(plist) != 0;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto file = framesOfFile_.find(plist);
    if (file == framesOfFile_.end()) return;
    for (const std::string& name : file->second) {
        // A later atlas (or a direct add) may have replaced the frame: leave that one.
        auto owner = fileOfFrame_.find(name);
        // If a.plist and b.plist both define "coin" and b came last, removing a leaves b's frame
        // alone. Removing b takes the name away, and a's earlier frame does not come back.
        if (owner == fileOfFrame_.end() || owner->second != plist) continue;
        fileOfFrame_.erase(owner);
        auto it = frames_.find(name);
        if (it != frames_.end()) {
            it->second->release();
            frames_.erase(it);
        }
    }
    // Erased last, because the loop above reads the list of names stored in it.
    framesOfFile_.erase(file);
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    // The members are emptied before the first release, so nothing run by a release can find a
    // frame that is already gone. Frames retained elsewhere, for example by a sprite, live on.
    frames.swap(frames_);
    framesOfFile_.clear();
    fileOfFrame_.clear();
    for (auto& [name, frame] : frames) frame->release();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        logLevel(LogLevel::Error, "ATLAS: no sprite frame named \"%s\"", name.c_str());
        return nullptr;
    }
    // No reference is added for the caller, who must retain the frame to keep it beyond its
    // removal from the cache.
    return it->second;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) return;
    // Retained before the old frame is released, so adding the same frame again under its own name
    // cannot destroy it.
    frame->retain();
    auto it = frames_.find(name);
    if (it != frames_.end()) {
        it->second->release();
        it->second = frame;
    } else {
        frames_.emplace(name, frame);
    }
    // Added by hand: no atlas owns it any more.
    fileOfFrame_.erase(name);
}

}  // namespace engine
