// The software renderer. Sections, in order:
//   1. Helpers: rounding, clamping, the double-precision map and row intervals.
//   2. Smooth path kernels: the bilinear sampler (scalar and SSE2), the span blender, and the rows
//      of scaled, unturned pictures (SSE2, and AVX2 where the processor has it).
//   3. Whole small pictures: cached 4-pixel groups for stamps (unscaled, unturned, inside the target;
//      SSE2, and AVX2 two groups at a time where the processor has it).
//   4. The paths of a quad: copyOnGrid (unscaled, unturned), drawSmooth (bilinear sampling) with
//      narrowRow (an unturned row cut down to what its texel rows hold).
//   5. Renderer: clear, fillRect, drawQuad (picks a path), setClip.
#include "engine/render/Renderer.h"

#include "engine/render/Blend.h"
#include "engine/render/DrawList.h"
#include "engine/render/StampCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__EMSCRIPTEN__)
#define VELMORA_AVX2_ROWS 1
#include <immintrin.h>
#endif

namespace engine {

namespace {

Renderer::ScaledRows g_scaledRows = Renderer::ScaledRows::Fastest;

using blend::Tint;

bool finite(double v) { return std::isfinite(v); }

bool nearInt(double v, double& out)
{
    out = std::floor(v + 0.5);
    return std::fabs(v - out) < 1e-4;
}

// Clamp a double into an int range before converting (huge or negative values stay safe).
int clampToInt(double v, int lo, int hi)
{
    if (!(v > lo))
        return lo;
    if (!(v < hi))
        return hi;
    return static_cast<int>(v);
}

// 2D affine in doubles: X = a*s + c*t + tx, Y = b*s + d*t + ty.
struct Map {
    double a, b, c, d, tx, ty;
};

// Narrows [x0, x1] (pixel centres xc along a row) to where lo <= k * xc + base <= hi; empty when x0 > x1.
void solveInterval(double k, double base, double lo, double hi, double& x0, double& x1)
{
    if (std::fabs(k) < 1e-12) {
        if (!(base >= lo && base <= hi)) {
            x0 = 1;
            x1 = 0;
        }
        return;
    }
    double p = (lo - base) / k, q = (hi - base) / k;
    if (p > q)
        std::swap(p, q);
    x0 = std::max(x0, p);
    x1 = std::min(x1, q);
}

// Sampling state for one quad: texture, clamp bounds (16.16 fixed), tint, blend.
struct Sampler {
    const std::uint8_t* pixels;
    std::ptrdiff_t stride;
    std::int64_t fxMin, fxMax, fyMin, fyMax;
    int xMax, yMax;

    // Bilinear at fixed-point texel coordinates (texel centres at integers), clamped to the rect.
    // 7-bit weights keep every step of the SSE version inside signed 16-bit lanes: a + ((b - a) * w >> 7).
    void sample(std::int64_t fx, std::int64_t fy, std::uint8_t out[4]) const
    {
        fx = std::clamp(fx, fxMin, fxMax);
        fy = std::clamp(fy, fyMin, fyMax);
        const int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
        const int wx = static_cast<int>(fx >> 9) & 127, wy = static_cast<int>(fy >> 9) & 127;
        const int x1 = x0 + (x0 < xMax ? 1 : 0), y1 = y0 + (y0 < yMax ? 1 : 0);
        const std::uint8_t* p00 = pixels + y0 * stride + x0 * 4;
        const std::uint8_t* p01 = pixels + y0 * stride + x1 * 4;
        const std::uint8_t* p10 = pixels + y1 * stride + x0 * 4;
        const std::uint8_t* p11 = pixels + y1 * stride + x1 * 4;
        for (int c = 0; c < 4; ++c) {
            const int q0 = p00[c] + (((p10[c] - p00[c]) * wy) >> 7);
            const int q1 = p01[c] + (((p11[c] - p01[c]) * wy) >> 7);
            out[c] = static_cast<std::uint8_t>(q0 + (((q1 - q0) * wx) >> 7));
        }
    }
};

#if defined(__SSE2__)
inline __m128i lerp7(__m128i a, __m128i b, __m128i w)
{
    return _mm_add_epi16(a, _mm_srai_epi16(_mm_mullo_epi16(_mm_sub_epi16(b, a), w), 7));
}

// One bilinear sample as four 16-bit lanes (low half); the arithmetic of Sampler::sample.
inline __m128i sampleSse(const Sampler& sm, std::int64_t fx, std::int64_t fy)
{
    fx = std::clamp(fx, sm.fxMin, sm.fxMax);
    fy = std::clamp(fy, sm.fyMin, sm.fyMax);
    const int x0 = static_cast<int>(fx >> 16), y0 = static_cast<int>(fy >> 16);
    const int wx = static_cast<int>(fx >> 9) & 127, wy = static_cast<int>(fy >> 9) & 127;
    const std::uint8_t* r0 = sm.pixels + y0 * sm.stride + x0 * 4;
    const std::uint8_t* r1 = r0 + (y0 < sm.yMax ? sm.stride : 0);
    const __m128i zero = _mm_setzero_si128();
    const __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
    const __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1)), zero);
    const __m128i v = lerp7(t, b, _mm_set1_epi16(static_cast<short>(wy))); // [left, right]
    return lerp7(v, _mm_srli_si128(v, 8), _mm_set1_epi16(static_cast<short>(wx)));
}

// Source over of one sample scaled by factors f (tint times coverage, 0..255 per lane).
inline void pixelOverSse(std::uint8_t* d, __m128i s, __m128i f)
{
    const __m128i zero = _mm_setzero_si128();
    s = blend::mulDiv255(s, f);
    std::uint32_t px;
    std::memcpy(&px, d, 4);
    const __m128i dst = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(px)), zero);
    px = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(blend::over16(s, dst), zero)));
    std::memcpy(d, &px, 4);
}

// Source over of n bilinear samples along a row, two pixels at a time; the arithmetic of
// Sampler::sample. Needs x0 + 1 inside the row, which the sampler's clamp guarantees when the rect
// is at least two texels wide. Pairs over transparent texels are skipped and, without tint, pairs
// over opaque ones are stored without blending. ConstY: the row stays on one texel row (unturned).
template <bool Tinted, bool ConstY, bool Clamp>
void spanOver(const Sampler& sm, std::uint8_t* d, int n, std::int64_t fx, std::int64_t fy, std::int64_t stepX,
              std::int64_t stepY, __m128i tintV)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const std::uint8_t* cr0 = nullptr;
    const std::uint8_t* cr1 = nullptr;
    __m128i cwy = zero;
    if constexpr (ConstY) {
        const std::int64_t y = std::clamp(fy, sm.fyMin, sm.fyMax);
        const int y0 = static_cast<int>(y >> 16);
        cr0 = sm.pixels + y0 * sm.stride;
        cr1 = cr0 + (y0 < sm.yMax ? sm.stride : 0);
        cwy = _mm_set1_epi16(static_cast<short>(static_cast<int>(y >> 9) & 127));
    }
    // The 2x2 texels of one sample: top pair and bottom pair, 8 bytes each.
    auto fetch = [&](std::int64_t x, std::int64_t y, __m128i& top, __m128i& bot, int& wx, int& wy) {
        if constexpr (Clamp)
            x = std::clamp(x, sm.fxMin, sm.fxMax);
        const int x0 = static_cast<int>(x >> 16);
        wx = static_cast<int>(x >> 9) & 127;
        const std::uint8_t* r0;
        const std::uint8_t* r1;
        if constexpr (ConstY) {
            r0 = cr0;
            r1 = cr1;
            wy = 0;
            (void)y;
        } else {
            if constexpr (Clamp)
                y = std::clamp(y, sm.fyMin, sm.fyMax);
            const int y0 = static_cast<int>(y >> 16);
            wy = static_cast<int>(y >> 9) & 127;
            r0 = sm.pixels + y0 * sm.stride;
            r1 = r0 + (y0 < sm.yMax ? sm.stride : 0);
        }
        top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x0 * 4));
        bot = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x0 * 4));
    };
    int i = 0;
    for (; i + 2 <= n; i += 2, d += 8) {
        __m128i ta, ba, tb, bb;
        int wxa, wya, wxb, wyb;
        fetch(fx, fy, ta, ba, wxa, wya);
        fetch(fx + stepX, fy + stepY, tb, bb, wxb, wyb);
        fx += 2 * stepX;
        fy += 2 * stepY;
        const __m128i top = _mm_unpacklo_epi64(ta, tb), bot = _mm_unpacklo_epi64(ba, bb); // [A0 A1 B0 B1]
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bot), zero)) == 0xFFFF)
            continue; // every texel clear: adds nothing
        __m128i wyA, wyB;
        if constexpr (ConstY) {
            wyA = wyB = cwy;
        } else {
            wyA = _mm_set1_epi16(static_cast<short>(wya));
            wyB = _mm_set1_epi16(static_cast<short>(wyb));
        }
        const __m128i va = lerp7(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bot, zero), wyA); // [A0, A1]
        const __m128i vb = lerp7(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bot, zero), wyB); // [B0, B1]
        const __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(wxa)), _mm_set1_epi16(static_cast<short>(wxb)));
        __m128i s = lerp7(_mm_unpacklo_epi64(va, vb), _mm_unpackhi_epi64(va, vb), wx); // [A, B]
        if constexpr (Tinted) {
            s = blend::mulDiv255(s, tintV);
        } else {
            if (_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(_mm_and_si128(top, bot), alphaMask), alphaMask)) == 0xFFFF) {
                _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(s, zero)); // opaque
                continue;
            }
        }
        const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(blend::over16(s, dst), zero));
    }
    if (i < n) {
        const __m128i one = _mm_set_epi16(255, 255, 255, 255, 255, 255, 255, 255);
        pixelOverSse(d, sampleSse(sm, fx, fy), Tinted ? tintV : one);
    }
}

