/*
 * Tests the pack checker by damaging copies of a complete pack and comparing what it reports. A
 * master pack is built once for the suite; a case takes its own copy, changes it and runs
 * checkAssetPack on the result. Since the master has no faults, whatever is reported comes from
 * the change. The expectations name files, words of the message and the number or order of faults,
 * so a fault that drags others along is noticed too. The last test checks the repository's own
 * pack.
 */
#include "support/TempFolder.h"
#include "host/headless/AssetChecker.h"

#include "app/AssetCatalog.h"
#include "support/FixturePack.h"

#include <gtest/gtest.h>

#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using fixture::Fill;

std::string describe(const asset::AssetReport& report)
{
    return asset::formatReport(report);
}

// Shares one complete pack between the tests. They may check s_master but must not change it,
// since later copies are taken from it; a test that breaks something works on the folder from
// freshPack.
class AssetCheckerTest : public testing::Test {
protected:
    // Runs once, before the first test of this suite, so both static members are set by the time a
    // test reads them.
    static void SetUpTestSuite()
    {
        s_master = (testsupport::tempFolder() / "asset_pack_master").string();
        // The builder's own count of files is kept to compare with the number the checker says it
        // looked at.
        s_fileCount = fixture::buildCompletePack(s_master);
    }

    /// A fresh copy of the complete pack for one case.
    std::string freshPack(const std::string& label)
    {
        // The label becomes the folder's name, so it must hold no slash and be unique: a second
        // case with the same label would delete the first one's folder.
        const fs::path dir = testsupport::tempFolder("asset_pack_cases") / label;
        // Clears what an earlier run left behind, since old files would mix with the new copy and
        // could add faults.
        fs::remove_all(dir);
        fs::create_directories(dir.parent_path());
        fs::copy(s_master, dir, fs::copy_options::recursive);
        return dir.string();
    }

    static std::string s_master;
    static int s_fileCount;
};

std::string AssetCheckerTest::s_master;
int AssetCheckerTest::s_fileCount = 0;

TEST_F(AssetCheckerTest, CompleteFixturePackPassesAndEveryFileIsLookedAt)
{
    const asset::AssetReport report = asset::checkAssetPack(s_master);
    EXPECT_TRUE(report.ok()) << describe(report);
    // Having no faults is not enough: a checker that skipped files would also report none, but its
    // count would fall short.
    EXPECT_EQ(report.filesChecked, s_fileCount);
}

