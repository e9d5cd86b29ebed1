#pragma once
// The frame's bytes as a window takes them. The engine draws R, G, B, A bytes; X11 windows (and
// most desktops) keep B, G, R, X, so a frame handed over as it is gets converted pixel by pixel by
// the window system's copy. Swapping red and blue while copying into the window's own format costs
// one pass that the upload makes anyway.
#include <cstddef>
#include <cstdint>

namespace host {

/// Copies `pixels` pixels from R, G, B, A bytes to B, G, R, A bytes (the two may not overlap).
void copySwappingRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels);

} // namespace host
