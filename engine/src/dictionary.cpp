/*
 * Maps string keys to reference-counted objects and holds one reference on each stored value. The
 * hash map answers lookups while a separate vector lists the keys in the order they were first
 * stored, so a change to one must be matched in the other. Removed or replaced values are released
 * last, once the containers no longer hold them.
 */
#include "engine/dictionary.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

Dictionary* Dictionary::create() {
    auto* dictionary = new Dictionary();
    dictionary->autorelease();
    return dictionary;
}

Dictionary::~Dictionary() { removeAllObjects(); }

Ref* Dictionary::objectForKey(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : it->second;
}

void Dictionary::setObject(Ref* object, const std::string& key) {
    if (!object) {
        logLevel(LogLevel::Error, "DICTIONARY: cannot store a null object under \"%s\"", key.c_str());
        return;
    }
    // Taken before the old value is released, so storing the same object again under its key
    // cannot free it.
    object->retain();
    auto [it, inserted] = values_.try_emplace(key, object);
    if (inserted) {
        keys_.push_back(key);
        return;
    }
    Ref* old = it->second;
    it->second = object;
    old->release();
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    Ref* old = it->second;
    values_.erase(it);
    keys_.erase(std::find(keys_.begin(), keys_.end(), key));
    old->release();
}

void Dictionary::removeAllObjects() {
    std::unordered_map<std::string, Ref*> old;
    old.swap(values_);
    keys_.clear();
    for (auto& [key, object] : old) object->release();
}

}  // namespace engine
