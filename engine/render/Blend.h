#pragma once
// How a drawn picture's pixels combine with what is below (premultiplied colours), and the pixel
// arithmetic shared by the renderer's loops: premultiplied RGBA8, exact /255 rounding, and SSE2
// versions of the hot source-over loops (scalar fallbacks when SSE2 is missing).
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

enum class BlendFactor { Zero, One, SrcAlpha, OneMinusSrcAlpha };

/// The factors of source and destination: the default is source over.
struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    bool operator==(const BlendFunc&) const = default;
};

} // namespace engine

namespace engine::blend {

/// round(x / 255) for 0 <= x <= 65535 - 128 + 1 (every product of two bytes).
inline unsigned div255(unsigned x)
{
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline unsigned factor(BlendFactor f, unsigned srcAlpha)
{
    switch (f) {
    case BlendFactor::Zero: return 0;
    case BlendFactor::One: return 255;
    case BlendFactor::SrcAlpha: return srcAlpha;
    case BlendFactor::OneMinusSrcAlpha: return 255 - srcAlpha;
    }
    return 0;
}

inline bool isSourceOver(BlendFunc f) { return f.src == BlendFactor::One && f.dst == BlendFactor::OneMinusSrcAlpha; }
/// Destination out: the source adds nothing and takes away what its alpha covers (an eraser).
inline bool isDestinationOut(BlendFunc f) { return f.src == BlendFactor::Zero && f.dst == BlendFactor::OneMinusSrcAlpha; }

/// Tint factors: rgb scaled by tint and opacity, alpha by opacity (all 0..255).
struct Tint {
    unsigned f[4] = {255, 255, 255, 255};
    bool active = false;

    Tint() = default;
    explicit Tint(unsigned r, unsigned g, unsigned b, unsigned opacity)
    {
        f[0] = div255(r * opacity);
        f[1] = div255(g * opacity);
        f[2] = div255(b * opacity);
        f[3] = opacity;
        active = f[0] != 255 || f[1] != 255 || f[2] != 255 || f[3] != 255;
    }
    void apply(std::uint8_t s[4]) const
    {
        if (!active)
            return;
        for (int c = 0; c < 4; ++c)
            s[c] = static_cast<std::uint8_t>(div255(s[c] * f[c]));
    }
};

/// out = src * F(src) + dst * F(dst), then mixed with the old dst by coverage (0..255).
inline void blendPixel(std::uint8_t* d, const std::uint8_t s[4], BlendFunc fn, unsigned coverage)
{
    if (coverage == 0)
        return;
    if (isSourceOver(fn)) {
        std::uint8_t sc[4] = {s[0], s[1], s[2], s[3]};
        if (coverage < 255)
            for (int c = 0; c < 4; ++c)
                sc[c] = static_cast<std::uint8_t>(div255(sc[c] * coverage));
        const unsigned ia = 255 - sc[3];
        for (int c = 0; c < 4; ++c)
            d[c] = static_cast<std::uint8_t>(sc[c] + div255(d[c] * ia));
        return;
    }
    const unsigned fs = factor(fn.src, s[3]);
    const unsigned fd = factor(fn.dst, s[3]);
    for (int c = 0; c < 4; ++c) {
        unsigned v = div255(s[c] * fs) + div255(d[c] * fd);
        if (v > 255)
            v = 255;
        if (coverage < 255) {
            const int old = d[c];
            v = static_cast<unsigned>(old + (static_cast<int>(v) - old) * static_cast<int>(coverage) / 255);
        }
        d[c] = static_cast<std::uint8_t>(v);
    }
}

#if defined(__SSE2__)
/// round(x * f / 255) per 16-bit lane, x and f <= 255.
inline __m128i mulDiv255(__m128i x, __m128i f)
{
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, f), _mm_set1_epi16(128));
    return _mm_mulhi_epu16(t, _mm_set1_epi16(257));
}

/// Source over for two (or one, in the low half) pixels held as 16-bit lanes.
inline __m128i over16(__m128i s, __m128i d)
{
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(s, mulDiv255(d, ia));
}
#endif

