// One social-network friend as the host reports it: the leaderboard entries
// in FtmUtil::friendsArray carry `id` and `score`, the name entries in
// FtmUtil::friendsNames carry `name` and `id`. `id` also names the friend's
// picture file (id + ".png" in the writable directory), when it can.
#pragma once

#include <string>

#include "engine/ref.h"

class Friend : public engine::Ref {
public:
    // Autoreleased.
    static Friend* create(std::string name, std::string id, int score);

    // The name of the friend's picture file in the writable directory, or
    // empty when `id` cannot name one there: the id comes from the host, and
    // only letters, digits, '-' and '_' (at most 64) keep the file inside it.
    static std::string pictureFile(const std::string& id);

    std::string name;
    std::string id;
    int score = 0;

private:
    Friend() = default;
};
