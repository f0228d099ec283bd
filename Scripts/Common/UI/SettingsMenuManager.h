#pragma once

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/MenuManagerBase.h"

// The settings screen: vibration on or off, and sliders for control
// sensitivity, sound volume and music volume. Changes live in the settings
// store in memory, the volumes apply at once, and closing the screen saves.
class SettingsMenuManager : public MenuManagerBase {
    PLATFORM_COMPONENT(SettingsMenuManager, MenuManagerBase)
public:
    // Held for the scene; nothing reads them.
    Platform::Ref<Platform::Button> RestoreButton;
    Platform::Ref<Platform::SceneObject> ProcessingLayer;
    Platform::Ref<Platform::Text> SettingsText;
    Platform::Ref<Platform::Text> RestoreText;

    void OnCreate() override;
    // The toggles and sliders from the store, then every child shown.
    void ShowMenu() override;
    void TranslateText() override;

    // Bound in the scene.
    void RestoreTapped();
    void CloseTapped();
    // The pointer-click of either vibration picture: the clicked one hides and
    // the other shows.
    void VibrationTapped(const Platform::PointerEventData& data);
    // Each reads its own slider: a slider's change notification binds them
    // without passing the value.
    void SensitivityChanged();
    void SoundVolumeChanged();
    void MusicVolumeChanged();

private:
    // Stores the slider's value (0 to 1) times 100 under `key`.
    void StoreSlider(const char* path, const char* key) const;
};
