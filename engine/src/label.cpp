/*
 * Lays out and draws text from a bitmap font. Each change of text, alignment or line width reruns
 * layout(), which decodes the UTF-8, splits it into lines, and stores a texture rectangle and a
 * position for each visible glyph. draw() only turns these stored glyphs into textured quads, so
 * the layout must be current before it runs. Positions are in the label's own space with y
 * pointing up, while texture rectangles are measured from the top of the page.
 */
#include "engine/label.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <utility>

#include "engine/bitmap_font.h"
#include "engine/log.h"
#include "engine/texture.h"
#include "quad_util.h"

namespace engine {

namespace {

// UTF-8 to code points; a malformed byte stands for itself (it will have no glyph).
std::vector<uint32_t> decodeUtf8(const std::string& text) {
    // The lead byte tells how many continuation bytes follow and gives the high bits; each
    // continuation adds six more. C3 A9 starts with 3 and becomes (3 << 6) | 0x29 = 0xE9.
    std::vector<uint32_t> out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const auto lead = uint8_t(text[i]);
        std::size_t extra = 0;
        uint32_t cp = lead;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        }
        // Rejects a lead byte that cannot start a sequence and a sequence cut off by the end of
        // the text, before any continuation byte is read.
        bool ok = lead < 0x80 || (extra > 0 && i + extra < n);
        for (std::size_t k = 1; ok && k <= extra; ++k) {
            const auto next = uint8_t(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            cp = (cp << 6) | (next & 0x3F);
        }
        if (!ok) {
            out.push_back(lead);
            // Steps over one byte only, so valid characters right after the bad one are still
            // decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Width of a run of characters set on one line: the pen's advance.
float runWidth(const BitmapFont& font, const std::vector<uint32_t>& run) {
    // Must move the pen just as layout() does, with kerning before each character and no advance
    // for a missing glyph; otherwise centred and right-aligned lines would be misplaced.
    float pen = 0;
    for (std::size_t i = 0; i < run.size(); ++i) {
        if (i > 0) pen += font.kerningAmount(run[i - 1], run[i]);
        if (const Glyph* glyph = font.glyph(run[i])) pen += glyph->xAdvance;
    }
    return pen;
}

// Splits one paragraph into lines no wider than `maxWidth`, breaking between
// words; a word wider than the line keeps a line of its own.
void wrapParagraph(const BitmapFont& font, const std::vector<uint32_t>& paragraph, float maxWidth,
                   std::vector<std::vector<uint32_t>>& lines) {
    // Adds one word at a time together with the spaces before it. With 10 units per character and
    // a limit of 50, "ab cd ef" keeps "ab cd" at exactly 50, and "ef" starts a new line.
    std::vector<uint32_t> line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
        std::size_t wordStart = i;
        while (wordStart < paragraph.size() && paragraph[wordStart] == ' ') ++wordStart;
        std::size_t wordEnd = wordStart;
        while (wordEnd < paragraph.size() && paragraph[wordEnd] != ' ') ++wordEnd;
        std::vector<uint32_t> candidate = line;
        candidate.insert(candidate.end(), paragraph.begin() + std::ptrdiff_t(i),
                         paragraph.begin() + std::ptrdiff_t(wordEnd));
        // An empty line takes its word however wide it is, and trailing spaces, which have no word
        // after them, never cause a break. The spaces at a break are dropped, as the new line
        // starts at wordStart.
        if (!line.empty() && wordEnd > wordStart && runWidth(font, candidate) > maxWidth) {
            lines.push_back(std::move(line));
            line.assign(paragraph.begin() + std::ptrdiff_t(wordStart),
                        paragraph.begin() + std::ptrdiff_t(wordEnd));
        } else {
            line = std::move(candidate);
        }
        i = wordEnd;
    }
    // Runs for an empty paragraph too, so a blank line in the text keeps its height.
    lines.push_back(std::move(line));
}

}  // namespace

Label* Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                               float maxLineWidth) {
    auto* label = new Label();
    if (!label->initWithBMFont(fntFile, text, alignment, maxLineWidth)) {
        // Before autorelease nothing else owns the label, so a failed one is deleted directly.
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::~Label() = default;

bool Label::initWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment alignment,
                           float maxLineWidth) {
    if (!Node::init()) return false;
    font_ = BitmapFont::load(fntFile);
    if (!font_) return false;  // the font loader has logged why
    fontFile_ = fntFile;
    setAnchorPoint({0.5f, 0.5f});
    alignment_ = alignment;
    // Zero stands for no wrapping, and negative widths are treated the same.
    maxLineWidth_ = std::max(0.0f, maxLineWidth);
    text_ = text;
    layout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    layout();
}

void Label::setAlignment(TextHAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    layout();
}

void Label::setMaxLineWidth(float width) {
    // Clamped before the comparison, so a negative width on an unwrapped label does not cause a
    // new layout.
    width = std::max(0.0f, width);
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    layout();
}

void Label::layout() {
    // Cleared first, so a label without a font has nothing left to draw.
    glyphs_.clear();
    if (!font_) return;
    const BitmapFont& font = *font_;

    // Lines: the text's own breaks, then word wrapping.
    std::vector<std::vector<uint32_t>> lines;
    std::vector<uint32_t> paragraph;
    const std::vector<uint32_t> codepoints = decodeUtf8(text_);
    auto endParagraph = [&] {
        if (maxLineWidth_ > 0)
            wrapParagraph(font, paragraph, maxLineWidth_, lines);
        else
            lines.push_back(paragraph);
        paragraph.clear();
    };
    for (uint32_t cp : codepoints) {
        if (cp == '\n')
            endParagraph();
        else
            paragraph.push_back(cp);
    }
    // The last paragraph has no newline behind it to close it. Text ending in a newline therefore
    // gets an empty last line.
    endParagraph();
    // The call above adds one line even for empty text; without this an empty label would be one
    // line high.
    if (text_.empty()) lines.clear();

    std::vector<float> widths;
    float widest = 0;
    for (const auto& line : lines) {
        widths.push_back(runWidth(font, line));
        widest = std::max(widest, widths.back());
    }
    const float height = font.lineHeight * float(lines.size());

    std::set<uint32_t> missing;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        float pen = 0;
        // The widest line sets the box. If it is 100 wide, a line of 60 starts at 20 when centred
        // and at 40 when aligned right.
        if (alignment_ == TextHAlignment::Center) pen = (widest - widths[l]) / 2;
        if (alignment_ == TextHAlignment::Right) pen = widest - widths[l];
        // The first line's top is the full height, and later lines go down from there. With a line
        // height of 20 and two lines, the tops are 40 and 20; a glyph 12 high with yOffset 3 on
        // the first line has its bottom at 40 - 3 - 12 = 25.
        const float lineTop = height - font.lineHeight * float(l);
        const auto& line = lines[l];
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (i > 0) pen += font.kerningAmount(line[i - 1], line[i]);
            const Glyph* glyph = font.glyph(line[i]);
            if (!glyph) {
                missing.insert(line[i]);
                continue;
            }
            // A glyph with an empty rectangle, such as a space, needs no quad but still moves the
            // pen below.
            if (glyph->rect.size.width > 0 && glyph->rect.size.height > 0) {
                glyphs_.push_back(
                    {glyph->rect,
                     {pen + glyph->xOffset, lineTop - glyph->yOffset - glyph->rect.size.height}});
            }
            pen += glyph->xAdvance;
        }
    }
    setContentSize({widest, height});

