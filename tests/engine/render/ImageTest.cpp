/*
 * Checks that PNG files survive a trip through Image's save and load calls, that many PNG layouts
 * decode to premultiplied RGBA, and that damaged input or a failed save leaves nothing half done.
 * Valid pictures in layouts of the test's choosing are encoded with libpng directly, while damaged
 * ones are either cut short or assembled chunk by chunk with zlib's checksum. Tests that touch the
 * disk work in scratch folders, and one of them lowers the file size limit of the whole process
 * for a moment, so it must restore it before going on.
 */
#include "support/TempFolder.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <signal.h>
#include <sys/resource.h>

namespace {

namespace fs = std::filesystem;

// Only the folder is created, not the file, so a name that no test writes can stand for a missing
// file.
std::string tempFile(const std::string& name)
{
    const fs::path dir = testsupport::tempFolder("image");
    fs::create_directories(dir);
    return (dir / name).string();
}

std::array<std::uint8_t, 4> pixelAt(const engine::Image& img, int x, int y)
{
    // The cast comes first so that the index is computed in size_t rather than int.
    const std::size_t i = (static_cast<std::size_t>(y) * img.width + x) * 4;
    return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2], img.pixels[i + 3]};
}

TEST(Image, SaveAndDecodeKeepRowsFromTheTopAndPremultiply)
{
    // Saved premultiplied: an opaque red top-left, a half-transparent white top-right,
    // a fully transparent pixel and an opaque blue on the bottom row.
    engine::Image img;
    img.width = 2;
    img.height = 2;
    // PNG stores straight colour, so the half-transparent white goes out as 128 x 255 / 128 = 255
    // and comes back as 255 x 128 / 255 = 128, with no rounding loss to allow for.
    img.pixels = {255, 0, 0, 255, 128, 128, 128, 128,
                  0, 0, 0, 0, 0, 0, 255, 255};
    std::string error;
    const std::string path = tempFile("quad.png");
    ASSERT_TRUE(img.savePng(path, error)) << error;

    engine::Image back;
    ASSERT_TRUE(engine::Image::loadPng(path, back, error)) << error;
    ASSERT_EQ(back.width, 2);
    ASSERT_EQ(back.height, 2);
    EXPECT_EQ(pixelAt(back, 0, 0), (std::array<std::uint8_t, 4>{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(back, 1, 0), (std::array<std::uint8_t, 4>{128, 128, 128, 128}));
    EXPECT_EQ(pixelAt(back, 0, 1), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    EXPECT_EQ(pixelAt(back, 1, 1), (std::array<std::uint8_t, 4>{0, 0, 255, 255}));

    int w = 0, h = 0;
    ASSERT_TRUE(engine::Image::readPngSize(path, w, h, error)) << error;
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
}

// A 2x1 test picture written with exactly the given PNG layout. The left pixel is meant as
// straight (200, 100, 50, opaque) where the layout has colour; the right one transparent where the
// layout has alpha or tRNS.
struct PngLayout {
    const char* what;
    int colorType;
    int bitDepth;
    // Samples narrower than a byte are packed from the high bits down, and 16-bit samples have
    // their high byte first.
    std::vector<std::uint8_t> row;       // the one packed row as stored
    std::vector<png_color> palette;
    // Entry i is the alpha of palette entry i.
    std::vector<std::uint8_t> trnsAlpha;  // palette transparency
    bool trnsColour = false;              // tRNS colour key (0, 0, 0) / grey 0
    bool interlaced = false;
    bool hasColour = true;
    // Layouts with neither alpha nor tRNS must turn this off, since their right pixel decodes as
    // opaque.
    bool rightTransparent = true;
};

// The libpng write callback: the io pointer is the vector that encodeLayout registered, so the PNG
// grows in memory without a file.
void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

std::vector<std::uint8_t> encodeLayout(const PngLayout& layout)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, 2, 1, layout.bitDepth, layout.colorType,
                 layout.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The palette is set before its transparency because tRNS alpha refers to palette entries.
    if (!layout.palette.empty())
        png_set_PLTE(png, info, layout.palette.data(), static_cast<int>(layout.palette.size()));
    if (!layout.trnsAlpha.empty())
        png_set_tRNS(png, info, layout.trnsAlpha.data(), static_cast<int>(layout.trnsAlpha.size()), nullptr);
    if (layout.trnsColour) {
        // One zeroed key serves grey and RGB alike, as libpng reads the grey or the red, green and
        // blue members according to the colour type. It matches the right pixel, whose samples are
        // all 0 in the layouts that use it.
        png_color_16 key{};
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    png_write_info(png, info);
    // libpng takes rows through non-const pointers, hence the copy. png_write_image goes through
    // the Adam7 passes itself, so interlaced layouts need no loop here.
    std::vector<std::uint8_t> row = layout.row;
    png_bytep rows[1] = {row.data()};
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(Image, EveryColourTypeAndDepthDecodesToPremultipliedRgba)
{
    const std::vector<png_color> palette = {{200, 100, 50}, {10, 20, 30}};
    // The packed rows read as follows: 0x80 at 1 bit is a 1 then a 0, 0xF0 at 4 bits is 15 then 0,
    // and 0x10 at 2 bits is palette index 0 then 1, where alpha {255, 0} makes the second
    // transparent. The 16-bit colour samples repeat their byte (200, 200 is 200 x 257), so they
    // reduce to exactly 200. Right pixels with colour 90 and alpha 0 show that premultiplying
    // clears hidden colour.
    const PngLayout layouts[] = {
        {"rgb 8", PNG_COLOR_TYPE_RGB, 8, {200, 100, 50, 0, 0, 0}, {}, {}, false, false, true, false},
        {"rgb 8 + tRNS key", PNG_COLOR_TYPE_RGB, 8, {200, 100, 50, 0, 0, 0}, {}, {}, true},
        {"rgba 8", PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 255, 90, 90, 90, 0}, {}, {}},
        {"rgba 8 interlaced", PNG_COLOR_TYPE_RGBA, 8, {200, 100, 50, 255, 90, 90, 90, 0}, {}, {}, false, true},
        {"rgba 16", PNG_COLOR_TYPE_RGBA, 16,
         {200, 200, 100, 100, 50, 50, 255, 255, 90, 90, 90, 90, 90, 90, 0, 0}, {}, {}},
        {"rgb 16", PNG_COLOR_TYPE_RGB, 16, {200, 200, 100, 100, 50, 50, 0, 0, 0, 0, 0, 0}, {}, {}, false, false,
         true, false},
        {"grey 8", PNG_COLOR_TYPE_GRAY, 8, {120, 0}, {}, {}, false, false, false, false},
        {"grey 1", PNG_COLOR_TYPE_GRAY, 1, {0x80}, {}, {}, false, false, false, false},
        {"grey 4 + tRNS key", PNG_COLOR_TYPE_GRAY, 4, {0xF0}, {}, {}, true, false, false, true},
        {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {120, 255, 90, 0}, {}, {}, false, false, false, true},
        {"grey+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, {120, 0, 255, 255, 90, 0, 0, 0}, {}, {}, false, false,
         false, true},
        {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, {0, 1}, palette, {}, false, false, true, false},
        {"palette 2 + tRNS", PNG_COLOR_TYPE_PALETTE, 2, {0x10}, palette, {255, 0}},
    };
    for (const PngLayout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        const std::vector<std::uint8_t> png = encodeLayout(layout);
        engine::Image img;
        std::string error;
        ASSERT_TRUE(engine::Image::decodePng(png.data(), png.size(), img, error)) << error;
        ASSERT_EQ(img.width, 2);
        ASSERT_EQ(img.height, 1);
        ASSERT_EQ(img.pixels.size(), 8u);
        const auto left = pixelAt(img, 0, 0);
        const auto right = pixelAt(img, 1, 0);
        EXPECT_EQ(left[3], 255);
        if (layout.hasColour) {
            EXPECT_EQ(left, (std::array<std::uint8_t, 4>{200, 100, 50, 255}));
        } else {
            // Grey layouts differ in their left value, so what is checked is that it is not black
            // and that the three channels agree.
            EXPECT_GT(left[0], 0);
            EXPECT_EQ(left[0], left[1]);
            EXPECT_EQ(left[1], left[2]);
        }
        if (layout.rightTransparent)
            EXPECT_EQ(right, (std::array<std::uint8_t, 4>{0, 0, 0, 0})) << "transparent pixels carry no colour";
        else
            EXPECT_EQ(right[3], 255);
    }
}

TEST(Image, BadInputFailsWithAReasonAndNoPixels)
{
    std::string error;
    engine::Image img;

    const std::uint8_t junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g', '!'};
    EXPECT_FALSE(engine::Image::decodePng(junk, sizeof junk, img, error));
    EXPECT_FALSE(error.empty());

    engine::Image good;
    good.width = 8;
    good.height = 8;
    good.pixels.assign(8 * 8 * 4, 200);
    const std::string path = tempFile("whole.png");
    ASSERT_TRUE(good.savePng(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A cut at 20 ends inside the header chunk, whose data runs from byte 16 to 28. A cut at 40
    // ends inside the type of the next chunk, which starts at byte 33. The last one drops the
    // 12-byte IEND chunk and one checksum byte of the chunk before it.
    for (std::size_t cut : {std::size_t{20}, std::size_t{40}, bytes.size() - 13}) {
        error.clear();
        EXPECT_FALSE(engine::Image::decodePng(bytes.data(), cut, img, error)) << "cut at " << cut;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(img.pixels.empty());
    }

    EXPECT_FALSE(engine::Image::loadPng(tempFile("absent.png"), img, error));
    int w = 0, h = 0;
    EXPECT_FALSE(engine::Image::readPngSize(tempFile("absent.png"), w, h, error));
    const std::string text = tempFile("text.png");
    // The temporary stream closes at the end of this statement, so the text is on disk before it
    // is read. It is longer than a PNG signature and header size fields, so it is refused for its
    // content and not its length.
    std::ofstream(text) << "hello, this is plain text and not a picture";
    EXPECT_FALSE(engine::Image::readPngSize(text, w, h, error));

    engine::Image empty;
    EXPECT_FALSE(empty.savePng(tempFile("empty.png"), error));
}

std::string slurp(const std::string& path)
{
    // A file that cannot be opened gives an empty string, so a comparison with the expected bytes
    // fails instead of throwing.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// A picture of noise, so that its PNG is large (a few tens of kilobytes).
engine::Image noise(int size)
{
    engine::Image img;
    img.width = img.height = size;
    img.pixels.resize(static_cast<std::size_t>(size) * size * 4);
    // The fixed seed makes every call with the same size return the same picture.
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < img.pixels.size(); ++i) {
        x = x * 1664525u + 1013904223u;
        // The high byte is used because the low bits of such a generator repeat after short
        // periods. Alpha stays 255 so that the colours are valid as premultiplied values.
        img.pixels[i] = (i % 4 == 3) ? 255 : static_cast<std::uint8_t>(x >> 24);
    }
    return img;
}

// Screenshots and the tour used to write in place through any link: a full disk left a truncated
// picture over a good one, and a link at the path had its target overwritten.
TEST(Image, SavingReplacesTheFileWholeOrNotAtAllAndNeverWritesThroughALink)
{
    const fs::path dir = testsupport::tempFolder("image-save");
    // Links left by an earlier run would make create_symlink throw.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string shot = (dir / "shot.png").string();
    const std::string other = (dir / "other.txt").string();
    std::string error;
    const engine::Image small = noise(4);
    ASSERT_TRUE(small.savePng(shot, error)) << error;
    // These bytes are the reference for the later saves of the same picture, and for shot.png
    // after the save that fails.
    const std::string good = slurp(shot);

    struct Case {
        const char* what;
        std::string path;
        // Puts the link at path before the save; other is the file a link may point to.
        void (*plant)(const std::string& path, const std::string& other);
    };
    const Case cases[] = {
        {"a link to another file", (dir / "link.png").string(),
         [](const std::string& path, const std::string& to) { fs::create_symlink(to, path); }},
        {"a link to a missing file", (dir / "dangling.png").string(),
         [](const std::string& path, const std::string&) { fs::create_symlink("nowhere.png", path); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The target is written again for each case, so a save that went through the link would
        // show as PNG bytes in place of "keep".
        std::ofstream(other) << "keep";
        c.plant(c.path, other);
        ASSERT_TRUE(small.savePng(c.path, error)) << error;
        // Reading through a link would also give the right bytes, so this check is what shows that
        // the path itself is now a plain file.
        EXPECT_FALSE(fs::is_symlink(c.path));
        EXPECT_EQ(slurp(c.path), good);
        EXPECT_EQ(slurp(other), "keep") << "the link's target is untouched";
    }
    // The dangling link's target is relative and so resolves in the link's own folder; a save
    // through that link would have created this file.
    EXPECT_FALSE(fs::exists(dir / "nowhere.png"));

    {
        // A full disk, as a file size limit: the write fails and the earlier picture stays whole.
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // Passing the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write returns an error that savePng can report, so this must come before
        // the limit is lowered.
        const auto previous = ::signal(SIGXFSZ, SIG_IGN);
        struct rlimit tight = old;
        // Only the soft limit changes, so the old value can be put back without privileges. A 96 x
        // 96 noise picture has 27,648 bytes of colour that barely compress, far over 4096.
        tight.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tight), 0);
        // The result is kept and checked only after the limit and the signal handler are restored,
        // because a failure message may itself go to a file.
        const bool saved = noise(96).savePng(shot, error);
        ::setrlimit(RLIMIT_FSIZE, &old);
        ::signal(SIGXFSZ, previous);
        EXPECT_FALSE(saved);
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(slurp(shot), good);
    }
    EXPECT_FALSE(small.savePng(dir.string(), error)) << "a folder is not replaced";
    // Runs after both the successful and the failed saves, so a temporary file left behind by
    // either is found.
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

/// A PNG made of the signature and the given chunks (type, data), each with a good checksum; a
/// chunk may claim a length other than its data's.
struct Chunk {
    const char* type;
    std::vector<std::uint8_t> data;
    // PNG lengths stop at 0x7FFFFFFF, so this marker cannot collide with a length that the format
    // allows.
    std::uint32_t claimedLength = 0xFFFFFFFF;  ///< the data's size when left alone
};

std::vector<std::uint8_t> pngOf(const std::vector<Chunk>& chunks)
{
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // PNG integers are big-endian: 32 is written as 0, 0, 0, 32.
    auto be32 = [&out](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out.push_back(static_cast<std::uint8_t>(v >> s));
    };
    for (const Chunk& c : chunks) {
        be32(c.claimedLength != 0xFFFFFFFF ? c.claimedLength : static_cast<std::uint32_t>(c.data.size()));
        // Taken after the length is written, because a chunk's checksum covers its type and data
        // but not its length.
        const std::size_t start = out.size();
        out.insert(out.end(), c.type, c.type + 4);
        out.insert(out.end(), c.data.begin(), c.data.end());
        // The checksum is over the bytes really present, even when the claimed length is larger.
        be32(static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
    }
    return out;
}

// The 13 data bytes of an IHDR chunk; a width of 2048 becomes 0, 0, 8, 0. The three closing zeros
// select the standard compression and filter methods and no interlacing.
std::vector<std::uint8_t> header(std::uint32_t w, std::uint32_t h, std::uint8_t depth, std::uint8_t colourType)
{
    return {static_cast<std::uint8_t>(w >> 24), static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(h >> 24), static_cast<std::uint8_t>(h >> 16),
            static_cast<std::uint8_t>(h >> 8), static_cast<std::uint8_t>(h), depth, colourType, 0, 0, 0};
}

// Found by fuzzing: a few dozen bytes made the loader allocate gigabytes, for a text chunk whose
// length says 1.9 GB and for the pixels of a 16384 x 16384 header with no data behind it. (The
// fuzz corpus keeps such files too: there, an allocation that large fails the run.)
TEST(Image, ADamagedLengthOrSizeIsRefusedBeforeAnythingLargeIsAllocated)
{
    const std::vector<std::uint8_t> idat = {0x78, 0x9C, 0x63, 0x60, 0x00, 0x00, 0x00, 0x02, 0x00, 0x01};
    struct Case {
        const char* what;
        std::vector<std::uint8_t> png;
        // A part of the expected message, so that a case refused for some other reason fails the
        // test.
        const char* reason;
    };
    // The headers are well formed, so each refusal has to come from what follows them. The last
    // case needs 2048 x 1536 x 4 = 12,582,912 bytes of samples, plus a filter byte for each row,
    // and brings ten compressed bytes.
    const Case cases[] = {
        {"tEXt chunk of 1.9 GB", pngOf({{"IHDR", header(32, 32, 4, 0)}, {"tEXt", {'T', 0, 'x'}, 1919483960}}),
         "truncated"},
        {"iTXt chunk of 1.9 GB", pngOf({{"IHDR", header(32, 32, 4, 0)}, {"iTXt", {'T', 0, 0, 0}, 1946157070}}),
         "truncated"},
        {"iCCP chunk of 2 GB", pngOf({{"IHDR", header(32, 32, 8, 2)}, {"iCCP", {'p', 0, 0}, 0x7FFFFFF0}}),
         "truncated"},
        // The fuzzer's 16384 x 16384 is now over the picture budget; the largest picture within it
        // must still be refused for its missing data.
        {"2048 x 1536 with one tiny IDAT", pngOf({{"IHDR", header(2048, 1536, 8, 6)}, {"IDAT", idat}, {"IEND", {}}}),
         "too little data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Image img;
        std::string error;
        EXPECT_FALSE(engine::Image::decodePng(c.png.data(), c.png.size(), img, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_TRUE(img.pixels.empty());
    }
}

} // namespace
