/*
 * Reads text .fnt bitmap fonts into glyph rectangles, metrics and kerning pairs, and joins each
 * font to its single page texture. parse turns the text into a font without a texture, and
 * readFont loads the file and locates the page picture. load and loadAsync then fetch the texture
 * and store the finished font in a shared cache, keyed by the path as given. Fonts enter the cache
 * only once their texture is set, so a failed load is tried afresh next time.
 */
#include "engine/bitmap_font.h"

#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/file_utils.h"
#include "engine/frame_thread.h"
#include "engine/log.h"
#include "engine/texture_cache.h"

namespace engine {

namespace {

// Glyph coordinates and metrics beyond this are nonsense for any page we load.
constexpr long MaxMetric = 65536;
constexpr long MaxCodepoint = 0x10FFFF;

// One line of a .fnt file: a tag and its key=value pairs (values may be quoted).
struct Line {
    // The views point into the text being parsed, so a Line must not outlive that string.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> fields;

    std::optional<std::string_view> get(std::string_view key) const {
        for (const auto& [k, v] : fields) {
            if (k == key) return v;
        }
        return std::nullopt;
    }
};

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// False when a quoted value is not closed or a field has no '='.
bool splitLine(std::string_view text, Line& line) {
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && isSpace(text[i])) ++i;
    };
    skipSpaces();
    std::size_t start = i;
    while (i < text.size() && !isSpace(text[i])) ++i;
    line.tag = text.substr(start, i - start);
    // From char id=65 x=2 the tag is char and the loop collects the pairs id, 65 and x, 2.
    for (;;) {
        skipSpaces();
        if (i >= text.size()) return true;
        start = i;
        while (i < text.size() && text[i] != '=' && !isSpace(text[i])) ++i;
        // The key must run straight into its '='; a space before it, or a bare word, fails the
        // line.
        if (i >= text.size() || text[i] != '=') return false;
        std::string_view key = text.substr(start, i - start);
        ++i;
        std::string_view value;
        if (i < text.size() && text[i] == '"') {
            // Quoted values may hold spaces, as in file="my font.png"; the next quote ends the
            // value, with no escapes.
            std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return false;
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            start = i;
            while (i < text.size() && !isSpace(text[i])) ++i;
            value = text.substr(start, i - start);
        }
        line.fields.emplace_back(key, value);
    }
}

// Gives a value only if the key is present, its whole text is a decimal integer and it lies within
// low to high inclusive. 12px, +3 and an empty value all give none.
std::optional<long> number(const Line& line, std::string_view key, long low, long high) {
    auto text = line.get(key);
    if (!text) return std::nullopt;
    long value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    if (ec != std::errc() || ptr != end || value < low || value > high) return std::nullopt;
    return value;
}

// Puts first in the upper 32 bits, so the order of the pair matters: 65 then 86 gives
// 0x4100000056, 86 then 65 gives 0x5600000041.
uint64_t kerningKey(uint32_t first, uint32_t second) { return (uint64_t(first) << 32) | second; }

