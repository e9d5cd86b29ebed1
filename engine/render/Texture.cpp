#include "engine/render/Texture.h"

namespace engine {

Texture* Texture::create(Image image, std::string name)
{
    auto* texture = new Texture(std::move(image), std::move(name));
    texture->isOpaque(); // decided once at load, while the pixels are hot
    texture->autorelease();
    return texture;
}

bool Texture::isOpaque() const
{
    if (!m_opacityKnown) {
        bool opaque = m_image.width > 0 && m_image.height > 0 &&
                      m_image.pixels.size() >= static_cast<std::size_t>(m_image.width) * m_image.height * 4;
        const std::uint8_t* p = m_image.pixels.data();
        const std::size_t n = opaque ? static_cast<std::size_t>(m_image.width) * m_image.height : 0;
        for (std::size_t i = 0; i < n && opaque; ++i)
            opaque = p[i * 4 + 3] == 255;
        m_opaque = opaque;
        m_opacityKnown = true;
    }
    return m_opaque;
}

const std::vector<Texture::RowSpan>& Texture::rowSpans() const
{
    if (m_spansKnown || m_dynamic)
        return m_spans;
    const int w = m_image.width, h = m_image.height;
    const bool valid = w > 0 && h > 0 && m_image.pixels.size() >= static_cast<std::size_t>(w) * h * 4;
    m_spans.assign(valid ? static_cast<std::size_t>(h) : 0, RowSpan{});
    for (int y = 0; valid && y < h; ++y) {
        const std::uint8_t* row = m_image.pixels.data() + static_cast<std::size_t>(y) * w * 4;
        RowSpan& sp = m_spans[static_cast<std::size_t>(y)];
        int l = 0, r = w;
        while (l < w && row[l * 4 + 3] == 0 && row[l * 4] == 0 && row[l * 4 + 1] == 0 && row[l * 4 + 2] == 0)
            ++l;
        while (r > l && row[r * 4 - 1] == 0 && row[r * 4 - 4] == 0 && row[r * 4 - 3] == 0 && row[r * 4 - 2] == 0)
            --r;
        sp.left = l;
        sp.right = r;
        sp.opaqueLeft = sp.opaqueRight = l;
        for (int x = l; x < r;) {
            if (row[x * 4 + 3] != 255) {
                ++x;
                continue;
            }
            int e = x;
            while (e < r && row[e * 4 + 3] == 255)
                ++e;
            if (e - x > sp.opaqueRight - sp.opaqueLeft) {
                sp.opaqueLeft = x;
                sp.opaqueRight = e;
            }
            x = e;
        }
    }
    m_spansKnown = true;
    return m_spans;
}

const Texture::PixelBlocks* Texture::findPixelBlocks() const
{
    const int w = m_image.width, h = m_image.height;
    if (m_dynamic || w <= 0 || h <= 0 || w > kMaxBlockSide || h > kMaxBlockSide ||
        m_image.pixels.size() < static_cast<std::size_t>(w) * h * 4)
        return nullptr;
    m_blocks = {};
    const std::uint8_t* p = m_image.pixels.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = p + static_cast<std::size_t>(y) * w * 4;
        const auto at = [&](int x) { return PixelBlocks::At{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}; };
        const auto clear = [&](int x) { return (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) == 0; };
        int x = 0;
        for (; x + 4 <= w; x += 4) {
            bool allClear = true, allOpaque = true;
            for (int i = x; i < x + 4; ++i) {
                allClear = allClear && clear(i);
                allOpaque = allOpaque && row[i * 4 + 3] == 255;
            }
            if (allOpaque) {
                m_blocks.opaque4.push_back(at(x));
            } else if (!allClear) {
                m_blocks.mixed4.push_back(at(x));
                PixelBlocks::Wide wide{};
                for (int i = 0; i < 16; ++i) {
                    wide.px[i] = row[x * 4 + i];
                    wide.inverseAlpha[i] = static_cast<std::uint16_t>(255 - row[x * 4 + (i | 3)]);
                }
                m_blocks.mixedWide.push_back(wide);
            }
        }
        for (; x < w; ++x)
            if (!clear(x))
                m_blocks.single.push_back(at(x));
    }
    m_blocksKnown = true;
    return &m_blocks;
}

} // namespace engine
