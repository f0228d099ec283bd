/*
 * Checks when a requested scene load takes effect, and how instantiated object trees get their
 * references. The fixtures write small JSON scenes and a template, the tests run frames one at a
 * time with Headless::Step, and probe components record their callbacks in an ordered log. TakeLog
 * returns that log and empties it, so each expectation covers only what happened since the
 * previous call.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "platform/Scene/Everything.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using namespace Fixtures;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// The label serves as both the object's name and the probe's Label, so ProbeScene("a") is found
// with Find("a") and logs "a.create". It is pasted in unescaped: a quote or backslash in it would
// break the JSON.
std::string ProbeScene(const std::string& label) {
    return R"({"objects": [{"name": ")" + label + R"(", "components": [{"type": "Probe", "fields": {"Label": ")" +
        label + R"("}}]}]})";
}

class SceneLoads : public ProbeSceneTest {
protected:
    void SetUp() override {
        ProbeSceneTest::SetUp();
        assets.Write("Scenes/A.json", ProbeScene("a"));
        assets.Write("Scenes/B.json", ProbeScene("b"));
        assets.Write("Scenes/Level_1.json", R"({"objects": [{"name": "LevelThing"}]})");
        // Without Single the loader adds Level_1 beside Game; Boot below sets Single, so its
        // loader replaces the scene it is in.
        assets.Write(
            "Scenes/Game.json",
            R"({"objects": [{"name": "Loader", "components": [{"type": "AdditiveLoader", "fields": {"Scene": "Level_1"}}]}]})");
        assets.Write(
            "Scenes/Boot.json",
            R"({"objects": [{"name": "Loader", "components": [{"type": "AdditiveLoader", "fields": {"Scene": "B", "Single": true}}]}]})");
    }
};

TEST_F(SceneLoads, ASingleLoadDuringAFrameTakesEffectAtItsEnd) {
    Headless::LoadFirstScene("A");
    Ref<SceneObject> old = SceneObject::Find("a");
    Ref<SceneObject> madeInCode = &SceneObject::Create("made in code");
    Probe& asker = *old->GetComponent<Probe>();
    // The watcher sits under the old scene's object and its frame callback runs after the asker's,
    // so it can observe the state between the request and the end of the frame.
    LateProbe& watcher = MakeProbe<LateProbe>("watcher", &*old);
    bool oldSeenAfterAsking = false;
    asker.onFrame = [](Probe& self) {
        SceneManager::LoadScene("B");
        // Clearing the callback keeps this to one request.
        self.onFrame = nullptr;
    };
    watcher.onFrame = [&](Probe&) { oldSeenAfterAsking = old && SceneManager::SceneName(0) == "A"; };
    Headless::Step(); // first frames only: OnFrame runs too, so the load is asked in this frame
    EXPECT_TRUE(oldSeenAfterAsking);
    EXPECT_FALSE(old);
    // Objects created from code belong to the active scene and go with it, just like those read
    // from its file.
    EXPECT_FALSE(madeInCode);
    ASSERT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::SceneName(0), "B");
    // b.create falls in the same step as the removals, but b.first has to wait for the next step.
    EXPECT_THAT(TakeLog(),
                ElementsAre("a.create", "watcher.create", "a.first", "watcher.first", "a.frame", "watcher.frame",
                            "a.remove", "watcher.remove", "b.create"));
    Headless::Step();
    EXPECT_THAT(TakeLog(), ElementsAre("b.first", "b.frame"));
}

TEST_F(SceneLoads, AnAdditiveLoadInsideOnCreateIsCreatedAtOnce) {
    Headless::LoadFirstScene("Game");
    // No frame has run yet, so the count of 2 shows that Level_1 was loaded during Game's own
    // creation.
    ASSERT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::SceneName(0), "Game");
    EXPECT_EQ(SceneManager::SceneName(1), "Level_1");
    // An additive load leaves the first scene active.
    EXPECT_EQ(&SceneManager::ActiveScene(), SceneManager::LoadedScenes()[0]);
    Headless::Step();
    EXPECT_TRUE(SceneObject::Find("Loader")->GetComponent<AdditiveLoader>()->sawLevelAtFirstFrame);
    // With two scenes loaded the valid indexes are 0 and 1; both neighbours of that range throw.
    EXPECT_THROW(SceneManager::SceneName(2), OutOfRangeError);
    EXPECT_THROW(SceneManager::SceneName(-1), OutOfRangeError);

    SceneManager::LoadScene("A"); // between frames: at once, every loaded scene goes
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneObject::Find("LevelThing"), nullptr);
}

TEST_F(SceneLoads, ASingleLoadAskedWhileASceneIsCreatedWaitsForTheEndOfTheNextFrame) {
    Headless::LoadFirstScene("Boot");
    // Boot asks for B while its own objects are being created. Swapping right then would remove
    // the object whose creation is still running, so Boot stays whole until the step below ends.
    EXPECT_EQ(SceneManager::SceneName(0), "Boot");
    EXPECT_NE(SceneObject::Find("Loader"), nullptr);
    Headless::Step();
    EXPECT_EQ(SceneManager::SceneName(0), "B");
    EXPECT_EQ(SceneObject::Find("Loader"), nullptr);
}

TEST_F(SceneLoads, TwoSingleLoadsInOneFrameBothHappenInOrder) {
    Headless::LoadFirstScene("Game");
    Probe& asker = MakeProbe("asker");
    asker.onFrame = [](Probe&) {
        SceneManager::LoadScene("A");
        SceneManager::LoadScene("B");
    };
    // Drops asker.create, so the expected list starts with the first frame.
    TakeLog();
    Headless::Step();
    // The second request does not cancel the first: A is really created and then removed, yet
    // never gets a first frame. The asker goes with Game, before A is created.
    EXPECT_THAT(TakeLog(),
                ElementsAre("asker.first", "asker.frame", "asker.remove", "a.create", "a.remove", "b.create"));
    EXPECT_EQ(SceneManager::SceneName(0), "B");
}

TEST_F(SceneLoads, ABadFileAskedForDuringAFrameFailsTheAskerAndChangesNothing) {
    assets.Write("Scenes/Bad.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
    Headless::LoadFirstScene("A");
    // The file is rejected for its unknown component type. Scene A must survive that, so nothing
    // of the old scene may be removed before the new file has been accepted.
    SceneObject::Find("a")->GetComponent<Probe>()->onFrame = [](Probe&) { SceneManager::LoadScene("Bad"); };
    ::testing::internal::CaptureStderr();
    Headless::Step();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("unknown component type \"Nope\""));
    EXPECT_EQ(SceneManager::SceneName(0), "A");
    EXPECT_NE(SceneObject::Find("a"), nullptr);
}

// Adds a template to the scene files of SceneLoads. Its ids (self, brain, hat) are names for
// references within the file, and Spawn names the template itself, so an instance can produce
// another one.
class Templates : public SceneLoads {
protected:
    void SetUp() override {
        SceneLoads::SetUp();
        // A stickman whose fields point into its own tree and whose tap calls itself.
        assets.Write("Templates/Stickman.json", R"({"name": "Stickman", "id": "self", "tag": "Stickman",
            "components": [{"type": "Everything", "id": "brain", "fields": {
                "Target": "hat", "Items": [{"Icon": "self"}],
                "OnTap": [{"target": "brain", "method": "Tap"}], "Spawn": "Stickman"}},
              {"type": "Probe", "fields": {"Label": "stick"}}],
            "children": [{"name": "Hat", "id": "hat"}]})");
    }
};

TEST_F(Templates, EachInstanceGetsItsOwnTreeWithReferencesIntoIt) {
    SceneObject& parent = SceneObject::Create("Board");
    TakeLog();
    SceneObject& first = Instantiate("Stickman", &parent);
    EXPECT_THAT(TakeLog(), ElementsAre("stick.create")); // OnCreate at once
    // Goes through the field instead of the name, which shows that Spawn was filled in as a usable
    // template.
    SceneObject& second = Instantiate(first.GetComponent<Everything>()->Spawn, &parent);
    EXPECT_EQ(first.Parent(), &parent);
    EXPECT_EQ(first.Tag(), "Stickman");
    // Were the ids resolved once and shared, the second instance would point at the first one's
    // Hat. Each tap must also land in the calls of its own instance, exactly once.
    for (SceneObject* s : {&first, &second}) {
        Everything& e = *s->GetComponent<Everything>();
        EXPECT_TRUE(e.Target == s->FindChild("Hat"));
        EXPECT_TRUE(e.Items.at(0).Icon == s);
        e.OnTap.Invoke();
        EXPECT_THAT(e.calls, ElementsAre("Stickman.Tap"));
    }
    // A default Template refers to nothing, so instantiating it throws.
    EXPECT_THROW(Instantiate(Template()), MissingReferenceError);
}

TEST_F(Templates, ACopyOfALiveObjectPointsInsideAtTheCopyAndOutsideAtTheSame) {
    SceneObject& outside = SceneObject::Create("Outside");
    Probe& outsideProbe = outside.AddComponent<Probe>();
    SceneObject& original = Instantiate("Stickman");
    Everything& e = *original.GetComponent<Everything>();
    // Other, the first entry of Targets and the OnValue handler lead outside the tree, while the
    // second entry of Targets leads to a child inside it. One list thus holds both kinds.
    e.Other = &outsideProbe;
    e.Targets = {&outside, original.FindChild("Hat")};
    e.OnValue.Add(outsideProbe, "Ping");
    e.Count = 42;

    SceneObject& copy = Instantiate(original);
    Everything& c = *copy.GetComponent<Everything>();
    EXPECT_EQ(c.Count, 42);
    EXPECT_TRUE(c.Target == copy.FindChild("Hat"));
    EXPECT_TRUE(c.Items.at(0).Icon == &copy);
    EXPECT_TRUE(c.Other == &outsideProbe);
    EXPECT_TRUE(c.Targets.at(0) == &outside);
    EXPECT_TRUE(c.Targets.at(1) == copy.FindChild("Hat"));
    c.OnTap.Invoke();
    EXPECT_THAT(c.calls, ElementsAre("Stickman.Tap"));
    // The tap was copied along with its target moved to the copy, so the original must not have
    // noticed it.
    EXPECT_THAT(e.calls, ::testing::IsEmpty());
    TakeLog();
    // The handler on the outside probe is kept by the copy and still reaches that same probe,
    // whose starting Label gives the "p" in the log.
    c.OnValue.Invoke(1.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("p.ping"));
}

TEST_F(SceneLoads, ASingleLoadAskedByABoundHandlerBetweenFramesWaitsForTheEndOfTheNextFrame) {
    Headless::LoadFirstScene("A");
    Probe& asker = *SceneObject::Find("a")->GetComponent<Probe>();
    asker.onPing = [](Probe& self) {
        SceneManager::LoadScene("B");
        self.Label = "still here"; // its object must outlive the handler
        // Invoke reports the exception to stderr instead of passing it on, and the load requested
        // before the throw still stands. The report shows the object's name "a", not the Label
        // changed a line earlier.
        throw FormatError("after asking");
    };
    Binding click;
    click.Add(asker, "Ping");
    ::testing::internal::CaptureStderr();
    click.Invoke();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("FormatError: after asking (a (Probe))"));
    EXPECT_EQ(SceneManager::SceneName(0), "A");
    Headless::Step();
    EXPECT_EQ(SceneManager::SceneName(0), "B");
    EXPECT_EQ(SceneObject::Find("a"), nullptr);
}

TEST_F(SceneLoads, ASingleLoadAskedByAGuardedCallBetweenFramesWaitsForTheEndOfTheNextFrame) {
    // As a service's callback (a publisher's ready report) reaches a component.
    Headless::LoadFirstScene("A");
    // Held as a Ref, not a plain reference, because the last check asks about it after its scene
    // is gone.
    Ref<Probe> asker = SceneObject::Find("a")->GetComponent<Probe>();
    // Guard makes the call count as running component code: the same LoadScene made directly
    // between frames would swap the scenes at once.
    Engine::Guard("ready handler", [&] {
        SceneManager::LoadScene("B");
        asker->Label = "still here"; // its object must outlive the call
    });
    EXPECT_EQ(SceneManager::SceneName(0), "A");
    EXPECT_EQ(asker->Label, "still here");
    Headless::Step();
    EXPECT_EQ(SceneManager::SceneName(0), "B");
    EXPECT_FALSE(asker.IsAlive());
}

} // namespace
