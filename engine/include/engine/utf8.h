// UTF-8 text as characters (code points), for labels and for cutting text to
// a number of characters without splitting one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// The code points of `text`. A byte that does not start a well-formed
// sequence (a stray continuation, a cut or overlong sequence, a surrogate)
// becomes U+FFFD and decoding goes on with the next byte.
std::vector<uint32_t> decodeUtf8(const std::string& text);

// The first `count` characters of `text` (all of it when it has fewer), cut
// only between characters; a malformed byte counts as one character.
std::string utf8Prefix(const std::string& text, std::size_t count);

}  // namespace engine
