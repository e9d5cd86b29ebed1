/*
 * Gives script text to parseScript() and checks the commands or the error that come back. A script
 * holds one command to a line; a good one yields commands with their name, line and numbers, and a
 * bad one yields a single error with the file name passed in.
 */
#include "host/headless/Script.h"

#include <gtest/gtest.h>

using host::parseScript;

TEST(Script, ParsesCommandsSkippingCommentsAndBlankLines)
{
    const auto s = parseScript("# start\nseed 3\n\nwait 0.5  # half a second\ntap 512 384\ndrag 1 2 3 4 5\nkey back\n"
                               "setting viewScale bool true\nsetting scaleRate float 0.9\nhost lack showInterstitial\ndump\n",
                               "s.txt");
    ASSERT_TRUE(s.ok) << s.error;
    ASSERT_EQ(s.commands.size(), 9u);
    EXPECT_EQ(s.commands[0].name, "seed");
    EXPECT_EQ(s.commands[1].line, 4);
    EXPECT_DOUBLE_EQ(s.commands[1].numbers[0], 0.5);
    EXPECT_EQ(s.commands[3].numbers.size(), 5u);
    EXPECT_DOUBLE_EQ(s.commands[4].numbers[0], 6) << "back is key code 6";
    // A float setting's value goes into `numbers`, after a name that is not a number.
    EXPECT_DOUBLE_EQ(s.commands[6].numbers[0], 0.9);
}

TEST(Script, AnErrorNamesTheFileAndLine)
{
    struct Case {
        const char* text;
        const char* error;
    };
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
