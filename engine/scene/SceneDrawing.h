#pragma once
// Drawing the scene graph: walks a tree of nodes into a renderer, each node drawing itself with its
// transform into the target and its opacity, and the frame of the director's running scene.
#include "engine/core/Geometry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

#include <cstdint>

namespace engine {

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
void renderFrame(Image& frame);

} // namespace engine
