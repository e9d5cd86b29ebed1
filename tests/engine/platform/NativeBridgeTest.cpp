/*
 * Exercises a registry of callbacks that stand in for static methods: one offered under a class,
 * method and signature runs when called by the same three names, and a call that finds none
 * returns false. The bridge also reports lookups to an observer and passes URLs to a handler. All
 * of this is held by one singleton, and the callbacks capture locals of the tests by reference, so
 * the fixture resets it before they could be called again.
 */
#include "engine/platform/NativeBridge.h"

#include "engine/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::NativeBridge;

class NativeBridgeTest : public testing::Test {
protected:
    void TearDown() override { NativeBridge::instance().reset(); }
};

TEST_F(NativeBridgeTest, CallsOnlyTheMethodMatchingAllThreeNames)
{
    NativeBridge& bridge = NativeBridge::instance();
    int calls = 0;
    bridge.offerStaticMethod("org/app/Activity", "showAd", "()V", [&] { ++calls; });

    EXPECT_TRUE(bridge.callStaticVoidMethod("org/app/Activity", "showAd", "()V"));
    EXPECT_EQ(calls, 1);

    LogCapture log;
    // Each row differs from the offered method in a single name, so a lookup that ignored that
    // name would run the callback and raise calls to 2.
    for (const auto& [cls, method, sig] : std::vector<std::tuple<std::string, std::string, std::string>>{
             {"org/app/Other", "showAd", "()V"},
             {"org/app/Activity", "hideAd", "()V"},
             {"org/app/Activity", "showAd", "(I)V"}}) {
        EXPECT_FALSE(bridge.callStaticVoidMethod(cls, method, sig)) << cls << " " << method << " " << sig;
    }
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.lines.empty()) << "a missing method is silent";

    bridge.withdrawStaticMethod("org/app/Activity", "showAd", "()V");
    EXPECT_FALSE(bridge.callStaticVoidMethod("org/app/Activity", "showAd", "()V"));
    EXPECT_EQ(calls, 1);
}

TEST_F(NativeBridgeTest, ObserverHearsEveryLookupBeforeTheCall)
{
    NativeBridge& bridge = NativeBridge::instance();
    std::vector<std::string> trace;
    bridge.setLookupObserver([&](const std::string& cls, const std::string& method, bool found) {
        trace.push_back(cls + "." + method + (found ? " found" : " missing"));
    });
    // Observer and method write to the same vector, so its order shows that the report comes
    // before the call.
    bridge.offerStaticMethod("A", "m", "()V", [&] { trace.push_back("called"); });
    bridge.callStaticVoidMethod("A", "m", "()V");
    bridge.callStaticVoidMethod("A", "n", "()V");
    EXPECT_EQ(trace, (std::vector<std::string>{"A.m found", "called", "A.n missing"}));
}

TEST_F(NativeBridgeTest, MethodMayWithdrawItselfWhileRunning)
{
    NativeBridge& bridge = NativeBridge::instance();
    int calls = 0;
    // Withdrawing drops the bridge's entry while its function is still running, so the call must
    // not depend on that entry afterwards.
    bridge.offerStaticMethod("A", "once", "()V", [&] {
        ++calls;
        NativeBridge::instance().withdrawStaticMethod("A", "once", "()V");
    });
    EXPECT_TRUE(bridge.callStaticVoidMethod("A", "once", "()V"));
    EXPECT_FALSE(bridge.callStaticVoidMethod("A", "once", "()V"));
    EXPECT_EQ(calls, 1);
}

TEST_F(NativeBridgeTest, UrlsGoToTheHandlerAndResetClearsEverything)
{
    NativeBridge& bridge = NativeBridge::instance();
    bridge.openURL("https://example.org/none");  // no handler: nothing happens
    std::vector<std::string> urls;
    bridge.setUrlHandler([&](const std::string& u) { urls.push_back(u); });
    bridge.openURL("https://example.org/apps");
    EXPECT_EQ(urls, std::vector<std::string>{"https://example.org/apps"});

    int lookups = 0;
    bridge.setLookupObserver([&](const std::string&, const std::string&, bool) { ++lookups; });
    bridge.offerStaticMethod("A", "m", "()V", [] {});
    // The observer must go too: the failed call below would otherwise count one lookup.
    bridge.reset();
    bridge.openURL("https://example.org/after");
    EXPECT_FALSE(bridge.callStaticVoidMethod("A", "m", "()V"));
    EXPECT_EQ(urls.size(), 1u);
    EXPECT_EQ(lookups, 0);
}

} // namespace
