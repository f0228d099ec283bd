#pragma once

#include <optional>
#include <string>
#include <utility>

// One banner message of a level: its text, the sound it starts with ("" is
// the notification sound, none plays nothing) and how long it stays.
class Announcement {
public:
    explicit Announcement(std::string text, std::optional<std::string> sound = std::string(), float duration = 1.0f)
        : PText(std::move(text)), PSound(std::move(sound)), PDuration(duration) {}

    const std::string& Text() const { return PText; }
    const std::optional<std::string>& Sound() const { return PSound; }
    // Seconds; the banner's whole run lasts Duration + 1.
    float Duration() const { return PDuration; }

private:
    std::string PText;
    std::optional<std::string> PSound;
    float PDuration;
};
