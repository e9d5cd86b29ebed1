// Decompression bombs: a small, valid PNG whose picture is far larger than anything the pack needs.
// The decoder refuses it before allocating, the log names it, and the checker flags every one.
#include "support/AppRunner.h"
#include "support/TempFolder.h"

#include "host/headless/AssetChecker.h"
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Appends one PNG chunk: the length of the data, the type, the data and a checksum. The length
// leaves out the type, while the checksum covers type and data, which is why the two are joined in
// body first.
void putChunk(std::string& out, const char* type, const std::string& data)
{
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    auto be32 = [&](std::uint32_t v) {
        for (int s = 24; s >= 0; s -= 8)
            out += static_cast<char>((v >> s) & 0xff);
    };
    be32(static_cast<std::uint32_t>(data.size()));
    const std::string body = std::string(type, 4) + data;
    out += body;
    be32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

/// A valid, fully transparent RGBA PNG of w x h pixels, deflated as tightly as zlib can.
std::string bombPng(std::uint32_t w, std::uint32_t h)
{
    std::string ihdr;
    for (const std::uint32_t v : {w, h})
        for (int s = 24; s >= 0; s -= 8)
            ihdr += static_cast<char>((v >> s) & 0xff);
    ihdr += std::string{8, 6, 0, 0, 0}; // 8 bits, RGBA, deflate, no filter, no interlace

    z_stream z{};
    deflateInit(&z, 9);
    // One row of zeros serves for the whole picture. The extra byte in front of the w * 4 colour
    // bytes is the row's filter type, 0 for none.
    const std::vector<Bytef> row(static_cast<std::size_t>(w) * 4 + 1, 0);
    std::string idat;
    std::array<Bytef, 1 << 16> buffer{};
    // Runs h + 1 times: once for each row, then once with no input and Z_FINISH so that zlib
    // writes out what it still holds.
    for (std::uint32_t y = 0; y <= h; ++y) {
        z.next_in = const_cast<Bytef*>(row.data());
        z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < h ? Z_NO_FLUSH : Z_FINISH;
        // A full output buffer may mean that more is waiting, so deflate is called again until it
        // leaves some room.
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            idat.append(reinterpret_cast<const char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);

    std::string png = "\x89PNG\r\n\x1a\n";
    putChunk(png, "IHDR", ihdr);
    putChunk(png, "IDAT", idat);
    putChunk(png, "IEND", "");
    return png;
}

const std::vector<std::string> kLoadingPictures = {"StartScreen_BG.png", "StartScreen_Icon.png",
                                                   "StartScreen_ProgressBack.png", "startscreen_loading.png"};

/// The real pack, linked file by file, with the loading screen's four pictures swapped for a bomb.
std::string bombedPack(const std::string& bomb)
{
    // create_symlink throws if the name is already taken, so the folder has to start out empty.
    const fs::path d = testsupport::tempFolder("bombed-pack");
    for (const auto& entry : fs::directory_iterator(VELMORA_SOURCE_ASSETS)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file())
            continue;
        if (std::find(kLoadingPictures.begin(), kLoadingPictures.end(), name) != kLoadingPictures.end())
            std::ofstream(d / name, std::ios::binary) << bomb;
        else
            fs::create_symlink(entry.path(), d / name);
    }
    return d.string();
}

} // namespace

TEST(PictureBudget, TheDecoderTakesUpToTheBudgetAndRefusesABombBeforeAllocating)
{
    struct Case {
        std::uint32_t w, h;
        bool decodes;
    };
    // The limit is on the product, not on a side: 2048 x 1536 and 1024 x 3072 are both 3,145,728
    // pixels and pass, while one more column, 2049 x 1536, makes 3,147,264 and fails.
    for (const Case c : {Case{2048, 1536, true}, Case{1024, 3072, true}, Case{2049, 1536, false}, Case{4096, 4096, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        const std::string png = bombPng(c.w, c.h);
        // Deflate shrinks zeros by about a thousand to one, so the 67 million bytes of the 4096 x
        // 4096 picture come to some 65 KB.
        ASSERT_LT(png.size(), 100u * 1024) << "small on disk";
        engine::Image image;
        std::string why;
        EXPECT_EQ(engine::Image::decodePng(reinterpret_cast<const std::uint8_t*>(png.data()), png.size(), image, why), c.decodes)
            << why;
        if (!c.decodes) {
            EXPECT_EQ(why, "over the picture budget: " + std::to_string(c.w) + " x " + std::to_string(c.h) +
                               " pixels, at most " + std::to_string(engine::kPictureBudgetPixels));
            // No pixel storage may be left behind by a refusal, so a caller cannot mistake the
            // image for a decoded one.
            EXPECT_TRUE(image.pixels.empty());
        }
    }
}

TEST(PictureBudget, TheCheckerFlagsEveryBombAndTheLoadingScreenLogsEachByName)
{
    const std::string pack = bombedPack(bombPng(4096, 4096));
    const asset::AssetReport report = asset::checkAssetPack(pack);
    for (const std::string& name : kLoadingPictures) {
        bool flagged = false;
        // Name and problem must match in the same fault; the report may hold other faults, which
        // do not matter here.
        for (const asset::AssetFault& f : report.faults)
            flagged = flagged || (f.file == name && f.problem.find("over the picture budget") != std::string::npos);
        EXPECT_TRUE(flagged) << name << " in:\n" << asset::formatReport(report);
    }

    host::RunnerOptions options = testsupport::appOptions();
    options.assetDir = pack;
    host::HeadlessRunner runner(options);
    runner.frames(2);
    int named = 0;
    const auto log = runner.dump()["log"];
    for (const auto& line : log) {
        const std::string text = line.get<std::string>();
        // Adds 1 for each line that is both a load failure and over the budget, so other log lines
        // do not disturb the count.
        named += text.starts_with("cannot load image \"") && text.find("over the picture budget") != std::string::npos;
    }
    EXPECT_EQ(named, 4) << "the loading screen's pictures, each said by name: " << log.dump();
}
