/*
 * Walks UTF-8 text by code point and tolerates malformed bytes. Both public functions step with
 * sequenceAt() and count a byte it refuses as one item, so a prefix of n items covers exactly the
 * bytes behind the first n decoded entries.
 */
#include "engine/utf8.h"

namespace engine {

namespace {

constexpr uint32_t Replacement = 0xFFFD;

// The length of the well-formed sequence at `i` and its code point; 0 when
// the bytes there are not one.
std::size_t sequenceAt(const std::string& text, std::size_t i, uint32_t& cp) {
    const auto lead = uint8_t(text[i]);
    if (lead < 0x80) {
        cp = lead;
        return 1;
    }
    std::size_t extra = 0;
    uint32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // The sequence's last byte is at i + extra, so one cut off by the end of the text is refused.
    if (i + extra >= text.size()) return 0;
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto next = uint8_t(text[i + k]);
        if ((next & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (next & 0x3Fu);
    }
    // Overlong forms fail the minimum: C0 AF gives 0x2F, below 0x80.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return extra + 1;
}

}  // namespace

std::vector<uint32_t> decodeUtf8(const std::string& text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        uint32_t cp = 0;
        const std::size_t length = sequenceAt(text, i, cp);
        out.push_back(length ? cp : Replacement);
        // Skipping a single byte means that E2 82 at the end of the text gives two replacements.
        i += length ? length : 1;
    }
    return out;
}

std::string utf8Prefix(const std::string& text, std::size_t count) {
    std::size_t i = 0;
    for (std::size_t taken = 0; taken < count && i < text.size(); ++taken) {
        uint32_t cp = 0;
        const std::size_t length = sequenceAt(text, i, cp);
        i += length ? length : 1;
    }
    return text.substr(0, i);
}

}  // namespace engine
