/*
 * Keeps an ordered list that owns one reference on each entry: adding or inserting retains,
 * removing releases, and the destructor empties the list the same way. Null objects are refused
 * with a log line, while the same object may appear several times, each with its own reference.
 * Lookups compare pointers, not contents.
 */
#include "engine/array.h"

#include <algorithm>

#include "engine/log.h"

namespace engine {

Array* Array::create() {
    auto* array = new Array();
    array->autorelease();
    return array;
}

Array* Array::createWithCapacity(std::size_t capacity) {
    Array* array = create();
    array->objects_.reserve(capacity);
    return array;
}

Array::~Array() { removeAllObjects(); }

Ref* Array::objectAtIndex(std::size_t index) const {
    if (index >= objects_.size()) {
        log("ARRAY: index %zu out of range (count %zu)", index, objects_.size());
        return nullptr;
    }
    return objects_[index];
}

bool Array::containsObject(const Ref* object) const { return indexOfObject(object) >= 0; }

int Array::indexOfObject(const Ref* object) const {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    return it == objects_.end() ? -1 : int(it - objects_.begin());
}

void Array::addObject(Ref* object) {
    if (!object) {
        logLevel(LogLevel::Error, "ARRAY: cannot add a null object");
        return;
    }
    object->retain();
    objects_.push_back(object);
}

void Array::insertObject(Ref* object, std::size_t index) {
    if (!object) {
        logLevel(LogLevel::Error, "ARRAY: cannot insert a null object");
        return;
    }
    object->retain();
    // An index past the end is clamped to the count, so inserting at 10 into 3 entries appends.
    objects_.insert(objects_.begin() + long(std::min(index, objects_.size())), object);
}

void Array::removeObject(Ref* object) {
    // Finds just the first match; further entries with the same pointer stay.
    int index = indexOfObject(object);
    if (index >= 0) removeObjectAtIndex(std::size_t(index));
}

void Array::removeObjectAtIndex(std::size_t index) {
    if (index >= objects_.size()) {
        logLevel(LogLevel::Error, "ARRAY: cannot remove index %zu (count %zu)", index, objects_.size());
        return;
    }
    Ref* object = objects_[index];
    objects_.erase(objects_.begin() + long(index));
    // Released after the erase, so a destructor that runs here sees the list without this entry.
    object->release();
}

void Array::removeLastObject() {
    if (!objects_.empty()) removeObjectAtIndex(objects_.size() - 1);
}

void Array::removeAllObjects() {
    // Releasing can run destructors that touch this array: empty it first.
    std::vector<Ref*> old;
    old.swap(objects_);
    for (Ref* object : old) object->release();
}

}  // namespace engine