// Built on first use and shared by reference. No lock guards it, so callers must keep to one
// thread.
std::map<std::string, std::shared_ptr<BitmapFont>>& fontCache() {
    static std::map<std::string, std::shared_ptr<BitmapFont>> cache;
    return cache;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::parse(const std::string& text, const std::string& name) {
    // Turns away the binary and XML forms of the format by their first bytes.
    if (text.compare(0, 3, "BMF") == 0 || text.compare(0, 1, "<") == 0) {
        logLevel(LogLevel::Error, "FONT: \"%s\" is not a text .fnt file", name.c_str());
        return nullptr;
    }
    auto font = std::make_shared<BitmapFont>();
    bool haveCommon = false;
    bool havePage = false;
    long pageWidth = MaxMetric;
    long pageHeight = MaxMetric;
    std::string_view rest = text;
    int lineNumber = 0;
    auto fail = [&](const char* what) {
        log("FONT: \"%s\" line %d: %s", name.c_str(), lineNumber, what);
        return nullptr;
    };
    while (!rest.empty()) {
        ++lineNumber;
        std::size_t newline = rest.find('\n');
        // With no newline left, npos makes this the whole remainder, so a last line without a line
        // end is still read.
        std::string_view row = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        Line line;
        if (!splitLine(row, line)) return fail("malformed field");
        if (line.tag == "common") {
            auto lineHeight = number(line, "lineHeight", 1, MaxMetric);
            auto base = number(line, "base", 0, MaxMetric);
            auto pages = number(line, "pages", 0, MaxMetric);
            if (!lineHeight || !base) return fail("common needs lineHeight and base");
            if (pages && *pages > 1) return fail("only one page is supported");
            font->lineHeight = float(*lineHeight);
            font->base = float(*base);
            // A missing or out-of-range page size falls back to the limit instead of failing the
            // font.
            pageWidth = number(line, "scaleW", 1, MaxMetric).value_or(MaxMetric);
            pageHeight = number(line, "scaleH", 1, MaxMetric).value_or(MaxMetric);
            haveCommon = true;
        } else if (line.tag == "page") {
            auto id = number(line, "id", 0, MaxMetric);
            auto file = line.get("file");
            if (!id || !file || file->empty()) return fail("page needs id and file");
            if (*id != 0) return fail("only one page is supported");
            font->pageFile = std::string(*file);
            havePage = true;
        } else if (line.tag == "char") {
            auto id = number(line, "id", 0, MaxCodepoint);
            auto x = number(line, "x", 0, MaxMetric);
            auto y = number(line, "y", 0, MaxMetric);
            auto width = number(line, "width", 0, MaxMetric);
            auto height = number(line, "height", 0, MaxMetric);
            auto xOffset = number(line, "xoffset", -MaxMetric, MaxMetric);
            auto yOffset = number(line, "yoffset", -MaxMetric, MaxMetric);
            auto xAdvance = number(line, "xadvance", -MaxMetric, MaxMetric);
            // A missing page counts as page 0, but one that is given must read as 0.
            auto page = line.get("page") ? number(line, "page", 0, 0) : std::optional<long>(0);
            if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance)
                return fail("char needs id, x, y, width, height, xoffset, yoffset and xadvance");
            if (!page) return fail("char on a page other than 0");
            // Touching the edge is allowed: on a page 256 wide, x 240 with width 16 passes and
            // width 17 fails.
            if (*x + *width > pageWidth || *y + *height > pageHeight)
                return fail("char lies outside the page");
            // A repeated id reuses the entry, so the later line overwrites the earlier glyph.
            Glyph& glyph = font->glyphs[uint32_t(*id)];
            glyph.rect = Rect(float(*x), float(*y), float(*width), float(*height));
            glyph.xOffset = float(*xOffset);
            glyph.yOffset = float(*yOffset);
            glyph.xAdvance = float(*xAdvance);
        } else if (line.tag == "kerning") {
            auto first = number(line, "first", 0, MaxCodepoint);
            auto second = number(line, "second", 0, MaxCodepoint);
            auto amount = number(line, "amount", -MaxMetric, MaxMetric);
            if (!first || !second || !amount) return fail("kerning needs first, second and amount");
            font->kerning[kerningKey(uint32_t(*first), uint32_t(*second))] = float(*amount);
        }
        // Other lines (info, chars, kernings, blank) carry nothing we draw with.
    }
    // Checked after the loop because either line may come anywhere in the file.
    if (!haveCommon || !havePage) {
        logLevel(LogLevel::Error, "FONT: \"%s\" has no %s line", name.c_str(),
                 haveCommon ? "page" : "common");
        return nullptr;
    }
    if (font->glyphs.empty()) {
        logLevel(LogLevel::Error, "FONT: \"%s\" has no characters", name.c_str());
        return nullptr;
    }
    return font;
}