// The columns of the rows of one scaled, unturned quad: every row of it samples at the same
// fixed-point columns (base + k * step for its k-th inner pixel), so where each sample reads in the
// blended row and its weight across are worked out once per quad, not once per row.
struct ScaledColumns {
    std::int64_t base = 0, step = 0;
    int first = 0;                      // the rect's first texel column: index 0 of the blended row
    std::vector<std::int32_t> offset;   // pixel k: byte offset of its left column in the blended row
    std::vector<std::uint16_t> weights; // pixel k: its weight across, four lanes (one per channel)

    // Makes pixels [0, count) known for samples base + k * step over a row starting at column first.
    void prepare(std::int64_t b, std::int64_t s, int f, int count)
    {
        if (b != base || s != step || f != first) {
            base = b;
            step = s;
            first = f;
            offset.clear();
            weights.clear();
        }
        for (auto k = static_cast<std::int64_t>(offset.size()); k < count; ++k) {
            const std::int64_t fx = b + k * s;
            offset.push_back(static_cast<std::int32_t>(((fx >> 16) - f) * 8));
            const auto w = static_cast<std::uint16_t>(static_cast<int>(fx >> 9) & 127);
            weights.insert(weights.end(), {w, w, w, w});
        }
    }
};

// spanOver for a row that stays on one texel row with every sample inside the rect (a scaled,
// unturned picture), at most two texels per pixel: the two texel rows are blended down once per
// column into a row of 16-bit texels, which neighbouring samples share, and each sample then only
// blends across, four pixels at a time (eight with AVX2, below). The samples are pixels
// [k0, k0 + n) of cols (see ScaledColumns); the values are those of Sampler::sample, the same for
// every pixel.
struct ScaledRow {
    const std::uint8_t* r0; // the two texel rows
    const std::uint8_t* r1;
    int c0, c1;             // the columns the samples read, inclusive
    int wy;                 // the weight down
    std::uint16_t* blended; // column c at blended[(c - first) * 4], four 16-bit channels
};

// Where a span's samples read, and a blended row big enough for them (one per thread).
inline ScaledRow scaledRowFor(const Sampler& sm, const ScaledColumns& cols, const std::int32_t* offsets, int n,
                              std::int64_t fy)
{
    ScaledRow r;
    r.c0 = std::min(offsets[0], offsets[n - 1]) / 8 + cols.first;
    r.c1 = std::max(offsets[0], offsets[n - 1]) / 8 + cols.first + 1; // x0 + 1 of the rightmost sample
    const int y0 = static_cast<int>(fy >> 16);
    r.r0 = sm.pixels + y0 * sm.stride;
    r.r1 = r.r0 + (y0 < sm.yMax ? sm.stride : 0);
    r.wy = static_cast<int>(fy >> 9) & 127;
    struct alignas(16) TwoTexels {
        std::uint16_t lanes[8];
    };
    thread_local std::vector<TwoTexels> buffer;
    const std::size_t pairs = static_cast<std::size_t>(r.c1 - cols.first + 4) / 2 + 1; // spare room for groups
    if (buffer.size() < pairs)
        buffer.resize(pairs);
    r.blended = reinterpret_cast<std::uint16_t*>(buffer.data());
    return r;
}

// Blends columns [c, r.c1] of the two texel rows down, one at a time.
inline void blendColumnsDown(const ScaledRow& r, int c, int first)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i wy = _mm_set1_epi16(static_cast<short>(r.wy));
    for (; c <= r.c1; ++c) {
        std::uint32_t t0, b0;
        std::memcpy(&t0, r.r0 + c * 4, 4);
        std::memcpy(&b0, r.r1 + c * 4, 4);
        const __m128i top = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(t0)), zero);
        const __m128i bot = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(b0)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(r.blended + (c - first) * 4), lerp7(top, bot, wy));
    }
}

// Samples i and i + 1 as 16-bit lanes [A, B], from their left and right columns.
inline __m128i twoScaledAt(const std::uint8_t* blended, const std::int32_t* offsets, const std::uint16_t* weights, int i)
{
    const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + offsets[i]));     // [A0, A1]
    const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(blended + offsets[i + 1])); // [B0, B1]
    const __m128i wx = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + i * 4));
    return lerp7(_mm_unpacklo_epi64(va, vb), _mm_unpackhi_epi64(va, vb), wx);
}

// Source over of samples [i, n) of a blended row into d (pixel 0 of the span).
template <bool Tinted>
inline void overScaledSamples(const Sampler& sm, const ScaledColumns& cols, const ScaledRow& r, std::uint8_t* d, int i,
                              int n, int k0, std::int64_t fy, __m128i tintV)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha255 = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i alphaOnly = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const auto* blended = reinterpret_cast<const std::uint8_t*>(r.blended);
    const std::int32_t* offsets = cols.offset.data() + k0;
    const std::uint16_t* weights = cols.weights.data() + static_cast<std::size_t>(k0) * 4;
    d += i * 4;
    for (; i + 4 <= n; i += 4, d += 16) {
        __m128i lo = twoScaledAt(blended, offsets, weights, i), hi = twoScaledAt(blended, offsets, weights, i + 2);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(lo, hi), zero)) == 0xFFFF)
            continue; // clear: adds nothing
        if constexpr (Tinted) {
            lo = blend::mulDiv255(lo, tintV);
            hi = blend::mulDiv255(hi, tintV);
        } else if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_and_si128(_mm_and_si128(lo, hi), alphaOnly), alpha255)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi)); // opaque: hides what is below
            continue;
        }
        // Clear or opaque samples among the four blend to what the shortcuts above would give.
        const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
        lo = blend::over16(lo, _mm_unpacklo_epi8(dst, zero));
        hi = blend::over16(hi, _mm_unpackhi_epi8(dst, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
    }
    for (; i + 2 <= n; i += 2, d += 8) {
        __m128i s = twoScaledAt(blended, offsets, weights, i);
        if constexpr (Tinted)
            s = blend::mulDiv255(s, tintV);
        const __m128i dst = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(d)), zero);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(blend::over16(s, dst), zero));
    }
    if (i < n) {
        const __m128i one = _mm_set_epi16(255, 255, 255, 255, 255, 255, 255, 255);
        pixelOverSse(d, sampleSse(sm, cols.base + (k0 + i) * cols.step, fy), Tinted ? tintV : one);
    }
}

template <bool Tinted>
void spanOverScaledRow(const Sampler& sm, std::uint8_t* d, int n, const ScaledColumns& cols, int k0, std::int64_t fy,
                       __m128i tintV)
{
    const ScaledRow r = scaledRowFor(sm, cols, cols.offset.data() + k0, n, fy);
    const int first = cols.first;
    const __m128i zero = _mm_setzero_si128();
    const __m128i wy = _mm_set1_epi16(static_cast<short>(r.wy));
    int c = r.c0;
    for (; c + 4 <= r.c1 + 1; c += 4) {
        const __m128i top = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.r0 + c * 4));
        const __m128i bot = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r.r1 + c * 4));
        std::uint16_t* out = r.blended + (c - first) * 4;
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), lerp7(_mm_unpacklo_epi8(top, zero), _mm_unpacklo_epi8(bot, zero), wy));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 8),
                         lerp7(_mm_unpackhi_epi8(top, zero), _mm_unpackhi_epi8(bot, zero), wy));
    }
    blendColumnsDown(r, c, first);
    overScaledSamples<Tinted>(sm, cols, r, d, 0, n, k0, fy, tintV);
}

#if defined(VELMORA_AVX2_ROWS)
// The same rows with AVX2 where the processor has it: the SSE2 steps on twice the lanes, so the
// pixels are the same.
#define VELMORA_AVX2 __attribute__((target("avx2")))

VELMORA_AVX2 inline __m256i lerp7Wide(__m256i a, __m256i b, __m256i w)
{
    return _mm256_add_epi16(a, _mm256_srai_epi16(_mm256_mullo_epi16(_mm256_sub_epi16(b, a), w), 7));
}

VELMORA_AVX2 inline __m256i mulDiv255Wide(__m256i x, __m256i f)
{
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, f), _mm256_set1_epi16(128));
    return _mm256_mulhi_epu16(t, _mm256_set1_epi16(257));
}

VELMORA_AVX2 inline __m256i over16Wide(__m256i s, __m256i d)
{
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    return _mm256_add_epi16(s, mulDiv255Wide(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
}

VELMORA_AVX2 inline __m256i loadTwo(const void* low, const void* high)
{
    return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(static_cast<const __m128i*>(low))),
                                   _mm_loadu_si128(static_cast<const __m128i*>(high)), 1);
}

// Samples i, i + 1 (low half) and i + 4, i + 5 (high half): the order in which the two halves of
// eight pixels unpack.
VELMORA_AVX2 inline __m256i fourScaledAt(const std::uint8_t* blended, const std::int32_t* offsets,
                                        const std::uint16_t* weights, int i)
{
    const __m256i va = loadTwo(blended + offsets[i], blended + offsets[i + 4]);
    const __m256i vb = loadTwo(blended + offsets[i + 1], blended + offsets[i + 5]);
    const __m256i wx = loadTwo(weights + i * 4, weights + (i + 4) * 4);
    return lerp7Wide(_mm256_unpacklo_epi64(va, vb), _mm256_unpackhi_epi64(va, vb), wx);
}

