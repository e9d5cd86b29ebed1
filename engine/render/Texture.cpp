/*
 * Holds a picture's pixels, given directly or taken over from a decode job, and works out facts
 * about them that let drawing skip or copy parts. The facts follow one pattern: take in a pending
 * decode, return the cached answer if there is one, otherwise scan the pixels and keep the result.
 * The caches are mutable members filled from const methods without a lock, so a first call must
 * not overlap with other threads' use of the texture. mutableImage() drops the cached answers and
 * marks the texture dynamic, after which spans, runs, blocks and roundness are no longer computed.
 */
#include "engine/render/Texture.h"

#include "engine/render/PictureDecoder.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

Texture* Texture::create(Image image, std::string name)
{
    auto* texture = new Texture(std::move(image), std::move(name));
    texture->isOpaque(); // decided once at load, while the pixels are hot
    texture->autorelease();
    return texture;
}

Texture* Texture::createDecoding(int width, int height, std::string name, std::shared_ptr<PictureJob> job)
{
    auto* texture = new Texture(Image{}, std::move(name));
    // While this is set, width() and height() answer from the two numbers below, so asking for the
    // size does not wait for the job.
    texture->m_sized = true;
    texture->m_width = width;
    texture->m_height = height;
    texture->m_job = std::move(job);
    texture->autorelease();
    return texture;
}

