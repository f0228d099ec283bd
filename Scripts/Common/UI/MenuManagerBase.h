#pragma once

#include "Platform/Scene/Component.h"

// Base of every screen. A screen is shown and hidden by switching its direct
// children, except those tagged "UIExclude", and only through UIManager.
class MenuManagerBase : public Platform::Component {
    PLATFORM_ABSTRACT_COMPONENT(MenuManagerBase, Platform::Component)
public:
    // Whether the screen is shown; the scene sets the starting state.
    bool IsMenuVisible = false;

    // Children by IsMenuVisible, then TranslateText. Screens register
    // themselves in UIManager before calling this.
    void OnCreate() override;
    virtual void ShowMenu();
    virtual void HideMenu();
    // Fills the screen's fixed labels from the sentence table; empty here.
    virtual void TranslateText() {}

    // In the editor: shows the screen as it will start.
    void OnEditorChange();
    // Bound to an empty area of a screen: the tap sound, nothing else.
    void EmptyTapped();

protected:
    void ShowHideAllChildren(bool show);
    // The button tap sound, when sound is on and the scene has it.
    static void PlayButtonTapSound();
};
