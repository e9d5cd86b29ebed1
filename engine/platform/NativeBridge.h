#pragma once
// Stand-in for the host activity's static methods: the app looks a method up by class name,
// method name and signature and calls it if the host offered one. A missing method is not an
// error: the call does nothing and says nothing. Methods take no arguments and return nothing.
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace engine {

struct Image;

class NativeBridge {
public:
    using StaticMethod = std::function<void()>;

    /// The process-wide bridge.
    static NativeBridge& instance();

    /// Makes a method callable; replaces one offered before under the same three names (an empty fn withdraws it).
    void offerStaticMethod(const std::string& className, const std::string& method, const std::string& signature,
                           StaticMethod fn);
    /// Removes a method; unknown names are ignored.
    void withdrawStaticMethod(const std::string& className, const std::string& method, const std::string& signature);
    /// Calls the method when it was offered and returns true; otherwise returns false, silently.
    bool callStaticVoidMethod(const std::string& className, const std::string& method, const std::string& signature);
    /// Told of every lookup (found or not), before the call.
    void setLookupObserver(std::function<void(const std::string& className, const std::string& method, bool found)>);
    /// Receives the text openURL is given.
    void setUrlHandler(std::function<void(const std::string&)> handler);
    /// Hands text to the URL handler; without one, nothing happens.
    void openURL(const std::string& text);
    /// Receives the pictures the app hands over for keeping, each with a short name for its file
    /// (no folder, no extension).
    void setPictureHandler(std::function<void(const Image& picture, const std::string& name)> handler);
    /// Hands a picture to the picture handler; without one, nothing happens.
    void savePicture(const Image& picture, const std::string& name);
    /// Removes every method, the observer and the handlers (for tests).
    void reset();

private:
    using Key = std::tuple<std::string, std::string, std::string>;
    std::map<Key, StaticMethod> m_methods;
    std::function<void(const std::string&, const std::string&, bool)> m_lookupObserver;
    std::function<void(const std::string&)> m_urlHandler;
    std::function<void(const Image&, const std::string&)> m_pictureHandler;
};

} // namespace engine
