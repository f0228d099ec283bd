/*
 * Records channels, notifications, cancellations and permission requests in globals that the
 * accessors expose and ResetForTests clears. A permission request also parks its callback, which
 * runs only when AnswerPermissionForTests supplies a status.
 */
#include "Platform/Services/LocalNotifications.h"

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Engine.h"

namespace Platform {

namespace {
int gApiLevel = 0;
std::vector<LocalNotifications::Channel> gChannels;
std::vector<LocalNotifications::Sent> gSent;
int gCancelAllCount = 0;
std::vector<std::string> gRequestedPermissions;
std::function<void(LocalNotifications::PermissionStatus)> gPendingAnswer;
} // namespace

void LocalNotifications::RegisterChannel(const Channel& channel) { gChannels.push_back(channel); }

void LocalNotifications::Send(const Notification& notification, const std::string& channelId) {
    gSent.push_back(Sent{notification, channelId});
}

// Only the calls are counted; the recorded notifications stay in the list.
void LocalNotifications::CancelAll() { ++gCancelAllCount; }

int LocalNotifications::ApiLevel() { return gApiLevel; }

void LocalNotifications::SetApiLevelForTests(int level) { gApiLevel = level; }

void LocalNotifications::RequestPermission(const std::string& permission,
                                           std::function<void(PermissionStatus)> answer) {
    gRequestedPermissions.push_back(permission);
    // There is one slot: a second request before an answer replaces the first callback, while both
    // permission names stay recorded.
    gPendingAnswer = std::move(answer);
}

bool LocalNotifications::HasPendingPermissionRequest() { return static_cast<bool>(gPendingAnswer); }

void LocalNotifications::AnswerPermissionForTests(PermissionStatus status) {
    if (!gPendingAnswer) throw ArgumentError("LocalNotifications: no permission request is waiting for an answer");
    // The request is answered once; the callback may ask again.
    auto answer = std::move(gPendingAnswer);
    // Emptied explicitly, since a moved-from std::function has no specified content, and before
    // the call, so that a request made inside the callback is not wiped afterwards.
    gPendingAnswer = nullptr;
    answer(status);
}

const std::vector<LocalNotifications::Channel>& LocalNotifications::RegisteredChannels() { return gChannels; }
const std::vector<LocalNotifications::Sent>& LocalNotifications::SentNotifications() { return gSent; }
int LocalNotifications::CancelAllCount() { return gCancelAllCount; }
const std::vector<std::string>& LocalNotifications::RequestedPermissions() { return gRequestedPermissions; }

void LocalNotifications::ResetForTests() {
    NotificationReceived.Clear();
    gApiLevel = 0;
    gChannels.clear();
    gSent.clear();
    gCancelAllCount = 0;
    gRequestedPermissions.clear();
    // A request still waiting is dropped without its callback being called.
    gPendingAnswer = nullptr;
}

} // namespace Platform
