/*
 * Checks what happens between a call of Destroy and the end of the frame. Destroy only marks its
 * target, which stays usable until the end of the Step; then OnRemove runs and references to it
 * turn empty. The tests plug Destroy, Create and SetParent into the probes' callbacks and compare
 * the order of the log lines. OnCreate writes its line as soon as a probe is made, so several
 * tests empty the log before they step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneManager.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class Removal : public ProbeSceneTest {};

TEST_F(Removal, TakesEffectAtTheEndOfTheFrameWithItsChildren) {
    Probe& doomed = MakeProbe("doomed");
    Probe& child = MakeProbe("child", &doomed.GetSceneObject());
    Probe& watcher = MakeProbe<LateProbe>("watcher"); // runs after the destroyer
    // The checks after the Step go through Ref, because the plain references doomed and child
    // dangle by then.
    Ref<SceneObject> object = &doomed.GetSceneObject();
    Ref<Probe> childRef = &child;
    std::vector<Ref<Probe>> kept = {&doomed, &child, &watcher}; // a list the game keeps

    bool seenDuringFrame = false, seenInOnRemove = false;
    doomed.onFrame = [](Probe& self) { Destroy(self.GetSceneObject()); };
    watcher.onFrame = [&](Probe&) {
        // The child was not destroyed itself; it counts as being removed because its parent is.
        seenDuringFrame = object && childRef && object->IsBeingRemoved() && childRef->GetSceneObject().IsBeingRemoved();
    };
    child.onRemove = [&](Probe&) { seenInOnRemove = object.IsAlive(); }; // the other dying one still reads

    Headless::Step();
    EXPECT_TRUE(seenDuringFrame);
    EXPECT_TRUE(seenInOnRemove);
    EXPECT_FALSE(object);
    EXPECT_FALSE(childRef);
    // Reading false does not tell a lost target from one never given; WasSet does.
    EXPECT_TRUE(object.WasSet());
    EXPECT_FALSE(kept[0]);
    EXPECT_FALSE(kept[1]);
    EXPECT_TRUE(kept[2]);
    EXPECT_TRUE(kept[0] == nullptr);
    EXPECT_TRUE(kept[0] == kept[1]); // two gone references compare equal, like none
    EXPECT_THROW(childRef->Label, MissingReferenceError);
    // Only the watcher's object is left at the top.
    EXPECT_EQ(SceneManager::ActiveScene().RootObjects().size(), 1u);
    EXPECT_EQ(SceneObject::Find("doomed"), nullptr);
}

TEST_F(Removal, AStaleReferenceNeverSeesTheObjectThatTookItsSlot) {
    Ref<SceneObject> old = &SceneObject::Create("old");
    Destroy(*old);
    Headless::Step();
    // The new object may get the slot that "old" has just freed. The old reference must then be
    // neither alive nor equal to one that points to the new object.
    SceneObject& fresh = SceneObject::Create("fresh");
    EXPECT_FALSE(old);
    EXPECT_FALSE(old == Ref<SceneObject>(&fresh));
    EXPECT_THROW((void)old->Name(), MissingReferenceError);
    // A reference never set throws the same type of error as a lost one; the message tells them
    // apart.
    Ref<SceneObject> none;
    try {
        (void)none->Name();
        FAIL();
    } catch (const MissingReferenceError& e) {
        EXPECT_THAT(e.what(), HasSubstr("has not been set"));
    }
}

TEST_F(Removal, FromInsideItsOwnStepAndFromADelayedCall) {
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b");
    Ref<Probe> refA = &a, refB = &b;
    a.onFrame = [](Probe& self) {
        Destroy(self.GetSceneObject());
        ProbeLog::Add(self.GetSceneObject().Name() + " still here"); // usable until the end of the frame
    };
    // With no delay the call falls into the coming Step. The log shows that b still gets its first
    // and normal frame before it is removed.
    b.Invoke("KillSelf", 0.0f);
    ProbeLog::Lines().clear();
    Headless::Step();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    EXPECT_THAT(ProbeLog::Lines(),
                ElementsAre("a.first", "b.first", "a.frame", "a still here", "b.frame", "a.remove", "b.remove"));
    Headless::Step(); // nothing left to run
    EXPECT_EQ(ProbeLog::Lines().size(), 7u);
}

TEST_F(Removal, DestroyingTwiceOrParentAndChildRemovesOnce) {
    Probe& parent = MakeProbe("parent");
    Probe& child = MakeProbe("child", &parent.GetSceneObject());
    // Three calls for two objects, with the child's first. The log still has one remove line for
    // each, the parent's before the child's.
    Destroy(child.GetSceneObject());
    Destroy(parent.GetSceneObject());
    Destroy(parent.GetSceneObject());
    ProbeLog::Lines().clear();
    Headless::Step();
    EXPECT_THAT(
        ProbeLog::Lines(),
        ElementsAre("parent.first", "child.first", "parent.frame", "child.frame", "parent.remove", "child.remove"));
}

TEST_F(Removal, AChildMovedOutBeforeTheEndOfTheFrameSurvives) {
    Probe& parent = MakeProbe("parent");
    Probe& child = MakeProbe("child", &parent.GetSceneObject());
    Ref<Probe> childRef = &child;
    Destroy(parent.GetSceneObject());
    // The mark comes from the parent alone, so it is gone as soon as the child moves out from
    // under it.
    EXPECT_TRUE(child.GetSceneObject().IsBeingRemoved());
    child.GetSceneObject().SetParent(nullptr);
    EXPECT_FALSE(child.GetSceneObject().IsBeingRemoved());
    Headless::Step();
    ASSERT_TRUE(childRef);
    EXPECT_EQ(childRef->GetSceneObject().Parent(), nullptr);
}

TEST_F(Removal, OfOneComponentKeepsTheObject) {
    Probe& p = MakeProbe("holder");
    Ref<Probe> ref = &p;
    Ref<SceneObject> object = &p.GetSceneObject();
    Destroy(p);
    // An object cannot lose its transform by itself, and the refusal comes at the call, not at the
    // end of the frame.
    EXPECT_THROW(Destroy(object->GetTransform()), ArgumentError);
    Headless::Step();
    EXPECT_FALSE(ref);
    ASSERT_TRUE(object);
    EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
    // The component that remains is the transform.
    EXPECT_EQ(object->Components().size(), 1u);
    EXPECT_THAT(ProbeLog::Lines(), ElementsAre("holder.create", "holder.first", "holder.frame", "holder.remove"));
}

TEST_F(Removal, StepsOfDyingObjectsMayDestroyAndCreateMore) {
    Probe& first = MakeProbe("first");
    Probe& second = MakeProbe("second");
    Ref<Probe> secondRef = &second;
    Ref<SceneObject> made;
    first.onRemove = [&](Probe& self) {
        Destroy(secondRef->GetSceneObject()); // removed in the same end of frame
        made = &SceneObject::Create("made", &self.GetSceneObject()); // goes with its dying parent
    };
    Destroy(first.GetSceneObject());
    Headless::Step();
    EXPECT_FALSE(secondRef);
    // This shows that the callback did run, so the empty reference below means removed and not
    // never made.
    EXPECT_TRUE(made.WasSet());
    EXPECT_FALSE(made);
    // Nothing may be left at the top; a leftover is reported by its path.
    for (SceneObject* o : SceneManager::ActiveScene().RootObjects()) ADD_FAILURE() << o->Path();
}

TEST_F(Removal, WhatDyingStepsLinkUnderADyingObjectGoesWithIt) {
    Probe& doomed = MakeProbe("doomed");
    Probe& child = MakeProbe("child", &doomed.GetSceneObject());
    Probe& holder = MakeProbe("holder");
    SceneObject& live = SceneObject::Create("live");
    Ref<SceneObject> doomedObject = &doomed.GetSceneObject();
    Ref<SceneObject> madeByComponent, madeUnderMoved;
    // Only the component of holder is destroyed, so its object lives on. Its OnRemove comes after
    // those of doomed and child, and so adds a child to an object whose own removal steps are
    // already done.
    holder.onRemove = [&](Probe&) { madeByComponent = &SceneObject::Create("madeByComponent", &*doomedObject); };
    child.onRemove = [&](Probe& self) {
        self.GetSceneObject().SetParent(&live); // too late to escape
        // This probe is born during the removal. It gets its create and remove lines, but no first
        // or frame line.
        madeUnderMoved = &MakeProbe("madeUnderMoved", &self.GetSceneObject()).GetSceneObject();
    };
    Destroy(doomed.GetSceneObject());
    Destroy(holder);
    TakeLog();
    Headless::Step();
    EXPECT_FALSE(madeByComponent);
    EXPECT_FALSE(madeUnderMoved);
    EXPECT_EQ(live.ChildCount(), 0u);
    EXPECT_THAT(TakeLog(),
                ElementsAre("doomed.first", "child.first", "holder.first", "doomed.frame", "child.frame",
                            "holder.frame", "doomed.remove", "child.remove", "madeUnderMoved.create", "holder.remove",
                            "madeUnderMoved.remove"));
    // A second frame shows that nothing from the removal was left waiting.
    Headless::Step();
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty());
}

TEST_F(Removal, AComponentDestroyedAloneWhoseObjectJoinsADyingTreeIsRemovedOnce) {
    Probe& doomed = MakeProbe("doomed");
    Probe& other = MakeProbe("other");
    Ref<SceneObject> doomedObject = &doomed.GetSceneObject();
    Ref<SceneObject> otherObject = &other.GetSceneObject();
    // This gives "other" two reasons to go: its component was destroyed by itself, and now its
    // object hangs below a dying one. The log must show one remove line, and the object goes as
    // well.
    doomed.onRemove = [&](Probe&) { otherObject->SetParent(&*doomedObject); };
    Destroy(doomed.GetSceneObject());
    Destroy(other);
    TakeLog();
    Headless::Step();
    EXPECT_THAT(
        TakeLog(),
        ElementsAre("doomed.first", "other.first", "doomed.frame", "other.frame", "doomed.remove", "other.remove"));
    EXPECT_FALSE(otherObject);
}

} // namespace
