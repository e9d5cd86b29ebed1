// What the runner's dumps say is part of its interface: a fixed script's dumps are kept word for
// word, so that any change to them (a renamed node, a new field, a different action description,
// particle counts, percentages) is a visible decision. To accept a change on purpose:
//   VELMORA_UPDATE_GOLDEN=1 build/host_tests --gtest_filter='GoldenDump.*'
#include "support/AppRunner.h"

#include "host/headless/Script.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}

} // namespace

TEST(GoldenDump, AFixedWalkDumpsWordForWordWhatItDumpedBefore)
{
    const std::string dir = std::string(VELMORA_TEST_DATA) + "/golden/";
    const host::ScriptParse script = host::readScript(dir + "road.txt");
    ASSERT_TRUE(script.ok) << script.error;
    std::ostringstream out, err;
    {
        host::HeadlessRunner runner(testsupport::appOptions());
        ASSERT_EQ(runner.run(script.commands, "road.txt", out, err), 0) << err.str();
    }
    const std::string goldenPath = dir + "road.jsonl";
    if (const char* update = std::getenv("VELMORA_UPDATE_GOLDEN"); update && std::string(update) == "1") {
        std::ofstream(goldenPath) << out.str();
        GTEST_SKIP() << "wrote " << goldenPath;
    }
    std::ifstream in(goldenPath);
    ASSERT_TRUE(in) << "no " << goldenPath;
    std::stringstream golden;
    golden << in.rdbuf();
    const auto want = lines(golden.str());
    const auto got = lines(out.str());
    ASSERT_EQ(got.size(), want.size()) << "dumps";
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (got[i] == want[i])
            continue;
        // Point at the first difference, with a little context on both sides.
        std::size_t at = 0;
        while (at < got[i].size() && at < want[i].size() && got[i][at] == want[i][at])
            ++at;
        const std::size_t from = at > 120 ? at - 120 : 0;
        ADD_FAILURE() << "dump " << i + 1 << " differs at character " << at << "\n  was: ..."
                      << want[i].substr(from, 240) << "\n  now: ..." << got[i].substr(from, 240)
                      << "\n(accept on purpose with VELMORA_UPDATE_GOLDEN=1)";
    }
}
