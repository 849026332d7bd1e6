#pragma once
// The pool that takes autoreleased references; the director drains it once a frame.

#include <vector>

namespace loom {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& current();

    void addObject(Ref* object);
    // Releases every reference handed in so far, including ones added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

}  // namespace loom
