/*
 * Feeds short script texts to host::parseScript and checks either the commands that come back or
 * the exact wording of the error. The second argument is only the name that messages start with,
 * so most tests touch no file. Each refused text has a single fault, and its message is compared
 * whole, except for the values of globals, where only the refusal is checked. Accepted texts sit
 * at the edges of the ranges, so that a limit moved by a little is noticed. The last test also
 * writes a real file, to check that host::readScript keeps the same size limit.
 */
#include "host/headless/Script.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

using host::parseScript;

TEST(Script, ParsesCommandsSkippingCommentsAndBlankLines)
{
    const auto s = parseScript("# start\nseed 3\n\nwait 0.5  # half a second\ntap 512 384\ndrag 1 2 3 4 5\nkey back\n"
                               "setting viewScale bool true\nsetting scaleRate float 0.9\nhost lack showInterstitial\ndump\n",
                               "s.txt");
    // These two stop the test on failure, because the checks below index into the commands and
    // would read past the end of a shorter list.
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[0].name, "seed");
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_DOUBLE_EQ(s.commands[1].numbers[0], 0.5);
    EXPECT_EQ(s.commands[3].numbers.size(), 5u);
    EXPECT_DOUBLE_EQ(s.commands[4].numbers[0], 6) << "back is key code 6";
    // The seventh command is the second setting. Its name and type are not among its numbers, so
    // the value comes first.
    EXPECT_DOUBLE_EQ(s.commands[6].numbers[0], 0.9);
}

TEST(Script, AnErrorNamesTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // The valid first line in the case of 'fly' and the blank lines before 'wait soon' show that
    // the number is that of the faulty line, not a count of commands.
    for (const Case c : {Case{"wait 1\nfly 3 4\n", "s.txt:2: unknown command 'fly'"},
                         Case{"tap 1\n", "s.txt:1: 'tap' takes 2 arguments"},
                         Case{"\n\nwait soon\n", "s.txt:3: 'soon' is not a number"},
                         Case{"frames 2.5\n", "s.txt:1: 'frames' takes a whole number"},
                         Case{"setting x int 3\n", "s.txt:1: a setting is 'bool' or 'float'"},
                         Case{"setting x bool maybe\n", "s.txt:1: a bool setting is 'true' or 'false'"},
                         Case{"key home\n", "s.txt:1: 'key' takes 'back' or a key code"},
                         Case{"host call x\n", "s.txt:1: 'host' takes 'lack' or 'offer' and a method name"},
                         Case{"drag 1 2 3 4 0\n", "s.txt:1: 'drag' takes a whole number of steps, at least 1"}}) {
        const auto s = parseScript(c.text, "s.txt");
        EXPECT_FALSE(s.ok) << c.text;
        EXPECT_EQ(s.error, c.error);
    }
}

// Numbers the runner could not carry out as written (its counters are int, seeds 64 bits) are an
// error of their line; before, they were cast regardless: undefined, or a command that did nothing.
TEST(Script, NumbersOutOfTheirRangeAreAnErrorOfTheirLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
    // 2^64 is about 1.845e19, so 2e19 is just too large for a seed. The limit of a wait is in
    // frames: 2147483647 / 60 gives 35791394 whole seconds. Infinities and nan are refused as
    // numbers, before any range is looked at.
    for (const Case c : {Case{"seed inf\n", "s.txt:1: 'inf' is not a number"},
                         Case{"seed 2e19\n", "s.txt:1: 'seed' takes a whole number below 2^64"},
                         Case{"frames 1e19\n", "s.txt:1: 'frames' takes at most 2147483647 frames"},
                         Case{"frames 3000000000\n", "s.txt:1: 'frames' takes at most 2147483647 frames"},
                         Case{"key 3000000000\n", "s.txt:1: 'key' takes a key code of at most 2147483647"},
                         Case{"drag 0 0 1 1 3000000000\n", "s.txt:1: 'drag' takes at most 2147483647 steps"},
                         Case{"wait 1e300\n", "s.txt:1: 'wait' takes at most 2147483647 frames (35791394 seconds)"},
                         Case{"wait nan\n", "s.txt:1: 'nan' is not a number"},
                         Case{"tap 1 -inf\n", "s.txt:1: '-inf' is not a number"},
                         Case{"setting k float nan\n", "s.txt:1: 'nan' is not a number"},
                         // Finite here, but a touch's point is a float: these would arrive as infinity.
                         Case{"move 1e300 400\n", "s.txt:1: a point's coordinates are at most 3.4e38 either way"},
                         Case{"tap 0 -1e39\n", "s.txt:1: a point's coordinates are at most 3.4e38 either way"},
                         Case{"drag 0 0 1e300 1\n", "s.txt:1: a point's coordinates are at most 3.4e38 either way"},
                         Case{"touch 1 moved 5 1e40\n", "s.txt:1: a point's coordinates are at most 3.4e38 either way"}}) {
        const auto s = parseScript(c.text, "s.txt");
        EXPECT_FALSE(s.ok) << c.text;
        EXPECT_EQ(s.error, c.error);
    }
    // The largest values still accepted. 1e19 lies above the signed 64-bit range but below 2^64,
    // and 35791394.1 seconds is 2147483646 frames, one below the limit.
    const auto edges = parseScript("seed 1e19\nframes 2147483647\nkey 2147483647\ndrag 0 0 1 1 2147483647\n"
                                   "wait 35791394.1\nmove 3e38 -3e38\n",
                                   "s.txt");
    ASSERT_TRUE(edges.ok) << edges.error;
    EXPECT_DOUBLE_EQ(edges.commands[0].numbers[0], 1e19);
}

