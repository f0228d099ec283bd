/*
 * Builds a strip of captions and pages from two templates and shows the page of the selected tab.
 * AddTab creates each pair and wires the caption's button to CaptionTapped, which goes through
 * SetSelectedTabIndex to UpdateTabSelection, where colour, underline and page change together.
 * PSelectedTabIndex is a position in PTabs, with -1 for no selection. Tabs are shared with callers
 * and button listeners and are recognised by address, so two tabs with equal ids stay distinct.
 */
#include "Scripts/Common/UI/TabManager.h"

#include "Platform/Core/Errors.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/AudioManager.h"

using Platform::Ref;
using Platform::SceneObject;

PLATFORM_REGISTER_COMPONENT(TabManager) {
    type.Field("CaptionItem", &TabManager::CaptionItem);
    type.Field("CaptionContainer", &TabManager::CaptionContainer);
    type.Field("CaptionDefaultColor", &TabManager::CaptionDefaultColor);
    type.Field("CaptionSelectedColor", &TabManager::CaptionSelectedColor);
    type.Field("TabParentContainer", &TabManager::TabParentContainer);
    type.Field("TabItem", &TabManager::TabItem);
}

namespace {

Platform::Text& LabelOf(SceneObject& caption) {
    auto* label = caption.GetComponent<Platform::Text>();
    if (!label) throw Platform::MissingReferenceError("The caption " + caption.Path() + " has no text label");
    return *label;
}

} // namespace

// Copies the scene fields only; the tabs and the selected index are left out, so a copy never
// shares tabs with its source.
TabManager::TabManager(const TabManager& other)
    : Component(other),
      CaptionItem(other.CaptionItem),
      CaptionContainer(other.CaptionContainer),
      CaptionDefaultColor(other.CaptionDefaultColor),
      CaptionSelectedColor(other.CaptionSelectedColor),
      TabParentContainer(other.TabParentContainer),
      TabItem(other.TabItem) {}

std::shared_ptr<::TabItem> TabManager::AddTab(const std::string& id, const std::string& caption) {
    SceneObject& captionObject = Platform::Instantiate(CaptionItem, &*CaptionContainer);
    SceneObject* page = nullptr;
    SceneObject* itemParent = nullptr;
    // A broken template makes no half tab.
    auto refuse = [&](const std::string& what) {
        // The page is still null when the caption check fails, so only what was already
        // instantiated is destroyed.
        Platform::Destroy(captionObject);
        if (page) Platform::Destroy(*page);
        throw Platform::MissingReferenceError(what);
    };
    auto* label = captionObject.GetComponent<Platform::Text>();
    auto* button = captionObject.GetComponent<Platform::Button>();
    if (!label || !button || !captionObject.FindChild("Selected"))
        refuse("The caption template \"" + CaptionItem.Name() +
               "\" needs a text label and a button on its root and a child \"Selected\"");
    // Inside this class TabItem names the page template field, which is why the type is written
    // ::TabItem.
    page = &Platform::Instantiate(TabItem, &*TabParentContainer);
    itemParent = page->FindChild("Viewport/Content");
    if (!itemParent) refuse("The page template \"" + TabItem.Name() + "\" has no child \"Viewport/Content\"");

    label->SetText(caption);
    // The first tab is selected within this same call, and its underline is sized from the text
    // bounds, so the new caption must be laid out by then.
    label->ForceMeshUpdate();
    label->SetColor(CaptionDefaultColor.ToColor());
    page->SetActive(false);

    auto tab = std::make_shared<::TabItem>(id, Ref<SceneObject>(captionObject), Ref<SceneObject>(page),
                                           Ref<SceneObject>(itemParent));
    // The listener shares ownership of the tab, so its address cannot be reused while a tap can
    // still arrive, and the address lookup cannot match a newer tab.
    button->OnClick().AddListener([self = Ref<TabManager>(this), tab] {
        if (TabManager* strip = self.Get()) strip->CaptionTapped(*tab);
    });
    PTabs.push_back(tab);
    if (PSelectedTabIndex == -1) {
        UpdateTabSelection(*tab, true);
        // The new tab's own index: with none selected it need not be the first.
        PSelectedTabIndex = static_cast<int>(PTabs.size()) - 1;
    }
    return tab;
}

