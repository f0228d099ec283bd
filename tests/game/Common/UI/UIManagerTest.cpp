/*
 * Follows the static menu registry through shows and hides, using small screens that count the
 * calls they get. Make builds a screen, which registers itself on creation; UIManager is then
 * driven by key, and the tests compare the visible list, the current menu, the screen's children
 * and the MenuClosed events. The registry outlives any one screen, so a table of cases calls
 * Restart before each case, which also hooks the event again.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneObject.h"
#include "Scripts/Common/UI/MenuManagerBase.h"
#include "Scripts/Common/UI/UIManager.h"
#include "game/Common/UI/UiTestScene.h"

using namespace Platform;
using Quorvane::MenuClosedEventArgs;
using Quorvane::MenuTypes;
using Quorvane::UIManager;

namespace {

// A screen that registers under the key it is made with and counts its calls.
class TestScreen : public MenuManagerBase {
    PLATFORM_COMPONENT(TestScreen, MenuManagerBase)
public:
    // Hands the key to the next screen: Key copies it during construction, because OnCreate
    // already needs it. It keeps its value afterwards, so set it before each screen is made.
    static inline MenuTypes NextKey = MenuTypes::None;
    MenuTypes Key = NextKey;
    int shows = 0, hides = 0, translations = 0;

    void OnCreate() override {
        // A key that is taken is left alone, so a second screen under it is created as usual but
        // can't be reached through UIManager.
        if (!UIManager::Menus().Contains(Key)) UIManager::Menus().Add(Key, Ref<MenuManagerBase>(this));
        MenuManagerBase::OnCreate();
    }
    // UIManager calls this through the base class, so the count tells whether a request reached
    // the screen or was settled in the registry alone.
    void ShowMenu() override {
        ++shows;
        MenuManagerBase::ShowMenu();
    }
    void HideMenu() override {
        ++hides;
        MenuManagerBase::HideMenu();
    }
    void TranslateText() override { ++translations; }
};

PLATFORM_REGISTER_COMPONENT(TestScreen) {}

class UIManagerTest : public UiTestScene::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        Listen();
    }

    // A fresh engine (and registry) for the next case of a table.
    void Restart() {
        // The new engine starts without this fixture's callback, so Listen adds it again and
        // empties the records of the case before.
        Boot({});
        Listen();
    }

    // The three vectors grow together, one entry per event, so equal positions describe the same
    // closing. The current menu is read inside the callback to show what a handler sees at that
    // moment.
    void Listen() {
        closed.clear();
        senders.clear();
        currentWhenClosed.clear();
        UIManager::MenuClosed.AddCallback([this](Object* sender, const MenuClosedEventArgs& e) {
            closed.push_back(e.ClosedMenu());
            senders.push_back(sender);
            currentWhenClosed.push_back(UIManager::CurrentMenu());
        });
    }

    // A screen object with children "A", "B" and "Kept" (tagged "UIExclude").
    TestScreen& Make(MenuTypes key, bool visible = false, const std::string& name = "Screen") {
        SceneObject& o = SceneObject::Create(name);
        // The children exist before the component is added, since creation switches them on or off
        // by the visibility flag.
        SceneObject::Create("A", &o);
        SceneObject::Create("B", &o);
        SceneObject::Create("Kept", &o).SetTag("UIExclude");
        TestScreen::NextKey = key;
        // The component is built by hand so that its flag is set before AddComponent runs
        // OnCreate; setting it afterwards would be too late for the children's first state.
        auto screen = std::make_unique<TestScreen>();
        screen->IsMenuVisible = visible;
        return static_cast<TestScreen&>(o.AddComponent(std::move(screen)));
    }

    // Index 0 is "A", 1 is "B" and 2 is "Kept".
    static bool ChildActive(TestScreen& s, std::size_t i) { return s.GetSceneObject().Child(i).ActiveSelf(); }

    std::vector<MenuTypes> closed, currentWhenClosed;
    std::vector<Object*> senders;
};

TEST_F(UIManagerTest, CreationSetsChildrenByTheFlagAndTranslatesOnce) {
    TestScreen& hidden = Make(MenuTypes::LevelStart);
    TestScreen& shown = Make(MenuTypes::HUD, true);
    EXPECT_FALSE(ChildActive(hidden, 0));
    EXPECT_FALSE(ChildActive(hidden, 1));
    EXPECT_TRUE(ChildActive(hidden, 2)) << "UIExclude keeps its state";
    EXPECT_TRUE(ChildActive(shown, 0));
    EXPECT_EQ(hidden.translations, 1);
    // The flag alone shows the children but doesn't enter the screen in the visible list or make
    // it current.
    EXPECT_TRUE(UIManager::VisibleMenus().empty()) << "a scene-shown screen is not in the list";
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
}

TEST_F(UIManagerTest, ShowingAVisibleScreenAgainOnlyMakesItCurrent) {
    TestScreen& start = Make(MenuTypes::LevelStart);
    TestScreen& settings = Make(MenuTypes::Settings);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    EXPECT_EQ(start.shows, 1);
    EXPECT_EQ(UIManager::VisibleMenus(), (std::vector<MenuTypes>{MenuTypes::LevelStart}));
    EXPECT_TRUE(start.IsMenuVisible);
    EXPECT_TRUE(ChildActive(start, 1));

    UIManager::ShowMenu(MenuTypes::Settings);
    // The list keeps the order in which screens were first shown while the current menu changes
    // apart from it, so the last entry isn't necessarily the current one.
    UIManager::ShowMenu(MenuTypes::LevelStart);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::LevelStart);
    EXPECT_EQ(UIManager::VisibleMenus(), (std::vector<MenuTypes>{MenuTypes::LevelStart, MenuTypes::Settings}));
    EXPECT_EQ(start.shows, 1);
    EXPECT_EQ(settings.shows, 1);

    // Showing an unregistered key doesn't throw: it becomes current, but the visible list stays at
    // two entries. Hiding such a key does throw.
    UIManager::ShowMenu(MenuTypes::RaceStart); // nobody registers it
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::RaceStart);
    EXPECT_EQ(UIManager::VisibleMenus().size(), 2u);
}

TEST_F(UIManagerTest, CurrentScreenAfterHidesInEitherOrder) {
    struct Case {
        MenuTypes first, current;
    };
    // The first case hides the current screen, so the one beneath takes over; the second hides the
    // one beneath, so the current one stays. Hiding the remaining screen leaves None.
    for (Case c :
         {Case{MenuTypes::Settings, MenuTypes::LevelStart}, Case{MenuTypes::LevelStart, MenuTypes::Settings}}) {
        Restart();
        Make(MenuTypes::LevelStart);
        Make(MenuTypes::Settings);
        UIManager::ShowMenu(MenuTypes::LevelStart);
        UIManager::ShowMenu(MenuTypes::Settings);
        UIManager::HideMenu(c.first);
        EXPECT_EQ(UIManager::CurrentMenu(), c.current);
        EXPECT_EQ(currentWhenClosed, (std::vector<MenuTypes>{c.current})) << "handlers see the registry updated";
        UIManager::HideMenu(c.current);
        EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::None);
        EXPECT_EQ(closed, (std::vector<MenuTypes>{c.first, c.current}));
    }
}

TEST_F(UIManagerTest, HidingAHiddenScreenStillHidesItAndRaises) {
    TestScreen& settings = Make(MenuTypes::Settings);
    Make(MenuTypes::LevelStart);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    // A child is switched on behind the screen's back, so that hiding a screen that was never
    // shown has a visible effect to check.
    settings.GetSceneObject().Child(0).SetActive(true);
    UIManager::HideMenu(MenuTypes::Settings);
    EXPECT_EQ(settings.hides, 1);
    EXPECT_FALSE(ChildActive(settings, 0));
    EXPECT_EQ(UIManager::VisibleMenus(), (std::vector<MenuTypes>{MenuTypes::LevelStart}));
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::LevelStart);
    EXPECT_EQ(closed, (std::vector<MenuTypes>{MenuTypes::Settings}));
    EXPECT_EQ(senders, (std::vector<Object*>{&settings}));
}

TEST_F(UIManagerTest, HidingAnUnregisteredKeyFailsBeforeAnythingChanges) {
    Make(MenuTypes::LevelStart);
    UIManager::ShowMenu(MenuTypes::LevelStart);
    // The key is looked up before the list, the current menu or the event is touched, so a failed
    // hide leaves all three as they were.
    EXPECT_THROW(UIManager::HideMenu(MenuTypes::Shop), KeyNotFoundError);
    EXPECT_THROW(UIManager::Menus().At(MenuTypes::Shop), KeyNotFoundError);
    EXPECT_EQ(UIManager::CurrentMenu(), MenuTypes::LevelStart);
    EXPECT_EQ(UIManager::VisibleMenus().size(), 1u);
    EXPECT_TRUE(closed.empty());
}

TEST_F(UIManagerTest, HideAllMenusWithAndWithoutTheHUD) {
    struct Case {
        bool hud, excludeHUD;
        std::vector<MenuTypes> visible;
        MenuTypes current;
        bool hudChildren;
    };
    // A kept HUD ends up listed and current although only its flag showed it; without the
    // exclusion it is hidden like the rest; and where no HUD is registered, excluding it adds
    // nothing to the list.
    const Case cases[] = {
        {true, true, {MenuTypes::HUD}, MenuTypes::HUD, true},
        {true, false, {}, MenuTypes::None, false},
        {false, true, {}, MenuTypes::None, false},
    };
    for (const Case& c : cases) {
        Restart();
        TestScreen* hud = c.hud ? &Make(MenuTypes::HUD, true, "HUD") : nullptr;
        TestScreen& start = Make(MenuTypes::LevelStart);
        TestScreen& box = Make(MenuTypes::MessageBox);
        UIManager::ShowMenu(MenuTypes::LevelStart);
        UIManager::ShowMenu(MenuTypes::MessageBox);
        UIManager::HideAllMenus(c.excludeHUD);
        EXPECT_EQ(UIManager::VisibleMenus(), c.visible) << c.hud << c.excludeHUD;
        EXPECT_EQ(UIManager::CurrentMenu(), c.current) << c.hud << c.excludeHUD;
        EXPECT_FALSE(start.IsMenuVisible);
        EXPECT_FALSE(ChildActive(box, 0));
        if (hud) {
            EXPECT_EQ(ChildActive(*hud, 0), c.hudChildren);
            // The HUD was never in the visible list here, so a count of 1 shows that the hiding
            // reaches registered screens and not just listed ones.
            EXPECT_EQ(hud->hides, c.excludeHUD ? 0 : 1);
        }
        EXPECT_TRUE(closed.empty()) << "no MenuClosed";
    }
}

TEST_F(UIManagerTest, FirstRegistrantOfAKeyWins) {
    TestScreen& meter = Make(MenuTypes::Opportunity, false, "PowerMeter");
    TestScreen& offer = Make(MenuTypes::Opportunity, false, "Opportunity");
    // Both objects exist, but the registry holds one entry, the power meter's, so showing the key
    // leaves the second object's children off.
    EXPECT_EQ(UIManager::Menus().Count(), 1u);
    UIManager::ShowMenu(MenuTypes::Opportunity);
    EXPECT_EQ(meter.shows, 1);
    EXPECT_EQ(offer.shows, 0);
    EXPECT_FALSE(ChildActive(offer, 0));
}

TEST_F(UIManagerTest, UIExcludeKeepsItsStateThroughShowAndHide) {
    TestScreen& s = Make(MenuTypes::Settings);
    // The tagged child is set to the opposite of what each call gives its siblings: off before the
    // show, on before the hide. A call that touched it would change it.
    s.GetSceneObject().Child(2).SetActive(false);
    UIManager::ShowMenu(MenuTypes::Settings);
    EXPECT_TRUE(ChildActive(s, 0));
    EXPECT_FALSE(ChildActive(s, 2));
    s.GetSceneObject().Child(2).SetActive(true);
    UIManager::HideMenu(MenuTypes::Settings);
    EXPECT_FALSE(ChildActive(s, 1));
    EXPECT_TRUE(ChildActive(s, 2));
}

TEST_F(UIManagerTest, ARegisteredScreenOfARemovedSceneIsAMissingReference) {
    TestScreen& s = Make(MenuTypes::Settings);
    Destroy(s.GetSceneObject());
    // The step completes the removal, but the key stays registered with a reference to a dead
    // screen. That is why both calls report a missing reference and not an unknown key.
    Headless::Step();
    EXPECT_THROW(UIManager::ShowMenu(MenuTypes::Settings), MissingReferenceError);
    EXPECT_THROW(UIManager::HideMenu(MenuTypes::Settings), MissingReferenceError);
}

TEST_F(UIManagerTest, EmptyTappedPlaysOnlyTheTapSound) {
    TestScreen& s = Make(MenuTypes::Settings);
    s.EmptyTapped(); // sound off, no sound manager: nothing
    SoundOn();
    s.EmptyTapped();
    EXPECT_EQ(TapSounds(), 1u);
    EXPECT_TRUE(closed.empty());
    // The count stays at the 1 from the audible tap. NaN fails every comparison, so it is silent
    // only when the sound requires a volume above 0; a test for 0 or below would let it through.
    for (float volume : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Quorvane::Settings::WriteSetting("SoundVolume", volume);
        s.EmptyTapped();
        EXPECT_EQ(TapSounds(), 1u) << "a volume of " << volume << " is not above 0";
    }
}

} // namespace
