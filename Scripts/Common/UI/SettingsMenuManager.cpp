/*
 * Shows the stored settings on the screen's controls and writes each change back to the settings
 * store. ShowMenu fills the two vibration pictures and the sliders; from then on each change
 * handler writes its own key, and the volume handlers pass the new value on to the audio. The
 * store keeps slider values on a scale of 0 to 100 while sliders and audio use 0 to 1, so every
 * crossing multiplies or divides by 100.
 */
#include "Scripts/Common/UI/SettingsMenuManager.h"

#include "Platform/Audio/AudioListener.h"
#include "Platform/Services/Haptics.h"
#include "Platform/UI/Slider.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/LanguageManager.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::SceneObject;
using Quorvane::MenuTypes;
using Quorvane::Settings;

namespace {

constexpr const char* ToggleOnPath = "PopUp/SettingsGroup/Vibration/Toggle_On";
constexpr const char* ToggleOffPath = "PopUp/SettingsGroup/Vibration/Toggle_Off";
constexpr const char* SensitivitySlider = "PopUp/SettingsGroup/Sensitiviy/Slider";
constexpr const char* SoundVolumeSlider = "PopUp/SettingsGroup/SoundVolume/Slider";
constexpr const char* MusicVolumeSlider = "PopUp/SettingsGroup/MusicVolume/Slider";

struct SliderRow {
    const char* path;
    const char* key;
};
// Used for filling the sliders in ShowMenu. The change handlers name the same path and key pairs
// themselves, so a key changed here has to change there too.
constexpr SliderRow SliderRows[] = {
    {SensitivitySlider, "Sensitivity"},
    {SoundVolumeSlider, "SoundVolume"},
    {MusicVolumeSlider, "MusicVolume"},
};

} // namespace

PLATFORM_REGISTER_COMPONENT(SettingsMenuManager) {
    type.Field("RestoreButton", &SettingsMenuManager::RestoreButton);
    type.Field("ProcessingLayer", &SettingsMenuManager::ProcessingLayer);
    type.Field("SettingsText", &SettingsMenuManager::SettingsText);
    type.Field("RestoreText", &SettingsMenuManager::RestoreText);
    type.Method("RestoreTapped", &SettingsMenuManager::RestoreTapped);
    type.Method("CloseTapped", &SettingsMenuManager::CloseTapped);
    type.Method("VibrationTapped", &SettingsMenuManager::VibrationTapped);
    type.Method("SensitivityChanged", &SettingsMenuManager::SensitivityChanged);
    type.Method("SoundVolumeChanged", &SettingsMenuManager::SoundVolumeChanged);
    type.Method("MusicVolumeChanged", &SettingsMenuManager::MusicVolumeChanged);
}

void SettingsMenuManager::OnCreate() {
    RegisterMenu(MenuTypes::Settings);
    MenuManagerBase::OnCreate();
}

void SettingsMenuManager::TranslateText() {
    const auto& sentences = Quorvane::LanguageManager::Instance().Sentences();
    SettingsText->SetText(sentences.At("Settings"));
    RestoreText->SetText(sentences.At("Restore"));
}

void SettingsMenuManager::ShowMenu() {
    SceneObject& self = GetSceneObject();
    // The two pictures get opposite states from one stored value, so exactly one of them shows. A
    // missing picture or slider is passed over here, while the handlers need theirs to exist.
    if (SceneObject* on = self.FindChild(ToggleOnPath)) on->SetActive(Settings::ReadBoolSetting("Vibration", false));
    if (SceneObject* off = self.FindChild(ToggleOffPath))
        off->SetActive(!Settings::ReadBoolSetting("Vibration", false));
    for (const SliderRow& row : SliderRows) {
        SceneObject* child = self.FindChild(row.path);
        Platform::Slider* slider = child ? child->GetComponent<Platform::Slider>() : nullptr;
        // A stored 75 puts the slider at 0.75.
        if (slider) slider->SetValue(Settings::ReadFloatSetting(row.key, 0.0f) / 100.0f);
    }
    ShowHideAllChildren(true);
    IsMenuVisible = true;
}

void SettingsMenuManager::RestoreTapped() { PlayButtonTapSound(); }

void SettingsMenuManager::CloseTapped() {
    PlayButtonTapSound();
    Settings::Save();
    Quorvane::UIManager::HideMenu(MenuTypes::Settings);
}

void SettingsMenuManager::VibrationTapped(const Platform::PointerEventData& data) {
    SceneObject& clicked = *data.clickedObject;
    // The picture clicked is the state being left: a click on Toggle_On switches vibration off. A
    // picture of any other name counts as the off one.
    clicked.SetActive(false);
    SceneObject* parent = clicked.Parent();
    if (!parent)
        throw Platform::MissingReferenceError(clicked.Path() + " has no parent holding the other toggle picture");
    if (clicked.Name() == "Toggle_On") {
        parent->FindChildOrThrow("Toggle_Off").SetActive(true);
        Settings::WriteSetting("Vibration", false);
    } else {
        parent->FindChildOrThrow("Toggle_On").SetActive(true);
        Settings::WriteSetting("Vibration", true);
        // Felt only when vibration is switched on, as a sample of what was chosen.
        Platform::Haptics::VibratePredefined(Platform::Haptics::PredefinedEffect::Click);
    }
    PlayButtonTapSound();
}

// A slider at 0.4 stores 40. The write stays in memory until CloseTapped saves.
void SettingsMenuManager::StoreSlider(const char* path, const char* key) const {
    Settings::WriteSetting(key, ChildComponentAt<Platform::Slider>(path).Value() * 100.0f);
}

void SettingsMenuManager::SensitivityChanged() {
    StoreSlider(SensitivitySlider, "Sensitivity");
    PlayButtonTapSound();
}

void SettingsMenuManager::SoundVolumeChanged() {
    StoreSlider(SoundVolumeSlider, "SoundVolume");
    // Reads back what StoreSlider has just written, so the listener follows the stored value: 40
    // gives 0.4. The store must therefore be written first.
    Platform::AudioListener::SetVolume(Settings::ReadFloatSetting("SoundVolume", 0.0f) / 100.0f);
    PlayButtonTapSound();
}

void SettingsMenuManager::MusicVolumeChanged() {
    StoreSlider(MusicVolumeSlider, "MusicVolume");
    AudioManager& audio = *AudioManager::Instance;
    // The volume is stored in either case; it reaches a source at once only if a music name is set
    // and a source is found for it.
    if (!audio.MusicName().empty()) {
        if (Platform::Ref<Platform::AudioSource> music = audio[audio.MusicName()])
            music->SetVolume(Settings::ReadFloatSetting("MusicVolume", 0.0f) / 100.0f);
    }
    PlayButtonTapSound();
}