// Changes only how the tab looks; callers keep PSelectedTabIndex in step themselves.
void TabManager::UpdateTabSelection(::TabItem& tab, bool selected) {
    SceneObject& caption = *tab.Caption();
    Platform::Text& label = LabelOf(caption);
    label.SetColor((selected ? CaptionSelectedColor : CaptionDefaultColor).ToColor());
    SceneObject& underline = caption.FindChildOrThrow("Selected");
    underline.SetActive(selected);
    auto* rt = dynamic_cast<Platform::RectTransform*>(&underline.GetTransform());
    if (!rt) throw Platform::MissingReferenceError(underline.Path() + " has no RectTransform");
    // The underline is 20 wider than the text: a label 80 wide gets 100.
    rt->SetSizeWithCurrentAnchors(Platform::RectTransform::Axis::Horizontal, label.TextBounds().width + 20.0f);
    tab.Container()->SetActive(selected);
}

void TabManager::SetSelectedTabIndex(int index) {
    const int count = static_cast<int>(PTabs.size());
    // With three tabs, -1 to 2 pass; an empty strip accepts only -1, which clears the selection.
    if (index < -1 || index >= count)
        throw Platform::OutOfRangeError("Tab index " + std::to_string(index) + " is outside -1 to " +
                                        std::to_string(count - 1));
    if (index == PSelectedTabIndex) return;
    // The old page is hidden before the new one is shown: going from 0 to 2 turns page 0 off, then
    // page 2 on.
    if (PSelectedTabIndex != -1) UpdateTabSelection(*PTabs[static_cast<std::size_t>(PSelectedTabIndex)], false);
    PSelectedTabIndex = index;
    if (index != -1) UpdateTabSelection(*PTabs[static_cast<std::size_t>(index)], true);
}

void TabManager::CaptionTapped(const ::TabItem& tab) {
    const int index = IndexOf(tab);
    // A tab the strip has let go of (it was removed) selects nothing.
    if (index < 0 || index == PSelectedTabIndex) return;
    AudioManager::PlayEffect("ButtonTap");
    SetSelectedTabIndex(index);
}

// Showing a tab also selects it; hiding the selected one moves the selection to the first tab
// whose caption is active.
void TabManager::SetTabVisible(::TabItem& item, bool visible) {
    const int index = IndexOf(item);
    if (index < 0) throw Platform::ArgumentError("The tab \"" + item.Id() + "\" is not one of this strip's");
    if (visible && PSelectedTabIndex >= 0 && PSelectedTabIndex != index)
        UpdateTabSelection(*PTabs[static_cast<std::size_t>(PSelectedTabIndex)], false);
    item.Caption()->SetActive(visible);
    UpdateTabSelection(item, visible);
    if (visible) {
        // Drawn selected, so selected: its caption then ignores taps like any selected one.
        PSelectedTabIndex = index;
        return;
    }
    if (index != PSelectedTabIndex) return;
    // The hidden tab's caption is already inactive here, so the search cannot pick it again.
    for (std::size_t i = 0; i < PTabs.size(); ++i)
        if (PTabs[i]->Caption()->ActiveSelf()) {
            SetSelectedTabIndex(static_cast<int>(i));
            return;
        }
}

void TabManager::OnRemove() {
    // Callers and listeners may still hold these tabs, so their references are emptied before the
    // strip drops its own share.
    for (const auto& tab : PTabs) tab->Clear();
    PTabs.clear();
}

int TabManager::IndexOf(const ::TabItem& tab) const {
    for (std::size_t i = 0; i < PTabs.size(); ++i)
        if (PTabs[i].get() == &tab) return static_cast<int>(i);
    return -1;
}
