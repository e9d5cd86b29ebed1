// Hostile command lines: unknown options, missing values, bad numbers, missing or unreadable files.
// Each is one clear line on stderr and exit status 2, never a crash.
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The status stays -1 when no process could be started, so a test that expects 2 fails instead of
// reading an empty result as a refusal.
struct Outcome {
    int status = -1; ///< exit status, or -signal
    std::string err;
};

/// Runs the velmora binary with `args` (no shell, no display), stdout thrown away.
Outcome velmora(const std::vector<std::string>& args)
{
    // The error output goes to a file and not a pipe, so the child cannot block on a full pipe
    // while this side is still waiting for it to end. The file is truncated at each run and holds
    // the last run's text only.
    const std::string errPath = (testsupport::tempFolder("cli") / "stderr.txt").string();
    std::vector<std::string> all{VELMORA_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of `all`, which must not grow or change from here until
    // the child is started. The null entry ends the list, as posix_spawn requires.
    for (std::string& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child gets just these variables and inherits nothing from the test's own environment, so
    // the outcome does not depend on the desktop or settings of the machine.
    std::vector<std::string> env{"DISPLAY=", "WAYLAND_DISPLAY=", "VELMORA_ASSETS=" VELMORA_SOURCE_ASSETS};
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    Outcome o;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) != 0)
        return o;
    posix_spawn_file_actions_destroy(&files);
    int status = 0;
    // The file is read after the child has ended, when all it wrote is there.
    waitpid(pid, &status, 0);
    // A death by signal becomes a negative number, for example -11 for a segmentation fault, so a
    // crash cannot pass for exit status 2.
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    std::ifstream in(errPath);
    std::stringstream s;
    s << in.rdbuf();
    o.err = s.str();
    return o;
}

} // namespace

TEST(CommandLine, EveryBadArgumentIsOneClearLineAndStatusTwo)
{
    const std::string folder = testsupport::tempFolder("cli-files").string();
    // An ordinary file stands in for a folder in some cases below. A path beneath it, such as
    // plain.txt/shots, can be neither opened nor created.
    const std::string plainFile = folder + "/plain.txt";
    std::ofstream(plainFile) << "x";
    // The cases cover options that are unknown or lack a value, malformed or out-of-range numbers,
    // and paths of the wrong kind. 99999999999999999999 is above the largest unsigned 64-bit
    // number, about 1.8e19, so it must be refused and not wrapped or clamped.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--settings"},
        {"--banner", "top", "2"},
        {"--banner", "middle", "0.5"},
        {"--banner", "top"},
        {"--window", "0x0"},
        {"--window", "99999x99999"},
        {"--window", "1024"},
        {"--output-size", "2048"},
        {"--output-size", "100x100"},
        {"--output-size", "9000x768"},
        {"--output-size", "2048x1536", "--scale", "2"},
        {"--scale", "0"},
        {"--scale", "1.5"},
        {"--scale", "9"},
        {"--monkey", "-5"},
        {"--monkey", "many"},
        {"--monkey", "1e19"},
        {"--probe-every", "-1"},
        {"--seed", "-1"},
        {"--seed", "1e99"},
        {"--seed", "99999999999999999999"},
        {"--headless"},
        {"--headless", "--script", folder + "/missing.txt"},
        {"--assets", folder + "/missing"},
        {"--assets", plainFile},
        {"--check-assets", folder + "/missing"},
        {"--settings", folder},
        {"--settings", plainFile + "/settings.json"},
        {"--tour", plainFile + "/shots"},
    };
    for (const auto& args : cases) {
        // The joined arguments name the failing case in the test's output.
        std::string shown;
        for (const auto& a : args)
            shown += a + " ";
        SCOPED_TRACE(shown);
        const Outcome o = velmora(args);
        EXPECT_EQ(o.status, 2);
        ASSERT_FALSE(o.err.empty());
        // Searching backwards from position 0 can match at the very start only, so a result of 0
        // means that the line begins with the program's name.
        EXPECT_EQ(o.err.rfind("velmora: ", 0), 0u) << o.err;
        // Exactly one newline also demands that the line is ended.
        EXPECT_EQ(std::count(o.err.begin(), o.err.end(), '\n'), 1) << "one line: " << o.err;
    }
}

