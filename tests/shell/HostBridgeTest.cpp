/*
 * Checks the calls the app makes out to its host: the store addresses built from the configured
 * links, and what a headless run records when calls are found, missing or turned into urls.
 */
#include "support/AppRunner.h"
#include "shell/HostBridge.h"

#include <gtest/gtest.h>

using namespace testsupport;
namespace bridge = app::bridge;

TEST(HostBridge, DeveloperPagesCarryTheirQueryKeys)
{
    // The links outlive this test, so they are put back at the end; a failed EXPECT does not
    // return, so the restore still runs.
    const app::StoreLinks saved = bridge::storeLinks();
    app::StoreLinks links;
    links.scheme = "https";
    links.host = "store.example";
    links.personalId = "Me";
    links.companyId = "Us";
    bridge::setStoreLinks(links);
    EXPECT_EQ(bridge::personalDeveloperPage(), "https://store.example/store/apps/developer?id=Me&hl=en");
    EXPECT_EQ(bridge::companyDeveloperPage(), "https://store.example/store/apps/developer?id=Us");
    bridge::setStoreLinks(saved);
}

TEST(HostBridge, CallsReachTheHostInOrderAndAMissingMethodIsSkippedSilently)
{
    host::HeadlessRunner runner(appOptions());
    // Clears what launch recorded, so the counts below cover only the four calls.
    runner.dump();
    ASSERT_TRUE(runner.hostLack("showInterstitial"));
    bridge::cacheInterstitial();
    bridge::showInterstitial();
    bridge::sendAdmobInterstitial();
    bridge::openPersonalDeveloperPage();
    const auto state = runner.dump();
    // Four calls split into two host entries and two urls; the missing method still gets an entry.
    ASSERT_EQ(state["host"].size(), 2u);
    EXPECT_EQ(state["host"][0]["method"], "cacheInterstitial");
    EXPECT_TRUE(state["host"][0]["found"]);
    EXPECT_EQ(state["host"][1]["method"], "showInterstitial");
    EXPECT_FALSE(state["host"][1]["found"]);
    ASSERT_EQ(state["urls"].size(), 2u);
    EXPECT_EQ(state["urls"][0]["text"], "Admob_Intertitial");
    EXPECT_EQ(state["urls"][1]["text"], bridge::personalDeveloperPage());
    EXPECT_TRUE(state["log"].empty()) << "failures are silent";
}
