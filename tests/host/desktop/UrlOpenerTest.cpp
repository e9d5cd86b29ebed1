/*
 * Checks which links may be opened and how the opener program is started for them. open first
 * refuses text that is no web link, then starts the program as a child and returns without waiting
 * for it to end. Small shell scripts take the program's place here and leave a file as evidence,
 * so a test calls waitAll before it looks. reap collects the children that have ended, and running
 * counts those not yet collected.
 */
#include "support/TempFolder.h"
#include "engine/LogCapture.h"
#include "host/desktop/UrlOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using host::UrlOpener;

namespace {

// An opener that writes each argument it is given on its own line into args.txt beside it.
std::filesystem::path recordingOpener(const std::string& sub)
{
    const std::filesystem::path dir = testsupport::tempFolder(sub);
    const std::filesystem::path script = dir / "opener.sh";
    // The first line written is the number of arguments. The folder comes from $0, so the working
    // directory does not matter. The unnamed stream closes at the end of this statement, before
    // the script is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/args.txt\"\n";
    // Without the execute permission the script could not be started.
    chmod(script.c_str(), 0755);
    return script;
}

// Returns the whole file, or an empty string when it cannot be opened.
std::string readFile(const std::filesystem::path& p)
{
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(UrlOpener, OnlyHttpAndHttpsLinksWithAHostAndNoSpacesOrControlCharactersAreOpenable)
{
    struct Case {
        const char* text;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org", true},
        {"https://example.org/apps?id=a.b&x=1#top", true},
        {"HTTPS://Example.org", true},
        {"http://user@example.org:8080/", true},
        {"http://[::1]:80/", true},
        {"https://example.org/a;b$(touch${IFS}x)`y`", true},
        {"Admob_Intertitial", false},
        {"", false},
        {"http://", false},
        {"https:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://[]/", false},
        {"http://[::1", false},
        {"http:example.org", false},
        {"ftp://example.org", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {" http://example.org", false},
        {"http://example.org/a b", false},
        {"http://example.org/\n--help", false},
        {"http://example.org\t", false},
        {"http://example.org/\x7f", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::isOpenableUrl(c.text), c.openable) << '"' << c.text << '"';
    EXPECT_FALSE(host::isOpenableUrl(std::string_view("http://a\0b", 10)));
}

TEST(UrlOpener, PassesTheLinkAsOneLiteralArgumentWithNoShellBetween)
{
    const std::filesystem::path opener = recordingOpener("literal");
    const std::filesystem::path dir = opener.parent_path();
    // Were a shell involved, this would run commands or split the text.
    const std::string tricky = "https://example.org/a;touch${IFS}pwned1'\"$(touch${IFS}pwned2)`id`&|*?";
    UrlOpener o(opener.string());
    ASSERT_EQ(o.open(tricky), UrlOpener::Result::Opened);
    // The script must have ended before its file is read, or the text could be missing or partial.
    o.waitAll();
    // A count of 1 and the unchanged text show that nothing was split or expanded.
    EXPECT_EQ(readFile(dir / "args.txt"), "1\n" + tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned2"));
    // touch creates its file in the child's working directory, so that is searched as well as the
    // script's folder.
    EXPECT_FALSE(std::filesystem::exists("pwned1"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_EQ(o.running(), 0u);
}

TEST(UrlOpener, RefusesWhatIsNotAWebLinkWithoutStartingTheOpener)
{
    const std::filesystem::path opener = recordingOpener("refused");
    UrlOpener o(opener.string());
    for (const char* text : {"Admob_Intertitial", "file:///etc/passwd", "-h", "http://x y"})
        EXPECT_EQ(o.open(text), UrlOpener::Result::Refused) << text;
    EXPECT_EQ(o.running(), 0u);
    // Gives an opener started by mistake the time to write its file, so that the next check would
    // see it.
    o.waitAll();
    EXPECT_FALSE(std::filesystem::exists(opener.parent_path() / "args.txt"));
}

TEST(UrlOpener, AMissingOpenerFailsWithOneLogLine)
{
    LogCapture log;
    UrlOpener o((testsupport::tempFolder("missing") / "no-such-opener").string());
    // The failed start has to come back from open itself, with no child left to count.
    EXPECT_EQ(o.open("https://example.org"), UrlOpener::Result::Failed);
    EXPECT_EQ(o.running(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.anyLineHas({"no-such-opener"}));
}

TEST(UrlOpener, ReapingNeverBlocksAndCollectsFinishedOpeners)
{
    const std::filesystem::path dir = testsupport::tempFolder("reap");
    const std::filesystem::path gate = dir / "gate";
    const std::filesystem::path script = dir / "slow.sh";
    // Runs until the test removes the gate, so the first reap surely finds it still running.
    std::ofstream(script) << "#!/bin/sh\nwhile [ -e '" << gate.string() << "' ]; do sleep 0.01; done\n";
    chmod(script.c_str(), 0755);
    // The gate must exist before the scripts start, or they would end at once and the count of two
    // would be left to chance.
    std::ofstream(gate) << "";

    UrlOpener o(script.string());
    ASSERT_EQ(o.open("http://example.org"), UrlOpener::Result::Opened);
    ASSERT_EQ(o.open("http://example.org/2"), UrlOpener::Result::Opened);
    o.reap();
    EXPECT_EQ(o.running(), 2u);
    // Both scripts loop until this, so waitAll before it would not return.
    std::filesystem::remove(gate);
    o.waitAll();
    EXPECT_EQ(o.running(), 0u);
    o.reap();  // nothing left: must not wait for children that are not ours
    EXPECT_EQ(o.running(), 0u);
}