/// Source over of n premultiplied pixels, source tinted first. Skips fully transparent source runs
/// and copies fully opaque ones when there is no tint.
inline void overRow(std::uint8_t* d, const std::uint8_t* s, int n, const Tint& tint)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i f = _mm_set_epi16(static_cast<short>(tint.f[3]), static_cast<short>(tint.f[2]),
                                    static_cast<short>(tint.f[1]), static_cast<short>(tint.f[0]),
                                    static_cast<short>(tint.f[3]), static_cast<short>(tint.f[2]),
                                    static_cast<short>(tint.f[1]), static_cast<short>(tint.f[0]));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(src, zero)) == 0xFFFF)
            continue; // clear pixels add nothing
        const __m128i alpha = _mm_and_si128(src, alphaMask);
        if (!tint.active && _mm_movemask_epi8(_mm_cmpeq_epi8(alpha, alphaMask)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), src);
            continue;
        }
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        __m128i slo = _mm_unpacklo_epi8(src, zero);
        __m128i shi = _mm_unpackhi_epi8(src, zero);
        if (tint.active) {
            slo = mulDiv255(slo, f);
            shi = mulDiv255(shi, f);
        }
        const __m128i lo = over16(slo, _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = over16(shi, _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
    for (; i < n; ++i) {
        std::uint32_t sp, dp;
        std::memcpy(&sp, s + i * 4, 4);
        std::memcpy(&dp, d + i * 4, 4);
        __m128i px = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(sp)), zero);
        if (tint.active)
            px = mulDiv255(px, f);
        const __m128i out = over16(px, _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dp)), zero));
        dp = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(out, zero)));
        std::memcpy(d + i * 4, &dp, 4);
    }
#else
    for (; i < n; ++i) {
        std::uint8_t px[4] = {s[i * 4], s[i * 4 + 1], s[i * 4 + 2], s[i * 4 + 3]};
        tint.apply(px);
        blendPixel(d + i * 4, px, BlendFunc{}, 255);
    }
#endif
}

/// Source over of one premultiplied colour onto n pixels.
inline void overSolidRow(std::uint8_t* d, const std::uint8_t c[4], int n)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i s = _mm_set_epi16(c[3], c[2], c[1], c[0], c[3], c[2], c[1], c[0]);
    for (; i + 4 <= n; i += 4) {
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        const __m128i lo = over16(s, _mm_unpacklo_epi8(dst, zero));
        const __m128i hi = over16(s, _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < n; ++i)
        blendPixel(d + i * 4, c, BlendFunc{}, 255);
}

/// Destination out of n premultiplied source pixels at the given opacity (0..255): every target
/// pixel keeps 1 - (source alpha x opacity) of itself; the arithmetic of blendPixel.
inline void destinationOutRow(std::uint8_t* d, const std::uint8_t* s, int n, unsigned opacity)
{
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i op = _mm_set1_epi16(static_cast<short>(opacity));
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i * 4));
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(src, alphaMask), zero)) == 0xFFFF)
            continue; // clear source: takes nothing away
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i * 4));
        auto keep = [&](__m128i px16) {
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, 0xFF), 0xFF);
            if (opacity < 255)
                a = mulDiv255(a, op);
            return _mm_sub_epi16(full, a);
        };
        const __m128i lo = mulDiv255(_mm_unpacklo_epi8(dst, zero), keep(_mm_unpacklo_epi8(src, zero)));
        const __m128i hi = mulDiv255(_mm_unpackhi_epi8(dst, zero), keep(_mm_unpackhi_epi8(src, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i * 4), _mm_packus_epi16(lo, hi));
    }
#endif
    const BlendFunc out{BlendFactor::Zero, BlendFactor::OneMinusSrcAlpha};
    for (; i < n; ++i) {
        std::uint8_t px[4] = {s[i * 4], s[i * 4 + 1], s[i * 4 + 2], static_cast<std::uint8_t>(div255(s[i * 4 + 3] * opacity))};
        blendPixel(d + i * 4, px, out, 255);
    }
}

} // namespace engine::blend
