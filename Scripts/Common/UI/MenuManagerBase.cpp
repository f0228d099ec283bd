/*
 * Shows, hides and registers a screen on behalf of its derived classes. Visibility goes through
 * ShowHideAllChildren, and IsMenuVisible records the result, which derived screens test before
 * they let delayed steps run. HideThroughMenu chooses between the registry and the screen's own
 * HideMenu.
 */
#include "Scripts/Common/UI/MenuManagerBase.h"

#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/FirstFrameOrder.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"

PLATFORM_REGISTER_ABSTRACT_COMPONENT(MenuManagerBase) {
    type.ExecutionOrder(FirstFrameOrder::Screens);
    type.Field("IsMenuVisible", &MenuManagerBase::IsMenuVisible);
    type.Method("EmptyTapped", &MenuManagerBase::EmptyTapped);
}

void MenuManagerBase::OnCreate() {
    ShowHideAllChildren(IsMenuVisible);
    TranslateText();
}

void MenuManagerBase::ShowMenu() {
    ShowHideAllChildren(true);
    IsMenuVisible = true;
}

void MenuManagerBase::HideMenu() {
    ShowHideAllChildren(false);
    IsMenuVisible = false;
}

void MenuManagerBase::RegisterMenu(Quorvane::MenuTypes key) {
    if (!Quorvane::UIManager::Menus().Contains(key))
        Quorvane::UIManager::Menus().Add(key, Platform::Ref<MenuManagerBase>(this));
}

void MenuManagerBase::HideThroughMenu(Quorvane::MenuTypes key) {
    const Platform::Ref<MenuManagerBase>* owner = Quorvane::UIManager::Menus().Find(key);
    // A key nobody has registered gives null and also ends in the plain HideMenu.
    if (owner && owner->Get() == this)
        Quorvane::UIManager::HideMenu(key);
    else
        HideMenu();
}

void MenuManagerBase::OnEditorChange() { ShowHideAllChildren(IsMenuVisible); }

void MenuManagerBase::EmptyTapped() { PlayButtonTapSound(); }

void MenuManagerBase::ShowHideAllChildren(bool show) {
    Platform::SceneObject& self = GetSceneObject();
    // The count is read again each step: a child may be added or removed on the way.
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        Platform::SceneObject& child = self.Child(i);
        // Tagged children keep the state they had, on showing and on hiding alike.
        if (!child.CompareTag("UIExclude")) child.SetActive(show);
    }
}

// A setting that was never stored reads as 0, so sound then counts as off.
bool MenuManagerBase::SoundOn() { return Quorvane::Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f; }

void MenuManagerBase::PlayButtonTapSound() { AudioManager::PlayEffect("ButtonTap"); }
