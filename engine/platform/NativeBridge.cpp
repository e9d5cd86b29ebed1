/*
 * Keeps host callables in a map keyed by class name, method name and signature, with one slot each
 * for a lookup observer, a URL handler and a picture handler. Calls from the app find the entry or
 * slot and run a copy of it, or do nothing when it is empty. No lock guards this state, so callers
 * must not use it from several threads at once.
 */
#include "engine/platform/NativeBridge.h"

namespace engine {

NativeBridge& NativeBridge::instance()
{
    static NativeBridge bridge;
    return bridge;
}

void NativeBridge::offerStaticMethod(const std::string& className, const std::string& method,
                                     const std::string& signature, StaticMethod fn)
{
    // An empty function would throw std::bad_function_call when called, so none is stored: an
    // entry that is found can be run.
    if (!fn) {
        withdrawStaticMethod(className, method, signature);
        return;
    }
    m_methods[Key{className, method, signature}] = std::move(fn);
}

void NativeBridge::withdrawStaticMethod(const std::string& className, const std::string& method,
                                        const std::string& signature)
{
    m_methods.erase(Key{className, method, signature});
}

bool NativeBridge::callStaticVoidMethod(const std::string& className, const std::string& method,
                                        const std::string& signature)
{
    // All three strings must match exactly; the same method under another signature is a separate
    // entry.
    auto it = m_methods.find(Key{className, method, signature});
    const bool found = it != m_methods.end();
    if (m_lookupObserver)
        m_lookupObserver(className, method, found);
    if (!found)
        return false;
    // Copy first: the method may withdraw itself (or reset the bridge) while it runs.
    StaticMethod fn = it->second;
    fn();
    return true;
}

void NativeBridge::setLookupObserver(
    std::function<void(const std::string& className, const std::string& method, bool found)> observer)
{
    m_lookupObserver = std::move(observer);
}

void NativeBridge::setUrlHandler(std::function<void(const std::string&)> handler)
{
    m_urlHandler = std::move(handler);
}

void NativeBridge::openURL(const std::string& text)
{
    if (m_urlHandler) {
        // The copy keeps the running function alive if it calls setUrlHandler or reset.
        auto handler = m_urlHandler;
        handler(text);
    }
}

void NativeBridge::setPictureHandler(std::function<void(const Image&, const std::string&)> handler)
{
    m_pictureHandler = std::move(handler);
}

void NativeBridge::savePicture(const Image& picture, const std::string& name)
{
    if (m_pictureHandler) {
        // Copied for the same reason as in openURL.
        auto handler = m_pictureHandler;
        handler(picture, name);
    }
}

void NativeBridge::reset()
{
    m_pictureHandler = nullptr;
    m_methods.clear();
    m_lookupObserver = nullptr;
    m_urlHandler = nullptr;
}

} // namespace engine
