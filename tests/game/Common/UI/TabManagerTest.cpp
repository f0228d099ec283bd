/*
 * Builds a tab strip in code on a headless 1080 x 1920 canvas and checks which tab is selected,
 * how each is drawn and what happens when a call is refused. MakeStrip comes first in each test,
 * because it gives the strip the templates and containers that AddTab fills. The tests then change
 * the selection by index, by tap or by visibility, and ExpectDrawn compares caption, underline and
 * page with the state SelectedTabIndex reports. Checks that depend on a tap's position or on
 * destroyed objects first bring the layout or the frame up to date.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Headless/HeadlessUI.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasScaler.h"
#include "Platform/UI/HorizontalLayoutGroup.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"
#include "Scripts/Common/UI/TabManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;

namespace {

class Tabs : public UiTestScene::Fixture {
protected:
    // A strip over the whole screen: captions in a row at the top, pages below.
    TabManager& MakeStrip(const std::string& captionTemplate = "ShopTabCaption",
                          const std::string& pageTemplate = "ShopTabPage") {
        // Every call makes another canvas and points captions and pages at the new strip's
        // containers, so after a second call in one test those fields no longer belong to the
        // first strip.
        SceneObject& canvas = SceneObject::Create("Canvas", nullptr, true);
        canvas.AddComponent<CanvasScaler>().SetReferenceResolution({1080, 1920});
        canvas.AddComponent<Canvas>();
        SceneObject& root = SceneObject::Create("Strip", &canvas, true);
        Stretch(root, {0, 0}, {1, 1}, {0, 0});
        captions = &SceneObject::Create("Captions", &root, true);
        // Anchored along the top edge with its pivot there, the row hangs 120 units down: from y
        // 1920 to y 1800.
        Stretch(*captions, {0, 1}, {1, 1}, {0, 120});
        captions->AddComponent<HorizontalLayoutGroup>().SetSpacing(20);
        pages = &SceneObject::Create("Pages", &root, true);
        // The height is the screen's less 200, and the pivot at the bottom keeps the page on the
        // lower edge: it spans y 0 to 1720 and leaves 80 units free under the captions.
        Stretch(*pages, {0, 0}, {1, 1}, {0, -200}, {0.5f, 0.0f}); // below the captions
        auto& strip = root.AddComponent<TabManager>();
        strip.CaptionItem = Template(captionTemplate);
        strip.CaptionContainer = captions;
        strip.TabParentContainer = pages;
        strip.TabItem = Template(pageTemplate);
        return strip;
    }
    // The size is added to the span between the anchors, so 0 means exactly that span. A zero
    // anchored position then puts the pivot on the anchors, which is why the pivot decides the
    // edge the rectangle keeps to.
    static void Stretch(SceneObject& o, Vector2 min, Vector2 max, Vector2 size, Vector2 pivot = {0.5f, 1.0f}) {
        auto& rt = dynamic_cast<RectTransform&>(o.GetTransform());
        rt.SetLayout(min, max, pivot, size);
        rt.SetAnchoredPosition({0, 0});
    }

    static Text& Label(const ::TabItem& tab) { return *tab.Caption()->GetComponent<Text>(); }
    static SceneObject& Underline(const ::TabItem& tab) { return tab.Caption()->FindChildOrThrow("Selected"); }
    static float UnderlineWidth(const ::TabItem& tab) {
        return dynamic_cast<RectTransform&>(Underline(tab).GetTransform()).GetRect().width;
    }
    // How a tab is drawn, checked whole.
    static void ExpectDrawn(const ::TabItem& tab, bool selected, const std::string& where) {
        // A selected caption is white and the others light blue. The channels are compared as
        // floats because the blue comes from divisions by 255.
        const Color expected = selected ? Color(1, 1, 1, 1) : Color(74 / 255.0f, 172 / 255.0f, 247 / 255.0f, 1);
        const Color c = Label(tab).GetColor();
        EXPECT_FLOAT_EQ(c.r, expected.r) << where << " " << tab.Id();
        EXPECT_FLOAT_EQ(c.g, expected.g) << where << " " << tab.Id();
        EXPECT_FLOAT_EQ(c.b, expected.b) << where << " " << tab.Id();
        EXPECT_EQ(Underline(tab).ActiveSelf(), selected) << where << " " << tab.Id();
        EXPECT_EQ(tab.Container()->ActiveSelf(), selected) << where << " " << tab.Id();
    }
    // The layout is updated first, since a caption that was just added has its place in the row
    // only after a layout pass, and the tap point is computed from that place.
    void Tap(const ::TabItem& tab) {
        Canvas::ForceUpdateCanvases();
        Headless::Tap(Headless::ScreenPointOf(*tab.Caption()));
    }

    SceneObject* captions = nullptr;
    SceneObject* pages = nullptr;
};

TEST_F(Tabs, TheFirstOfThreeTabsIsSelected) {
    TabManager& strip = MakeStrip();
    auto a = strip.AddTab("a", "Flags");
    auto b = strip.AddTab("b", "Hats & Caps");
    auto c = strip.AddTab("c", "Extras");
    EXPECT_EQ(strip.SelectedTabIndex(), 0);
    // No index was set: adding the first tab selected it, and adding two more left the selection
    // there. The strip lists the very tabs that AddTab returned, in the order they were added.
    ASSERT_EQ(strip.Tabs().size(), 3u);
    EXPECT_EQ(strip.Tabs()[1], b);
    EXPECT_EQ(Label(*b).GetText(), "Hats & Caps");
    EXPECT_EQ(b->ItemParent().Get(), b->Container()->FindChild("Viewport/Content"));
    EXPECT_EQ(b->Caption()->Parent(), captions);
    EXPECT_EQ(b->Container()->Parent(), pages);
    ExpectDrawn(*a, true, "first");
    ExpectDrawn(*b, false, "second");
    ExpectDrawn(*c, false, "third");
    // The underline is 20 units wider than the text. No frame has been stepped yet, so the width
    // must be right as soon as the tab exists.
    EXPECT_FLOAT_EQ(UnderlineWidth(*a), Label(*a).TextBounds().width + 20);
    EXPECT_FLOAT_EQ(UnderlineWidth(*a), Label(*a).PreferredWidth() + 20);
}

TEST_F(Tabs, TappingAnotherCaptionSwitchesTabsAndTheSelectedOneDoesNothing) {
    SoundOn();
    TabManager& strip = MakeStrip();
    auto a = strip.AddTab("a", "Flags");
    auto b = strip.AddTab("b", "Hats & Caps");
    Headless::Step();

    // A tap on the selected caption must not even sound. The count of 0 here makes the 1 after the
    // next tap belong to the switch alone.
    Tap(*a);
    EXPECT_EQ(TapSounds(), 0u);
    ExpectDrawn(*a, true, "tapped while selected");

    Tap(*b);
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_EQ(strip.SelectedTabIndex(), 1);
    ExpectDrawn(*a, false, "left");
    ExpectDrawn(*b, true, "chosen");
    // The underline follows the text in both states.
    EXPECT_FLOAT_EQ(UnderlineWidth(*a), Label(*a).TextBounds().width + 20);
    EXPECT_FLOAT_EQ(UnderlineWidth(*b), Label(*b).TextBounds().width + 20);
}

TEST_F(Tabs, TheIndexMovesTheSelectionAndRefusesWhatNamesNoTab) {
    TabManager& strip = MakeStrip();
    auto a = strip.AddTab("a", "A");
    auto b = strip.AddTab("b", "B");
    // With two tabs the accepted indexes are -1, 0 and 1. A refused index must leave both the
    // number and the drawing as they were, so the check comes before any change.
    for (int bad : {-2, 2, 100}) {
        EXPECT_THROW(strip.SetSelectedTabIndex(bad), OutOfRangeError) << bad;
        EXPECT_EQ(strip.SelectedTabIndex(), 0);
        ExpectDrawn(*a, true, "after " + std::to_string(bad));
    }
    strip.SetSelectedTabIndex(-1);
    ExpectDrawn(*a, false, "none selected");
    ExpectDrawn(*b, false, "none selected");
    strip.SetSelectedTabIndex(1);
    ExpectDrawn(*b, true, "second");
}

// Mend: the tab added while none is selected is the one selected, by its index.
TEST_F(Tabs, ATabAddedWhileNoneIsSelectedBecomesTheSelectedOne) {
    TabManager& strip = MakeStrip();
    auto a = strip.AddTab("a", "A");
    strip.SetSelectedTabIndex(-1);
    auto b = strip.AddTab("b", "B");
    EXPECT_EQ(strip.SelectedTabIndex(), 1);
    ExpectDrawn(*a, false, "earlier");
    ExpectDrawn(*b, true, "added");
    // Selecting the first tab must clear the second, which works only if the strip recorded the
    // added tab under its own index, 1.
    strip.SetSelectedTabIndex(0);
    ExpectDrawn(*b, false, "left");
}

TEST_F(Tabs, HidingTheSelectedTabSelectsTheFirstStillShownAndShowingOneSelectsIt) {
    TabManager& strip = MakeStrip();
    auto a = strip.AddTab("a", "A");
    auto b = strip.AddTab("b", "B");
    auto c = strip.AddTab("c", "C");
    strip.SetTabVisible(*a, false);
    EXPECT_FALSE(a->Caption()->ActiveSelf());
    EXPECT_EQ(strip.SelectedTabIndex(), 1);
    ExpectDrawn(*a, false, "hidden");
    ExpectDrawn(*b, true, "first shown");

    // Hiding a tab that isn't selected moves nothing. The index goes 0, 1 when the first is
    // hidden, stays 1 through the next two hides, then becomes 2 and 0 as tabs are shown again.
    strip.SetTabVisible(*c, false); // not the selected one
    EXPECT_EQ(strip.SelectedTabIndex(), 1);
    strip.SetTabVisible(*b, false);
    EXPECT_EQ(strip.SelectedTabIndex(), 1) << "no caption is active: the index stays on the hidden tab";

    // Mend: showing a tab selects it, so the tab drawn selected is the selected one.
    strip.SetTabVisible(*c, true);
    EXPECT_EQ(strip.SelectedTabIndex(), 2);
    ExpectDrawn(*c, true, "shown");
    strip.SetTabVisible(*a, true);
    EXPECT_EQ(strip.SelectedTabIndex(), 0);
    ExpectDrawn(*a, true, "shown again");
    ExpectDrawn(*c, false, "left");

    // The stranger is the first tab of its own strip, so its position would also be valid in this
    // one; it is refused because this strip doesn't hold that tab.
    TabManager& other = MakeStrip();
    auto stranger = other.AddTab("x", "X");
    EXPECT_THROW(strip.SetTabVisible(*stranger, true), ArgumentError);
}

TEST_F(Tabs, ATemplateThatBreaksItsContractMakesNoTab) {
    struct Case {
        std::string caption, page, message;
    };
    // Each case breaks one template and keeps the other valid, so the message must name the
    // template at fault and what it lacks.
    const Case cases[] = {
        {"ShopItem", "ShopTabPage", "The caption template \"ShopItem\" needs a text label and a button"},
        {"ShopTabCaption", "ShopTabCaption", "The page template \"ShopTabCaption\" has no child \"Viewport/Content\""},
    };
    for (const Case& c : cases) {
        Boot({});
        TabManager& strip = MakeStrip(c.caption, c.page);
        try {
            strip.AddTab("a", "A");
            ADD_FAILURE() << "made a tab";
        } catch (const MissingReferenceError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        // Destroyed objects leave the scene when the frame steps, so the children are counted
        // after it: whatever AddTab had made before it threw must be gone, with no tab listed and
        // nothing selected.
        Headless::Step();
        EXPECT_EQ(captions->ChildCount(), 0u) << c.message;
        EXPECT_EQ(pages->ChildCount(), 0u) << c.message;
        EXPECT_TRUE(strip.Tabs().empty());
        EXPECT_EQ(strip.SelectedTabIndex(), -1);
    }
}

TEST_F(Tabs, ARemovedStripsTabsLetGoOfTheirObjects) {
    TabManager& strip = MakeStrip();
    auto a = strip.AddTab("a", "A");
    // The test still holds the tab, so it outlives its strip. Once the step completes the removal,
    // its three object references are empty while its id can still be read.
    Destroy(strip.GetSceneObject());
    Headless::Step();
    EXPECT_FALSE(a->Caption().WasSet());
    EXPECT_FALSE(a->Container().WasSet());
    EXPECT_FALSE(a->ItemParent().WasSet());
    EXPECT_EQ(a->Id(), "a");
}

} // namespace
