// An ordered array of engine objects, for the places where the game keeps
// objects in an engine container. The array retains its elements.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/ref.h"

namespace engine {

class Array : public Ref {
public:
    static Array* create();
    static Array* createWithCapacity(std::size_t capacity);
    ~Array() override;

    std::size_t count() const { return objects_.size(); }
    // Null (and one log line) when the index is out of range.
    Ref* objectAtIndex(std::size_t index) const;
    Ref* lastObject() const { return objects_.empty() ? nullptr : objects_.back(); }
    bool containsObject(const Ref* object) const;
    // -1 when absent.
    int indexOfObject(const Ref* object) const;

    void addObject(Ref* object);
    // An index past the end appends.
    void insertObject(Ref* object, std::size_t index);
    // Removes the first occurrence.
    void removeObject(Ref* object);
    void removeObjectAtIndex(std::size_t index);
    void removeLastObject();
    void removeAllObjects();

    // Iteration over the elements (not retained by the iterator).
    auto begin() const { return objects_.begin(); }
    auto end() const { return objects_.end(); }

private:
    Array() = default;
    std::vector<Ref*> objects_;  // retained
};

}  // namespace engine
