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

/// How many horizontal bands a width x height frame is drawn in at once on a machine with `cores`
/// cores (0: unknown): 1 below 2 megapixels, where one core draws a frame well within 1/60 s;
/// otherwise one per core but one, at most 4 (four bands drew the busiest 4K frame in under 8 ms,
/// eight gained little more); 1 on one or two cores, where the window's own work needs the other.
int frameBands(int width, int height, unsigned cores);

} // namespace host
