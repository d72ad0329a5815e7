#include "HostBridge/Friend.h"

#include <utility>

Friend* Friend::create(std::string name, std::string id, int score) {
    auto* result = new Friend();
    result->name = std::move(name);
    result->id = std::move(id);
    result->score = score;
    result->autorelease();
    return result;
}