template <bool Tinted>
VELMORA_AVX2 void spanOverScaledRowWide(const Sampler& sm, std::uint8_t* d, int n, const ScaledColumns& cols, int k0,
                                        std::int64_t fy, __m128i tintV)
{
    const ScaledRow r = scaledRowFor(sm, cols, cols.offset.data() + k0, n, fy);
    const int first = cols.first;
    const __m256i wy = _mm256_set1_epi16(static_cast<short>(r.wy));
    int c = r.c0;
    for (; c + 4 <= r.c1 + 1; c += 4) {
        const __m256i top = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.r0 + c * 4)));
        const __m256i bot = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(r.r1 + c * 4)));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(r.blended + (c - first) * 4), lerp7Wide(top, bot, wy));
    }
    blendColumnsDown(r, c, first);

    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha255 = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i alphaOnly = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    const __m256i tint = _mm256_broadcastsi128_si256(tintV);
    const auto* blended = reinterpret_cast<const std::uint8_t*>(r.blended);
    const std::int32_t* offsets = cols.offset.data() + k0;
    const std::uint16_t* weights = cols.weights.data() + static_cast<std::size_t>(k0) * 4;
    int i = 0;
    std::uint8_t* p = d;
    for (; i + 8 <= n; i += 8, p += 32) {
        __m256i lo = fourScaledAt(blended, offsets, weights, i), hi = fourScaledAt(blended, offsets, weights, i + 2);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_or_si256(lo, hi), zero)) == -1)
            continue; // clear: adds nothing
        if constexpr (Tinted) {
            lo = mulDiv255Wide(lo, tint);
            hi = mulDiv255Wide(hi, tint);
        } else if (_mm256_movemask_epi8(_mm256_cmpeq_epi16(_mm256_and_si256(_mm256_and_si256(lo, hi), alphaOnly),
                                                           alpha255)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(lo, hi)); // opaque
            continue;
        }
        const __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        lo = over16Wide(lo, _mm256_unpacklo_epi8(dst, zero));
        hi = over16Wide(hi, _mm256_unpackhi_epi8(dst, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), _mm256_packus_epi16(lo, hi));
    }
    overScaledSamples<Tinted>(sm, cols, r, d, i, n, k0, fy, tintV);
}
#undef VELMORA_AVX2

bool hasAvx2()
{
    static const bool has = [] {
        __builtin_cpu_init(); // may run before the library's own start-up has
        return __builtin_cpu_supports("avx2") != 0;
    }();
    return has;
}
#endif
#endif

// floor() for |v| < 2^62 without a library call (callers check the range).
inline long long floorSmall(double v)
{
    const auto i = static_cast<long long>(v);
    return i - (static_cast<double>(i) > v ? 1 : 0);
}

// clampToInt(std::floor(v), lo, hi) and clampToInt(std::ceil(v), lo, hi) without a library call
// (std::floor is one on a plain SSE2 build, and rows call these several times each).
inline int floorToInt(double v, int lo, int hi)
{
    if (!(v > lo))
        return lo;
    if (!(v < hi))
        return hi;
    return static_cast<int>(floorSmall(v));
}

inline int ceilToInt(double v, int lo, int hi)
{
    if (!(v > lo))
        return lo;
    if (!(v < hi))
        return hi;
    const auto i = static_cast<long long>(v);
    return static_cast<int>(i + (static_cast<double>(i) < v ? 1 : 0));
}

#if defined(__SSE2__)
inline __m128i tintVector(const Tint& tint)
{
    return _mm_set_epi16(static_cast<short>(tint.f[3]), static_cast<short>(tint.f[2]), static_cast<short>(tint.f[1]),
                         static_cast<short>(tint.f[0]), static_cast<short>(tint.f[3]), static_cast<short>(tint.f[2]),
                         static_cast<short>(tint.f[1]), static_cast<short>(tint.f[0]));
}

// Source over of four pixels, the source scaled by f first when Tinted; the arithmetic of overRow.
template <bool Tinted>
inline void over4(std::uint8_t* d, const std::uint8_t* s, __m128i f)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i slo = _mm_unpacklo_epi8(src, zero), shi = _mm_unpackhi_epi8(src, zero);
    if constexpr (Tinted) {
        slo = blend::mulDiv255(slo, f);
        shi = blend::mulDiv255(shi, f);
    }
    const __m128i lo = blend::over16(slo, _mm_unpacklo_epi8(dst, zero));
    const __m128i hi = blend::over16(shi, _mm_unpackhi_epi8(dst, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}

// Source over of one mixed group from its widened record (group `slot` of the pair), the source
// scaled by f first when Tinted; only for a tint that leaves alpha as it is.
template <bool Tinted>
inline void mixedOver4(std::uint8_t* d, const Texture::PixelBlocks::WidePair& w, int slot, __m128i f)
{
    const __m128i zero = _mm_setzero_si128();
    __m128i slo = _mm_load_si128(reinterpret_cast<const __m128i*>(w.low[slot]));
    __m128i shi = _mm_load_si128(reinterpret_cast<const __m128i*>(w.high[slot]));
    if constexpr (Tinted) {
        slo = blend::mulDiv255(slo, f);
        shi = blend::mulDiv255(shi, f);
    }
    const __m128i below = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    const __m128i ialo = _mm_load_si128(reinterpret_cast<const __m128i*>(w.inverseAlphaLow[slot]));
    const __m128i iahi = _mm_load_si128(reinterpret_cast<const __m128i*>(w.inverseAlphaHigh[slot]));
    const __m128i lo = _mm_add_epi16(slo, blend::mulDiv255(_mm_unpacklo_epi8(below, zero), ialo));
    const __m128i hi = _mm_add_epi16(shi, blend::mulDiv255(_mm_unpackhi_epi8(below, zero), iahi));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
}

template <bool Tinted>
void blocksOver(const Texture::PixelBlocks& pb, const std::uint8_t* src, std::size_t srcStride, std::uint8_t* dst,
                std::size_t dstStride, const Tint& tint)
{
    const __m128i f = tintVector(tint);
    const __m128i zero = _mm_setzero_si128();
    const auto sAt = [&](Texture::PixelBlocks::At b) { return src + b.y * srcStride + b.x * 4u; };
    const auto dAt = [&](Texture::PixelBlocks::At b) { return dst + b.y * dstStride + b.x * 4u; };
    const auto opaqueGroup = [&](std::uint8_t* d, const std::uint8_t* s) {
        if constexpr (!Tinted) {
            std::memcpy(d, s, 16); // an opaque source hides what is below
        } else if (tint.f[3] == 255) {
            // Tinted at full opacity the source stays opaque: only the tint to apply, nothing to read below.
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
            const __m128i lo = blend::mulDiv255(_mm_unpacklo_epi8(px, zero), f);
            const __m128i hi = blend::mulDiv255(_mm_unpackhi_epi8(px, zero), f);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_packus_epi16(lo, hi));
        } else {
            over4<true>(d, s, f);
        }
    };
    // Opaque groups first: they only store, which gives the previous stamp's stores (which the
    // blends below read back where dots overlap) time to settle.
    for (const auto b : pb.opaque8) {
        opaqueGroup(dAt(b), sAt(b));
        opaqueGroup(dAt(b) + 16, sAt(b) + 16);
    }
    for (const auto b : pb.opaque4)
        opaqueGroup(dAt(b), sAt(b));
    if (!Tinted || tint.f[3] == 255) {
        // Alpha is untouched (no tint, or a tint at full opacity): the widened groups serve as they are.
        // Held in locals, as the stores through d could otherwise alias the vectors' own pointers.
        const Texture::PixelBlocks::At* at8 = pb.mixed8.data();
        const Texture::PixelBlocks::WidePair* wide8 = pb.mixed8Wide.data();
        const std::size_t count8 = pb.mixed8.size();
        for (std::size_t i = 0; i < count8; ++i) {
            std::uint8_t* d = dAt(at8[i]);
            mixedOver4<Tinted>(d, wide8[i], 0, f);
            mixedOver4<Tinted>(d + 16, wide8[i], 1, f);
        }
        const Texture::PixelBlocks::At* at = pb.mixed4.data();
        const Texture::PixelBlocks::WidePair* wide = pb.mixedWide.data();
        const std::size_t count4 = pb.mixed4.size();
        for (std::size_t i = 0; i < count4; ++i)
            mixedOver4<Tinted>(dAt(at[i]), wide[i / 2], static_cast<int>(i % 2), f);
    } else {
        for (const auto b : pb.mixed8) {
            over4<Tinted>(dAt(b), sAt(b), f);
            over4<Tinted>(dAt(b) + 16, sAt(b) + 16, f);
        }
        for (const auto b : pb.mixed4)
            over4<Tinted>(dAt(b), sAt(b), f);
    }
    for (const auto b : pb.single)
        blend::overRow(dAt(b), sAt(b), 1, tint);
}

#if defined(VELMORA_AVX2_ROWS)
// blocksOver with AVX2 where the processor has it: two groups per step, each in its own 128-bit
// lane, with the SSE2 arithmetic, so the pixels are the same.
#define VELMORA_AVX2 __attribute__((target("avx2")))

VELMORA_AVX2 inline void storeTwo(std::uint8_t* low, std::uint8_t* high, __m256i v)
{
    _mm_storeu_si128(reinterpret_cast<__m128i*>(low), _mm256_castsi256_si128(v));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(high), _mm256_extracti128_si256(v, 1));
}

