// The PNG loader over arbitrary bytes. Mutated chunks nearly always break their checksums, which
// would stop libpng at the first chunk; so each input is decoded as it is and once more with its
// checksums made good, and the loader's deeper paths get reached.
#include "FuzzSupport.h"

#include "engine/render/Image.h"

#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::uint32_t be32(const std::uint8_t* b)
{
    return (std::uint32_t{b[0]} << 24) | (std::uint32_t{b[1]} << 16) | (std::uint32_t{b[2]} << 8) | b[3];
}

void fixChecksums(std::vector<std::uint8_t>& png)
{
    std::size_t pos = 8;
    while (pos + 12 <= png.size()) {
        const std::uint32_t length = be32(&png[pos]);
        if (length > png.size() - pos - 12)
            break;
        const std::size_t crcAt = pos + 8 + length;
        const uLong crc = crc32(0L, &png[pos + 4], static_cast<uInt>(length + 4));
        png[crcAt] = static_cast<std::uint8_t>(crc >> 24);
        png[crcAt + 1] = static_cast<std::uint8_t>(crc >> 16);
        png[crcAt + 2] = static_cast<std::uint8_t>(crc >> 8);
        png[crcAt + 3] = static_cast<std::uint8_t>(crc);
        pos = crcAt + 4;
    }
}

void decodeAndCheck(const std::uint8_t* data, std::size_t size)
{
    engine::Image image;
    std::string error;
    if (engine::Image::decodePng(data, size, image, error)) {
        FUZZ_EXPECT(image.width > 0 && image.height > 0);
        FUZZ_EXPECT(image.pixels.size() == static_cast<std::size_t>(image.width) * image.height * 4);
        for (std::size_t i = 0; i < image.pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c)
                FUZZ_EXPECT(image.pixels[i + c] <= image.pixels[i + 3]);  // premultiplied
    } else {
        FUZZ_EXPECT(!error.empty());
        FUZZ_EXPECT(image.width == 0 && image.height == 0 && image.pixels.empty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    decodeAndCheck(data, size);
    std::vector<std::uint8_t> fixed(data, data + size);
    fixChecksums(fixed);
    if (size > 0 && std::memcmp(fixed.data(), data, size) != 0)
        decodeAndCheck(fixed.data(), fixed.size());
    return 0;
}
