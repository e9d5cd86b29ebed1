/*
 * Deletes an object when its last reference goes, and lets the pool postpone a release until it
 * drains.
 */
#include "engine/core/Ref.h"

namespace engine {

void Ref::release()
{
    if (--m_refCount == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> objects;
    // Swapping first lets destructors autorelease into m_objects without disturbing the loop
    // below.
    objects.swap(m_objects);
    for (Ref* object : objects)
        object->release();
}

} // namespace engine
