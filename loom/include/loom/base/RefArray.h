#pragma once
// A reference-counted list that retains what it holds: the engine's array type, shared by
// owners that each retain the list itself.

#include <cstddef>
#include <vector>

#include "loom/base/Ref.h"
#include "loom/base/RefPtr.h"

namespace loom {

template <class T>
class RefArray : public Ref {
public:
    static RefArray* create() { return createAutoreleased<RefArray>(); }
    bool init() { return true; }

    void addObject(T* object) { m_objects.emplace_back(object); }
    void removeAllObjects() { m_objects.clear(); }
    bool removeObject(T* object) {
        for (auto it = m_objects.begin(); it != m_objects.end(); ++it) {
            if (it->get() == object) {
                m_objects.erase(it);
                return true;
            }
        }
        return false;
    }
    std::size_t count() const { return m_objects.size(); }
    // Null past the end.
    T* objectAtIndex(std::size_t index) const { return index < m_objects.size() ? m_objects[index].get() : nullptr; }
    // The position of the object, or count() when absent.
    std::size_t indexOfObject(const T* object) const {
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            if (m_objects[i].get() == object) {
                return i;
            }
        }
        return m_objects.size();
    }
    bool containsObject(const T* object) const { return indexOfObject(object) < m_objects.size(); }

    auto begin() const { return m_objects.begin(); }
    auto end() const { return m_objects.end(); }

private:
    std::vector<RefPtr<T>> m_objects;
};

}  // namespace loom
