#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

#include "Platform/Core/Demangle.h"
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
    void ShowHideAllChildren(bool show);
    // The button tap sound, when sound is on and the scene has it.
    static void PlayButtonTapSound();
    // Into UIManager under `key`, unless a screen holds it already: the
    // first registrant keeps the key.
    void RegisterMenu(Quorvane::MenuTypes key);
    // The object at a path below this screen; MissingReferenceError naming it.
    Platform::SceneObject& ChildAt(std::string_view path) const;
    // The component of the object at a path; MissingReferenceError naming
    // the path and the kind when the object or its component is missing.
    template <class T>
    T& ChildComponent(std::string_view path) const;
};

template <class T>
T& MenuManagerBase::ChildComponent(std::string_view path) const {
    Platform::SceneObject& child = ChildAt(path);
    T* component = child.GetComponent<T>();
    if (!component)
        throw Platform::MissingReferenceError(child.Path() + " has no " + Platform::Demangle(typeid(T).name()));
    return *component;
}
