#pragma once
// Small pictures stamped again and again into a canvas (the dots of a brush stroke): each transform
// is resampled once, with the renderer's smooth path, into a little picture of its own, and every
// later stamp with that transform copies it whole, as an unscaled picture is copied. A render texture
// keeps one while it draws.
//
// What counts as a stamp: a picture of at most Texture::kMaxBlockSide on both sides that does not
// change in place, scaled or turned (an unscaled, unturned one is already a straight copy), drawn
// source-over or destination-out (an eraser). Two liberties make stamps repeat:
// - positions snap to a quarter of a pixel (the stamp lands within 1/8 pixel of where it should);
// - a round picture (Texture::isRound) is stamped unturned, as a turn leaves it as it is.
// Pixels otherwise are those of drawing the quad directly, within rounding.
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/Blend.h"
#include "engine/render/Texture.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

class Renderer;

class StampCache {
public:
    /// Positions snap to 1/kPhases of a pixel.
    static constexpr int kPhases = 4;
    /// Largest side of a resampled stamp, in pixels; larger ones are drawn directly.
    static constexpr int kMaxStampSide = 256;
    /// When more is kept than this, everything is let go and the cache fills again.
    static constexpr std::size_t kMaxEntries = 2048;
    static constexpr std::size_t kMaxBytes = 24u << 20;

    /// Draws the quad (as Renderer::drawQuadInPixels takes it) into renderer's target when it is a stamp,
    /// and returns true; returns false, having drawn nothing, when it is not.
    bool draw(Renderer& renderer, const Texture& texture, const Rect& rect, const Affine& quadToTarget, Color4B color,
              BlendFunc blend);

    std::size_t size() const { return m_entries.size(); }
    std::size_t bytes() const { return m_bytes; }
    void clear();

private:
    struct Key {
        const Texture* texture;
        float rect[4];
        float linear[4];
        int phaseX, phaseY;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        RefPtr<Texture> source; // keeps the key's picture (and so its address) alive
        RefPtr<Texture> stamp;
        int offsetX = 0, offsetY = 0; // lower-left corner of the stamp from the snapped position, pixels
    };

    std::unordered_map<Key, Entry, KeyHash> m_entries;
    std::size_t m_bytes = 0;
};

} // namespace engine
