/*
 * Ties one reference of a counted object to the lifetime of a handle. Copying takes a further
 * reference, moving hands the existing one over, and destruction gives it back. Most assignments
 * go through one helper that orders the retain and the release.
 */
#pragma once
// A smart pointer that retains what it holds and releases it when reset or destroyed.

#include <cstddef>
#include <utility>

#include "loom/base/Ref.h"

namespace loom {

template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    // Adds a reference and does not adopt the creator's, so a freshly constructed object still
    // needs its own release or autorelease.
    RefPtr(T* object) : m_ptr(object) { retainPtr(); }
    RefPtr(const RefPtr& other) : m_ptr(other.m_ptr) { retainPtr(); }
    RefPtr(RefPtr&& other) noexcept : m_ptr(std::exchange(other.m_ptr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& other) : m_ptr(other.get()) { retainPtr(); }
    ~RefPtr() { releasePtr(); }

    RefPtr& operator=(const RefPtr& other) { return assign(other.m_ptr); }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releasePtr();
            m_ptr = std::exchange(other.m_ptr, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return assign(object); }
    RefPtr& operator=(std::nullptr_t) { return assign(nullptr); }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    // The pointer handed out is borrowed: it carries no reference of its own.
    operator T*() const { return m_ptr; }
    void reset() { assign(nullptr); }

private:
    RefPtr& assign(T* object) {
        // Assigning the object already held changes no count, which also covers self-assignment.
        if (object != m_ptr) {
            // Retain first: the new object may be owned by the old one.
            if (object) {
                static_cast<Ref*>(object)->retain();
            }
            T* old = std::exchange(m_ptr, object);
            if (old) {
                static_cast<Ref*>(old)->release();
            }
        }
        return *this;
    }
    void retainPtr() {
        if (m_ptr) {
            static_cast<Ref*>(m_ptr)->retain();
        }
    }
    void releasePtr() {
        if (m_ptr) {
            // Cleared before the release, because that may run a destructor that reaches back to
            // this handle; it then finds null.
            static_cast<Ref*>(std::exchange(m_ptr, nullptr))->release();
        }
    }

    T* m_ptr = nullptr;
};

}  // namespace loom
