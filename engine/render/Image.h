#pragma once
// A decoded picture in memory: RGBA8 with premultiplied alpha, rows from the top down.
// PNG reading accepts every colour type and bit depth (palette, grey, grey+alpha, RGB, RGBA;
// 1..16 bits; tRNS transparency; interlaced) and converts to 8-bit RGBA; gamma and colour profiles
// are ignored. Writing produces 8-bit RGBA PNGs. Other formats are not supported. Nothing throws.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The most pixels a PNG may decode to: four times the pack's largest pictures (the 1024 x 768
/// backgrounds), 12 MB of RGBA. A larger one is refused before anything is allocated, so that a
/// small file claiming a huge picture (a decompression bomb) costs neither memory nor time; the asset
/// checker flags every picture over it. This is the one place that says how large a picture may be.
inline constexpr std::size_t kPictureBudgetPixels = 4 * 1024 * 768;

/// The refusal of a picture over the budget, as decodePng's error and the checker's fault say it.
std::string pictureBudgetError(std::uint64_t width, std::uint64_t height);

struct Image {
    int width = 0;   ///< pixels
    int height = 0;  ///< pixels
    /// RGBA8, premultiplied alpha, rows from the top of the picture down, 4 * width bytes a row.
    std::vector<std::uint8_t> pixels;

    /// Decodes PNG bytes into out; false with a reason in error (out left empty).
    static bool decodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string& error);
    /// Reads and decodes a PNG file.
    static bool loadPng(const std::string& path, Image& out, std::string& error);
    /// The picture as the bytes of an 8-bit RGBA PNG (alpha un-premultiplied); false with a reason.
    bool encodePng(std::string& bytes, std::string& error) const;
    /// Writes encodePng's bytes to a file through the platform's Storage: whole or not at all (a
    /// failed write leaves an earlier file as it was), and a link at the path is replaced, never
    /// written through. False with a reason.
    bool savePng(const std::string& path, std::string& error) const;
    /// Reads only the PNG header: width and height in pixels; false when not a PNG.
    static bool readPngSize(const std::string& path, int& w, int& h, std::string& error);

    /// What the first bytes of a PNG file say before it is decoded.
    enum class Probe {
        Sound,   ///< a whole IHDR within the limits: w and h are the picture's size
        Refused, ///< decoding would refuse it (over the budget, too short for its size), as error says
        Unsure,  ///< anything else: only decoding tells (and says why it fails, if it does)
    };
    /// Reads the signature and IHDR chunk of path and the file's size. Refused is given only where
    /// loadPng would fail with the same error.
    static Probe probePng(const std::string& path, int& w, int& h, std::string& error);
};

} // namespace engine
