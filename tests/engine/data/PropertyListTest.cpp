#include "support/TempFolder.h"
#include "engine/data/PropertyList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

using engine::PlistValue;

TEST(PropertyList, ReadsEveryTypeAndNesting)
{
    const char* xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <!-- a comment is skipped -->
  <key>name</key><string>Navkar &amp; more</string>
  <key>blank</key><string>  </string>
  <key>empty</key><string/>
  <key>count</key><integer>-42</integer>
  <key>scale</key><real>0.75</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>blob</key><data>
    SGVs
    bG8=
  </data>
  <key>when</key><date>2020-01-02T03:04:05Z</date>
  <key>list</key><array><integer>1</integer><dict><key>X</key><string>12</string></dict><array/></array>
  <key>nested</key><dict><key>inner</key><dict/></dict>
</dict>
</plist>)";
    const engine::PlistLoad load = engine::parsePropertyList(xml, "every.plist");
    ASSERT_TRUE(load.ok) << load.error;
    const PlistValue& root = load.value;
    ASSERT_TRUE(root.isDict());
    // Eleven counts the keys of the outer dict alone; the keys inside "list" and "nested" belong
    // to their own dicts.
    EXPECT_EQ(root.size(), 11u);
    EXPECT_EQ(root.find("name")->toString(), "Navkar & more");
    // Text made only of spaces must survive, although the white space between elements is dropped.
    EXPECT_EQ(root.find("blank")->toString(), "  ");
    EXPECT_EQ(root.find("empty")->toString(), "");
    EXPECT_TRUE(root.find("count")->isInteger());
    EXPECT_EQ(root.find("count")->toInt(), -42);
    EXPECT_TRUE(root.find("scale")->isReal());
    EXPECT_DOUBLE_EQ(root.find("scale")->toDouble(), 0.75);
    EXPECT_TRUE(root.find("on")->toBool());
    // The default passed is true, so a false result can only come from the file.
    EXPECT_FALSE(root.find("off")->toBool(true));
    EXPECT_EQ(root.find("blob")->type(), PlistValue::Type::Data);
    // Data stays as its base64 text, undecoded; only the line breaks and indentation inside the
    // element are gone.
    EXPECT_EQ(root.find("blob")->toString(), "SGVsbG8=");
    EXPECT_EQ(root.find("when")->type(), PlistValue::Type::Date);
    EXPECT_EQ(root.find("when")->toString(), "2020-01-02T03:04:05Z");

    const PlistValue& list = *root.find("list");
    ASSERT_TRUE(list.isArray());
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.array()[0].toInt(), 1);
    // The file holds this number as a <string>, so toInt has to convert it.
    EXPECT_EQ(list.array()[1].find("X")->toInt(), 12);
    EXPECT_TRUE(list.array()[2].isArray());
    EXPECT_EQ(list.array()[2].size(), 0u);
    EXPECT_TRUE(root.find("nested")->find("inner")->isDict());

    // Keys come back sorted; lookups on the wrong kind of value are harmless.
    EXPECT_EQ(root.dict().begin()->first, "blank");
    EXPECT_EQ(root.find("missing"), nullptr);
    EXPECT_EQ(list.find("X"), nullptr);
    EXPECT_TRUE(list.dict().empty());
    EXPECT_TRUE(root.array().empty());
}

