#pragma once
// Intrusive reference counting for engine objects, and the autorelease pool that frees
// objects nobody kept by the end of the frame.
#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

/// Base of every engine-managed object. Starts with one reference owned by its creator.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++m_refCount; }
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Hands the creator's reference to the autorelease pool: released when the pool drains (end of frame).
    Ref* autorelease();
    unsigned refCount() const { return m_refCount; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    unsigned m_refCount = 1;
};

/// Objects handed over by autorelease(); drained once per frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object) { m_objects.push_back(object); }
    /// Releases every pending object. Objects autoreleased while draining wait for the next drain.
    void drain();
    std::size_t pending() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
};

/// Hands a new object's creator reference to the pool and returns it: the tail of every factory.
template <class T>
T* autoreleased(T* object)
{
    object->autorelease();
    return object;
}

/// Owning smart pointer for Ref objects (retains on copy, releases on destruction).
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* p) : m_ptr(p) { if (m_ptr) m_ptr->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(std::exchange(o.m_ptr, nullptr)) {}
    template <class U>
    RefPtr(const RefPtr<U>& o) : RefPtr(o.get()) {}
    ~RefPtr() { if (m_ptr) m_ptr->release(); }

    RefPtr& operator=(RefPtr o) noexcept { std::swap(m_ptr, o.m_ptr); return *this; }

    /// Adopts an object whose creator's reference is handed over (no extra retain).
    static RefPtr adopt(T* p) { RefPtr r; r.m_ptr = p; return r; }

    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }
    bool operator==(const RefPtr& o) const { return m_ptr == o.m_ptr; }
    bool operator==(const T* p) const { return m_ptr == p; }

private:
    T* m_ptr = nullptr;
};

} // namespace engine
