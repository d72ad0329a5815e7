// One social-network friend as the host reports it: the leaderboard entries
// in FtmUtil::friendsArray carry `id` and `score`, the name entries in
// FtmUtil::friendsNames carry `name` and `id`. `id` also names the friend's
// picture file (id + ".png" in the writable directory).
#pragma once

#include <string>

#include "engine/ref.h"

class Friend : public engine::Ref {
public:
    // Autoreleased.
    static Friend* create(std::string name, std::string id, int score);

    std::string name;
    std::string id;
    int score = 0;

private:
    Friend() = default;
};
