/*
 * Pins the file names built by the asset catalogue's patterns. A pattern is used in two ways:
 * called with numbers it gives one name, while names() and allows() list or test the numbers it
 * accepts. The last test walks allPatterns() and so also reaches patterns that the others never
 * mention.
 */
#include "app/AssetCatalog.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(AssetCatalog, PatternsFormatTheirNames)
{
    EXPECT_EQ(asset::NavkarSound(3), "Navkar_Sound_3.mp3");
    EXPECT_EQ(asset::ChooserEntryLabel(7, 2), "Sub_text_7_2.png");
    EXPECT_EQ(asset::LessonItemSound(2, 30), "learning_Sound_2_30.mp3");
    EXPECT_EQ(asset::NavkarMatchTitle(), "match navkar mantra.png");
    EXPECT_EQ(asset::CorrectShapeParticles(9), "correct_shape9.plist");
    EXPECT_EQ(asset::Balloon(2), std::string(asset::kBalloonStem) + "2.png");
}

TEST(AssetCatalog, SparseNumberSetsListExactlyTheirNames)
{
    // The number 6 has no panel title, so the list must skip it instead of running straight from 1
    // to 9.
    EXPECT_EQ(asset::ChooserPanelTitle.names(),
              (std::vector<std::string>{"penal_txt_1.png", "penal_txt_2.png", "penal_txt_3.png", "penal_txt_4.png",
                                        "penal_txt_5.png", "penal_txt_7.png", "penal_txt_8.png", "penal_txt_9.png"}));
    const std::vector<std::string> labels = asset::ChooserEntryLabel.names();
    EXPECT_EQ(labels.size(), 18u);
    EXPECT_EQ(labels.front(), "Sub_text_1_1.png");
    EXPECT_EQ(labels.back(), "Sub_text_9_2.png");
    EXPECT_TRUE(asset::ChooserEntryLabel.allows(4, 3));
    EXPECT_FALSE(asset::ChooserEntryLabel.allows(5, 3));
    EXPECT_FALSE(asset::ChooserEntryLabel.allows(6, 1));

    // Lesson items follow the shared table: lesson 3 has none.
    const std::vector<std::string> items = asset::LessonItemPicture.names();
    // One term for each lesson that has items, 98 in all. The second term, 30, is the limit that
    // the allows(2, 30) and allows(2, 31) checks below probe from both sides.
    EXPECT_EQ(items.size(), 12u + 30 + 20 + 18 + 18);
    EXPECT_FALSE(asset::LessonItemPicture.allows(3, 1));
    EXPECT_TRUE(asset::LessonItemPicture.allows(2, 30));
    EXPECT_FALSE(asset::LessonItemPicture.allows(2, 31));
    EXPECT_EQ(asset::WorksheetItem.names().size(), 12u + 24 + 20 + 16 + 16);
    EXPECT_TRUE(asset::NavkarMatchPiece.names().empty()) << "level pieces come from the level data";
}

TEST(AssetCatalog, NoTwoEntriesMakeTheSameName)
{
    std::set<std::string> seen;
    for (const asset::Pattern* p : asset::allPatterns())
        for (const std::string& name : p->names())
            EXPECT_TRUE(seen.insert(name).second) << name << " appears twice";
    // Keeps the loop from passing on nothing: an empty pattern list would have no duplicates
    // either.
    EXPECT_GT(seen.size(), 500u);
}

} // namespace