TEST(Script, AGlobalsValueMustFitAWholeNumberOfTheRunner)
{
    for (const char* text : {"global level_count 1e10\n", "global level_count -3e9\n", "global level_count inf\n"})
        EXPECT_FALSE(parseScript(text, "s.txt").ok) << text;
    // Both ends of a 32-bit int are accepted, the negative one reaching one further than the
    // positive.
    const auto s = parseScript("global level_count -2147483648\nglobal level_count 2147483647\n", "s.txt");
    EXPECT_TRUE(s.ok) << s.error;
}

// A script is outside input: a 50 MB token once made a 50 MB message, and 5M lines were all held.
// Quoted input is cut (where a character starts) and a script has a size it may not pass.
TEST(Script, HugeInputMakesShortMessagesAndAnOversizedScriptIsRefused)
{
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string token(50000, 'x');
    // One byte and then 40 characters of three bytes each, 121 bytes in all. A cut at 60 bytes
    // would split a character, since they end at 58 and 61, so the message keeps 'a' and 19 whole
    // characters: 1 + 57 = 58 bytes.
    std::string euros = "a";
    for (int i = 0; i < 40; ++i)
        euros += "\u20ac";
    // Each added line is 9 bytes long, so the loop stops at 1048581 bytes, 5 over the limit. All
    // its lines are valid, so only the size can be refused.
    std::string big;
    while (big.size() <= host::kMaxScriptBytes)
        big += "frames 0\n";
    const std::string cut = std::string(60, 'x') + "...";
    for (const Case& c : {Case{token + "\n", "s.txt:1: unknown command '" + cut + "' (50000 bytes)"},
                          Case{"wait " + token + "\n", "s.txt:1: '" + cut + "' (50000 bytes) is not a number"},
                          Case{"tap 1 " + euros + "\n", "s.txt:1: 'a" + euros.substr(1, 57) + "...' (121 bytes) is not a number"},
                          Case{big, "s.txt: the script is larger than 1048576 bytes"}}) {
        const auto s = parseScript(c.text, "s.txt");
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(s.error, c.error);
    }

    // From a file, no more than the limit is read.
    const std::string path = (testsupport::tempFolder("script-size") / "big.txt").string();
    // The unnamed stream closes at the end of the statement, so the whole text is on disk before
    // it is read.
    std::ofstream(path) << big;
    const auto file = host::readScript(path);
    EXPECT_FALSE(file.ok);
    EXPECT_EQ(file.error, path + ": the script is larger than 1048576 bytes");
    // Opening the file again empties it first. The cut falls on a multiple of 9, here 1048572
    // bytes; at the limit itself the last line would be a torn 'fram' and an error of its own.
    std::ofstream(path) << big.substr(0, host::kMaxScriptBytes - host::kMaxScriptBytes % 9);
    EXPECT_TRUE(host::readScript(path).ok) << "a script at the limit runs";
}
