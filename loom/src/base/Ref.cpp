/*
 * Counts references by hand and defers releases through a pool. An object deletes itself when its
 * count reaches zero, and autorelease hands one reference to the pool, which gives it up at the
 * next drain.
 */
#include "loom/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

#include "loom/base/AutoreleasePool.h"

namespace loom {

namespace {
std::atomic<std::int64_t> g_liveRefs{0};
}

Ref::Ref() { ++g_liveRefs; }

Ref::~Ref() { --g_liveRefs; }

std::int64_t Ref::liveCount() { return g_liveRefs.load(); }

void Ref::retain() {
    assert(m_referenceCount > 0 && "retain of a released object");
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0 && "release of a released object");
    if (--m_referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    // No retain happens here: the caller's own reference passes to the pool, and adding an object
    // twice releases it twice.
    AutoreleasePool::current().addObject(this);
    return this;
}

AutoreleasePool& AutoreleasePool::current() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { m_objects.push_back(object); }

void AutoreleasePool::drain() {
    // A release may delete objects whose destructors autorelease more; keep going until empty.
    while (!m_objects.empty()) {
        std::vector<Ref*> batch;
        // Swapping first keeps the iteration valid when a destructor adds to m_objects.
        batch.swap(m_objects);
        for (Ref* object : batch) {
            object->release();
        }
    }
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

}  // namespace loom
