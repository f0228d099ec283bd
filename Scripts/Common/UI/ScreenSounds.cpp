/*
 * Plays sounds by name through the scene's AudioManager, reading the stored volume anew on every
 * call, so a change made on the settings screen counts from the next sound.
 */
#include "Scripts/Common/UI/ScreenSounds.h"

#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Settings.h"

bool ScreenSounds::SoundOn() { return Quorvane::Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f; }

void ScreenSounds::PlayButtonTap() { PlaySource("ButtonTap"); }

void ScreenSounds::PlaySource(const std::string& name) {
    if (!SoundOn() || name.empty()) return;
    if (Platform::Ref<Platform::AudioSource> source = (*AudioManager::Instance)[name]) source->Play();
}

void ScreenSounds::PlaySound(const std::string& name) {
    if (SoundOn() && !name.empty()) AudioManager::Instance->PlaySound(name);
}