// Eight pixels, each 128-bit half four of them, scaled by f.
VELMORA_AVX2 inline __m256i tint8(__m256i px, __m256i f)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i lo = mulDiv255Wide(_mm256_unpacklo_epi8(px, zero), f);
    const __m256i hi = mulDiv255Wide(_mm256_unpackhi_epi8(px, zero), f);
    return _mm256_packus_epi16(lo, hi);
}

// Source over of two groups of four pixels (a at low, b at high), the source scaled by f first when
// Tinted; the arithmetic of over4.
template <bool Tinted>
VELMORA_AVX2 inline void over4x2(std::uint8_t* da, const std::uint8_t* sa, std::uint8_t* db, const std::uint8_t* sb,
                                 __m256i f)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i src = loadTwo(sa, sb), dst = loadTwo(da, db);
    __m256i slo = _mm256_unpacklo_epi8(src, zero), shi = _mm256_unpackhi_epi8(src, zero);
    if constexpr (Tinted) {
        slo = mulDiv255Wide(slo, f);
        shi = mulDiv255Wide(shi, f);
    }
    const __m256i lo = over16Wide(slo, _mm256_unpacklo_epi8(dst, zero));
    const __m256i hi = over16Wide(shi, _mm256_unpackhi_epi8(dst, zero));
    storeTwo(da, db, _mm256_packus_epi16(lo, hi));
}

// Source over of the two mixed groups of a widened record onto below (the first group in the low
// half), the source scaled by f first when Tinted; the arithmetic of mixedOver4.
template <bool Tinted>
VELMORA_AVX2 inline __m256i mixedOver4x2(const Texture::PixelBlocks::WidePair& wide, __m256i below, __m256i f)
{
    const __m256i zero = _mm256_setzero_si256();
    const auto* w = reinterpret_cast<const __m256i*>(&wide);
    __m256i slo = _mm256_load_si256(w), shi = _mm256_load_si256(w + 1);
    if constexpr (Tinted) {
        slo = mulDiv255Wide(slo, f);
        shi = mulDiv255Wide(shi, f);
    }
    const __m256i lo = _mm256_add_epi16(slo, mulDiv255Wide(_mm256_unpacklo_epi8(below, zero), _mm256_load_si256(w + 2)));
    const __m256i hi = _mm256_add_epi16(shi, mulDiv255Wide(_mm256_unpackhi_epi8(below, zero), _mm256_load_si256(w + 3)));
    return _mm256_packus_epi16(lo, hi);
}

template <bool Tinted>
VELMORA_AVX2 void blocksOverWide(const Texture::PixelBlocks& pb, const std::uint8_t* src, std::size_t srcStride,
                                 std::uint8_t* dst, std::size_t dstStride, const Tint& tint)
{
    using At = Texture::PixelBlocks::At;
    const __m128i f = tintVector(tint);
    const __m256i f2 = _mm256_broadcastsi128_si256(f);
    const auto sAt = [&](At b) { return src + b.y * srcStride + b.x * 4u; };
    const auto dAt = [&](At b) { return dst + b.y * dstStride + b.x * 4u; };
    const At* opaque = pb.opaque4.data();
    const std::size_t opaqueCount = pb.opaque4.size();
    std::size_t i = 0;
    // Opaque groups first, as in blocksOver.
    if constexpr (!Tinted) {
        for (const At b : pb.opaque8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dAt(b)), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(sAt(b))));
        for (; i < opaqueCount; ++i)
            std::memcpy(dAt(opaque[i]), sAt(opaque[i]), 16);
    } else if (tint.f[3] == 255) {
        // Tinted at full opacity the source stays opaque: only the tint to apply.
        for (const At b : pb.opaque8)
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dAt(b)),
                                tint8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(sAt(b))), f2));
        for (; i + 2 <= opaqueCount; i += 2)
            storeTwo(dAt(opaque[i]), dAt(opaque[i + 1]), tint8(loadTwo(sAt(opaque[i]), sAt(opaque[i + 1])), f2));
        if (i < opaqueCount) {
            const __m128i px = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sAt(opaque[i])));
            const __m128i lo = blend::mulDiv255(_mm_unpacklo_epi8(px, _mm_setzero_si128()), f);
            const __m128i hi = blend::mulDiv255(_mm_unpackhi_epi8(px, _mm_setzero_si128()), f);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dAt(opaque[i])), _mm_packus_epi16(lo, hi));
        }
    } else {
        for (const At b : pb.opaque8)
            over4x2<true>(dAt(b), sAt(b), dAt(b) + 16, sAt(b) + 16, f2);
        for (; i + 2 <= opaqueCount; i += 2)
            over4x2<true>(dAt(opaque[i]), sAt(opaque[i]), dAt(opaque[i + 1]), sAt(opaque[i + 1]), f2);
        if (i < opaqueCount)
            over4<true>(dAt(opaque[i]), sAt(opaque[i]), f);
    }
    const At* mixed = pb.mixed4.data();
    const std::size_t mixedCount = pb.mixed4.size();
    i = 0;
    if (!Tinted || tint.f[3] == 255) {
        const Texture::PixelBlocks::WidePair* wide8 = pb.mixed8Wide.data();
        const std::size_t count8 = pb.mixed8.size();
        for (std::size_t k = 0; k < count8; ++k) {
            auto* d = reinterpret_cast<__m256i*>(dAt(pb.mixed8[k]));
            _mm256_storeu_si256(d, mixedOver4x2<Tinted>(wide8[k], _mm256_loadu_si256(d), f2));
        }
        const Texture::PixelBlocks::WidePair* wide = pb.mixedWide.data();
        for (; i + 2 <= mixedCount; i += 2) {
            std::uint8_t* da = dAt(mixed[i]);
            std::uint8_t* db = dAt(mixed[i + 1]);
            storeTwo(da, db, mixedOver4x2<Tinted>(wide[i / 2], loadTwo(da, db), f2));
        }
        if (i < mixedCount)
            mixedOver4<Tinted>(dAt(mixed[i]), wide[i / 2], 0, f);
    } else {
        for (const At b : pb.mixed8)
            over4x2<Tinted>(dAt(b), sAt(b), dAt(b) + 16, sAt(b) + 16, f2);
        for (; i + 2 <= mixedCount; i += 2)
            over4x2<Tinted>(dAt(mixed[i]), sAt(mixed[i]), dAt(mixed[i + 1]), sAt(mixed[i + 1]), f2);
        if (i < mixedCount)
            over4<Tinted>(dAt(mixed[i]), sAt(mixed[i]), f);
    }
    for (const auto b : pb.single)
        blend::overRow(dAt(b), sAt(b), 1, tint);
}
#undef VELMORA_AVX2
#endif
#endif

// The whole of a small picture, unscaled, unturned and entirely inside the target, source over:
// the brush-stamp case. Goes through the picture's pixel blocks, so clear parts cost nothing and
// no per-row set-up is needed; the pixels are those of copyOnGrid. False when the
// quad is not such a case (nothing drawn).
bool drawWholeBlocks(Image& target, const Renderer::Clip& clip, const Texture& texture, const Rect& rect, const Affine& m,
                     Color4B color)
{
    const Image& tex = texture.image();
    if (rect.origin.x != 0 || rect.origin.y != 0 || rect.size.width != static_cast<float>(tex.width) ||
        rect.size.height != static_cast<float>(tex.height) || color.a == 0)
        return false;
    const Texture::PixelBlocks* pb = texture.pixelBlocks();
    if (!pb)
        return false;
    // As in drawQuad: rect-local origin in target pixels (y down), snapped to the grid.
    const double tx = m.tx;
    const double ty = static_cast<double>(target.height) - static_cast<double>(tex.height) - m.ty;
    if (!(std::fabs(tx) < 1e9) || !(std::fabs(ty) < 1e9))
        return false;
    const long long ox = floorSmall(tx + 0.5), oy = floorSmall(ty + 0.5);
    if (ox < clip.x0 || oy < clip.y0 || ox + tex.width > clip.x1 || oy + tex.height > clip.y1)
        return false;
    const std::size_t dstStride = static_cast<std::size_t>(target.width) * 4;
    std::uint8_t* dst = target.pixels.data() + static_cast<std::size_t>(oy) * dstStride + static_cast<std::size_t>(ox) * 4;
    const std::uint8_t* src = tex.pixels.data();
    const std::size_t srcStride = static_cast<std::size_t>(tex.width) * 4;
    const Tint tint(color.r, color.g, color.b, color.a);
#if defined(__SSE2__)
    using Blocks = void (*)(const Texture::PixelBlocks&, const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t,
                            const Tint&);
    Blocks draw = tint.active ? blocksOver<true> : blocksOver<false>;
#if defined(VELMORA_AVX2_ROWS)
    if (g_scaledRows == Renderer::ScaledRows::Fastest && hasAvx2())
        draw = tint.active ? blocksOverWide<true> : blocksOverWide<false>;
#endif
    draw(*pb, src, srcStride, dst, dstStride, tint);
#else
    const auto sAt = [&](Texture::PixelBlocks::At b) { return src + b.y * srcStride + b.x * 4u; };
    const auto dAt = [&](Texture::PixelBlocks::At b) { return dst + b.y * dstStride + b.x * 4u; };
    for (const auto b : pb->opaque8)
        blend::overRow(dAt(b), sAt(b), 8, tint);
    for (const auto b : pb->opaque4)
        blend::overRow(dAt(b), sAt(b), 4, tint);
    for (const auto b : pb->mixed8)
        blend::overRow(dAt(b), sAt(b), 8, tint);
    for (const auto b : pb->mixed4)
        blend::overRow(dAt(b), sAt(b), 4, tint);
    for (const auto b : pb->single)
        blend::overRow(dAt(b), sAt(b), 1, tint);
#endif
    return true;
}

