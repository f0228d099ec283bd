#pragma once

#include <string>

// The sounds of screens and buttons. Every one plays only while the stored
// "SoundVolume" is above 0; an empty name, or one that no source of the
// scene's AudioManager bears, is skipped.
class ScreenSounds {
public:
    // The stored "SoundVolume" (default 0) is above 0.
    static bool SoundOn();
    // "ButtonTap", as every button of the game plays it.
    static void PlayButtonTap();
    // Straight through the source of that name: the play counts stay untouched.
    static void PlaySource(const std::string& name);
    // Counted, through AudioManager::PlaySound.
    static void PlaySound(const std::string& name);
};
