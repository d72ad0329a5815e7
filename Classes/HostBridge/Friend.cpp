/*
 * Builds autoreleased friend records and checks an id character by character before it becomes a
 * picture file name.
 */
#include "HostBridge/Friend.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::size_t MaxIdLength = 64;

bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}
}  // namespace

Friend* Friend::create(std::string name, std::string id, int score) {
    auto* result = new Friend();
    result->name = std::move(name);
    result->id = std::move(id);
    result->score = score;
    result->autorelease();
    return result;
}

std::string Friend::pictureFile(const std::string& id) {
    // The empty test is needed because all_of accepts an empty range, which would yield ".png";
    // "../a" fails at its first dot.
    if (id.empty() || id.size() > MaxIdLength || !std::all_of(id.begin(), id.end(), isIdCharacter)) return {};
    return id + ".png";
}