// A quad's picture and rect, checked: the texels the rect touches lie inside the picture.
struct QuadSource {
    const Texture& texture;
    const Image& tex;
    std::size_t texStride;
    double rx, ry, rw, rh; // the rect, texture pixels
    int sx0, sx1, sy0, sy1; // texels the rect touches, inclusive
};

// Unscaled, unturned, whole texels: copies texels straight across (position snapped to the grid),
// blending row by row as fn asks. F maps rect-local pixels (y down) to target pixels (y down).
void copyOnGrid(Image& target, const Renderer::Clip& clip, const QuadSource& q, const Map& F, double irx, double iry,
                double irw, double irh, Color4B color, const Tint& tint, BlendFunc fn)
{
    const Image& tex = q.tex;
    const double ox = std::floor(F.tx + 0.5), oy = std::floor(F.ty + 0.5);
    // Destination span of the rect, clipped to target and to the picture.
    double dx0 = ox, dy0 = oy, dx1 = ox + irw, dy1 = oy + irh;
    dx0 = std::max({dx0, static_cast<double>(clip.x0), ox - irx});
    dy0 = std::max({dy0, static_cast<double>(clip.y0), oy - iry});
    dx1 = std::min({dx1, static_cast<double>(clip.x1), ox - irx + tex.width});
    dy1 = std::min({dy1, static_cast<double>(clip.y1), oy - iry + tex.height});
    if (dx0 >= dx1 || dy0 >= dy1)
        return;
    const int X0 = static_cast<int>(dx0), X1 = static_cast<int>(dx1);
    const int Y0 = static_cast<int>(dy0), Y1 = static_cast<int>(dy1);
    const int srcX = static_cast<int>(X0 - ox + irx), srcY = static_cast<int>(Y0 - oy + iry);
    const int n = X1 - X0;
    const std::size_t dstStride = static_cast<std::size_t>(target.width) * 4;
    const bool opaque = q.texture.isOpaque();
    const bool copy = !tint.active && ((fn.src == BlendFactor::One && fn.dst == BlendFactor::Zero) ||
                                       (opaque && (fn.src == BlendFactor::One || fn.src == BlendFactor::SrcAlpha) &&
                                        (fn.dst == BlendFactor::Zero || fn.dst == BlendFactor::OneMinusSrcAlpha)));
    const bool over = blend::isSourceOver(fn);
    const bool out = blend::isDestinationOut(fn);
    const std::vector<Texture::RowSpan>& spans = q.texture.rowSpans();
    for (int y = Y0; y < Y1; ++y) {
        std::uint8_t* d = target.pixels.data() + y * dstStride + static_cast<std::size_t>(X0) * 4;
        const std::uint8_t* s = tex.pixels.data() + (srcY + (y - Y0)) * q.texStride + static_cast<std::size_t>(srcX) * 4;
        if (copy) {
            std::memcpy(d, s, static_cast<std::size_t>(n) * 4);
        } else if (over && spans.empty()) {
            blend::overRow(d, s, n, tint);
        } else if (over) {
            // Only the row's non-transparent columns add anything; its opaque run is a copy.
            const Texture::RowSpan& sp = spans[static_cast<std::size_t>(srcY + (y - Y0))];
            int a = std::max(sp.left - srcX, 0), b = std::min(sp.right - srcX, n);
            if (a >= b)
                continue;
            // Whole groups of four where the row allows: the columns added are clear (outside the
            // span), so blending them leaves the target as it was, and the loop needs no tail.
            const int len = (b - a + 3) & ~3;
            if (len <= n) {
                a = std::min(a, n - len);
                b = a + len;
            }
            int oa = std::clamp(sp.opaqueLeft - srcX, a, b), ob = std::clamp(sp.opaqueRight - srcX, a, b);
            if (tint.active || ob - oa < 64) {
                blend::overRow(d + a * 4, s + a * 4, b - a, tint); // short runs: one pass is cheaper
                continue;
            }
            blend::overRow(d + a * 4, s + a * 4, oa - a, tint);
            std::memcpy(d + oa * 4, s + oa * 4, static_cast<std::size_t>(ob - oa) * 4);
            blend::overRow(d + ob * 4, s + ob * 4, b - ob, tint);
        } else if (out) {
            // Only the row's non-transparent columns take anything away.
            int a = 0, b = n;
            if (!spans.empty()) {
                const Texture::RowSpan& sp = spans[static_cast<std::size_t>(srcY + (y - Y0))];
                a = std::max(sp.left - srcX, 0);
                b = std::min(sp.right - srcX, n);
            }
            if (a < b)
                blend::destinationOutRow(d + a * 4, s + a * 4, b - a, color.a);
        } else {
            for (int i = 0; i < n; ++i) {
                std::uint8_t px[4] = {s[i * 4], s[i * 4 + 1], s[i * 4 + 2], s[i * 4 + 3]};
                tint.apply(px);
                blend::blendPixel(d + i * 4, px, fn, 255);
            }
        }
    }
}

// The pieces [from, to) of a row to draw, in order.
struct RowParts {
    static constexpr int kMax = 32;
    int at[kMax][2];
    int count = 0;
};

// Narrows an unturned row [X0, X1) of a source-over quad to the pieces whose samples read anything
// but clear texels on the row's two texel rows (clear runs add nothing under source over). fx0 and
// fy0 are the fixed-point sample at X0, stepX > 0 the step per pixel. False when the row breaks into
// more pieces than RowParts holds: then it is drawn whole.
bool narrowRow(const Texture::RowRuns& runs, const Sampler& sm, int sx0, int sx1, int X0, int X1, std::int64_t fx0,
               std::int64_t fy0, std::int64_t stepX, RowParts& parts)
{
    const int y0 = static_cast<int>(std::clamp(fy0, sm.fyMin, sm.fyMax) >> 16);
    const int y1 = y0 + (y0 < sm.yMax ? 1 : 0);
    // First X whose fx reaches a column: X0 + ceil((column * 65536 - fx0) / stepX), kept within
    // [X0, X1 + 1]. Found from a floating-point guess made exact, as a 64-bit division per run costs
    // more than the rest of the row.
    const double perStep = 1.0 / static_cast<double>(stepX);
    auto firstAtColumn = [&](int column) {
        const std::int64_t a = (static_cast<std::int64_t>(column) << 16) - fx0;
        if (a <= 0)
            return X0;
        const std::int64_t most = X1 - X0 + 1;
        std::int64_t k = std::min(static_cast<std::int64_t>(static_cast<double>(a) * perStep), most);
        while (k < most && k * stepX < a)
            ++k;
        while (k > 0 && (k - 1) * stepX >= a)
            --k;
        return X0 + static_cast<int>(k);
    };
    // The rows of one unturned quad share X0, X1, fx0 and stepX: each column's answer is kept for
    // the rows after.
    struct Starts {
        std::int64_t fx0 = 0, stepX = 0;
        int X0 = 0, X1 = 0, sx0 = 0, sx1 = -1;
        std::vector<int> at; // column sx0 + i: firstAtColumn, or kUnknown
    };
    constexpr int kUnknown = std::numeric_limits<int>::min();
    thread_local Starts starts;
    if (starts.fx0 != fx0 || starts.stepX != stepX || starts.X0 != X0 || starts.X1 != X1 || starts.sx0 != sx0 ||
        starts.sx1 != sx1) {
        starts = {fx0, stepX, X0, X1, sx0, sx1, std::move(starts.at)};
        starts.at.assign(static_cast<std::size_t>(sx1 - sx0 + 1), kUnknown);
    }
    auto firstAt = [&](int column) {
        if (column < sx0 || column > sx1)
            return firstAtColumn(column);
        int& known = starts.at[static_cast<std::size_t>(column - sx0)];
        if (known == kUnknown)
            known = firstAtColumn(column);
        return known;
    };
    const Texture::Run* a = runs.runs.data() + runs.first[static_cast<std::size_t>(y0)];
    const Texture::Run* aEnd = runs.runs.data() + runs.first[static_cast<std::size_t>(y0) + 1];
    const Texture::Run* b = runs.runs.data() + runs.first[static_cast<std::size_t>(y1)];
    const Texture::Run* bEnd = runs.runs.data() + runs.first[static_cast<std::size_t>(y1) + 1];
    parts.count = 0;
    // Merge the two rows' runs in column order, each widened to the pixels that sample it.
    while (a != aEnd || b != bEnd) {
        const Texture::Run r = (b == bEnd || (a != aEnd && a->left <= b->left)) ? *a++ : *b++;
        const int from = r.left - 1 > sx0 ? std::max(X0, firstAt(r.left - 1) - 1) : X0;
        const int to = r.right < sx1 ? std::min(X1, firstAt(r.right) + 1) : X1;
        if (from >= to)
            continue;
        if (parts.count > 0 && from <= parts.at[parts.count - 1][1]) {
            parts.at[parts.count - 1][1] = std::max(parts.at[parts.count - 1][1], to);
        } else if (parts.count < RowParts::kMax) {
            parts.at[parts.count][0] = from;
            parts.at[parts.count][1] = to;
            ++parts.count;
        } else {
            return false;
        }
    }
    return true;
}

