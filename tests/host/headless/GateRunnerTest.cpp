// The grown-ups' gate as the runner shows it with openLinks: drawn over the frame, every key big
// enough, taps going to it and not to the app, and every outcome in the log and the dump.
#include "support/AppRunner.h"

#include "engine/scene/Director.h"
#include "host/common/GateView.h"

#include <gtest/gtest.h>

#include <string>

using namespace testsupport;
using host::GateKey;

namespace {

constexpr engine::Vec2 kMoreApps{968, 580};

// Starts each test on Main_Level_Screen with links enabled. GoogleTest makes a new fixture object
// per test, so a lock or a question never carries over from one test to the next.
struct GateFixture : ::testing::Test {
    host::HeadlessRunner runner{[] {
        host::RunnerOptions o = appOptions();
        o.openLinks = true;
        return o;
    }()};

    void SetUp() override
    {
        ASSERT_NE(host::scenario::openScreen(runner, "Main_Level_Screen"), nullptr);
        runner.wait(1.5);
        // Drops what opening the screen has gathered, so the first dump in a test tells only of
        // that test's own taps.
        runner.dump();
    }
    // Types by tapping key centres, the way a finger would, with \r as the key that submits. Each
    // character must have a key on the gate, as the result of gateKeyForChar is dereferenced
    // unchecked.
    void typeKeys(const std::string& text)
    {
        for (const char c : text)
            runner.tap(host::GateView::keyCentre(*host::gateKeyForChar(c)));
    }
};

std::string logText(const nlohmann::ordered_json& state)
{
    std::string all;
    for (const auto& line : state["log"])
        all += line.get<std::string>() + "\n";
    return all;
}

} // namespace

TEST_F(GateFixture, APressOnMoreAppsShowsTheGateWhichTakesTheTapsAndOpensOnTheTypedAnswer)
{
    runner.tap(kMoreApps);
    auto state = runner.dump();
    // The press is listed under urls as soon as the app asks for the link; opened gains its entry
    // only once the gate is passed.
    ASSERT_EQ(state["urls"].size(), 1u);
    EXPECT_EQ(state["gate"]["state"], "asking");
    EXPECT_NE(logText(state).find("grown-ups' gate for https://"), std::string::npos);

    // A tap on the app's own more-apps button while the gate is shown reaches nothing.
    runner.tap(kMoreApps);
    // Gives the app time to act on the tap, had it got through. The first press is already gone
    // from urls, so an empty list means no new request.
    runner.frames(30);
    state = runner.dump();
    EXPECT_TRUE(state["urls"].empty());
    EXPECT_EQ(state["gate"]["state"], "asking");

    typeKeys("00\r");
    state = runner.dump();
    EXPECT_NE(logText(state).find("wrong answer 00 (1 of 3); new question: What is "), std::string::npos);
    EXPECT_EQ(state["gate"]["wrongInARow"], 1);
    // A wrong answer brings a new question, so the answer has to be read from the dump taken after
    // it.
    typeKeys(std::to_string(state["gate"]["answer"].get<int>()) + "\r");
    state = runner.dump();
    EXPECT_EQ(state["gate"]["state"], "closed");
    ASSERT_EQ(state["opened"].size(), 1u);
    EXPECT_NE(logText(state).find("grown-ups' gate passed; opening https://"), std::string::npos);
}

TEST_F(GateFixture, ThreeWrongAnswersLockTheGateForAMinuteAndTheBackKeyClosesIt)
{
    runner.tap(kMoreApps);
    runner.dump();
    // Three submissions in a row reach the limit of 3, and the gate goes from asking to locked.
    typeKeys("00\r00\r00\r");
    auto state = runner.dump();
    EXPECT_EQ(state["gate"]["state"], "locked");
    EXPECT_DOUBLE_EQ(state["gate"]["lockedFor"].get<double>(), 60.0);
    EXPECT_NE(logText(state).find("locked for 60 s"), std::string::npos);
    runner.key(engine::keycode::Back);
    EXPECT_EQ(runner.dump()["gate"]["state"], "closed");

    // Closing the gate does not lift the lock: 10 of the 60 seconds pass, so the log must say 50
    // more.
    runner.wait(10);
    runner.tap(kMoreApps);
    state = runner.dump();
    EXPECT_EQ(state["gate"]["state"], "locked") << "kept shut for the minute";
    EXPECT_NE(logText(state).find("gate locked for 50 more s"), std::string::npos);
    runner.key(engine::keycode::Back);
    // 10 + 51 = 61 seconds, just past the lock's 60.
    runner.wait(51);
    runner.dump();
    runner.tap(kMoreApps);
    EXPECT_EQ(runner.dump()["gate"]["state"], "asking") << "open again after the minute";
    EXPECT_TRUE(runner.dump()["opened"].empty());
}

TEST(GateView, EveryKeyIsAtLeast64PointsAndTheLockedGateShowsOnlyCancel)
{
    host::HeadlessRunner runner{appOptions()};
    // Declared before the view so that it is destroyed after it: the node the view was given
    // outlives it.
    engine::RefPtr<engine::Node> holder(engine::Node::create());
    host::GateView view(*holder);
    host::GrownUpGate gate(1);
    gate.open(0);
    view.update(gate);
    // The GateKey values double as indexes into view.keys, so reordering one means reordering the
    // other. Looking up each key's own centre must give that key back, which fails if another key
    // covers it.
    for (int k = 0; k < 13; ++k) {
        const engine::Rect box = view.keys[static_cast<std::size_t>(k)]->boundingBox();
        EXPECT_GE(box.size.width, 64) << k;
        EXPECT_GE(box.size.height, 64) << k;
        EXPECT_EQ(view.keyAt(view.keyCentre(static_cast<GateKey>(k))), static_cast<GateKey>(k));
    }
    EXPECT_EQ(view.keyAt({20, 20}), std::nullopt);
    for (const char c : std::string("00\r00\r00\r"))
        gate.press(*host::gateKeyForChar(c), 1);
    // Pressing keys changes only the gate; the view shows the lock after this update. keyCentre
    // still gives a place for the digit 5, but keyAt no longer answers there.
    view.update(gate);
    EXPECT_TRUE(view.lockedNotice->isVisible());
    EXPECT_EQ(view.keyAt(view.keyCentre(GateKey::Digit5)), std::nullopt);
    EXPECT_EQ(view.keyAt(view.keyCentre(GateKey::Cancel)), GateKey::Cancel);
}
