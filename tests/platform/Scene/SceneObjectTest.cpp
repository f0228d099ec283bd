/*
 * Checks the object tree itself: lookup by path, name, tag and component type, moving objects
 * between parents, and copying them. Most tests share one small tree with an inactive and an
 * active branch holding equally named buttons, so a result shows whether a search respects the
 * active state and in which order it walks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/SceneManager.h"
#include "Platform/Scene/Transform.h"
#include "Platform/UI/RectTransform.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The inactive branch is created first and so comes first in tree order. A search that wrongly
// included it would return hiddenButton instead of button.
class Objects : public ProbeSceneTest {
protected:
    void SetUp() override {
        ProbeSceneTest::SetUp();
        // screen
        //   Background (inactive)
        //     Button_0 (tag Pipe)
        //   Panel
        //     Button_0
        screen = &SceneObject::Create("screen");
        background = &SceneObject::Create("Background", screen);
        hiddenButton = &SceneObject::Create("Button_0", background);
        panel = &SceneObject::Create("Panel", screen);
        button = &SceneObject::Create("Button_0", panel);
        hiddenButton->SetTag("Pipe");
        button->SetTag("Pipe");
        // Only the parent is switched off; hiddenButton counts as inactive through it.
        background->SetActive(false);
    }
    SceneObject *screen = nullptr, *background = nullptr, *hiddenButton = nullptr, *panel = nullptr, *button = nullptr;
};

TEST_F(Objects, ChildrenByPathIncludeInactiveOnes) {
    EXPECT_EQ(screen->FindChild("Background/Button_0"), hiddenButton);
    EXPECT_EQ(screen->FindChild("Panel/Button_0"), button);
    EXPECT_EQ(screen->GetTransform().Find("Panel")->GetSceneObject().Name(), "Panel");
    // Paths match whole names, starting at the direct children. Empty parts match nothing, and a
    // bare "Button_0" fails because both buttons are grandchildren of screen.
    for (const char* missing : {"", "Panel/", "Panel/Button_1", "/Panel", "Button_0"})
        EXPECT_EQ(screen->FindChild(missing), nullptr) << missing;
    try {
        screen->FindChildOrThrow("Panel/Nope");
        FAIL();
    } catch (const MissingReferenceError& e) {
        // The message has to name both the path and the object where the search began.
        EXPECT_THAT(e.what(), HasSubstr("'Panel/Nope'"));
        EXPECT_THAT(e.what(), HasSubstr("'screen'"));
    }
    EXPECT_EQ(button->Path(), "screen/Panel/Button_0");
    // Background counts although it is inactive.
    EXPECT_EQ(screen->ChildCount(), 2u);
    EXPECT_EQ(&screen->Child(1), panel);
    EXPECT_THROW(screen->Child(2), OutOfRangeError);
    EXPECT_THROW(screen->GetTransform().GetChild(5), OutOfRangeError);
}

TEST_F(Objects, FindByNameAndTagSeeOnlyActiveObjectsAcrossScenes) {
    EXPECT_EQ(SceneObject::Find("Button_0"), button);
    EXPECT_EQ(SceneObject::Find("Background"), nullptr);
    EXPECT_EQ(SceneObject::Find("screen/Panel/Button_0"), button);
    // A leading slash ties the first name to a root object, and Panel lies below screen.
    EXPECT_EQ(SceneObject::Find("/Panel/Button_0"), nullptr); // not a root
    EXPECT_EQ(SceneObject::Find("/screen/Background/Button_0"), nullptr);
    EXPECT_EQ(SceneObject::FindWithTag("Pipe"), button);
    EXPECT_THAT(SceneObject::FindAllWithTag("Pipe"), ElementsAre(button));
    // Switching on the parent alone brings hiddenButton back, and being earlier in tree order it
    // now wins the search by name.
    background->SetActive(true);
    EXPECT_THAT(SceneObject::FindAllWithTag("Pipe"), ElementsAre(hiddenButton, button));
    EXPECT_EQ(SceneObject::Find("Button_0"), hiddenButton);
    EXPECT_TRUE(button->CompareTag("Pipe"));
    EXPECT_EQ(SceneObject::FindWithTag("Stickman"), nullptr);
}

TEST_F(Objects, ComponentsByType) {
    Probe& onHidden = MakeProbe("a", hiddenButton);
    LateProbe& late = MakeProbe<LateProbe>("b", button);
    EXPECT_EQ(late.GetSceneObject().GetComponent<Probe>(), &late); // derived classes count
    EXPECT_EQ(late.GetComponent<Transform>(), &late.GetTransform());
    EXPECT_EQ(screen->GetComponentInChildren<Probe>(), &late); // the inactive branch is skipped
    // Passing true includes inactive objects, so the hidden probe is now met first.
    EXPECT_EQ(screen->GetComponentInChildren<Probe>(true), &onHidden);
    EXPECT_THAT(screen->GetComponentsInChildren<Probe>(true), ElementsAre(&onHidden, &late));
    EXPECT_EQ(SceneObject::FindObjectOfType<LateProbe>(), &late);
    EXPECT_THAT(SceneObject::FindObjectsOfType<Probe>(), ElementsAre(&late));
    EXPECT_THAT(SceneObject::FindObjectsOfType<Probe>(true), ElementsAre(&onHidden, &late));
    // Matching works from derived to base only: a LateProbe is found as a Probe but not as an
    // EarlyProbe.
    EXPECT_EQ(late.GetSceneObject().GetComponent<EarlyProbe>(), nullptr);
}

TEST_F(Objects, AddComponentRunsOnCreateAtOnceAndRefusesASecondTransform) {
    Probe& p = MakeProbe("x", panel);
    EXPECT_THAT(ProbeLog::Lines(), ElementsAre("x.create"));
    // The transform is always the first component, and an object can have just one.
    EXPECT_EQ(&p.GetSceneObject().GetTransform(), p.GetSceneObject().Components().front().get());
    EXPECT_THROW(panel->AddComponent<Transform>(), ArgumentError);
    EXPECT_THROW(panel->AddComponent(nullptr), ArgumentError);
    // A probe built on the stack belongs to no object, so asking for its object throws.
    Probe detached;
    EXPECT_THROW(detached.GetSceneObject(), MissingReferenceError);
}

TEST_F(Objects, SetParentKeepsTheWorldPlacementAndRefusesCycles) {
    panel->GetTransform().SetLocalPosition({10, 0, 0});
    panel->GetTransform().SetLocalScale({2, 2, 2});
    button->GetTransform().SetLocalPosition({1, 1, 0});
    const Vector3 world = button->GetTransform().Position();
    // The parent's scale applies before its offset: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(world, Vector3(12, 2, 0));

    button->SetParent(background);
    EXPECT_EQ(button->Parent(), background);
    EXPECT_EQ(button->GetTransform().Position(), world);
    // Background is unscaled, so the button must take over the factor 2 that Panel supplied in
    // order to look unchanged.
    EXPECT_EQ(button->GetTransform().LocalScale(), Vector3(2, 2, 2));
    EXPECT_THAT(panel->Children(), ::testing::IsEmpty());

    // The local position is (12, 2, 0) after the first move. Kept as it is under Panel, it gives x
    // = 10 + 2 * 12 = 34 and y = 2 * 2 = 4.
    button->GetTransform().SetParent(&panel->GetTransform(), false); // keeps the local values
    EXPECT_EQ(button->GetTransform().Position(), Vector3(10 + 2 * 12, 2 * 2, 0));

    // Button lies below screen by way of Panel, so this would close a loop; an object as its own
    // parent is the shortest such loop.
    EXPECT_THROW(screen->SetParent(button), ArgumentError);
    EXPECT_THROW(screen->SetParent(screen), ArgumentError);

    button->SetParent(nullptr);
    EXPECT_EQ(button->Parent(), nullptr);
    // A detached object joins the active scene's roots at the end.
    EXPECT_THAT(SceneManager::ActiveScene().RootObjects(), ElementsAre(screen, button));
}

TEST_F(Objects, InstantiateCopiesTheTreeAndRunsOnCreateOfTheCopies) {
    Probe& original = MakeProbe("orig", panel);
    // Changed after creation, so "copy.create" in the log proves that fields are copied before
    // OnCreate runs. The object's name stays "orig".
    original.Label = "copy";
    MakeProbe("inner", &original.GetSceneObject());
    original.GetSceneObject().GetTransform().SetLocalPosition({3, 4, 5});
    original.GetSceneObject().SetTag("Stickman");
    ProbeLog::Lines().clear();

    SceneObject& copy = Instantiate(original.GetSceneObject(), screen);
    // The parent's OnCreate comes before the child's.
    EXPECT_THAT(ProbeLog::Lines(), ElementsAre("copy.create", "inner.create"));
    EXPECT_EQ(copy.Name(), "orig");
    EXPECT_EQ(copy.Tag(), "Stickman");
    EXPECT_EQ(copy.Parent(), screen);
    EXPECT_EQ(copy.GetTransform().LocalPosition(), Vector3(3, 4, 5));
    ASSERT_NE(copy.FindChild("inner"), nullptr);
    EXPECT_NE(copy.GetComponent<Probe>(), &original);
    // Copies get handles of their own, so references to the original never lead to the copy.
    EXPECT_NE(copy.FindChild("inner")->GetHandle(), original.GetSceneObject().FindChild("inner")->GetHandle());

    SceneObject& rootCopy = Instantiate(*button);
    // Without a parent argument the copy becomes a root, even though button itself sits under
    // Panel.
    EXPECT_EQ(rootCopy.Parent(), nullptr);
    EXPECT_EQ(SceneManager::ActiveScene().RootObjects().back(), &rootCopy);
}

TEST_F(Objects, CreatingWithARectTransformGivesTheObjectOneAsItsTransform) {
    SceneObject& ui = SceneObject::Create("ui", nullptr, true);
    EXPECT_NE(dynamic_cast<RectTransform*>(&ui.GetTransform()), nullptr);
    // The RectTransform takes the place of the plain Transform instead of joining it. It also
    // counts as a Transform, so two would show up here.
    EXPECT_EQ(ui.GetComponents<Transform>().size(), 1u);
    EXPECT_EQ(dynamic_cast<RectTransform*>(&SceneObject::Create("plain").GetTransform()), nullptr);
}

} // namespace
