#include "support/AppRunner.h"

#include "host/headless/Monkey.h"
#include "host/headless/Script.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

host::MonkeyOptions monkeyOptions(long long events, std::uint64_t seed)
{
    host::MonkeyOptions o;
    o.events = events;
    o.seed = seed;
    o.runner = testsupport::appOptions(seed);
    o.probeEvery = 3; // the forked leaving check is slow under the sanitizers; the monkey is what is tested
    return o;
}

} // namespace

TEST(Monkey, AShortRunHoldsEveryCheckAndCountsTheEventsOfEachScreen)
{
    std::ostringstream out, err;
    host::MonkeyReport report;
    host::runMonkey(monkeyOptions(3000, 11), out, err, &report);
    // A short run may not reach every screen; every other check must hold.
    EXPECT_TRUE(report.fault.empty() || report.fault.rfind("the run never reached", 0) == 0) << err.str();
    EXPECT_EQ(report.events, 3000);
    long long counted = 0;
    for (const auto& [screen, n] : report.eventsByScreen)
        counted += n;
    EXPECT_EQ(counted, 3000);
    EXPECT_GT(report.eventsByScreen["Main_Level_Screen"], 0);
    EXPECT_NE(out.str().find("Main_Screen: "), std::string::npos);
}

TEST(Monkey, TheSameSeedSendsTheSameEvents)
{
    std::ostringstream out1, out2, err;
    host::runMonkey(monkeyOptions(1500, 5), out1, err);
    host::runMonkey(monkeyOptions(1500, 5), out2, err);
    EXPECT_EQ(out1.str(), out2.str());
}

TEST(Monkey, ABrokenCheckPrintsAScriptThatReplaysTheEventsSinceTheLastMenu)
{
    // A node bound low enough to break on the first activity with many nodes.
    host::MonkeyOptions o = monkeyOptions(20000, 3);
    o.nodeBound = 60;
    std::ostringstream out, err;
    host::MonkeyReport report;
    ASSERT_EQ(host::runMonkey(o, out, err, &report), 1);
    ASSERT_NE(report.fault.find("nodes, more than 60"), std::string::npos) << report.fault;
    const std::string text = err.str();
    EXPECT_EQ(text.rfind("# velmora monkey: seed 3, event ", 0), 0u) << text.substr(0, 200);
    const std::size_t nodes = std::stoul(report.fault.substr(report.fault.find("holds ") + 6));

    // The script, run from a fresh start, comes to the same scene with as many nodes.
    const host::ScriptParse script = host::parseScript(text + "dump\n", "replay.txt");
    ASSERT_TRUE(script.ok) << script.error;
    host::HeadlessRunner runner(testsupport::appOptions(3));
    std::ostringstream dumps, errors;
    ASSERT_EQ(runner.run(script.commands, "replay.txt", dumps, errors), 0) << errors.str();
    const auto state = nlohmann::json::parse(dumps.str());
    EXPECT_EQ(state["nodes"].size(), nodes);
}
