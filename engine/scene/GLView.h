#pragma once
// The drawing-surface stand-in: it keeps the window (frame) size, the design resolution with its
// policy, and the context attributes the app asks for. Hosts tell it the frame size; touches in
// window pixels are converted to design points here.
#include "engine/core/Changes.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <string>

namespace engine {

/// Design-resolution policies, in this order (exact fit is 0).
enum class ResolutionPolicy { ExactFit = 0, NoBorder, ShowAll, FixedHeight, FixedWidth };

struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8, depthBits = 24, stencilBits = 8;
    bool operator==(const GLContextAttrs&) const = default;
};

class GLView : public Ref {
public:
    /// Autoreleased view named `viewName` (the window title).
    static GLView* create(const std::string& viewName);
    /// How many views were ever created in this process.
    static int createdCount();
    static void setGLContextAttrs(GLContextAttrs attrs);
    static GLContextAttrs glContextAttrs();

    const std::string& viewName() const { return m_name; }
    void setFrameSize(Size s) { changes::set(m_frameSize, s); }
    Size frameSize() const { return m_frameSize; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designResolutionSize() const { return m_designSize; }
    ResolutionPolicy resolutionPolicy() const { return m_policy; }
    /// The part of the design space that is visible; with exact fit, all of it.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    /// A window point (pixels, y down from the top-left) as a design point (y up).
    Vec2 windowToDesign(Vec2 windowPoint) const;

private:
    GLView() = default;
    std::string m_name;
    Size m_frameSize{1024, 768};
    Size m_designSize{1024, 768};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

} // namespace engine