TEST_F(AssetCheckerTest, EachBrokenFileIsNamedWithItsProblem)
{
    using Path = const std::string&;
    struct Case {
        const char* what;
        std::function<void(Path)> breakPack;
        const char* file;       // the file the fault must name
        const char* fragment;   // words the problem must contain
        std::size_t faults;     // how many faults the breakage causes
    };
    auto at = [](Path dir, const std::string& name) { return (fs::path(dir) / name).string(); };
    // A picture changed at both sizes, so that only the 1x fault shows.
    auto picture = [&](Path dir, const std::string& name, int w, int h, Fill fill = Fill::Opaque) {
        fixture::writePicture(at(dir, name), w, h, fill);
        fixture::writePicture(at(dir, std::string(asset::kTwiceFolder) + "/" + name), 2 * w, 2 * h, fill);
    };
    // Rewrites the level data with one change to the default levels. The vector counts from 0 and
    // the keys from 1, so l[3] is what the messages call level_4.
    auto levels = [&](Path dir, const std::function<void(std::vector<fixture::Level>&)>& change) {
        std::vector<fixture::Level> l = fixture::defaultLevels();
        change(l);
        fixture::writeText(at(dir, "GetData.plist"), fixture::levelDataXml(l));
    };
    // The last number is the count of faults, which depends on how far a change reaches. The x or
    // y of a level is one text used for many of its pieces, so a single bad value gives 4 or 12
    // faults; removing one file gives 1. The exit button case lies just under its limit: 79 x 0.80
    // = 63.2, less than the 64 needed.
    const Case cases[] = {
        {"file removed", [&](Path d) { fs::remove(at(d, "Navkar_Sound_3.mp3")); }, "Navkar_Sound_3.mp3", "missing", 1},
        {"level piece removed", [&](Path d) { fs::remove(at(d, "main_text_9_14.png")); }, "main_text_9_14.png",
         "missing", 1},
        {"background of the wrong size", [&](Path d) { picture(d, "Navkar_bg_ipad.png", 1000, 768); },
         "Navkar_bg_ipad.png", "1024 x 768", 1},
        {"text_1 sizes differ", [&](Path d) { picture(d, "text_1_3.png", 120, 40); }, "text_1_3.png",
         "one size", 1},
        {"text_2 sizes differ", [&](Path d) { picture(d, "text_2_4.png", 100, 101); },
         "text_2_4.png", "one size", 1},
        {"timer frame differs", [&](Path d) { picture(d, "StartScreen_Timer7.png", 99, 100); },
         "StartScreen_Timer7.png", "one size", 1},
        {"balloon frame differs", [&](Path d) { picture(d, "balloon2_3.png", 100, 90); },
         "balloon2_3.png", "one size", 1},
        {"balloon as wide as the screen",
         [&](Path d) {
             // The balloon and its five frames are widened together, so they still agree in size
             // and the width is the sole problem. Each of the six is then named, which makes 6
             // faults.
             picture(d, "balloon4.png", 1024, 100);
             for (int f = 1; f <= 5; ++f)
                 picture(d, "balloon4_" + std::to_string(f) + ".png", 1024, 100);
         },
         "balloon4.png", "narrower than 1024", 6},
        {"colouring page without a transparent inside",
         [&](Path d) { picture(d, "Color_book_5.png", 690, 650, Fill::Opaque); }, "Color_book_5.png",
         "transparent", 1},
        {"colouring page without outlines",
         [&](Path d) { picture(d, "Color_book_6.png", 690, 650, Fill::Transparent); },
         "Color_book_6.png", "opaque", 1},
        {"colouring page of the wrong size",
         [&](Path d) { picture(d, "Color_book_24.png", 650, 690, Fill::Outlined); },
         "Color_book_24.png", "690 x 650", 1},
        {"truncated PNG", [&](Path d) { fixture::writeText(at(d, "boy.png"), "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"); },
         "boy.png", "not a readable PNG", 1},
        {"MP3 that is text", [&](Path d) { fixture::writeText(at(d, "arrow.mp3"), "RIFF....WAVE"); }, "arrow.mp3",
         "not an MP3", 1},
        {"empty file", [&](Path d) { fixture::writeText(at(d, "pickShape.mp3"), ""); }, "pickShape.mp3", "empty", 1},
        {"recitation too long",
         [&](Path d) {
             // The copy already holds a recitation of this name; without overwrite_existing,
             // copy_file would throw.
             fs::copy_file(fixture::longRecitation(), at(d, "Navkar_Sound_8.mp3"), fs::copy_options::overwrite_existing);
         },
         "Navkar_Sound_8.mp3", "3.63 s", 1},
        {"level data malformed", [&](Path d) { fixture::writeText(at(d, "GetData.plist"), "<plist>\n<dict>\n<key>"); },
         "GetData.plist", "line ", 1},
        {"level data without Image",
         [&](Path d) { fixture::writeText(at(d, "GetData.plist"), "<plist><dict/></plist>"); }, "GetData.plist",
         "\"Image\"", 1},
        {"gap in a level's keys", [&](Path d) { levels(d, [](auto& l) { l[3].mainKeys = {"1", "2", "4"}; }); },
         "GetData.plist", "level_4_main keys must run \"1\"..\"n\" without gaps; \"3\" is missing", 1},
        {"level key that is not a number",
         [&](Path d) { levels(d, [](auto& l) { l[0].mainKeys = {"1", "02"}; }); }, "GetData.plist", "\"02\"", 1},
        {"level with too many pieces",
         [&](Path d) {
             levels(d, [](auto& l) {
                 // Fifteen keys from "1" to "15" without a gap break the limit of 14 and no other
                 // rule for keys.
                 l[2].mainKeys.clear();
                 for (int i = 1; i <= 15; ++i)
                     l[2].mainKeys.push_back(std::to_string(i));
                 // The penal dict gets the same keys, otherwise it would lack some and add a
                 // second fault.
                 l[2].penalKeys = l[2].mainKeys;
             });
         },
         "GetData.plist", "at most 14", 1},
        {"penal dict short of a key", [&](Path d) { levels(d, [](auto& l) { l[1].penalKeys.pop_back(); }); },
         "GetData.plist", "level_2_penal lacks the key \"3\"", 1},
        {"X off the screen", [&](Path d) { levels(d, [](auto& l) { l[4].x = "<integer>2000</integer>"; }); },
         "GetData.plist", "level_5_main/1 X = 2000 is outside 0..1024", 12},
        {"Y not digits", [&](Path d) { levels(d, [](auto& l) { l[0].y = "<string>12a</string>"; }); }, "GetData.plist",
         "Y must be an integer or a string of digits", 4},
        {"Y as a real", [&](Path d) { levels(d, [](auto& l) { l[0].y = "<real>12.5</real>"; }); }, "GetData.plist",
         "Y must be an integer or a string of digits", 4},
        {"particle texture not in the pack",
         [&](Path d) { fixture::writeText(at(d, "correct_shape4.plist"), fixture::particleXml("<integer>5</integer>", "nothere.png")); },
         "correct_shape4.plist", "\"nothere.png\"", 1},
        {"particle file without particles",
         [&](Path d) { fixture::writeText(at(d, "fruit.plist"), fixture::particleXml("<integer>0</integer>", "dot.png")); },
         "fruit.plist", "maxParticles", 1},
        {"particle file without a texture",
         [&](Path d) { fixture::writeText(at(d, "correct_shape1.plist"), fixture::particleXml("<real>9</real>", "")); },
         "correct_shape1.plist", "no texture", 1},
        {"tap target too small after its scale", [&](Path d) { picture(d, "next.png", 91, 120); },
         "next.png", "at least 64 x 64", 1},
        {"tap target too flat", [&](Path d) { picture(d, "Sub_boy_2.png", 200, 63); },
         "Sub_boy_2.png", "at least 64 x 64", 1},
        {"exit button just too small", [&](Path d) { picture(d, "exit_no.png", 79, 100); },
         "exit_no.png", "0.80 x 0.85", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = freshPack(c.what);
        c.breakPack(dir);
        const asset::AssetReport report = asset::checkAssetPack(dir);
        // The exact count shows that a breakage neither hides a fault nor sets off unrelated ones.
        EXPECT_EQ(report.faults.size(), c.faults) << describe(report);
        // The loop must stop here on an empty list, because front() on it is undefined.
        ASSERT_FALSE(report.faults.empty());
        // Where a case gives several faults, the first stands for them all; the count above covers
        // the rest.
        const asset::AssetFault& first = report.faults.front();
        EXPECT_EQ(first.file, c.file) << describe(report);
        EXPECT_NE(first.problem.find(c.fragment), std::string::npos) << describe(report);
    }
}

// The other side of the limits above: values that lie exactly on an edge, or look wrong but are
// allowed, must give no fault at all.
TEST_F(AssetCheckerTest, EdgesThatStillPass)
{
    using Path = const std::string&;
    auto at = [](Path dir, const std::string& name) { return (fs::path(dir) / name).string(); };
    // A picture changed at both sizes, so that only the 1x fault shows.
    auto picture = [&](Path dir, const std::string& name, int w, int h, Fill fill = Fill::Opaque) {
        fixture::writePicture(at(dir, name), w, h, fill);
        fixture::writePicture(at(dir, std::string(asset::kTwiceFolder) + "/" + name), 2 * w, 2 * h, fill);
    };
    const std::pair<const char*, std::function<void(Path)>> cases[] = {
        // 92 x 0.7 = 64.4 and 80 x 0.8 = 64: exactly big enough counts.
        {"tap targets at the limit",
         [&](Path d) {
             picture(d, "prev.png", 92, 92);
             // The height passes by its own scale, the 0.85 named in the exit button's case: 76 x
             // 0.85 = 64.6. At 0.8 it would be 60.8 and too small.
             picture(d, "exit_more.png", 80, 76);
         }},
        {"missing particle texture with embedded data",
         [&](Path d) {
             // The named picture is as absent as in the failing case above; the embedded data in
             // the third argument makes the difference.
             fixture::writeText(at(d, "correct_shape2.plist"),
                                fixture::particleXml("<string>30</string>", "gone.png", "H4sIAAAAAAAAA2NgAAAAAP//"));
         }},
        {"coordinates at the screen edges", [&](Path d) {
             std::vector<fixture::Level> l = fixture::defaultLevels();
             // Both ends of each range count as on the screen: X may be 0 or 1024 and Y 0 or 768.
             // Integers and strings of digits are mixed, since both forms are accepted.
             l[0].x = "<string>1024</string>";
             l[0].y = "<integer>0</integer>";
             l[1].x = "<integer>0</integer>";
             l[1].y = "<string>768</string>";
             // The rule works one way: penal must have every key of main, but may have more.
             l[2].penalKeys.push_back("99");  // extra slots are allowed
             fixture::writeText(at(d, "GetData.plist"), fixture::levelDataXml(l));
         }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        const std::string dir = freshPack(what);
        change(dir);
        const asset::AssetReport report = asset::checkAssetPack(dir);
        EXPECT_TRUE(report.ok()) << describe(report);
    }
}

// Fixes the exact text of a report, first from one filled by hand and so independent of any pack,
// then the behaviour for a folder that does not exist.
TEST_F(AssetCheckerTest, ReportListsFaultsThenASummary)
{
    asset::AssetReport report;
    report.filesChecked = 7;
    EXPECT_EQ(asset::formatReport(report), "checked 7 files: no faults\n");
    // The faults keep the order they were given, and the count of files in the summary stays at 7
    // whatever the faults.
    report.faults = {{"a.png", "missing"}, {"b.mp3", "is empty"}};
    EXPECT_EQ(asset::formatReport(report), "a.png: missing\nb.mp3: is empty\nchecked 7 files: 2 faults\n");

    const std::string nowhere = (testsupport::tempFolder() / "no_such_pack").string();
    const asset::AssetReport missing = asset::checkAssetPack(nowhere);
    // A pack that is not there is one fault naming the folder, not one for each file it should
    // hold. The assertion also guards the index below.
    ASSERT_EQ(missing.faults.size(), 1u);
    EXPECT_EQ(missing.faults[0].file, nowhere);
}

// Several files are removed at once, to show that the checker goes on after the first missing one.
TEST_F(AssetCheckerTest, RemovedFilesAreAllNamedInCatalogOrder)
{
    const std::string dir = freshPack("many removed");
    for (const char* name : {"StartScreen_BG.png", "Sub_text_4_3.png", "Tirth_photo_16.png"})
        fs::remove(fs::path(dir) / name);
    const asset::AssetReport report = asset::checkAssetPack(dir);
    // The twins of the three pictures are still in 2x and add no faults of their own, so three
    // removals give exactly three.
    ASSERT_EQ(report.faults.size(), 3u) << describe(report);
    EXPECT_EQ(report.faults[0].file, "StartScreen_BG.png");
    EXPECT_EQ(report.faults[1].file, "Sub_text_4_3.png");
    EXPECT_EQ(report.faults[2].file, "Tirth_photo_16.png");
    EXPECT_EQ(report.filesChecked, s_fileCount) << "a missing file still counts as looked at";
}

// Reads in binary so that no byte of a picture is converted; a file that cannot be opened gives an
// empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole file. The unnamed stream closes at the end of the statement, so the bytes are
// written out before the checker reads them.
void writeAll(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

/// Marks a PNG as the generator marks a picture it scaled from an override: a text chunk after IHDR.
void markScaled(const fs::path& path, const std::string& source)
{
    std::string png = readAll(path);
    // The chunk's type, then its keyword, a zero byte and the text. The zero is added as a
    // one-character string because a literal would end at it.
    const std::string body = "tEXtvelmora-scaled-from" + std::string(1, '\0') + source;
    // PNG stores its numbers with the highest byte first, whatever the machine's own order.
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    // The checksum covers the type and the data but not the length. It has to be right, or the
    // chunk would count as damaged.
    const auto crc = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    // IHDR ends at byte 33: 8 for the signature, then 4 length, 4 type, 13 data and 4 checksum.
    // The length leaves out the type's 4 bytes: for "boy.png" the body is 4 + 19 + 1 + 7 = 31
    // bytes and the length written is 27.
    png.insert(33, be32(static_cast<std::uint32_t>(body.size() - 4)) + body + be32(crc));
    writeAll(path, png);
}

TEST_F(AssetCheckerTest, EveryPictureHasItsTwinAtTwiceTheSizeAndNothingElseIsIn2x)
{
    using Path = const std::string&;
    // Language folders lie inside 2x, so "hi/Sub_text_1_1.png" becomes 2x/hi/Sub_text_1_1.png.
    auto twin = [](Path d, const std::string& name) { return fs::path(d) / asset::kTwiceFolder / name; };
    struct Case {
        const char* what;
        std::function<void(Path)> breakPack;
        std::vector<std::string> files;  ///< every fault's file, in order
        const char* fragment;            ///< in the first fault's problem
    };
    // Most rows spoil one twin and leave its 1x picture whole, so the fault must carry the 2x
    // name. The twin of 2048 x 1537 is a single row above the right size, yet the budget is what
    // gets reported, not the mismatch. With the whole 2x folder gone there is one fault for the
    // folder, not one for each picture.
    const Case cases[] = {
        {"a twin removed", [&](Path d) { fs::remove(twin(d, "boy.png")); }, {"2x/boy.png"},
         "missing: boy.png has no picture at twice the size"},
        {"a language's twin removed", [&](Path d) { fs::remove(twin(d, "hi/Sub_text_1_1.png")); },
         {"2x/hi/Sub_text_1_1.png"}, "missing: hi/Sub_text_1_1.png"},
        {"a twin left at the 1x size", [&](Path d) { fixture::writePicture(twin(d, "next.png").string(), 100, 100); },
         {"2x/next.png"}, "is 100 x 100 pixels; twice next.png (100 x 100) is 200 x 200"},
        {"a twin a row short",
         [&](Path d) { fixture::writePicture(twin(d, "Color_book_3.png").string(), 1380, 1299, Fill::Outlined); },
         {"2x/Color_book_3.png"}, "is 1380 x 1299 pixels; twice Color_book_3.png (690 x 650) is 1380 x 1300"},
        {"a twin over the picture budget",
         [&](Path d) { fixture::writePicture(twin(d, "Navkar_bg_ipad.png").string(), 2048, 1537); },
         {"2x/Navkar_bg_ipad.png"}, "over the picture budget: 2048 x 1537"},
        {"a twin cut short",
         [&](Path d) {
             const std::string png = readAll(twin(d, "boy.png"));
             // The closing IEND chunk takes 12 bytes, so cutting 20 removes it and the last 8
             // bytes of the chunk before.
             writeAll(twin(d, "boy.png"), png.substr(0, png.size() - 20));
         },
         {"2x/boy.png"}, "not a readable PNG (it ends before its last chunk)"},
        {"a twin with a damaged byte",
         [&](Path d) {
             std::string png = readAll(twin(d, "boy.png"));
             // find gives the place of the chunk's type; 4 bytes of type and 2 of data further on
             // is the third data byte. One flipped bit leaves the length as it was, so the
             // checksum is what gives it away.
             png[png.find("IDAT") + 6] ^= 0x10;
             writeAll(twin(d, "boy.png"), png);
         },
         {"2x/boy.png"}, "its IDAT chunk is damaged"},
        {"a twin of no picture", [&](Path d) { fixture::writePicture(twin(d, "boyy.png").string(), 200, 200); },
         {"2x/boyy.png"}, "has no picture boyy.png at 1x"},
        // At twice the size the app would show it in Gujarati where 1x shows the English picture.
        {"a language twin the language lacks at 1x",
         [&](Path d) { fs::copy_file(twin(d, "boy.png"), twin(d, "gu/boy.png")); }, {"2x/gu/boy.png"},
         "has no picture gu/boy.png at 1x"},
        {"a sound in 2x", [&](Path d) { fs::copy_file(fs::path(d) / "arrow.mp3", twin(d, "arrow.mp3")); },
         {"2x/arrow.mp3"}, "2x/ holds only the pack's pictures"},
        {"no pictures at twice the size", [&](Path d) { fs::remove_all(fs::path(d) / asset::kTwiceFolder); }, {"2x/"},
         "no pictures at twice the size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string dir = freshPack(c.what);
        c.breakPack(dir);
        const asset::AssetReport report = asset::checkAssetPack(dir);
        std::vector<std::string> files;
        for (const asset::AssetFault& f : report.faults)
            files.push_back(f.file);
        // The whole list is compared, so an extra fault, a lost one or a changed order fails the
        // case.
        EXPECT_EQ(files, c.files) << describe(report);
        // The comparison above does not stop the test, so the list may be empty here; the
        // remaining cases still run.
        if (!report.faults.empty()) {
            EXPECT_NE(report.faults.front().problem.find(c.fragment), std::string::npos) << describe(report);
        }
    }
}

// Covers both directions: a 2x picture enlarged from the 1x one, and a 1x picture reduced from the
// 2x one.
TEST_F(AssetCheckerTest, APictureScaledFromAnOverrideOfTheOtherSizeIsANoteNotAFault)
{
    const std::string dir = freshPack("scaled");
    markScaled(fs::path(dir) / asset::kTwiceFolder / "boy.png", "boy.png");
    markScaled(fs::path(dir) / "Sub_boy_1.png", "2x/Sub_boy_1.png");
    const asset::AssetReport report = asset::checkAssetPack(dir);
    // Notes leave ok() true, so a pack with scaled pictures still passes.
    EXPECT_TRUE(report.ok()) << describe(report);
    ASSERT_EQ(report.notes.size(), 2u) << describe(report);
    // The notes follow the checker's order, not the order of marking: Sub_boy_1.png was marked
    // second.
    EXPECT_EQ(report.notes[0].file, "Sub_boy_1.png");
    EXPECT_NE(report.notes[0].problem.find("2x/Sub_boy_1.png"), std::string::npos);
    // This note must stand directly before the summary, which shows that notes are printed ahead
    // of the "checked" line.
    EXPECT_NE(describe(report).find("2x/boy.png: note: scaled by the generator from the artist's boy.png "
                                    "(an override at one size only)\nchecked "),
              std::string::npos)
        << describe(report);
}

// Replaces the pack's real language folders with two small sets made here, so the expected names
// do not depend on which files the app translates.
TEST_F(AssetCheckerTest, EachLanguageHoldsItsOwnFileOfEveryNameWithWordsAndIsCheckedAsTheAppSeesIt)
{
    // A fixture's languages: Hindi translates the chooser's captions; Gujarati those and the Navkar lines.
    static constexpr const asset::Pattern* kHindi[] = {&asset::ChooserEntryLabel};
    static constexpr const asset::Pattern* kGujarati[] = {&asset::ChooserEntryLabel, &asset::NavkarLineText};
    // Handed to checkAssetPack in place of its default list; the text "Hindi" or "Gujarati" is
    // what the messages call the language.
    const asset::LanguageFiles languages[] = {{"hi", "Hindi", kHindi}, {"gu", "Gujarati", kGujarati}};
    // Makes a fresh pack with just the two languages above, and returns its folder with the change
    // in its number of files.
    auto withLanguages = [&](const std::string& label) {
        const std::string dir = freshPack(label);
        // Goes down for every file removed and up for every file copied, so it can be negative and
        // is added to s_fileCount as it stands.
        int copied = 0;
        const fs::path twice = fs::path(dir) / asset::kTwiceFolder;
        for (const asset::LanguageFiles& l : asset::languageFiles()) {
            // Both sizes are cleared; twins left behind would have no 1x picture and count as
            // faults. Walking a folder that does not exist throws, so the master pack must have
            // these folders at both sizes.
            for (const fs::path& folder : {fs::path(dir) / l.folder, twice / l.folder}) {
                // Folders are met on the walk too but are not files to be checked, so they do not
                // change the count.
                for (const auto& entry : fs::recursive_directory_iterator(folder))
                    copied -= entry.is_regular_file() ? 1 : 0;
                fs::remove_all(folder);
            }
        }
        for (const asset::LanguageFiles& l : languages) {
            // copy_file does not create folders, so they must exist before the loop below.
            fs::create_directories(fs::path(dir) / l.folder);
            fs::create_directories(twice / l.folder);
            for (const asset::Pattern* p : l.patterns)
                for (const std::string& name : p->names()) {
                    // The English file serves as its own translation: the checker needs a valid
                    // file of that name, not different words.
                    fs::copy_file(fs::path(dir) / name, fs::path(dir) / l.folder / name);
                    ++copied;
                    // 2x may hold only pictures, so a name with another ending gets no copy there.
                    if (fs::path(name).extension() == ".png") {
                        fs::copy_file(twice / name, twice / l.folder / name);
                        ++copied;
                    }
                }
        }
        return std::make_pair(dir, copied);
    };

    const auto [complete, copied] = withLanguages("languages complete");
    const asset::AssetReport whole = asset::checkAssetPack(complete, languages);
    EXPECT_TRUE(whole.ok()) << describe(whole);
    EXPECT_EQ(whole.filesChecked, s_fileCount + copied) << "each language's own files are looked at too";

    using Path = const std::string&;
    struct Case {
        const char* what;
        std::function<void(Path)> breakPack;
        std::vector<std::string> files;  ///< every fault's file, in order
        const char* fragment;            ///< in the first fault's problem
    };
    // A file a language need not have is still checked when present: the Hindi recording is
    // outside kHindi and fails for its length, not for being there. With the Hindi folder gone all
    // 18 captions are named, while their twins in 2x add nothing.
    const Case cases[] = {
        {"a translation missing", [](Path d) { fs::remove(fs::path(d) / "gu" / "Sub_text_2_3.png"); },
         {"gu/Sub_text_2_3.png"}, "its words differ in Gujarati"},
        {"a language's file broken", [](Path d) { fixture::writeText((fs::path(d) / "hi" / "Sub_text_1_1.png").string(), "no"); },
         {"hi/Sub_text_1_1.png"}, "not a readable PNG"},
        {"a language's own recording too long",
         [](Path d) { fs::copy_file(fixture::longRecitation(), fs::path(d) / "hi" / "Navkar_Sound_1.mp3"); },
         {"hi/Navkar_Sound_1.mp3"}, "lock time"},
        {"a broken English file is named once, not again for each language",
         [](Path d) { fixture::writeText((fs::path(d) / "Tirth_photo_3.png").string(), "no"); },
         {"Tirth_photo_3.png"}, "not a readable PNG"},
        {"a misspelt translation, which the app would never read",
         [](Path d) { fixture::writeText((fs::path(d) / "gu" / "Sub_text_9_9.png").string(), "x"); },
         {"gu/Sub_text_9_9.png"}, "no file of the pack"},
        {"a language's folder gone",
         [](Path d) { fs::remove_all(fs::path(d) / "hi"); },
         {"hi/Sub_text_1_1.png", "hi/Sub_text_1_2.png", "hi/Sub_text_2_1.png", "hi/Sub_text_2_2.png",
          "hi/Sub_text_2_3.png", "hi/Sub_text_3_1.png", "hi/Sub_text_3_2.png", "hi/Sub_text_4_1.png",
          "hi/Sub_text_4_2.png", "hi/Sub_text_4_3.png", "hi/Sub_text_5_1.png", "hi/Sub_text_5_2.png",
          "hi/Sub_text_7_1.png", "hi/Sub_text_7_2.png", "hi/Sub_text_8_1.png", "hi/Sub_text_8_2.png",
          "hi/Sub_text_9_1.png", "hi/Sub_text_9_2.png"},
         "differ in Hindi"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The count of files does not matter for these cases, so only the folder is kept.
        const std::string dir = withLanguages(c.what).first;
        c.breakPack(dir);
        // The same languages must be passed again, or the check would expect the files of the
        // default list.
        const asset::AssetReport report = asset::checkAssetPack(dir, languages);
        std::vector<std::string> files;
        for (const asset::AssetFault& f : report.faults)
            files.push_back(f.file);
        EXPECT_EQ(files, c.files) << describe(report);
        if (!report.faults.empty()) {
            EXPECT_NE(report.faults.front().problem.find(c.fragment), std::string::npos) << describe(report);
        }
    }
}

// The pack in the repository must pass; this fails until the pack is complete.
TEST(CommittedPack, CommittedPackPasses)
{
    // Checks the source folder in place, with the default languages, and changes nothing in it.
    const asset::AssetReport report = asset::checkAssetPack(VELMORA_SOURCE_ASSETS);
    EXPECT_TRUE(report.ok()) << describe(report);
}

} // namespace
