#pragma once

#include <cstdint>
#include <string>

namespace Quorvane {

enum class UserOnlineStates { Unknown = 0, SignedIn = 1, SigninFailed = 2 };

// Leaderboards and achievements; no service is attached, so every call does nothing.
class OnlineManager {
public:
    static OnlineManager& Instance();

    void Init() {}
    void SendScore(const std::string& /*leaderboard*/, std::int64_t /*score*/) {}
    void UnlockAchievement(const std::string& /*achievement*/) {}
    void ShowLeaderboard(const std::string& /*leaderboard*/ = "") {}
    void ShowAchievements() {}

    UserOnlineStates UserState() const { return PUserState; }

private:
    OnlineManager() = default;
    UserOnlineStates PUserState = UserOnlineStates::Unknown;
};

} // namespace Quorvane
