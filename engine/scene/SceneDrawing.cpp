#include "engine/scene/SceneDrawing.h"

#include "engine/render/BandWorkers.h"
#include "engine/render/Blend.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transition.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine {

namespace {

// Clamp a double into an int range before converting (huge or negative values stay safe).
int clampToInt(double v, int lo, int hi)
{
    if (!(v > lo))
        return lo;
    if (!(v < hi))
        return hi;
    return static_cast<int>(v);
}

void visitVisible(Renderer& renderer, Node& node, const Affine& parentToTarget, std::uint8_t parentOpacity)
{
    const Affine world = parentToTarget * node.nodeToParentTransform();
    const auto opacity = static_cast<std::uint8_t>(blend::div255(static_cast<unsigned>(parentOpacity) * node.opacity()));
    std::size_t i = 0;
    if (!node.childrenInArrivalOrder().empty()) { // leaves (most sprites) skip the drawing-order check
        const std::vector<Node*>& children = node.children();
        for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
            visit(renderer, *children[i], world, opacity);
    }
    node.draw(renderer, world, opacity);
    if (node.childrenInArrivalOrder().empty())
        return;
    for (; i < node.children().size(); ++i)
        visit(renderer, *node.children()[i], world, opacity);
}

} // namespace

void visit(Renderer& renderer, Node& node, const Affine& parentToTarget, std::uint8_t parentOpacity)
{
    if (!node.isVisible())
        return;
    const std::optional<Rect>& clipRect = node.clipRect();
    if (!clipRect) {
        visitVisible(renderer, node, parentToTarget, parentOpacity);
        return;
    }
    // The box of the clip rect in target pixels (those whose centres lie inside), within the clip so far.
    const Rect box = parentToTarget.applyToRect(*clipRect);
    const double H = renderer.target().height;
    const Renderer::Clip outer = renderer.clip();
    Renderer::Clip inner;
    inner.x0 = clampToInt(std::floor(static_cast<double>(box.minX()) + 0.5), outer.x0, outer.x1);
    inner.x1 = clampToInt(std::floor(static_cast<double>(box.maxX()) + 0.5), inner.x0, outer.x1);
    inner.y0 = clampToInt(std::floor(H - static_cast<double>(box.maxY()) + 0.5), outer.y0, outer.y1);
    inner.y1 = clampToInt(std::floor(H - static_cast<double>(box.minY()) + 0.5), inner.y0, outer.y1);
    if (inner.x0 < inner.x1 && inner.y0 < inner.y1) {
        renderer.setClip(inner);
        visitVisible(renderer, node, parentToTarget, parentOpacity);
        renderer.setClip(outer);
    }
}

namespace {

// The frame's drawing calls: black below everything, unless the first picture drawn is an opaque
// one over the whole frame (or band), then the scene and a fade's cover.
void drawFrame(Renderer& renderer, int w, int h, const KeptFrame::Extra& over = {})
{
    renderer.clearBeforeDrawing({0, 0, 0, 255});
    Scene* running = Director::instance().runningScene();
    if (auto* fade = dynamic_cast<TransitionFade*>(running)) {
        if (Scene* shown = fade->sceneToDraw())
            visit(renderer, *shown);
        const float k = std::clamp(fade->blackness(), 0.0f, 1.0f);
        const auto cover = static_cast<std::uint8_t>(std::lround(k * 255.0f));
        renderer.fillRect(Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, {0, 0, 0, cover});
    } else if (running) {
        visit(renderer, *running);
    }
    if (over)
        over(renderer);
    renderer.finish();
}

// Sizes frame to the view's output and returns the design space drawn over it.
Size sizeFrame(Image& frame)
{
    Director& director = Director::instance();
    const Size design = director.winSize();
    const GLView* view = director.openGLView();
    const Size size = view ? view->outputSize() : design;
    const int w = std::clamp(static_cast<int>(std::lround(size.width > 0 ? size.width : 1024)), 1, 8192);
    const int h = std::clamp(static_cast<int>(std::lround(size.height > 0 ? size.height : 768)), 1, 8192);
    frame.width = w;
    frame.height = h;
    frame.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    // The design space straight at the output's pixels: no stretch pass after.
    return design.width > 0 && design.height > 0 ? design : Size{1024, 768};
}

// Draws list into the rows [area.y0, area.y1) of frame, columns [area.x0, area.x1), in `bands`
// horizontal bands: on workers and this thread at once when workers is given.
void drawList(const DrawList& list, Image& frame, Size space, const Renderer::Clip& area, int bands, BandWorkers* workers)
{
    const int rows = area.y1 - area.y0;
    bands = std::clamp(bands, 1, std::max(rows, 1));
    const auto drawBand = [&](int b) {
        Renderer renderer(frame, space);
        renderer.setClip({area.x0, area.y0 + rows * b / bands, area.x1, area.y0 + rows * (b + 1) / bands});
        list.drawInto(renderer);
    };
    if (workers && bands > 1) {
        workers->run(bands, drawBand);
    } else {
        for (int b = 0; b < bands; ++b)
            drawBand(b);
    }
}

} // namespace

void renderFrame(Image& frame, int bands, BandWorkers* workers)
{
    const Size space = sizeFrame(frame);
    const int w = frame.width, h = frame.height;
    if (std::min(bands, h) <= 1) {
        Renderer renderer(frame, space);
        drawFrame(renderer, w, h);
        return;
    }
    // Walking the scene reads (and may update) nodes and takes pictures in: this thread only.
    DrawList list;
    Renderer recorder(frame, space);
    recorder.recordInto(&list);
    drawFrame(recorder, w, h);
    drawList(list, frame, space, {0, 0, w, h}, bands, workers);
}

Renderer::Clip KeptFrame::draw(int bands, BandWorkers* workers, const Extra& over)
{
    const int oldW = m_frame.width, oldH = m_frame.height;
    const Size space = sizeFrame(m_frame);
    const int w = m_frame.width, h = m_frame.height;
    if (w != oldW || h != oldH)
        m_known = false;
    m_now.clear();
    Renderer recorder(m_frame, space);
    recorder.recordInto(&m_now);
    drawFrame(recorder, w, h, over);
    const Renderer::Clip area = m_known ? m_now.changedSince(m_last) : Renderer::Clip{0, 0, w, h};
    const long long pixels = static_cast<long long>(area.x1 - area.x0) * (area.y1 - area.y0);
    if (pixels > 0)
        drawList(m_now, m_frame, space, area, pixels >= kBandedPixels ? bands : 1, workers);
    std::swap(m_last, m_now); // the next draw compares with this one's calls (their ids, not their pictures)
    m_known = true;
    return pixels > 0 ? area : Renderer::Clip{};
}

} // namespace engine
