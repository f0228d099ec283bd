/*
 * Queues local notifications and hands them to the platform once sending is allowed. Init
 * registers the channel the records are sent on, then either asks for the permission or, on lower
 * API levels, allows sending at once. SendNotification appends to the queue, and
 * UpdateNotifications empties it after such an append, after a grant or from Init. Records added
 * before Init therefore wait.
 */
#include "Scripts/Common/Mobile/NotificationManager.h"

#include <memory>

#include "Platform/Scene/Engine.h"

namespace Quorvane {

using Platform::LocalNotifications;

namespace {

// From API level 33 on, Android wants this permission granted by the user at run time; below it
// there is nothing to ask.
constexpr int PermissionApiLevel = 33;
constexpr const char* kPostPermission = "android.permission.POST_NOTIFICATIONS";

std::unique_ptr<NotificationManager> gInstance;

} // namespace

NotificationManager& NotificationManager::Instance() {
    if (!gInstance) gInstance.reset(new NotificationManager());
    return *gInstance;
}

void NotificationManager::Init(Platform::Component* /*behavior*/) {
    // A second pass would add the receive handler and ask for the permission again.
    if (MyInitialised) return;
    MyInitialised = true;

    LocalNotifications::Channel channel;
    channel.id = ChannelId;
    channel.name = "Default Channel";
    channel.description = "Generic notifications";
    channel.importance = LocalNotifications::Importance::Default;
    LocalNotifications::RegisterChannel(channel);
    LocalNotifications::NotificationReceived.Add(this, &NotificationManager::OnNotificationReceived);

    if (LocalNotifications::ApiLevel() >= PermissionApiLevel) {
        RequestNotificationPermission();
    } else {
        PCanSendNotification = true;
        UpdateNotifications();
    }
}

void NotificationManager::SendNotification(const std::string& title, const std::string& message,
                                           std::chrono::system_clock::time_point notifyTime, bool instantSend,
                                           const std::optional<std::string>& data,
                                           const std::optional<std::string>& smallIcon,
                                           const std::optional<std::string>& largeIcon) {
    NotificationRecord record;
    record.title = title;
    record.text = message;
    record.fireTime = notifyTime;
    if (data) record.intentData = *data;
    if (smallIcon) record.smallIcon = *smallIcon;
    if (largeIcon) record.largeIcon = *largeIcon;
    PNotifications.push_back(std::move(record));
    // With instantSend false the record stays queued until a later call flushes the whole queue.
    if (instantSend) UpdateNotifications();
}

void NotificationManager::RequestNotificationPermission() {
    // The answer may come after a reset in tests; it goes to whichever
    // instance is current then.
    LocalNotifications::RequestPermission(kPostPermission, [](LocalNotifications::PermissionStatus status) {
        Instance().AndroidPermissionResponse(status);
    });
}

void NotificationManager::UpdateNotifications() {
    if (!PCanSendNotification) return;
    // Cancelling comes first, since after the loop it would also take back the records just sent.
    LocalNotifications::CancelAll();
    for (const NotificationRecord& record : PNotifications) LocalNotifications::Send(record, ChannelId);
    PNotifications.clear();
}

void NotificationManager::AndroidPermissionResponse(LocalNotifications::PermissionStatus status) {
    // An answer other than Granted leaves the queue in place, so a later grant can still send it.
    PCanSendNotification = status == LocalNotifications::PermissionStatus::Granted;
    if (PCanSendNotification) UpdateNotifications();
}

void NotificationManager::OnNotificationReceived(Platform::Object*, const LocalNotifications::ReceivedEventArgs&) {}

void NotificationManager::ResetForTests() {
    // The handler was added with this instance's address, so it has to go before the instance is
    // destroyed.
    if (gInstance)
        LocalNotifications::NotificationReceived.Remove(gInstance.get(), &NotificationManager::OnNotificationReceived);
    gInstance.reset();
}

} // namespace Quorvane