TEST(PropertyList, LooseConversionsFollowTheFileTypesMix)
{
    // One value and what each conversion must give for it. A number too large for int falls back
    // in toInt alone: 5'000'000'000 gives 99 but still reads as 5e9. Fractions are cut toward
    // zero, so -3.9 gives -3. A string counts as a number only if all of it is one, spaces around
    // it aside: " 512 " gives 512 while "12px" gives the defaults. "NO" is false as a bool yet has
    // no numeric value.
    struct Case {
        PlistValue value;
        int asInt;
        double asDouble;
        bool asBool;
    };
    // Defaults are 99 / 99.5 / true, so a fallback shows.
    const Case cases[] = {
        {PlistValue::makeInteger(7), 7, 7.0, true},
        {PlistValue::makeInteger(0), 0, 0.0, false},
        {PlistValue::makeInteger(5'000'000'000), 99, 5e9, true},
        {PlistValue::makeReal(3.9), 3, 3.9, true},
        {PlistValue::makeReal(-3.9), -3, -3.9, true},
        {PlistValue::makeReal(0.0), 0, 0.0, false},
        {PlistValue::makeBool(true), 1, 1.0, true},
        {PlistValue::makeBool(false), 0, 0.0, false},
        {PlistValue::makeString(" 512 "), 512, 512.0, true},
        {PlistValue::makeString("-2.5"), -2, -2.5, true},
        {PlistValue::makeString("1e2"), 100, 100.0, true},
        {PlistValue::makeString("12px"), 99, 99.5, true},
        {PlistValue::makeString(""), 99, 99.5, true},
        {PlistValue::makeString("true"), 99, 99.5, true},
        {PlistValue::makeString("YES"), 99, 99.5, true},
        {PlistValue::makeString("1"), 1, 1.0, true},
        {PlistValue::makeString("0"), 0, 0.0, false},
        {PlistValue::makeString("NO"), 99, 99.5, false},
        {PlistValue::makeArray({}), 99, 99.5, true},
        {PlistValue::makeDict({}), 99, 99.5, true},
    };
    for (const Case& c : cases) {
        // The rows have no label, so the trace shows the value's text and type when one fails.
        SCOPED_TRACE("value \"" + c.value.toString() + "\" type " + std::to_string(static_cast<int>(c.value.type())));
        EXPECT_EQ(c.value.toInt(99), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.toDouble(99.5), c.asDouble);
        EXPECT_EQ(c.value.toBool(true), c.asBool);
    }
    EXPECT_EQ(PlistValue::makeInteger(-3).toString(), "-3");
    EXPECT_EQ(PlistValue::makeReal(0.5).toString(), "0.5");
    EXPECT_EQ(PlistValue::makeBool(true).toString(), "true");
}

TEST(PropertyList, EachFaultIsAnErrorNamingFileAndLine)
{
    struct Case {
        const char* what;
        const char* xml;
        const char* fragment;  // expected in the message besides "bad.plist:LINE:"
        int line;
    };
    const Case cases[] = {
        {"malformed", "<plist>\n<dict>\n<key>a</key>\n<string>x</strin>\n</dict></plist>", "malformed", 4},
        {"unclosed", "<plist>\n<dict>\n", "malformed", 2},
        {"wrong root", "<?xml version=\"1.0\"?>\n<dict/>", "not <plist>", 2},
        {"unknown element", "<plist>\n<dict>\n<key>a</key>\n<float>1</float>\n</dict>\n</plist>", "<float>", 4},
        {"key without value", "<plist><dict>\n<key>a</key>\n<key>b</key><true/>\n</dict></plist>", "\"a\"", 3},
        {"trailing key", "<plist><dict>\n<key>a</key><true/>\n<key>b</key>\n</dict></plist>", "\"b\"", 3},
        {"value without key", "<plist><dict>\n<true/>\n</dict></plist>", "<true>", 2},
        {"bad integer", "<plist>\n<array><integer>1</integer>\n<integer>12x</integer></array></plist>", "12x", 3},
        {"bad real", "<plist>\n\n<real>one</real></plist>", "bad <real>", 3},
        {"empty plist", "<plist>\n</plist>", "no value", 1},
        {"two values", "<plist><true/>\n<false/></plist>", "more than one", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const engine::PlistLoad load = engine::parsePropertyList(c.xml, "bad.plist");
        EXPECT_FALSE(load.ok);
        EXPECT_NE(load.error.find("bad.plist:" + std::to_string(c.line) + ":"), std::string::npos) << load.error;
        EXPECT_NE(load.error.find(c.fragment), std::string::npos) << load.error;
    }
}

TEST(PropertyList, ReadsFilesAndNamesAMissingOne)
{
    const std::filesystem::path dir = testsupport::tempFolder("plist_read");
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.plist").string();
    // The unnamed stream is destroyed at the end of this statement, which closes the file and
    // writes it out before it is read below.
    std::ofstream(good) << "<plist><dict><key>maxParticles</key><integer>30</integer></dict></plist>";
    const engine::PlistLoad load = engine::readPropertyList(good);
    ASSERT_TRUE(load.ok) << load.error;
    EXPECT_EQ(load.value.find("maxParticles")->toInt(), 30);

    // The second path exists but is a folder, so a check for existence alone would not catch it.
    for (const std::string& path : {(dir / "absent.plist").string(), dir.string()}) {
        const engine::PlistLoad missing = engine::readPropertyList(path);
        EXPECT_FALSE(missing.ok);
        EXPECT_NE(missing.error.find(path), std::string::npos) << missing.error;
    }
}

} // namespace
