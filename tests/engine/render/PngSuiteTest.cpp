// The loader against the PNG conformance suite in tests/data/pngsuite: every valid file decodes to
// the pixels its entry in expected.json gives (straight 8-bit RGBA there, premultiplied here the way
// the loader premultiplies), and every corrupt file (the names beginning with 'x') is refused.
#include "engine/render/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSuite = fs::path(VELMORA_TEST_DATA) / "pngsuite";

std::vector<std::string> suiteFiles()
{
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(kSuite / "png", ec))
        if (entry.path().extension() == ".png")
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

const nlohmann::json& expected()
{
    static const nlohmann::json doc = [] {
        std::ifstream in(kSuite / "expected.json");
        return nlohmann::json::parse(in, nullptr, false);
    }();
    return doc;
}

std::vector<std::uint8_t> fromBase64(const std::string& text)
{
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (const char ch : text) {
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        const char* at = ch ? std::strchr(alphabet, ch) : nullptr;
        if (!at)
            continue;
        acc = (acc << 6) | static_cast<std::uint32_t>(at - alphabet);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    return out;
}

/// Straight RGBA as the loader's textures hold it.
void premultiply(std::vector<std::uint8_t>& rgba)
{
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            rgba[i + c] = static_cast<std::uint8_t>((rgba[i + c] * rgba[i + 3] + 127) / 255);
}

class PngSuite : public testing::TestWithParam<std::string> {};

TEST_P(PngSuite, ValidFilesDecodeToTheExpectedPixelsAndCorruptOnesAreRefused)
{
    const std::string name = GetParam();
    engine::Image image;
    std::string error;
    const bool ok = engine::Image::loadPng((kSuite / "png" / name).string(), image, error);

    if (name.front() == 'x') {
        EXPECT_FALSE(ok) << name << " is corrupt and must be refused";
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(image.pixels.empty());
        return;
    }
    ASSERT_TRUE(ok) << error;
    ASSERT_TRUE(expected().contains(name)) << "expected.json has no entry for " << name;
    const nlohmann::json& want = expected()[name];
    ASSERT_EQ(image.width, want["width"].get<int>());
    ASSERT_EQ(image.height, want["height"].get<int>());
    std::vector<std::uint8_t> pixels = fromBase64(want["rgba8"].get<std::string>());
    ASSERT_EQ(pixels.size(), image.pixels.size());
    premultiply(pixels);

    // Exact, 16-bit files too: their samples are rounded to 8 bits as expected.json rounds them
    // (cutting off the low byte instead would be one step off in places).
    int wrong = 0;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (image.pixels[i] == pixels[i])
            continue;
        if (++wrong <= 3)
            ADD_FAILURE() << "pixel " << i / 4 % image.width << "," << i / 4 / image.width << " channel " << i % 4
                          << ": got " << int{image.pixels[i]} << ", want " << int{pixels[i]};
    }
    EXPECT_EQ(wrong, 0) << "samples differ";
}

INSTANTIATE_TEST_SUITE_P(Files, PngSuite, testing::ValuesIn(suiteFiles()),
                         [](const testing::TestParamInfo<std::string>& file) {
                             return file.param.substr(0, file.param.size() - 4);
                         });

TEST(PngSuiteData, EveryFileIsInTheTableAndEveryEntryHasItsFile)
{
    ASSERT_FALSE(expected().is_discarded()) << "expected.json does not parse";
    const std::vector<std::string> files = suiteFiles();
    ASSERT_FALSE(files.empty()) << "the suite is missing from " << kSuite;
    for (const std::string& name : files)
        EXPECT_EQ(expected().contains(name), name.front() != 'x') << name;
    for (const auto& [name, entry] : expected().items())
        EXPECT_TRUE(std::find(files.begin(), files.end(), name) != files.end()) << name;
}

} // namespace
