// What the desktop host does outside its window: its own settings key, the quit signals and the
// command line a grown-up reads.
#include "support/TempFolder.h"
#include "engine/data/Settings.h"
#include "host/common/DesktopSettings.h"
#include "host/desktop/QuitSignals.h"
#include "host/desktop/WindowKeys.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>

namespace {

// Runs a command through the shell and returns what it wrote to standard output; standard error is
// not collected. The result is empty when the pipe cannot be opened.
std::string output(const std::string& command)
{
    std::string out;
    // With pclose as the deleter, the pipe is closed and the child waited for on return; a null
    // pipe is not passed to the deleter.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    std::array<char, 512> buf{};
    // A read takes at most 511 characters, so a longer line comes in pieces that the appending
    // joins again.
    while (std::fgets(buf.data(), static_cast<int>(buf.size()), pipe.get()))
        out += buf.data();
    return out;
}

} // namespace

TEST(DesktopSettings, TheMuteIsKeptUnderTheHostsOwnKeyBesideTheAppsKeys)
{
    const std::string path = (testsupport::tempFolder("mute") / "settings.json").string();
    engine::Settings store;
    store.open(path);
    EXPECT_FALSE(host::storedMute(store)) << "sound is on until a grown-up mutes it";
    store.setBool("rectads", true);
    store.setFloat("scaleRate", 0.8f);
    ASSERT_TRUE(host::storeMute(store, true));

    // A second store reads the file afresh, so these checks see what reached the disk and not what
    // the first store holds in memory.
    engine::Settings reread;
    reread.open(path);
    EXPECT_TRUE(host::storedMute(reread));
    EXPECT_TRUE(reread.getBool("rectads"));
    EXPECT_FLOAT_EQ(reread.getFloat("scaleRate"), 0.8f);
    ASSERT_TRUE(host::storeMute(reread, false));
    // Opening the same path again must replace the mute the first store still remembers as true.
    store.open(path);
    EXPECT_FALSE(host::storedMute(store));
    for (const auto& e : store.entries())
        EXPECT_TRUE(e.key == host::kMutedKey || e.key == "rectads" || e.key == "scaleRate") << e.key;
}

TEST(WindowKeys, F2ActsOnlyForADevelopersStartAndNoOtherKeyButMuteChangesWhatIsStored)
{
    using host::WindowCommand;
    using host::WindowKey;
    struct Case {
        WindowKey key;
        bool debugKeys;
        WindowCommand command;
    };
    // F2 is tried with both values of the flag because its command depends on it; the unknown key
    // shows that the flag alone causes nothing.
    const Case cases[] = {
        {WindowKey::F2, false, WindowCommand::None},          {WindowKey::F2, true, WindowCommand::ToggleBanner},
        {WindowKey::F11, false, WindowCommand::ToggleFullscreen}, {WindowKey::M, false, WindowCommand::ToggleMute},
        {WindowKey::Other, false, WindowCommand::None},       {WindowKey::Other, true, WindowCommand::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::windowCommand(c.key, c.debugKeys), c.command)
            << static_cast<int>(c.key) << (c.debugKeys ? " with --debug-keys" : "");
}

TEST(QuitSignals, SigintAndSigtermAskToQuitAndThePreviousHandlersComeBack)
{
    for (const int sig : {SIGINT, SIGTERM}) {
        {
            // The inner scope ends the object's life before the handlers are looked at below.
            host::QuitSignals signals;
            EXPECT_EQ(host::QuitSignals::requested(), 0);
            // raise returns after the handler has run, so the request can be read at once without
            // waiting.
            std::raise(sig);
            EXPECT_EQ(host::QuitSignals::requested(), sig);
        }
        // The request must be cleared as well, or the SIGTERM round would begin with SIGINT still
        // pending.
        EXPECT_EQ(host::QuitSignals::requested(), 0);
        struct sigaction now {};
        // With a null new action, sigaction reports the current handler and changes nothing.
        sigaction(sig, nullptr, &now);
        EXPECT_EQ(now.sa_handler, SIG_DFL);
    }
}

TEST(QuitSignalsDeathTest, ASecondSignalWhileTheFirstIsPendingEndsTheProcess)
{
    // This style starts the test program anew for the child instead of going on from a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The first signal is only noted; the second must kill the child by the signal itself. Were it
    // noted too, _Exit(0) would end the child normally and the check would fail.
    EXPECT_EXIT(
        {
            host::QuitSignals signals;
            std::raise(SIGTERM);
            std::raise(SIGTERM);
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGTERM), "");
}

TEST(CommandLine, HelpGivesEveryOptionOneLineAndVersionNamesTheRelease)
{
    const std::string exe = VELMORA_BINARY;
    const std::string help = output(exe + " --help");
    std::size_t options = 0;
    bool inOptions = false;
    std::string line;
    for (std::size_t start = 0, end; start < help.size(); start = end + 1) {
        end = help.find('\n', start);
        // A last line without a newline is still read: its end becomes the text's size, and the
        // next start lies past it, which ends the loop.
        if (end == std::string::npos)
            end = help.size();
        line = help.substr(start, end - start);
        if (line == "Options:") {
            inOptions = true;
        } else if (inOptions && line.empty()) {
            inOptions = false;
        } else if (inOptions) {
            // "  --name [WHAT]   what it does", never wrapped onto a second line.
            EXPECT_TRUE(line.rfind("  -", 0) == 0) << line;
            // The search begins after the two-space indent, so the first double space found ends
            // the name. In "  --seed N   text" that is position 10.
            const auto gap = line.find("  ", 2);
            ASSERT_NE(gap, std::string::npos) << line;
            EXPECT_NE(line.find_first_not_of(' ', gap), std::string::npos) << "no description: " << line;
            EXPECT_EQ(line.find(" x "), std::string::npos) << line;
            ++options;
        }
    }
    EXPECT_GE(options, 15u);
    // The spaces around the name keep it from matching inside a longer option or in running text.
    for (const char* name : {"--fullscreen", "--open-links", "--seed", "--version", "--tour", "--check-assets"})
        EXPECT_NE(help.find(std::string("  ") + name + " "), std::string::npos) << name;
    const std::string version = output(exe + " --version");
    EXPECT_EQ(version.rfind("velmora ", 0), 0u) << version;
    // "velmora " is 8 characters long, so the search begins at the number. In "velmora 1.2\n" the
    // first character that is no digit or dot is the newline at 11, the last of 12.
    EXPECT_EQ(version.find_first_not_of("0123456789.", 8), version.size() - 1) << version;
    EXPECT_EQ(version.back(), '\n');
}
