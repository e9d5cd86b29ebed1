#include "engine/render/Image.h"

#include "engine/platform/Storage.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Pictures above this many pixels a side are refused rather than allocated.
constexpr png_uint_32 kMaxSide = 16384;
// Deflate packs at most about 1032 bytes into one; a file smaller than its picture's rows need at
// that rate cannot be whole, and is refused before the picture is allocated.
constexpr std::size_t kMaxDeflateRatio = 1032;

// Everything the libpng callbacks and the setjmp functions touch lives here, owned by the caller
// of the function that calls setjmp, so a longjmp never leaves a modified local behind.
struct PngState {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t pos = 0;
    std::vector<std::uint8_t>* sink = nullptr;
    std::string error;
    std::string warning;  ///< libpng's last warning: often the detail of the error that follows
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    std::vector<png_bytep> rows;
    std::string budgetError;
};

[[noreturn]] void onPngError(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    state->error = message ? message : "PNG error";
    if (!state->warning.empty() && state->warning != state->error)
        state->error += " (" + state->warning + ")";
    png_longjmp(png, 1);
}

void onPngWarning(png_structp png, png_const_charp message)
{
    auto* state = static_cast<PngState*>(png_get_error_ptr(png));
    state->warning = message ? message : "";
}

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    if (length > state->size - state->pos)
        png_error(png, "file is truncated");
    std::memcpy(out, state->data + state->pos, length);
    state->pos += length;
}

void writeToMemory(png_structp png, png_bytep in, png_size_t length)
{
    auto* state = static_cast<PngState*>(png_get_io_ptr(png));
    state->sink->insert(state->sink->end(), in, in + length);
}

void flushNothing(png_structp) {}

// Contains the setjmp; only state and out (both the caller's) change after it.
bool decodeInto(png_structp png, png_infop info, PngState& state, Image& out)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_read_fn(png, &state, readFromMemory);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    // Every ancillary chunk but tRNS is skipped unread: we use none of them (text, gamma, profiles,
    // ...), and libpng would allocate whatever length a damaged one claims before finding it short.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(png, info);
    if (static_cast<std::uint64_t>(png_get_image_width(png, info)) * png_get_image_height(png, info) > kPictureBudgetPixels) {
        // The message is built into the state, which outlives the jump; no local string is left behind.
        state.budgetError = pictureBudgetError(png_get_image_width(png, info), png_get_image_height(png, info));
        png_error(png, state.budgetError.c_str());
    }

    // Filtered rows: one filter byte and the packed samples each (interlacing only adds to it).
    const std::size_t rawBytes = static_cast<std::size_t>(png_get_image_height(png, info)) *
                                 (png_get_rowbytes(png, info) + 1);
    if (state.size < rawBytes / kMaxDeflateRatio)
        png_error(png, "file is truncated: too little data for the picture its header gives");

    const png_byte colorType = png_get_color_type(png, info);
    const png_byte bitDepth = png_get_bit_depth(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (bitDepth == 16)
        png_set_scale_16(png);  // rounds to the nearest 8-bit value, where stripping would cut
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);  // no-op when alpha already exists
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    state.width = png_get_image_width(png, info);
    state.height = png_get_image_height(png, info);
    if (state.width == 0 || state.height == 0)
        png_error(png, "picture has no pixels");
    if (png_get_rowbytes(png, info) != static_cast<png_size_t>(state.width) * 4)
        png_error(png, "unexpected row layout after conversion");

    out.width = static_cast<int>(state.width);
    out.height = static_cast<int>(state.height);
    out.pixels.assign(static_cast<std::size_t>(state.width) * state.height * 4, 0);
    state.rows.resize(state.height);
    for (png_uint_32 y = 0; y < state.height; ++y)
        state.rows[y] = out.pixels.data() + static_cast<std::size_t>(y) * state.width * 4;
    png_read_image(png, state.rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool encodeInto(png_structp png, png_infop info, PngState& state)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_write_fn(png, &state, writeToMemory, flushNothing);
    png_set_IHDR(png, info, state.width, state.height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, state.rows.data());
    png_write_end(png, nullptr);
    return true;
}

bool readWholeFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot open file";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read file";
        return false;
    }
    return true;
}

} // namespace

std::string pictureBudgetError(std::uint64_t width, std::uint64_t height)
{
    return "over the picture budget: " + std::to_string(width) + " x " + std::to_string(height) + " pixels, at most " +
           std::to_string(kPictureBudgetPixels);
}

bool Image::decodePng(const std::uint8_t* data, std::size_t size, Image& out, std::string& error)
{
    out = Image();
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0) {
        // A signature damaged past its first bytes (a text-mode copy changes its line endings) is told apart.
        const bool damaged = data && size >= 4 && png_sig_cmp(data, 0, 4) == 0;
        error = damaged ? "not a PNG file: its signature is damaged" : "not a PNG file";
        return false;
    }
    PngState state;
    state.data = data;
    state.size = size;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    bool ok = info != nullptr;
    if (!ok)
        state.error = "out of memory";
    else
        ok = decodeInto(png, info, state, out);
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!ok) {
        out = Image();
        error = state.error;
        return false;
    }

    // Premultiply, so blending and scaling never bleed the colour of invisible pixels.
    std::uint8_t* p = out.pixels.data();
    for (std::size_t i = 0, n = out.pixels.size(); i < n; i += 4) {
        const unsigned a = p[i + 3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            p[i + c] = static_cast<std::uint8_t>((p[i + c] * a + 127) / 255);
    }
    return true;
}

