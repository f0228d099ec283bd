#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Object.h"
#include "Platform/Services/LocalNotifications.h"

namespace Platform {
class Component;
}

namespace Quorvane {

// Local notifications of the game (nothing in the game sends any yet).
// Records wait in a queue until the platform lets the game notify.
class NotificationManager : public Platform::Object {
public:
    using NotificationRecord = Platform::LocalNotifications::Notification;

    static NotificationManager& Instance();

    // Once per process; `behavior` is not used.
    void Init(Platform::Component* behavior);
    // Intent data and icons are set on the record only when given.
    void SendNotification(const std::string& title, const std::string& message,
                          std::chrono::system_clock::time_point notifyTime, bool instantSend = true,
                          const std::optional<std::string>& data = std::string(),
                          const std::optional<std::string>& smallIcon = std::string(),
                          const std::optional<std::string>& largeIcon = std::string());

    bool CanSendNotification() const { return PCanSendNotification; }

    static void ResetForTests();

private:
    friend struct NotificationManagerTestPeer;

    static constexpr const char* ChannelId = "channel_default";

    NotificationManager() = default;
    const std::vector<NotificationRecord>& Notifications() const { return PNotifications; }
    void RequestNotificationPermission();
    void UpdateNotifications();
    void AndroidPermissionResponse(Platform::LocalNotifications::PermissionStatus status);
    void OnNotificationReceived(Platform::Object* sender, const Platform::LocalNotifications::ReceivedEventArgs& e);

    std::vector<NotificationRecord> PNotifications;
    bool PCanSendNotification = false;
    bool MyInitialised = false;
};

} // namespace Quorvane
