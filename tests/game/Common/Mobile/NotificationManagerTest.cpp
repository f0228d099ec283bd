/*
 * Checks when queued notifications are handed to the LocalNotifications service, using its test
 * controls for the API level and the permission answer. Below level 33 the manager may send right
 * after Init; from 33 on Init asks for a permission and the queue waits for the answer. Manager
 * and service both keep state for the whole process, so the fixture resets them around each test.
 * A last short test covers the online manager, whose calls leave the user state unknown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "Platform/Services/LocalNotifications.h"
#include "Scripts/Common/Mobile/NotificationManager.h"
#include "Scripts/Common/Mobile/OnlineManager.h"

using Platform::LocalNotifications;
using Quorvane::NotificationManager;
using Status = Platform::LocalNotifications::PermissionStatus;

namespace {

// Returns the titles in the order they were sent, and on the way checks the channel of each, so
// every test that compares titles checks the channel too.
std::vector<std::string> SentTitles() {
    std::vector<std::string> titles;
    for (const auto& s : LocalNotifications::SentNotifications()) {
        EXPECT_EQ(s.channelId, "channel_default");
        titles.push_back(s.notification.title);
    }
    return titles;
}

class NotificationManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        NotificationManager::ResetForTests();
        LocalNotifications::ResetForTests();
    }
    void TearDown() override { NotificationManager::ResetForTests(); }

    // One day after the clock's epoch: a fixed value, so the fire time can be compared exactly.
    const std::chrono::system_clock::time_point at{std::chrono::hours(24)};
};

// The second Init must add neither a channel nor another handler. At level 32 no permission is
// requested.
TEST_F(NotificationManagerTest, InitRegistersTheChannelOnceAndSendsAtOnceBelowLevel33) {
    LocalNotifications::SetApiLevelForTests(32);
    NotificationManager& n = NotificationManager::Instance();
    n.Init(nullptr);
    n.Init(nullptr);

    ASSERT_EQ(LocalNotifications::RegisteredChannels().size(), 1u);
    const auto& channel = LocalNotifications::RegisteredChannels()[0];
    EXPECT_EQ(channel.id, "channel_default");
    EXPECT_EQ(channel.name, "Default Channel");
    EXPECT_EQ(channel.description, "Generic notifications");
    EXPECT_EQ(static_cast<int>(channel.importance), 3);
    EXPECT_FALSE(channel.enableLights || channel.enableVibration || channel.canShowBadge || channel.canBypassDnd);
    EXPECT_EQ(LocalNotifications::NotificationReceived.HandlerCount(), 1u);
    EXPECT_TRUE(LocalNotifications::RequestedPermissions().empty());
    EXPECT_TRUE(n.CanSendNotification());

    // False as the fourth argument only queues the notification. The next call passes true and
    // sends both, oldest first.
    n.SendNotification("Later", "held", at, false);
    EXPECT_TRUE(LocalNotifications::SentNotifications().empty());
    n.SendNotification("Now", "hello", at, true, std::nullopt, "small", std::nullopt);
    EXPECT_EQ(SentTitles(), (std::vector<std::string>{"Later", "Now"}));
    const auto& now = LocalNotifications::SentNotifications()[1].notification;
    EXPECT_EQ(now.text, "hello");
    EXPECT_EQ(now.fireTime, at);
    EXPECT_FALSE(now.intentData.has_value());
    EXPECT_EQ(now.smallIcon, "small");
    EXPECT_FALSE(now.largeIcon.has_value());
    EXPECT_EQ(LocalNotifications::CancelAllCount(), 2) << "each update cancels what was shown before";
}

TEST_F(NotificationManagerTest, FromLevel33TheQueueWaitsForThePermission) {
    struct Case {
        Status answer;
        bool sends;
    };
    for (const Case& c :
         {Case{Status::Granted, true}, Case{Status::Denied, false}, Case{Status::DeniedDontAskAgain, false}}) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        // Run again by hand, since the framework calls it once per test and each answer needs an
        // empty queue and an unasked permission.
        SetUp();
        LocalNotifications::SetApiLevelForTests(33);
        NotificationManager& n = NotificationManager::Instance();
        n.Init(nullptr);
        EXPECT_EQ(LocalNotifications::RequestedPermissions(),
                  std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
        EXPECT_FALSE(n.CanSendNotification());

        n.SendNotification("First", "a", at);
        n.SendNotification("Second", "b", at);
        EXPECT_TRUE(LocalNotifications::SentNotifications().empty());

        // A granted answer sends the waiting notifications by itself, without another
        // SendNotification. Either kind of denial sends nothing.
        LocalNotifications::AnswerPermissionForTests(c.answer);
        EXPECT_EQ(n.CanSendNotification(), c.sends);
        const std::vector<std::string> expected =
            c.sends ? std::vector<std::string>{"First", "Second"} : std::vector<std::string>{};
        EXPECT_EQ(SentTitles(), expected);
        if (c.sends) {
            // Had the queue kept its first two entries, this call would send them again and the
            // list would hold five titles instead of three.
            n.SendNotification("Third", "c", at);
            EXPECT_EQ(SentTitles(), (std::vector<std::string>{"First", "Second", "Third"})) << "the queue was emptied";
        }
    }
}

TEST(OnlineManagerTest, NobodyIsEverSignedIn) {
    auto& online = Quorvane::OnlineManager::Instance();
    online.Init();
    online.SendScore("best", 10);
    online.UnlockAchievement("first");
    online.ShowLeaderboard();
    online.ShowAchievements();
    EXPECT_EQ(online.UserState(), Quorvane::UserOnlineStates::Unknown);
}

} // namespace
