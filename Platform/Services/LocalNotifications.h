#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"

namespace Platform {

// Local notifications as a phone offers them. A desktop shows none: every
// call is recorded for tests and nothing is sent.
class LocalNotifications {
public:
    enum class Importance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

    struct Channel {
        std::string id;
        std::string name;
        std::string description;
        Importance importance = Importance::Default;
        bool canBypassDnd = false;
        bool canShowBadge = false;
        bool enableLights = false;
        bool enableVibration = false;
        int lockScreenVisibility = 0;
    };

    struct Notification {
        std::string title;
        std::string text;
        std::chrono::system_clock::time_point fireTime{};
        std::optional<std::string> intentData;
        std::optional<std::string> smallIcon;
        std::optional<std::string> largeIcon;
    };

    struct Sent {
        Notification notification;
        std::string channelId;
    };

    enum class PermissionStatus { Granted, Denied, DeniedDontAskAgain };

    class ReceivedEventArgs : public EventArgs {
    public:
        explicit ReceivedEventArgs(Notification n) : MyNotification(std::move(n)) {}
        const Notification& ReceivedNotification() const { return MyNotification; }

    private:
        Notification MyNotification;
    };

    static inline Event<ReceivedEventArgs> NotificationReceived;

    static void RegisterChannel(const Channel& channel);
    static void Send(const Notification& notification, const std::string& channelId);
    static void CancelAll();

    // The platform's API level; 0 on a desktop (tests set others).
    static int ApiLevel();
    static void SetApiLevelForTests(int level);

    // Asks for a runtime permission; the answer comes later through the
    // callback. A desktop never answers by itself: tests answer.
    static void RequestPermission(const std::string& permission, std::function<void(PermissionStatus)> answer);
    static bool HasPendingPermissionRequest();
    static void AnswerPermissionForTests(PermissionStatus status);

    static const std::vector<Channel>& RegisteredChannels();
    static const std::vector<Sent>& SentNotifications();
    static int CancelAllCount();
    static const std::vector<std::string>& RequestedPermissions();

    static void ResetForTests();
};

} // namespace Platform
