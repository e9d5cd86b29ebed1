/*
 * Reorders pixel bytes for the window and chooses how many bands a frame is drawn in.
 */
#include "host/desktop/FramePixels.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace host {

void copySwappingRedAndBlue(const std::uint8_t* from, std::uint8_t* to, std::size_t pixels)
{
    if constexpr (std::endian::native == std::endian::little) {
        // Whole words, which the compiler turns into vector shifts and masks: red is the low byte.
        for (std::size_t i = 0; i < pixels; ++i) {
            std::uint32_t v;
            std::memcpy(&v, from + i * 4, 4);
            // Bytes 11 22 33 44 load as 0x44332211 and become 0x44112233, stored as 33 22 11 44;
            // green and alpha stay put.
            v = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
            std::memcpy(to + i * 4, &v, 4);
        }
    } else {
        for (std::size_t i = 0; i < pixels; ++i) {
            const std::uint8_t* s = from + i * 4;
            std::uint8_t* d = to + i * 4;
            d[0] = s[2];
            d[1] = s[1];
            d[2] = s[0];
            d[3] = s[3];
        }
    }
}

int frameBands(int width, int height, unsigned cores)
{
    if (width <= 0 || height <= 0 || static_cast<long long>(width) * height < 2'000'000)
        return 1;
    // Capping at 64 before the cast keeps a huge count from turning negative. 0 cores gives -1,
    // raised to 1; 8 cores gives 7, cut to 4.
    return std::clamp(static_cast<int>(std::min(cores, 64u)) - 1, 1, 4);
}

} // namespace host
