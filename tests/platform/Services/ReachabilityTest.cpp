/*
 * Checks that a connectivity flag set by hand changes at once, while the Changed event follows
 * only real changes made while the notifier runs. The fixture boots the headless engine first and
 * subscribes afterwards, because a boot drops handlers. The boot in TearDown does the same for the
 * handler added here, whose lambda captures the fixture and must not outlive it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Services/Reachability.h"

using Platform::Reachability;
namespace Headless = Platform::Headless;

namespace {

class ReachabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        Headless::Boot();
        Reachability::Changed.AddCallback([this](Platform::Object*, const Platform::ReachabilityChangedEventArgs& e) {
            changes.push_back(e.InternetActive());
        });
    }
    void TearDown() override { Headless::Boot(); }

    std::vector<bool> changes;
};

TEST_F(ReachabilityTest, ChangesAreRaisedOnlyWhileTheNotifierRuns) {
    EXPECT_TRUE(Reachability::InternetActive());
    Reachability::SetInternetActiveForTests(false);
    EXPECT_FALSE(Reachability::InternetActive());
    EXPECT_TRUE(changes.empty()) << "not started";

    Reachability::Start();
    EXPECT_TRUE(Reachability::IsRunning());
    Reachability::SetInternetActiveForTests(false); // no change
    Reachability::SetInternetActiveForTests(true);
    Reachability::SetInternetActiveForTests(false);
    Headless::Step(3);
    // The flag was already false before Start, so the first call raises nothing; the next two flip
    // it to true and back.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    Reachability::Stop();
    Reachability::SetInternetActiveForTests(true);
    EXPECT_EQ(changes.size(), 2u);
    EXPECT_TRUE(Reachability::InternetActive());
}

TEST_F(ReachabilityTest, TheSystemFlagFollowsTheInterfaces) {
    Reachability::UseSystemInterfaces();
    EXPECT_EQ(Reachability::InternetActive(), Reachability::AnyInterfaceUp());
    Reachability::Start();
    Headless::Step(120);
    // The interfaces of the machine running the test do not change here.
    EXPECT_TRUE(changes.empty());
}

TEST_F(ReachabilityTest, BootStopsTheNotifierAndDropsHandlers) {
    Reachability::Start();
    Reachability::SetInternetActiveForTests(false);
    Headless::Boot();
    EXPECT_FALSE(Reachability::IsRunning());
    EXPECT_TRUE(Reachability::InternetActive());
    // Zero includes the handler that SetUp added, so a caller has to subscribe again after a boot.
    EXPECT_EQ(Reachability::Changed.HandlerCount(), 0u);
}

} // namespace
