#pragma once
// Drawing the scene graph: walks a tree of nodes into a renderer, each node drawing itself with its
// transform into the target and its opacity, and the frame of the director's running scene.
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <cstdint>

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

} // namespace engine
