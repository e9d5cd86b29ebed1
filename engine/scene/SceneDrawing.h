#pragma once
// Drawing the scene graph: walks a tree of nodes into a renderer, each node drawing itself with its
// transform into the target and its opacity, and the frame of the director's running scene.
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include "engine/render/DrawList.h"

#include <cstdint>
#include <functional>

namespace engine {

class BandWorkers;
class Node;

/// Draws node and its subtree: invisible nodes and their children are skipped; children with a
/// negative z-order come before the node's own drawing, the others after; opacity multiplies down
/// the tree; a node's clip rect narrows the renderer's clip while it and its children draw.
/// parentToTarget is the transform of node's parent space into target space.
void visit(Renderer& renderer, Node& node, const Affine& parentToTarget, std::uint8_t parentOpacity = 255);
/// Visits a root node in design space.
inline void visit(Renderer& renderer, Node& root) { visit(renderer, root, renderer.targetFromDesign(), 255); }

/// Draws the director's running scene (with a fade's black cover while one runs) into frame,
/// which is sized to the view's output size first (the design size, 1024 x 768, unless a host set
/// one), the design space scaled over it.
/// With bands > 1 the scene is walked once on this thread into a draw list (DrawList), which then
/// draws into that many horizontal bands of the frame, each with its own renderer: on workers and
/// this thread at once when workers is given, one after another otherwise. The pixels are those of
/// bands = 1, which draws as one renderer directly.
void renderFrame(Image& frame, int bands = 1, BandWorkers* workers = nullptr);

/// The frame a host shows, kept from one drawing to the next and drawn again only where it may
/// differ: each draw records the frame's calls (the running scene, then what `over` adds, such as a
/// host's own signs) and compares them with the last draw's (DrawList::changedSince); only the box
/// around the calls that differ is drawn, with the pixels renderFrame would give there. The whole
/// frame is drawn the first time, after a change of size and after forget().
class KeptFrame {
public:
    using Extra = std::function<void(Renderer&)>;
    /// Brings frame() up to date and returns the pixels drawn again (empty: nothing changed). With
    /// bands > 1 a box of at least kBandedPixels is drawn in that many bands as renderFrame does.
    Renderer::Clip draw(int bands = 1, BandWorkers* workers = nullptr, const Extra& over = {});
    /// The next draw draws the whole frame (its pixels were written elsewhere, or are gone).
    void forget() { m_known = false; }
    const Image& frame() const { return m_frame; }

    /// Below this many pixels a box is drawn by one renderer: more bands would cost more than they save.
    static constexpr long long kBandedPixels = 1'000'000;

private:
    Image m_frame;
    DrawList m_last, m_now;
    bool m_known = false;
};

} // namespace engine