// Scaled or turned: the inverse map G from target pixel centres back into the rect, bilinear
// samples, and edge pixels weighted by how much of their footprint the rect covers.
// `layout` is the clip the pixels would be drawn under whole; `clip` may be narrower (a part of the
// frame drawn again): samples keep the places they have under `layout`.
void drawSmooth(Image& target, const Renderer::Clip& clip, const Renderer::Clip& layout, const QuadSource& q,
                const Map& F, const Map& G, const Tint& tint, BlendFunc fn)
{
    const Image& tex = q.tex;
    const double rx = q.rx, ry = q.ry, rw = q.rw, rh = q.rh;
    // Screen bounds of the quad, one pixel wider for the soft edge.
    const double cx[4] = {F.tx, F.a * rw + F.tx, F.c * rh + F.tx, F.a * rw + F.c * rh + F.tx};
    const double cy[4] = {F.ty, F.b * rw + F.ty, F.d * rh + F.ty, F.b * rw + F.d * rh + F.ty};
    const int bx0 = clampToInt(std::floor(*std::min_element(cx, cx + 4)) - 1, clip.x0, clip.x1);
    const int bx1 = clampToInt(std::ceil(*std::max_element(cx, cx + 4)) + 1, clip.x0, clip.x1);
    const int by0 = clampToInt(std::floor(*std::min_element(cy, cy + 4)) - 1, clip.y0, clip.y1);
    const int by1 = clampToInt(std::ceil(*std::max_element(cy, cy + 4)) + 1, clip.y0, clip.y1);
    if (bx0 >= bx1 || by0 >= by1)
        return;
    const int lx0 = clampToInt(std::floor(*std::min_element(cx, cx + 4)) - 1, layout.x0, layout.x1);
    const int lx1 = clampToInt(std::ceil(*std::max_element(cx, cx + 4)) + 1, layout.x0, layout.x1);

    // Footprint of one pixel in texels along each rect axis: drives the edge coverage.
    const double gs = std::hypot(G.a, G.c), gt = std::hypot(G.b, G.d);
    Sampler sm;
    sm.pixels = tex.pixels.data();
    sm.stride = static_cast<std::ptrdiff_t>(q.texStride);
    sm.xMax = q.sx1;
    sm.yMax = q.sy1;
    sm.fxMin = static_cast<std::int64_t>(q.sx0) << 16;
    sm.fxMax = q.sx1 > q.sx0 ? (static_cast<std::int64_t>(q.sx1) << 16) - 1 : sm.fxMin;
    sm.fyMin = static_cast<std::int64_t>(q.sy0) << 16;
    sm.fyMax = q.sy1 > q.sy0 ? (static_cast<std::int64_t>(q.sy1) << 16) - 1 : sm.fyMin;
    const bool over = blend::isSourceOver(fn);
    const Texture::RowRuns* runs = over ? q.texture.rowRuns() : nullptr;
    if (runs && runs->first.size() != static_cast<std::size_t>(tex.height) + 1)
        runs = nullptr;
#if defined(__SSE2__)
    const bool sse = over && q.sx1 > q.sx0;
    const __m128i tintV = tintVector(tint);
#endif
    constexpr double kFix = 65536.0;
    // Fixed-point steps per pixel along a row (texel units, sample origin at texel centres).
    const std::int64_t stepX = static_cast<std::int64_t>(std::llround(std::clamp(G.a, -1e9, 1e9) * kFix));
    const std::int64_t stepY = static_cast<std::int64_t>(std::llround(std::clamp(G.b, -1e9, 1e9) * kFix));

    auto coverage1d = [](double v, double len, double g) {
        // Share of the pixel's footprint [v - g/2, v + g/2] that falls inside [0, len].
        const double lo = std::max(v - g * 0.5, 0.0), hi = std::min(v + g * 0.5, len);
        return g > 0 ? std::clamp((hi - lo) / g, 0.0, 1.0) : (v >= 0 && v <= len ? 1.0 : 0.0);
    };
    const std::size_t dstStride = static_cast<std::size_t>(target.width) * 4;

    for (int Y = by0; Y < by1; ++Y) {
        const double yc = Y + 0.5;
        const double sBase = G.c * yc + G.tx, tBase = G.d * yc + G.ty;
        double o0 = -1e18, o1 = 1e18;
        solveInterval(G.a, sBase, -gs * 0.5, rw + gs * 0.5, o0, o1);
        solveInterval(G.b, tBase, -gt * 0.5, rh + gt * 0.5, o0, o1);
        if (!(o0 <= o1))
            continue;
        double i0 = -1e18, i1 = 1e18;
        solveInterval(G.a, sBase, gs * 0.5, rw - gs * 0.5, i0, i1);
        solveInterval(G.b, tBase, gt * 0.5, rh - gt * 0.5, i0, i1);
        int X0 = floorToInt(o0 - 0.5, bx0, bx1);
        int X1 = ceilToInt(o1 - 0.5, bx0 - 1, bx1 - 1) + 1;
        // The same row's ends under the layout clip: steps are counted from there.
        const int LX0 = floorToInt(o0 - 0.5, lx0, lx1);
        const int LX1 = ceilToInt(o1 - 0.5, lx0 - 1, lx1 - 1) + 1;
        auto fixedAt = [&](int X, std::int64_t& fx, std::int64_t& fy) {
            const double xc = X + 0.5;
            const double u = std::clamp(rx + G.a * xc + sBase - 0.5, -1e9, 1e9);
            const double v = std::clamp(ry + G.b * xc + tBase - 0.5, -1e9, 1e9);
            fx = floorSmall(u * kFix + 0.5); // |u * kFix| < 2^47
            fy = floorSmall(v * kFix + 0.5);
        };
        // The parts of the row to draw: all of it, or for an unturned row only where it reads anything.
        RowParts parts;
        bool narrowed = false;
        if (runs && stepY == 0 && stepX > 0 && X0 < X1) {
            std::int64_t fx0, fy0;
            fixedAt(LX0, fx0, fy0);
            fx0 += static_cast<std::int64_t>(X0 - LX0) * stepX;
            narrowed = narrowRow(*runs, sm, q.sx0, q.sx1, X0, X1, fx0, fy0, stepX, parts);
            if (narrowed && parts.count == 0)
                continue;
        }
        if (!narrowed) {
            parts.at[0][0] = X0;
            parts.at[0][1] = X1;
            parts.count = 1;
        }
        int I0 = X1, I1 = X1;
        // Samples step from the row's first inner pixel, so that skipping parts changes none of them;
        // the first under the layout clip, so that drawing only part of it changes none either.
        std::int64_t innerFx = 0, innerFy = 0;
        if (i0 <= i1) {
            const int first = ceilToInt(i0 - 0.5 + 1e-6, LX0, LX1);
            I0 = std::clamp(first, X0, X1);
            I1 = std::max(I0, floorToInt(i1 - 0.5 - 1e-6, X0 - 1, X1 - 1) + 1);
            fixedAt(first, innerFx, innerFy);
            innerFx += static_cast<std::int64_t>(I0 - first) * stepX;
            innerFy += static_cast<std::int64_t>(I0 - first) * stepY;
        } else {
            fixedAt(I0, innerFx, innerFy);
        }
        std::uint8_t* row = target.pixels.data() + Y * dstStride;
        auto edgePixel = [&](int X) {
            const double xc = X + 0.5;
            const double cs = G.a * xc + sBase, ct = G.b * xc + tBase;
            const double cov = coverage1d(cs, rw, gs) * coverage1d(ct, rh, gt);
            const unsigned c = static_cast<unsigned>(cov * 255.0 + 0.5);
            if (c == 0)
                return;
            std::int64_t fx, fy;
            fixedAt(X, fx, fy);
#if defined(__SSE2__)
            if (sse) {
                const __m128i smp = sampleSse(sm, fx, fy);
                if (_mm_movemask_epi8(_mm_cmpeq_epi16(smp, _mm_setzero_si128())) == 0xFFFF)
                    return; // transparent: source over adds nothing
                const auto k = [&](int i) { return static_cast<short>(blend::div255(tint.f[i] * c)); };
                pixelOverSse(row + X * 4, smp, _mm_set_epi16(0, 0, 0, 0, k(3), k(2), k(1), k(0)));
                return;
            }
#endif
            std::uint8_t px[4];
            sm.sample(fx, fy, px);
            tint.apply(px);
            blend::blendPixel(row + X * 4, px, fn, c);
        };
        for (int part = 0; part < parts.count; ++part) {
            const int from = parts.at[part][0], to = parts.at[part][1];
            for (int X = from; X < std::min(to, I0); ++X)
                edgePixel(X);
            const int inner0 = std::max(from, I0), inner1 = std::min(to, I1);
            if (inner0 < inner1) {
                std::int64_t fx = innerFx + (inner0 - I0) * stepX, fy = innerFy + (inner0 - I0) * stepY;
                int X = inner0;
#if defined(__SSE2__)
                if (sse) {
                    std::uint8_t* d = row + X * 4;
                    const int n = inner1 - X;
                    // Spans whose samples all fall inside the rect's texels need no clamping.
                    const std::int64_t lx = fx + (n - 1) * stepX, ly = fy + (n - 1) * stepY;
                    const bool inside = std::min(fx, lx) >= sm.fxMin && std::max(fx, lx) <= sm.fxMax &&
                                        std::min(fy, ly) >= sm.fyMin && std::max(fy, ly) <= sm.fyMax;
                    using Span = void (*)(const Sampler&, std::uint8_t*, int, std::int64_t, std::int64_t, std::int64_t,
                                          std::int64_t, __m128i);
                    static constexpr Span kSpans[2][2][2] = {
                        {{spanOver<false, false, true>, spanOver<false, false, false>},
                         {spanOver<false, true, true>, spanOver<false, true, false>}},
                        {{spanOver<true, false, true>, spanOver<true, false, false>},
                         {spanOver<true, true, true>, spanOver<true, true, false>}}};
                    if (stepY == 0 && stepX != 0 && stepX > -(2 << 16) && stepX < (2 << 16) &&
                        g_scaledRows != Renderer::ScaledRows::SampleBySample) {
                        // Samples inside the rect's texels take the shared rows; the few at either
                        // end that the sampler clamps (a magnified picture's outer half texel) go
                        // one by one. A row's texel rows are those of its clamped fy, as the
                        // sampler's.
                        auto outside = [&](int i) {
                            const std::int64_t x = fx + i * stepX;
                            return x < sm.fxMin || x > sm.fxMax;
                        };
                        int head = 0, tail = n;
                        while (head < n && outside(head))
                            ++head;
                        while (tail > head && outside(tail - 1))
                            --tail;
                        if (head > 0)
                            kSpans[tint.active][1][0](sm, d, head, fx, fy, stepX, 0, tintV);
                        if (tail > head) {
                            thread_local ScaledColumns columns;
                            columns.prepare(innerFx, stepX, q.sx0, I1 - I0);
                            using Row = void (*)(const Sampler&, std::uint8_t*, int, const ScaledColumns&, int,
                                                 std::int64_t, __m128i);
                            Row draw = tint.active ? spanOverScaledRow<true> : spanOverScaledRow<false>;
#if defined(VELMORA_AVX2_ROWS)
                            if (g_scaledRows == Renderer::ScaledRows::Fastest && hasAvx2())
                                draw = tint.active ? spanOverScaledRowWide<true> : spanOverScaledRowWide<false>;
#endif
                            draw(sm, d + head * 4, tail - head, columns, inner0 - I0 + head,
                                 std::clamp(fy, sm.fyMin, sm.fyMax), tintV);
                        }
                        if (tail < n)
                            kSpans[tint.active][1][0](sm, d + tail * 4, n - tail, fx + tail * stepX, fy, stepX, 0, tintV);
                    } else {
                        kSpans[tint.active][stepY == 0][inside](sm, d, n, fx, fy, stepX, stepY, tintV);
                    }
                    X = inner1;
                }
#endif
                for (; X < inner1; ++X) {
                    std::uint8_t px[4];
                    sm.sample(fx, fy, px);
                    fx += stepX;
                    fy += stepY;
                    tint.apply(px);
                    blend::blendPixel(row + X * 4, px, fn, 255);
                }
            }
            for (int X = std::max({I1, from, X0}); X < to; ++X)
                edgePixel(X);
        }
    }
}