    // One line per text shown, however often it is laid out again.
    if (missing.empty() || missingReportedFor_ == text_) return;
    missingReportedFor_ = text_;
    {
        std::string list;
        for (uint32_t cp : missing) {
            // Room for the separator, "U+", eight hex digits and the terminator.
            char buffer[16];
            std::snprintf(buffer, sizeof buffer, "%sU+%04X", list.empty() ? "" : " ", unsigned(cp));
            list += buffer;
        }
        logLevel(LogLevel::Error, "LABEL: \"%s\" has no glyph for %s in \"%s\"", fontFile_.c_str(),
                 list.c_str(), text_.c_str());
    }
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!font_ || !font_->texture || glyphs_.empty()) return;
    const Texture2D* page = font_->texture;
    const float texW = float(page->getPixelsWide()), texH = float(page->getPixelsHigh());
    if (texW <= 0 || texH <= 0) return;
    const Color4B color = detail::premultiplied(getDisplayedColor(), getDisplayedOpacity());

    const int total = getGlyphCount();
    // Long texts are split over several commands, each with at most MaxQuadsPerCommand glyphs; the
    // last takes what remains.
    for (int first = 0; first < total; first += detail::MaxQuadsPerCommand) {
        const int count = std::min(detail::MaxQuadsPerCommand, total - first);
        DrawCommand command = detail::nodeCommand(*this, font_->texture, BlendMode::Premultiplied);
        command.vertices.reserve(std::size_t(count) * 4);
        for (int g = first; g < first + count; ++g) {
            const PlacedGlyph& glyph = glyphs_[std::size_t(g)];
            const Rect& r = glyph.rectInPixels;
            const float x1 = glyph.origin.x, y1 = glyph.origin.y;
            const float x2 = x1 + r.size.width, y2 = y1 + r.size.height;
            const float left = r.getMinX() / texW, right = r.getMaxX() / texW;
            // Texture rows run downwards, so the smaller y of the rectangle belongs to the upper
            // edge of the quad.
            const float top = r.getMinY() / texH, bottom = r.getMaxY() / texH;
            // Corners go bottom left, bottom right, top left, top right, four per glyph.
            command.vertices.push_back({nodeToWorld.apply({x1, y1}), color, {left, bottom}});
            command.vertices.push_back({nodeToWorld.apply({x2, y1}), color, {right, bottom}});
            command.vertices.push_back({nodeToWorld.apply({x1, y2}), color, {left, top}});
            command.vertices.push_back({nodeToWorld.apply({x2, y2}), color, {right, top}});
        }
        // Each command has its own vertex list, so its indices start from 0 again.
        detail::appendQuadIndices(command.indices, 0, count);
        renderer.submit(std::move(command));
    }
}

}  // namespace engine
