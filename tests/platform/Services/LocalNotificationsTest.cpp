/*
 * Drives LocalNotifications without a device: permission requests wait until the test answers
 * them, and sent notifications land in a record that can be read back. The record and the pending
 * request are static, so the fixture resets them before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Services/LocalNotifications.h"

using Platform::LocalNotifications;

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { LocalNotifications::ResetForTests(); }
};

TEST_F(LocalNotificationsTest, PermissionIsAnsweredOnceThroughTheCallback) {
    EXPECT_EQ(LocalNotifications::ApiLevel(), 0);
    // With no request pending there is no callback to answer, so this is an argument error.
    EXPECT_THROW(LocalNotifications::AnswerPermissionForTests(LocalNotifications::PermissionStatus::Granted),
                 Platform::ArgumentError);

    std::vector<LocalNotifications::PermissionStatus> answers;
    LocalNotifications::RequestPermission("android.permission.POST_NOTIFICATIONS",
                                          [&](LocalNotifications::PermissionStatus s) { answers.push_back(s); });
    EXPECT_TRUE(LocalNotifications::HasPendingPermissionRequest());
    // Answering uses up the request, so the second answer below throws and the callback has run
    // once.
    LocalNotifications::AnswerPermissionForTests(LocalNotifications::PermissionStatus::DeniedDontAskAgain);
    EXPECT_FALSE(LocalNotifications::HasPendingPermissionRequest());
    EXPECT_THROW(LocalNotifications::AnswerPermissionForTests(LocalNotifications::PermissionStatus::Granted),
                 Platform::ArgumentError);
    EXPECT_EQ(answers, std::vector{LocalNotifications::PermissionStatus::DeniedDontAskAgain});
    EXPECT_EQ(LocalNotifications::RequestedPermissions(),
              std::vector<std::string>{"android.permission.POST_NOTIFICATIONS"});
}

TEST_F(LocalNotificationsTest, SendsAreRecordedWithTheirChannel) {
    LocalNotifications::Notification n;
    n.title = "T";
    n.text = "Hello";
    n.smallIcon = "icon_0";
    // Cancelling has a counter of its own and adds nothing to the sent notifications, which
    // therefore number one.
    LocalNotifications::CancelAll();
    LocalNotifications::Send(n, "channel_default");
    ASSERT_EQ(LocalNotifications::SentNotifications().size(), 1u);
    const auto& sent = LocalNotifications::SentNotifications()[0];
    EXPECT_EQ(sent.channelId, "channel_default");
    EXPECT_EQ(sent.notification.text, "Hello");
    EXPECT_EQ(sent.notification.smallIcon, "icon_0");
    // Data that was never set stays an absent optional, distinct from an empty string.
    EXPECT_FALSE(sent.notification.intentData.has_value());
    EXPECT_EQ(LocalNotifications::CancelAllCount(), 1);
}
