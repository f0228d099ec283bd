#pragma once

#include <string>

#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"

// One tab of a TabManager: its id, its caption, its page and the part of the
// page that holds the page's content.
class TabItem {
public:
    TabItem(std::string id, Platform::Ref<Platform::SceneObject> caption,
            Platform::Ref<Platform::SceneObject> container, Platform::Ref<Platform::SceneObject> itemParent);

    const std::string& Id() const { return PId; }
    // The caption instance: its text label and button, and a child "Selected".
    Platform::Ref<Platform::SceneObject> Caption() const { return PCaption; }
    // The page instance, active only while the tab is selected.
    Platform::Ref<Platform::SceneObject> Container() const { return PContainer; }
    // The page's "Viewport/Content".
    Platform::Ref<Platform::SceneObject> ItemParent() const { return PItemParent; }

    // Drops the three references; the objects themselves stay.
    void Clear();

private:
    std::string PId;
    Platform::Ref<Platform::SceneObject> PCaption;
    Platform::Ref<Platform::SceneObject> PContainer;
    Platform::Ref<Platform::SceneObject> PItemParent;
};