bool Image::loadPng(const std::string& path, Image& out, std::string& error)
{
    std::vector<std::uint8_t> bytes;
    if (!readWholeFile(path, bytes, error)) {
        out = Image();
        return false;
    }
    return decodePng(bytes.data(), bytes.size(), out, error);
}

bool Image::encodePng(std::string& bytes, std::string& error) const
{
    bytes.clear();
    if (width <= 0 || height <= 0 ||
        pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = "picture has no pixels or the wrong pixel count";
        return false;
    }
    std::vector<std::uint8_t> straight(pixels);
    for (std::size_t i = 0, n = straight.size(); i < n; i += 4) {
        const unsigned a = straight[i + 3];
        if (a == 255)
            continue;
        for (int c = 0; c < 3; ++c)
            straight[i + c] = a == 0 ? 0 : static_cast<std::uint8_t>(std::min(255u, (straight[i + c] * 255u + a / 2) / a));
    }

    std::vector<std::uint8_t> encoded;
    PngState state;
    state.sink = &encoded;
    state.width = static_cast<png_uint_32>(width);
    state.height = static_cast<png_uint_32>(height);
    state.rows.resize(state.height);
    for (png_uint_32 y = 0; y < state.height; ++y)
        state.rows[y] = straight.data() + static_cast<std::size_t>(y) * state.width * 4;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &state, onPngError, onPngWarning);
    if (!png) {
        error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    bool ok = info != nullptr;
    if (!ok)
        state.error = "out of memory";
    else
        ok = encodeInto(png, info, state);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!ok) {
        error = state.error;
        return false;
    }

    bytes.assign(reinterpret_cast<const char*>(encoded.data()), encoded.size());
    return true;
}

bool Image::savePng(const std::string& path, std::string& error) const
{
    std::string bytes;
    if (!encodePng(bytes, error))
        return false;
    // Pictures written out are output, not state: whole is enough, no sync; a link planted at the
    // path must not lead the write onto another file.
    return Storage::instance().write(path, bytes, {Storage::Links::Replace, false}, error);
}

bool Image::readPngSize(const std::string& path, int& w, int& h, std::string& error)
{
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4).
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) {
        error = "cannot open file";
        return false;
    }
    std::uint8_t head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != static_cast<std::streamsize>(sizeof head) || png_sig_cmp(head, 0, 8) != 0 ||
        std::memcmp(head + 12, "IHDR", 4) != 0) {
        error = "not a PNG file";
        return false;
    }
    auto be32 = [](const std::uint8_t* b) {
        return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
               (static_cast<std::uint32_t>(b[2]) << 8) | b[3];
    };
    const std::uint32_t pw = be32(head + 16);
    const std::uint32_t ph = be32(head + 20);
    if (pw == 0 || ph == 0 || pw > 0x7fffffffu || ph > 0x7fffffffu) {
        error = "PNG header has an invalid size";
        return false;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return true;
}

Image::Probe Image::probePng(const std::string& path, int& w, int& h, std::string& error)
{
    // Signature (8 bytes), then the IHDR chunk: length (4), "IHDR" (4), width (4), height (4), bit
    // depth, colour type, compression, filter, interlace (1 each), CRC (4).
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in.is_open())
        return Probe::Unsure;
    const std::streamoff fileSize = in.tellg();
    in.seekg(0);
    std::uint8_t head[33] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (fileSize < 0 || in.gcount() != static_cast<std::streamsize>(sizeof head) || png_sig_cmp(head, 0, 8) != 0 ||
        std::memcmp(head + 8, "\0\0\0\x0dIHDR", 8) != 0)
        return Probe::Unsure;
    auto be32 = [](const std::uint8_t* b) {
        return (static_cast<std::uint32_t>(b[0]) << 24) | (static_cast<std::uint32_t>(b[1]) << 16) |
               (static_cast<std::uint32_t>(b[2]) << 8) | b[3];
    };
    // A damaged header is the decoder's to name.
    std::uint32_t crc = 0xffffffffu;
    for (int i = 12; i < 29; ++i) {
        crc ^= head[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    if ((crc ^ 0xffffffffu) != be32(head + 29))
        return Probe::Unsure;
    const std::uint32_t pw = be32(head + 16), ph = be32(head + 20);
    const unsigned depth = head[24], type = head[25];
    unsigned channels = 0;
    switch (type) {
    case 0: channels = 1; break;
    case 2: channels = 3; break;
    case 3: channels = depth <= 8 ? 1 : 0; break;
    case 4: channels = 2; break;
    case 6: channels = 4; break;
    default: break;
    }
    const bool depthValid = depth == 8 || depth == 16 || ((type == 0 || type == 3) && (depth == 1 || depth == 2 || depth == 4));
    // What libpng itself refuses in the header (a zero or overlong side, a bad format) it says.
    if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide || channels == 0 || !depthValid || head[26] != 0 ||
        head[27] != 0 || head[28] > 1)
        return Probe::Unsure;
    // The decoder's own checks, in its order.
    if (static_cast<std::uint64_t>(pw) * ph > kPictureBudgetPixels) {
        error = pictureBudgetError(pw, ph);
        return Probe::Refused;
    }
    const std::size_t rowBytes = (static_cast<std::size_t>(pw) * channels * depth + 7) / 8;
    if (static_cast<std::size_t>(fileSize) < static_cast<std::size_t>(ph) * (rowBytes + 1) / kMaxDeflateRatio) {
        error = "file is truncated: too little data for the picture its header gives";
        return Probe::Refused;
    }
    w = static_cast<int>(pw);
    h = static_cast<int>(ph);
    return Probe::Sound;
}

} // namespace engine