TEST(CommandLine, AScriptThatDoesNotParseIsStatusTwoAndNamesItsLine)
{
    const std::string script = (testsupport::tempFolder("cli-script") / "bad.txt").string();
    std::ofstream(script) << "wait 1\nfly 3\n";
    const Outcome o = velmora({"--headless", "--script", script});
    EXPECT_EQ(o.status, 2);
    EXPECT_NE(o.err.find("bad.txt:2: "), std::string::npos) << o.err;
}

// Modes that each run to their own end: given together, one used to run and the others were dropped
// without a word (--tour won over --headless --script, --monkey over --headless).
TEST(CommandLine, ModesGivenTogetherAreRefusedByName)
{
    const auto folder = testsupport::tempFolder("cli-modes");
    const std::string script = (folder / "s.txt").string();
    std::ofstream(script) << "dump\n";
    const std::string shots = (folder / "shots").string();
    struct Case {
        std::vector<std::string> args;
        const char* line;
    };
    // The message names the modes in an order of its own: the first case gives --headless first,
    // yet --tour comes first in the line.
    const std::vector<Case> cases = {
        {{"--headless", "--script", script, "--tour", shots}, "velmora: --tour and --headless cannot run together; give one of them\n"},
        {{"--monkey", "5", "--headless", "--script", script}, "velmora: --monkey and --headless cannot run together; give one of them\n"},
        {{"--check-assets", "--tour", shots, "--monkey", "3"},
         "velmora: --check-assets, --tour and --monkey cannot run together; give one of them\n"},
        {{"--has-desktop", "--check-assets"}, "velmora: --has-desktop and --check-assets cannot run together; give one of them\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Outcome o = velmora(c.args);
        EXPECT_EQ(o.status, 2);
        EXPECT_EQ(o.err, c.line);
        // The tour's folder must not appear, which shows that the refusal comes before a mode
        // starts its work.
        EXPECT_FALSE(std::filesystem::exists(shots)) << "nothing ran";
    }
}

TEST(CommandLine, SettingsThatAreNoRegularFileAreRefusedAndLeftAsTheyAre)
{
    // The store used to move such a "corrupt" file aside and put a file in its place: /dev/null
    // itself was renamed.
    const auto folder = testsupport::tempFolder("cli-devices");
    const std::string script = (folder / "set.txt").string();
    // The script changes a setting, so a run that was not refused would have something to save.
    std::ofstream(script) << "setting a bool true\ndump\n";
    const std::string fifo = (folder / "fifo").string();
    // A pipe left by an earlier run would make mkfifo fail.
    std::filesystem::remove(fifo);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The three fail in different ways when used as a file: /dev/null reads as empty, /dev/full
    // refuses writes, and opening a FIFO for reading waits until a writer comes. The kind of file
    // therefore has to be checked before it is opened.
    for (const std::string& path : {std::string("/dev/null"), std::string("/dev/full"), fifo}) {
        SCOPED_TRACE(path);
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        const Outcome o = velmora({"--headless", "--script", script, "--settings", path});
        EXPECT_EQ(o.status, 2);
        EXPECT_NE(o.err.find("is not a regular file"), std::string::npos) << o.err;
        struct stat after {};
        // lstat looks at the path itself, so a symbolic link put in its place would show up as
        // another mode.
        ASSERT_EQ(::lstat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode);
        // The mode holds the file's type and permissions; the device number tells one character
        // device from another.
        EXPECT_EQ(after.st_rdev, before.st_rdev);
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt"));
    }
}
