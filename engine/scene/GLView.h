#pragma once
// The drawing-surface stand-in: it keeps the window (frame) size, the design resolution with its
// policy, the pixel size frames are drawn at, and the context attributes the app asks for. Hosts
// tell it the frame size (the units touches come in) and the output size; touches in window units
// are converted to design points here.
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
    /// The pixels frames are drawn at (the window's drawable pixels, a canvas's device pixels, the
    /// runner's output size): the design space is drawn straight at this size, each axis scaled on
    /// its own. Unset (or not positive), the design size. Crossing the size where pictures made at
    /// twice the size pay off switches the picture lookup (FileUtils) and the picture cache's
    /// budget, and empties the cache, so that the next pictures loaded come at the new size.
    void setOutputSize(Size pixels);
    Size outputSize() const;
    /// Output pixels per design point along each axis.
    Vec2 outputScale() const;
    /// 2 when the output is more than 1.5 times the design size along either axis, else 1.
    int pictureScale() const;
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
    void applyPictureScale() const;
    Size m_frameSize{1024, 768};
    Size m_outputSize{0, 0};
    Size m_designSize{1024, 768};
    ResolutionPolicy m_policy = ResolutionPolicy::ExactFit;
};

} // namespace engine
