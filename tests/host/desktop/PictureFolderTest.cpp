/*
 * Checks which folder the desktop host picks for pictures and how it saves them there. The choice
 * is tested on plain text and a home path, without reading a user's real settings. The saver is
 * given a folder and a clock, and its files are then listed and loaded back from disk.
 */
#include "support/TempFolder.h"
#include "engine/render/Image.h"
#include "host/desktop/PictureFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

TEST(PictureFolder, TheUserDirsFileNamesThePicturesFolderElseHomePictures)
{
    const std::string home = "/home/ana";
    const struct {
        const char* file;
        const char* folder;
    } cases[] = {
        {"", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
        {"# comment\n  XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/media/photos\"\n", "/media/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/My \\\"Pics\\\"\"\n", "/home/ana/My \"Pics\""},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
        // Forms the file never holds are not guessed at: no other variable, no command, no bare word.
        {"XDG_PICTURES_DIR=\"$(rm -rf ~)/x\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"/a/$OTHER\"\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=Pictures\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"$HOME/a\" ; touch x\n", "/home/ana/Pictures"},
        {"XDG_PICTURES_DIR=\"relative\"\n", "/home/ana/Pictures"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(host::picturesFolderFrom(c.file, home), c.folder) << c.file;
}

TEST(PictureFolder, APictureIsSavedWholeUnderItsNameAndTimeAndASecondInTheSameSecondKeepsBoth)
{
    // This last folder does not exist yet, so the first save has to make it.
    const std::filesystem::path dir = testsupport::tempFolder("pictures") / "not-yet";
    // A clock that stands still makes both saves ask for the same name.
    host::PicturesFolderSaver saver(dir.string(), [] { return std::time_t{1'800'000'000}; });
    engine::Image picture;
    picture.width = 2;
    picture.height = 1;
    // One red and one blue pixel, both opaque, so exchanged channels would show after loading.
    picture.pixels = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(saver.save(picture, "velmora-page-07"));
    ASSERT_TRUE(saver.save(picture, "velmora-page-07"));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Directory order is unspecified; sorting makes the two indexes below dependable.
    std::sort(names.begin(), names.end());
    ASSERT_EQ(names.size(), 2u);
    // "-2.png" sorts before ".png".
    EXPECT_EQ(names[1].rfind("velmora-page-07-20", 0), 0u) << names[1];
    // Dropping the four characters of ".png" leaves the stem that both names share.
    EXPECT_EQ(names[0], names[1].substr(0, names[1].size() - 4) + "-2.png");
    engine::Image back;
    std::string error;
    ASSERT_TRUE(engine::Image::loadPng((dir / names[1]).string(), back, error)) << error;
    EXPECT_EQ(back.pixels, picture.pixels);

    // A folder that cannot be made saves nothing and says so.
    host::PicturesFolderSaver blocked((dir / names[0] / "under-a-file").string());
    // names[0] is a regular file, so no folder can be made below it, whatever rights the test runs
    // with.
    EXPECT_FALSE(blocked.save(picture, "velmora-page-07"));
}
