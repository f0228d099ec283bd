#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Scene/Template.h"
#include "Scripts/Common/UI/TabItem.h"

// A strip of tabs: a row of captions and, for each, a page that is shown only
// while its tab is selected. Tabs are made at run time from a caption
// template and a page template; tapping a caption selects its tab. Tabs are
// only added while the strip lives; when it is removed they let go of their
// objects, which go with the scene.
class TabManager : public Platform::Component {
    PLATFORM_COMPONENT(TabManager, Platform::Component)
public:
    using TabList = std::vector<std::shared_ptr<::TabItem>>;

    TabManager() = default;
    // The scene data only: a copy starts with no tabs.
    TabManager(const TabManager& other);

    // A text label and a button on its root, and a child "Selected" (the underline).
    Platform::Template CaptionItem;
    Platform::Ref<Platform::SceneObject> CaptionContainer;
    Platform::Color32 CaptionDefaultColor{74, 172, 247, 255};
    Platform::Color32 CaptionSelectedColor{255, 255, 255, 255};
    Platform::Ref<Platform::SceneObject> TabParentContainer;
    // A page with a child "Viewport/Content" (a scroll view's content).
    Platform::Template TabItem;

    // The selected tab's index in Tabs; -1 for none.
    int SelectedTabIndex() const { return PSelectedTabIndex; }
    // Draws the old tab unselected and the new one selected. An index
    // outside -1 ... count - 1 is an OutOfRangeError and changes nothing.
    void SetSelectedTabIndex(int index);
    // In the order they were added.
    const TabList& Tabs() const { return PTabs; }

    // Makes a caption under CaptionContainer and an inactive page under
    // TabParentContainer. The first tab added (or the first while none is
    // selected) is selected. A template that breaks its contract is a
    // MissingReferenceError naming it, and leaves nothing behind.
    std::shared_ptr<::TabItem> AddTab(const std::string& id, const std::string& caption);
    // The caption's colour, its underline (shown only when selected, and as
    // wide as the caption's text plus 20 either way) and the page.
    void UpdateTabSelection(::TabItem& tab, bool selected = false);
    // Shows a tab and selects it, or hides it; hiding the selected tab selects
    // the first tab whose caption is still active. ArgumentError for a tab
    // that is not this strip's.
    void SetTabVisible(::TabItem& item, bool visible);

    void OnRemove() override;

private:
    void CaptionTapped(const ::TabItem& tab);
    int IndexOf(const ::TabItem& tab) const;

    int PSelectedTabIndex = -1;
    TabList PTabs;
};
