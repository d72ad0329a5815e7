/*
 * Implements reference counting with deferred release. An object deletes itself when its count
 * reaches zero, and autorelease hands one later release to a shared pool that is carried out on
 * drain.
 */
#include "engine/ref.h"

#include <cassert>

namespace engine {

namespace {
std::size_t gLiveObjects = 0;
}

Ref::Ref() { ++gLiveObjects; }

Ref::~Ref() { --gLiveObjects; }

void Ref::retain() {
    assert(refCount_ > 0 && "retain of a dead object");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release of a dead object");
    if (--refCount_ == 0) delete this;
}

// The count does not change here; each call adds one pending release, so it must match one owned
// reference.
Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

std::size_t Ref::liveObjectCount() { return gLiveObjects; }

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain() {
    // Releasing can free objects whose destructors autorelease others: keep
    // draining until the pool stays empty.
    while (!objects_.empty()) {
        std::vector<Ref*> batch;
        // The batch is detached first, because releases may append to the member vector while this
        // loop runs.
        batch.swap(objects_);
        for (Ref* object : batch) object->release();
    }
}

}  // namespace engine