namespace {

// The parsed font of `fntFile` and the key of its page picture; null (logged) when either is missing.
std::shared_ptr<BitmapFont> readFont(const std::string& fntFile, std::string& pageKey) {
    FileUtils& files = FileUtils::getInstance();
    bool ok = false;
    const std::vector<uint8_t> data = files.getDataFromFile(fntFile, &ok);
    if (!ok) {
        logLevel(LogLevel::Error, "FONT: cannot find \"%s\"", fntFile.c_str());
        return nullptr;
    }
    std::shared_ptr<BitmapFont> font = BitmapFont::parse(std::string(data.begin(), data.end()), fntFile);
    if (!font) return nullptr;

    // The page lives next to the font as a rule; otherwise anywhere on the search paths.
    pageKey = FileUtils::folderOf(fntFile) + font->pageFile;
    if (!files.isFileExist(pageKey)) pageKey = font->pageFile;
    if (!files.isFileExist(pageKey)) {
        log("FONT: page \"%s\" of \"%s\" not found", font->pageFile.c_str(), fntFile.c_str());
        return nullptr;
    }
    return font;
}

// The retain is matched by the release in ~BitmapFont. Call it once per font, since a texture
// already set would not be released.
void givePage(BitmapFont& font, Texture2D* texture) {
    texture->retain();
    font.texture = texture;
}

}  // namespace

std::shared_ptr<BitmapFont> BitmapFont::load(const std::string& fntFile) {
    auto& cache = fontCache();
    if (auto it = cache.find(fntFile); it != cache.end()) return it->second;

    std::string pageKey;
    std::shared_ptr<BitmapFont> font = readFont(fntFile, pageKey);
    if (!font) return nullptr;
    Texture2D* texture = TextureCache::getInstance().addImage(pageKey);
    if (!texture) return nullptr;  // the texture cache has logged why
    givePage(*font, texture);
    cache[fntFile] = font;
    return font;
}

void BitmapFont::loadAsync(const std::string& fntFile,
                           std::function<void(std::shared_ptr<BitmapFont>)> done) {
    // The font file is read and parsed right here, before the call returns; only the page texture
    // is fetched asynchronously. done may be empty, and receives null on failure.
    auto& cache = fontCache();
    std::shared_ptr<BitmapFont> font;
    std::string pageKey;
    if (auto it = cache.find(fntFile); it != cache.end()) {
        font = it->second;
    } else {
        font = readFont(fntFile, pageKey);
    }
    // A font fresh from readFont has no texture yet, so one that has it came from the cache.
    if (!font || font->texture) {
        // Cached, or failed: still completes on a later tick.
        FrameThread::post([font, done = std::move(done)] {
            if (done) done(font);
        });
        return;
    }
    // The cache is searched again on completion because it may have changed while the picture
    // loaded. The captured font keeps the parsed data alive until then.
    auto pageIn = [fntFile, font, done = std::move(done)](Texture2D* texture) {
        auto& fonts = fontCache();
        std::shared_ptr<BitmapFont> loaded;
        if (auto it = fonts.find(fntFile); it != fonts.end()) {
            // A synchronous load of the same font finished first; keep that one.
            loaded = it->second;
        } else if (texture) {
            givePage(*font, texture);
            fonts[fntFile] = font;
            loaded = font;
        }
        if (done) done(loaded);
    };
    TextureCache::getInstance().addImageAsync(pageKey, std::move(pageIn));
}

// Drops only the cache's own shares; fonts held elsewhere stay valid and release their texture
// when the last holder lets go.
void BitmapFont::purgeCache() { fontCache().clear(); }

// The result points into the glyphs map, so it is good only while the font lives; null means the
// character is not in the font.
const Glyph* BitmapFont::glyph(uint32_t codepoint) const {
    auto it = glyphs.find(codepoint);
    return it == glyphs.end() ? nullptr : &it->second;
}

float BitmapFont::kerningAmount(uint32_t first, uint32_t second) const {
    auto it = kerning.find(kerningKey(first, second));
    return it == kerning.end() ? 0.0f : it->second;
}

BitmapFont::~BitmapFont() {
    // A font that was parsed but never got its page has no texture to release.
    if (texture) texture->release();
}

}  // namespace engine