// The inverse of F, or false when F is singular or not finite.
bool invert(const Map& F, Map& G)
{
    const double det = F.a * F.d - F.c * F.b;
    if (!finite(det) || std::fabs(det) < 1e-12)
        return false;
    G = Map{F.d / det, -F.b / det, -F.c / det, F.a / det, (F.c * F.ty - F.d * F.tx) / det, (F.b * F.tx - F.a * F.ty) / det};
    return finite(G.a) && finite(G.b) && finite(G.c) && finite(G.d) && finite(G.tx) && finite(G.ty);
}

} // namespace

Renderer::Renderer(Image& target) : Renderer(target, Size{static_cast<float>(target.width), static_cast<float>(target.height)}) {}

Renderer::Renderer(Image& target, Size designSize) : m_target(target)
{
    const float w = designSize.width > 0 ? static_cast<float>(target.width) / designSize.width : 1.0f;
    const float h = designSize.height > 0 ? static_cast<float>(target.height) / designSize.height : 1.0f;
    m_targetFromDesign = Affine{w, 0, 0, h, 0, 0};
    m_clip = {0, 0, std::max(target.width, 0), std::max(target.height, 0)};
    m_layoutClip = m_clip;
}

bool Renderer::targetUsable() const
{
    return m_target.width > 0 && m_target.height > 0 &&
           m_target.pixels.size() >= static_cast<std::size_t>(m_target.width) * m_target.height * 4;
}

void Renderer::record(int kind, const Texture* texture, const Rect& rect, const Affine& m, Color4B color, BlendFunc fn)
{
    DrawList::Call call;
    call.kind = static_cast<DrawList::Kind>(kind);
    call.texture = texture;
    call.rect = rect;
    call.quadToTarget = m;
    call.color = color;
    call.blend = fn;
    call.clip = m_clip;
    call.content = texture ? texture->contentId() : 0;
    call.bounds = m_clip;
    // What the call may write, a pixel to spare around for smooth sampling: a frame drawn again only
    // where its calls differ draws these boxes.
    const double H = m_target.height;
    const auto box = [&](double x0, double x1, double y0, double y1) {
        const double top = H - y1, bottom = H - y0;
        if (!finite(x0) || !finite(x1) || !finite(top) || !finite(bottom))
            return; // the whole clip
        call.bounds.x0 = clampToInt(std::floor(x0) - 1, m_clip.x0, m_clip.x1);
        call.bounds.x1 = clampToInt(std::ceil(x1) + 1, call.bounds.x0, m_clip.x1);
        call.bounds.y0 = clampToInt(std::floor(top) - 1, m_clip.y0, m_clip.y1);
        call.bounds.y1 = clampToInt(std::ceil(bottom) + 1, call.bounds.y0, m_clip.y1);
    };
    if (call.kind == DrawList::Kind::Quad) {
        const double w = rect.size.width, h = rect.size.height;
        const auto x = [&](double u, double v) { return static_cast<double>(m.a) * u + static_cast<double>(m.c) * v + m.tx; };
        const auto y = [&](double u, double v) { return static_cast<double>(m.b) * u + static_cast<double>(m.d) * v + m.ty; };
        box(std::min({x(0, 0), x(w, 0), x(0, h), x(w, h)}), std::max({x(0, 0), x(w, 0), x(0, h), x(w, h)}),
            std::min({y(0, 0), y(w, 0), y(0, h), y(w, h)}), std::max({y(0, 0), y(w, 0), y(0, h), y(w, h)}));
    } else if (call.kind == DrawList::Kind::Fill) {
        box(rect.minX(), rect.maxX(), rect.minY(), rect.maxY());
    } else if (call.kind == DrawList::Kind::Finish) {
        call.bounds = {};
    }
    m_record->m_calls.push_back(call);
}

void Renderer::clear(Color4B color)
{
    if (m_record) {
        record(static_cast<int>(DrawList::Kind::Clear), nullptr, {}, {}, color, {});
        return;
    }
    fillClip(m_clip, color);
}

void Renderer::fillClip(const Clip& area, Color4B color)
{
    if (!targetUsable() || area.x0 >= area.x1 || area.y0 >= area.y1)
        return;
    const std::uint8_t px[4] = {static_cast<std::uint8_t>(blend::div255(color.r * color.a)),
                                static_cast<std::uint8_t>(blend::div255(color.g * color.a)),
                                static_cast<std::uint8_t>(blend::div255(color.b * color.a)), color.a};
    std::uint32_t word;
    std::memcpy(&word, px, 4);
    const std::size_t stride = static_cast<std::size_t>(m_target.width) * 4;
    const auto n = static_cast<std::size_t>(area.x1 - area.x0);
    const bool bytesAlike = px[0] == px[1] && px[1] == px[2] && px[2] == px[3];
    for (int y = area.y0; y < area.y1; ++y) {
        std::uint8_t* d = m_target.pixels.data() + y * stride + static_cast<std::size_t>(area.x0) * 4;
        if (bytesAlike) {
            std::memset(d, px[0], n * 4);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i)
            std::memcpy(d + i * 4, &word, 4);
    }
}

void Renderer::clearBeforeDrawing(Color4B color)
{
    if (m_record) {
        record(static_cast<int>(DrawList::Kind::ClearBeforeDrawing), nullptr, {}, {}, color, {});
        return;
    }
    m_clearPending = true;
    m_pendingClear = color;
    m_pendingClip = m_clip;
}

void Renderer::clearIfPending()
{
    if (m_clearPending) {
        m_clearPending = false;
        fillClip(m_pendingClip, m_pendingClear);
    }
}

void Renderer::finish()
{
    if (m_record) {
        record(static_cast<int>(DrawList::Kind::Finish), nullptr, {}, {}, {}, {});
        return;
    }
    clearIfPending();
}

