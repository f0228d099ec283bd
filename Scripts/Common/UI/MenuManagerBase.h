#pragma once

#include <string_view>

#include "Platform/Core/Errors.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/UI/MenuTypes.h"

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
    // Registers the screen under `key` unless another screen has it: the first keeps it.
    void RegisterMenu(Quorvane::MenuTypes key);
    // Through the registry when the key's entry is this screen (so MenuClosed
    // is raised); a screen that shares its key with the owner hides itself,
    // and never the owner.
    void HideThroughMenu(Quorvane::MenuTypes key);

    // The object at a path under the screen; MissingReferenceError naming the path when absent.
    Platform::SceneObject& ChildAt(std::string_view path) const { return GetSceneObject().FindChildOrThrow(path); }
    // A component of that object; MissingReferenceError when it has none.
    template <class T>
    T& ChildComponentAt(std::string_view path) const {
        return ComponentAt<T>(GetSceneObject(), path);
    }
    // The same below any object of the screen (a copy made at run time); "" is the object itself.
    template <class T>
    static T& ComponentAt(const Platform::SceneObject& root, std::string_view path);

    void ShowHideAllChildren(bool show);
    // The button tap sound, when sound is on and the scene has it.
    static void PlayButtonTapSound();
    // The stored "SoundVolume" is above 0: the screens' sounds may play.
    static bool SoundOn();
};

template <class T>
T& MenuManagerBase::ComponentAt(const Platform::SceneObject& root, std::string_view path) {
    const Platform::SceneObject& child = path.empty() ? root : root.FindChildOrThrow(path);
    T* component = child.GetComponent<T>();
    if (!component) throw Platform::MissingReferenceError(child.Path() + " has no " + T::StaticType().name);
    return *component;
}