std::uint64_t Texture::nextContentId()
{
    static std::atomic<std::uint64_t> last{0};
    // Only uniqueness matters, not ordering against other memory, so relaxed is enough. The first
    // id handed out is 1.
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// Does not block. A finished job that has not been adopted yet also gives false, though its pixels
// still sit in the job.
bool Texture::decoding() const { return m_job && !m_job->done(); }

void Texture::adoptDecoded() const
{
    if (!m_job)
        return;
    PictureDecoder::instance().wait(*m_job);
    if (m_job->ok && (m_job->image.width != m_width || m_job->image.height != m_height)) {
        // The file was replaced after its header was read: the layout made for it would not fit.
        m_job->ok = false;
        m_job->error = "the file changed while it was decoded";
        m_job->image = Image{};
    }
    // On failure m_sized stays set, so the size from creation remains while m_image stays as it
    // was made. On success the new pixels need a new content id, and the size comes from m_image
    // from here on.
    if (m_job->ok) {
        m_image = std::move(m_job->image);
        m_contentId = nextContentId();
        m_opaque = m_job->opaque;
        m_opacityKnown = true;
        m_sized = false;
    }
    // Dropped after a failure as well, so that later reads do not come back here to wait.
    m_job.reset();
}

void Texture::workOutFacts() const
{
    // The decode is taken in first, then each call fills its own cache. seeThroughBox() is not
    // among them and still writes its cache on first use.
    image();
    isOpaque();
    rowSpans();
    rowRuns();
    pixelBlocks();
}

bool Texture::isOpaque() const
{
    if (m_job)
        adoptDecoded();
    if (!m_opacityKnown) {
        bool opaque = m_image.width > 0 && m_image.height > 0 &&
                      m_image.pixels.size() >= static_cast<std::size_t>(m_image.width) * m_image.height * 4;
        const std::uint8_t* p = m_image.pixels.data();
        // An empty picture, or a buffer shorter than width * height * 4, gives n = 0: nothing is
        // read and the answer is not opaque.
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
    if (m_job)
        adoptDecoded();
    // For a dynamic texture this returns the empty vector: mutableImage() clears m_spans but
    // leaves m_spansKnown as it was, so either test may be the one that ends the call.
    if (m_spansKnown || m_dynamic)
        return m_spans;
    const int w = m_image.width, h = m_image.height;
    const bool valid = w > 0 && h > 0 && m_image.pixels.size() >= static_cast<std::size_t>(w) * h * 4;
    m_spans.assign(valid ? static_cast<std::size_t>(h) : 0, RowSpan{});
    for (int y = 0; valid && y < h; ++y) {
        const std::uint8_t* row = m_image.pixels.data() + static_cast<std::size_t>(y) * w * 4;
        RowSpan& sp = m_spans[static_cast<std::size_t>(y)];
        int l = 0, r = w;
        // Alpha alone does not decide: in premultiplied pixels, colour with alpha 0 still adds
        // light when blended, so such a pixel must stay inside the span.
        while (l < w && row[l * 4 + 3] == 0 && row[l * 4] == 0 && row[l * 4 + 1] == 0 && row[l * 4 + 2] == 0)
            ++l;
        // row[r * 4 - 1] is the alpha of column r - 1. A clear row has l = w already, so the loop
        // does not run and the span is empty.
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
            // Strictly longer, so the leftmost of equal runs is kept. Alphas 0, 255, 255, 128, 255
            // on a row with a clear first pixel give the runs [1, 3) and [4, 5), and [1, 3) stays.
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

Rect Texture::seeThroughBox() const
{
    if (m_job)
        adoptDecoded();
    if (m_seeThroughKnown)
        return m_seeThrough;
    const int w = m_image.width, h = m_image.height;
    // Inverted on purpose: x0 < x1 holds at the end only if some pixel was found. Pixels at (2, 1)
    // and (5, 3) give x0 = 2, x1 = 6, y0 = 1, y1 = 4, so a box 4 wide and 3 high. A picture
    // without pixels gives the same empty box as an opaque one.
    int x0 = w, y0 = h, x1 = 0, y1 = 0;
    if (w > 0 && h > 0 && m_image.pixels.size() >= static_cast<std::size_t>(w) * h * 4) {
        for (int y = 0; y < h; ++y) {
            const std::uint8_t* row = m_image.pixels.data() + static_cast<std::size_t>(y) * w * 4;
            for (int x = 0; x < w; ++x) {
                if (row[x * 4 + 3] == 255)
                    continue;
                x0 = std::min(x0, x);
                x1 = std::max(x1, x + 1);
                y0 = std::min(y0, y);
                y1 = y + 1;
            }
        }
    }
    m_seeThrough = x0 < x1 ? Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                  static_cast<float>(y1 - y0))
                           : Rect{};
    m_seeThroughKnown = true;
    return m_seeThrough;
}

const Texture::RowRuns* Texture::rowRuns() const
{
    if (m_job)
        adoptDecoded();
    if (m_dynamic)
        return nullptr;
    if (m_runsKnown)
        return &m_runs;
    const int w = m_image.width, h = m_image.height;
    if (w <= 0 || h <= 0 || m_image.pixels.size() < static_cast<std::size_t>(w) * h * 4)
        return nullptr;
    m_runs = {};
    m_runs.first.reserve(static_cast<std::size_t>(h) + 1);
    for (int y = 0; y < h; ++y) {
        m_runs.first.push_back(static_cast<std::uint32_t>(m_runs.runs.size()));
        const std::uint8_t* row = m_image.pixels.data() + static_cast<std::size_t>(y) * w * 4;
        const std::size_t rowFirst = m_runs.runs.size();
        for (int x = 0; x < w;) {
            std::uint32_t px;
            // Reads the pixel as one integer without alignment concerns; zero means all four
            // channels are zero whatever the byte order.
            std::memcpy(&px, row + x * 4, 4);
            if (px == 0) {
                ++x;
                continue;
            }
            int e = x + 1;
            for (; e < w; ++e) {
                std::memcpy(&px, row + e * 4, 4);
                if (px == 0)
                    break;
            }
            // The rowFirst test keeps a run from being joined to one of the row above. After [0,
            // 3), a run starting at 10 leaves a gap of 7 and is merged; one starting at 11 leaves
            // 8 and stays separate.
            if (m_runs.runs.size() > rowFirst && x - m_runs.runs.back().right < kRunGap)
                m_runs.runs.back().right = e;
            else
                m_runs.runs.push_back({x, e});
            x = e;
        }
    }
    // Closing entry, so that the last row finds its end at first[y + 1] like the others.
    m_runs.first.push_back(static_cast<std::uint32_t>(m_runs.runs.size()));
    m_runsKnown = true;
    return &m_runs;
}

const Texture::PixelBlocks* Texture::findPixelBlocks() const
{
    if (m_job)
        adoptDecoded();
    const int w = m_image.width, h = m_image.height;
    // The side limit also keeps kinds[] below large enough: 64 / 4 = 16 groups.
    if (m_dynamic || w <= 0 || h <= 0 || w > kMaxBlockSide || h > kMaxBlockSide ||
        m_image.pixels.size() < static_cast<std::size_t>(w) * h * 4)
        return nullptr;
    m_blocks = {};
    const std::uint8_t* p = m_image.pixels.data();
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = p + static_cast<std::size_t>(y) * w * 4;
        const auto at = [&](int x) { return PixelBlocks::At{static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(y)}; };
        const auto clear = [&](int x) { return (row[x * 4] | row[x * 4 + 1] | row[x * 4 + 2] | row[x * 4 + 3]) == 0; };
        // What each group is, then neighbours of one kind paired from the left.
        enum Kind : std::uint8_t { Clear, Opaque, Mixed };
        Kind kinds[kMaxBlockSide / 4];
        const int groups = w / 4;
        for (int g = 0; g < groups; ++g) {
            bool allClear = true, allOpaque = true;
            for (int i = g * 4; i < g * 4 + 4; ++i) {
                allClear = allClear && clear(i);
                allOpaque = allOpaque && row[i * 4 + 3] == 255;
            }
            kinds[g] = allOpaque ? Opaque : allClear ? Clear : Mixed;
        }
        const auto widen = [&](std::vector<PixelBlocks::WidePair>& records, std::size_t k, int x) {
            // Even k opens a record and odd k fills its second half, so calls must come with k
            // rising by one from an even start.
            if (k % 2 == 0)
                records.emplace_back();
            PixelBlocks::WidePair& wide = records.back();
            for (int i = 0; i < 8; ++i) {
                wide.low[k % 2][i] = row[x * 4 + i];
                wide.high[k % 2][i] = row[x * 4 + 8 + i];
                // i | 3 is the alpha byte of the pixel that channel i belongs to: 0..3 give 3, and
                // 4..7 give 7.
                wide.inverseAlphaLow[k % 2][i] = static_cast<std::uint16_t>(255 - row[x * 4 + (i | 3)]);
                wide.inverseAlphaHigh[k % 2][i] = static_cast<std::uint16_t>(255 - row[x * 4 + 8 + (i | 3)]);
            }
        };
        for (int g = 0; g < groups; ++g) {
            const int x = g * 4;
            // Three mixed groups in a 12-pixel row become one mixed8 entry at x = 0 and one mixed4
            // entry at x = 8.
            const bool paired = g + 1 < groups && kinds[g + 1] == kinds[g];
            if (kinds[g] == Opaque) {
                (paired ? m_blocks.opaque8 : m_blocks.opaque4).push_back(at(x));
            } else if (kinds[g] == Mixed && paired) {
                m_blocks.mixed8.push_back(at(x));
                widen(m_blocks.mixed8Wide, 0, x);
                widen(m_blocks.mixed8Wide, 1, x + 4);
            } else if (kinds[g] == Mixed) {
                // The size is read before the push, so it is the index of the entry about to be
                // added; swapping the two lines would put the group in the wrong half.
                widen(m_blocks.mixedWide, m_blocks.mixed4.size(), x);
                m_blocks.mixed4.push_back(at(x));
            }
            if (paired && kinds[g] != Clear)
                ++g;
        }
        // With w = 10 these are columns 8 and 9; a picture narrower than 4 ends up here entirely.
        int x = groups * 4;
        for (; x < w; ++x)
            if (!clear(x))
                m_blocks.single.push_back(at(x));
    }
    m_blocksKnown = true;
    return &m_blocks;
}

bool Texture::isRound() const
{
    if (m_job)
        adoptDecoded();
    if (m_roundKnown)
        return m_round;
    // Set before the checks, so that each early return below leaves a cached answer of not round.
    m_roundKnown = true;
    m_round = false;
    const int n = m_image.width;
    if (m_dynamic || n < 2 || n != m_image.height || n > kMaxBlockSide ||
        m_image.pixels.size() < static_cast<std::size_t>(n) * n * 4)
        return false;
    const std::uint8_t* p = m_image.pixels.data();
    // For n = 4 the centre is 2: the corner texel lies hypot(1.5, 1.5) = 2.12 away and must have
    // alpha 0, while its neighbour at 1.58 may hold anything.
    const double c = n / 2.0;
    auto texel = [&](int x, int y, int ch) { return static_cast<double>(p[(static_cast<std::size_t>(y) * n + x) * 4 + ch]); };
    // Texel centres beyond the inscribed circle must be clear: a turn moves the picture's corners.
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            if (std::hypot(x + 0.5 - c, y + 0.5 - c) > c && p[(static_cast<std::size_t>(y) * n + x) * 4 + 3] != 0)
                return false;
    // Bilinear sample at picture point (u, v) (texel centres at half integers), clamped to the
    // picture's texels; clear outside the picture, where a turned quad draws nothing.
    auto sample = [&](double u, double v, int ch) {
        if (u < 0 || v < 0 || u > n || v > n)
            return 0.0;
        // Within half a texel of the border the edge texel is used alone: u = 0.2 becomes -0.3 and
        // is clamped to 0.
        u = std::clamp(u - 0.5, 0.0, n - 1.0);
        v = std::clamp(v - 0.5, 0.0, n - 1.0);
        const int x0 = static_cast<int>(u), y0 = static_cast<int>(v);
        const int x1 = std::min(x0 + 1, n - 1), y1 = std::min(y0 + 1, n - 1);
        const double fx = u - x0, fy = v - y0;
        const double top = texel(x0, y0, ch) * (1 - fx) + texel(x1, y0, ch) * fx;
        const double bottom = texel(x0, y1, ch) * (1 - fx) + texel(x1, y1, ch) * fx;
        return top * (1 - fy) + bottom * fy;
    };
    for (const double degrees : {15.0, 30.0, 45.0}) {
        const double t = degrees * 3.14159265358979323846 / 180.0, cs = std::cos(t), sn = std::sin(t);
        double total = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Each texel is compared with the picture sampled at its own position turned about
                // the centre. For n = 4 and 45 degrees, texel (3, 1) has dx = 1.5, dy = -0.5 and
                // is compared with the sample at about (3.41, 2.71).
                const double dx = x + 0.5 - c, dy = y + 0.5 - c;
                const double u = c + dx * cs - dy * sn, v = c + dx * sn + dy * cs;
                for (int ch = 0; ch < 4; ++ch) {
                    const double diff = std::fabs(sample(u, v, ch) - texel(x, y, ch));
                    if (diff > kRoundMaxDifference)
                        return false;
                    total += diff;
                }
            }
        // The mean is taken per angle over all four channels: a 10 x 10 picture has 400 values, so
        // a total of up to 2400 passes.
        if (total / (4.0 * n * n) > kRoundMeanDifference)
            return false;
    }
    m_round = true;
    return true;
}

} // namespace engine