bool Renderer::hidesWholeTarget(const Texture& texture, const Rect& rect, const Affine& m, Color4B color,
                                BlendFunc fn) const
{
    // An unturned quad of an opaque picture writes every pixel it covers whole with an opaque
    // texel or sample. Copied texel for texel (unscaled, on the grid), that is every pixel it
    // touches; sampled (scaled), only pixels whose whole footprint it covers are: its edges may let
    // what is below show through.
    const Image& tex = texture.image();
    if (!targetUsable() || color.a != 255 || m.b != 0 || m.c != 0 || !(m.a > 0) || !(m.d > 0))
        return false;
    // The clip the clear was asked under (the whole picture, or a band of it) and no narrower.
    const Clip& c = m_clip;
    if (c.x0 != m_pendingClip.x0 || c.y0 != m_pendingClip.y0 || c.x1 != m_pendingClip.x1 || c.y1 != m_pendingClip.y1 ||
        c.x0 >= c.x1 || c.y0 >= c.y1)
        return false;
    // What is below counts for nothing under an opaque source with these factors.
    const bool ignoresBelow = fn.dst == BlendFactor::Zero ||
                              (fn.dst == BlendFactor::OneMinusSrcAlpha &&
                               (fn.src == BlendFactor::One || fn.src == BlendFactor::SrcAlpha));
    if (!ignoresBelow || (fn.src != BlendFactor::One && fn.src != BlendFactor::SrcAlpha))
        return false;
    if (!finite(m.tx) || !finite(m.ty) || !finite(m.a) || !finite(m.d) || !texture.isOpaque())
        return false;
    double irx, iry, irw, irh;
    const bool onGrid = m.a == 1 && m.d == 1 && nearInt(rect.origin.x, irx) && nearInt(rect.origin.y, iry) &&
                        nearInt(rect.size.width, irw) && nearInt(rect.size.height, irh);
    if (!onGrid) {
        // Sampled: the rect inside the picture (so that it draws), its edges on or beyond the
        // target's. An edge a thousandth of a pixel inside still rounds to full coverage.
        const double rx = rect.origin.x, ry = rect.origin.y, rw = rect.size.width, rh = rect.size.height;
        if (m_stamps || &tex == &m_target || !(rw > 0) || !(rh > 0) || !(rx >= 0) || !(ry >= 0) ||
            !(rx + rw <= tex.width) || !(ry + rh <= tex.height))
            return false;
        constexpr double kSlack = 1e-3;
        const double left = m.tx, right = m.tx + static_cast<double>(m.a) * rw;
        const double bottom = m.ty, top = m.ty + static_cast<double>(m.d) * rh;
        const double H = m_target.height;
        return left <= c.x0 + kSlack && right >= c.x1 - kSlack && bottom <= H - c.y1 + kSlack && top >= H - c.y0 - kSlack;
    }
    // The pixels the copy writes, as copyOnGrid finds them.
    const double ox = std::floor(static_cast<double>(m.tx) + 0.5);
    const double oy = std::floor(m_target.height - irh - static_cast<double>(m.ty) + 0.5);
    const double x0 = std::max(ox, ox - irx), x1 = std::min(ox + irw, ox - irx + tex.width);
    const double y0 = std::max(oy, oy - iry), y1 = std::min(oy + irh, oy - iry + tex.height);
    return x0 <= c.x0 && y0 <= c.y0 && x1 >= c.x1 && y1 >= c.y1;
}

void Renderer::fillRect(const Rect& targetRect, Color4B color)
{
    if (m_record) {
        record(static_cast<int>(DrawList::Kind::Fill), nullptr, targetRect, {}, color, {});
        return;
    }
    clearIfPending();
    if (!targetUsable() || color.a == 0)
        return;
    const double H = m_target.height;
    const double x0 = targetRect.minX(), x1 = targetRect.maxX();
    const double y0 = H - targetRect.maxY(), y1 = H - targetRect.minY();
    if (!finite(x0) || !finite(x1) || !finite(y0) || !finite(y1))
        return;
    // Pixels whose centres lie inside (edges rounded to the pixel grid).
    const int px0 = clampToInt(std::floor(std::min(x0, x1) + 0.5), m_clip.x0, m_clip.x1);
    const int px1 = clampToInt(std::floor(std::max(x0, x1) + 0.5), m_clip.x0, m_clip.x1);
    const int py0 = clampToInt(std::floor(std::min(y0, y1) + 0.5), m_clip.y0, m_clip.y1);
    const int py1 = clampToInt(std::floor(std::max(y0, y1) + 0.5), m_clip.y0, m_clip.y1);
    if (px0 >= px1 || py0 >= py1)
        return;
    const std::uint8_t c[4] = {static_cast<std::uint8_t>(blend::div255(color.r * color.a)),
                               static_cast<std::uint8_t>(blend::div255(color.g * color.a)),
                               static_cast<std::uint8_t>(blend::div255(color.b * color.a)), color.a};
    const std::size_t stride = static_cast<std::size_t>(m_target.width) * 4;
    for (int y = py0; y < py1; ++y) {
        std::uint8_t* row = m_target.pixels.data() + y * stride + static_cast<std::size_t>(px0) * 4;
        if (color.a == 255) {
            for (int x = 0; x < px1 - px0; ++x)
                std::memcpy(row + x * 4, c, 4);
        } else {
            blend::overSolidRow(row, c, px1 - px0);
        }
    }
}

void Renderer::drawQuad(const Texture& texture, const Rect& pointRect, const Affine& pointsToTarget, Color4B color,
                        BlendFunc fn)
{
    // The rect and the quad's own space are in the picture's points; from here on, in its pixels. A
    // picture at twice the size, drawn at twice the design size, is then copied texel for texel.
    const Vec2 ppp = texture.pixelsPerPoint();
    if (ppp.x == 1 && ppp.y == 1) {
        drawQuadInPixels(texture, pointRect, pointsToTarget, color, fn);
        return;
    }
    if (!(ppp.x > 0) || !(ppp.y > 0))
        return;
    const Rect rect{pointRect.origin.x * ppp.x, pointRect.origin.y * ppp.y, pointRect.size.width * ppp.x,
                    pointRect.size.height * ppp.y};
    drawQuadInPixels(texture, rect, pointsToTarget * Affine{1 / ppp.x, 0, 0, 1 / ppp.y, 0, 0}, color, fn);
}

void Renderer::drawQuadInPixels(const Texture& texture, const Rect& rect, const Affine& m, Color4B color, BlendFunc fn)
{
    if (m_record) {
        texture.workOutFacts();
        record(static_cast<int>(DrawList::Kind::Quad), &texture, rect, m, color, fn);
        return;
    }
    if (m_clearPending) {
        if (hidesWholeTarget(texture, rect, m, color, fn)) {
            m_clearPending = false;
            ++m_stats.skippedClears;
        } else {
            clearIfPending();
        }
    }
    if (&texture.image() == &m_target) {
        // A canvas drawn into itself: read from a snapshot so that source and destination never alias.
        RefPtr<Texture> snapshot = Texture::create(m_target, texture.name());
        drawQuadInPixels(*snapshot, rect, m, color, fn);
        return;
    }
    if (m_stamps && m_stamps->draw(*this, texture, rect, m, color, fn)) {
        ++m_stats.stampedQuads;
        return;
    }
    ++m_stats.quads;
    if (m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && blend::isSourceOver(fn) && targetUsable() &&
        drawWholeBlocks(m_target, m_clip, texture, rect, m, color)) {
        ++m_stats.directQuads;
        return;
    }
    const Image& tex = texture.image();
    if (!targetUsable() || tex.width <= 0 || tex.height <= 0 ||
        tex.pixels.size() < static_cast<std::size_t>(tex.width) * tex.height * 4)
        return;
    const double rw = rect.size.width, rh = rect.size.height, rx = rect.origin.x, ry = rect.origin.y;
    if (!(rw > 0) || !(rh > 0) || !finite(rw) || !finite(rh) || !finite(rx) || !finite(ry))
        return;
    if (rx >= tex.width || ry >= tex.height || rx + rw <= 0 || ry + rh <= 0)
        return;
    const QuadSource q{texture,
                       tex,
                       static_cast<std::size_t>(tex.width) * 4,
                       rx,
                       ry,
                       rw,
                       rh,
                       clampToInt(std::floor(rx), 0, tex.width - 1),
                       clampToInt(std::ceil(rx + rw) - 1, 0, tex.width - 1),
                       clampToInt(std::floor(ry), 0, tex.height - 1),
                       clampToInt(std::ceil(ry + rh) - 1, 0, tex.height - 1)};

    // Rect-local (s right, t down from the rect's top) to target pixels (X right, Y down from the top).
    const double H = m_target.height;
    const Map F{m.a, -static_cast<double>(m.b), -static_cast<double>(m.c), m.d,
                static_cast<double>(m.c) * rh + m.tx, H - static_cast<double>(m.d) * rh - m.ty};
    if (!finite(F.a) || !finite(F.b) || !finite(F.c) || !finite(F.d) || !finite(F.tx) || !finite(F.ty))
        return;

    const Tint tint(color.r, color.g, color.b, color.a);
    if (color.a == 0 && (blend::isSourceOver(fn) || fn.dst == BlendFactor::One))
        return; // adds nothing

    double irx, iry, irw, irh;
    if (F.a == 1 && F.d == 1 && F.b == 0 && F.c == 0 && nearInt(rx, irx) && nearInt(ry, iry) && nearInt(rw, irw) &&
        nearInt(rh, irh)) {
        ++m_stats.directQuads;
        copyOnGrid(m_target, m_clip, q, F, irx, iry, irw, irh, color, tint, fn);
        return;
    }
    Map G{};
    if (!invert(F, G))
        return;
    ++m_stats.smoothQuads;
    drawSmooth(m_target, m_clip, m_layoutClip, q, F, G, tint, fn);
}

void Renderer::setScaledRows(ScaledRows how) { g_scaledRows = how; }

void Renderer::setClip(const Clip& clip)
{
    const int w = std::max(m_target.width, 0), h = std::max(m_target.height, 0);
    m_clip.x0 = std::clamp(clip.x0, 0, w);
    m_clip.x1 = std::clamp(clip.x1, m_clip.x0, w);
    m_clip.y0 = std::clamp(clip.y0, 0, h);
    m_clip.y1 = std::clamp(clip.y1, m_clip.y0, h);
    m_layoutClip = m_clip;
}

void Renderer::narrowClip(const Clip& part)
{
    m_clip.x0 = std::clamp(part.x0, m_clip.x0, m_clip.x1);
    m_clip.x1 = std::clamp(part.x1, m_clip.x0, m_clip.x1);
    m_clip.y0 = std::clamp(part.y0, m_clip.y0, m_clip.y1);
    m_clip.y1 = std::clamp(part.y1, m_clip.y0, m_clip.y1);
}

} // namespace engine
