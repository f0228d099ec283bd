/*
 * Steps the engine frame by frame and compares the log written by probes and hooks with the exact
 * order expected. A frame goes from input through first frames, physics, frames and delayed calls
 * to tweens, removals and drawing, and the tests vary who takes part: by execution order, active
 * state, creation during a frame and failing code. Probes write to a shared log that TakeLog
 * empties, so a check sees what happened since the last one. Many tests call TakeLog just before a
 * step to drop the lines from setting up.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Time.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Scene/Engine.h"
#include "platform/Scene/ProbeSceneTest.h"

using namespace Platform;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

class FrameLoop : public ProbeSceneTest {
protected:
    // A hook stays registered as long as its handle lives. Dropping the handles first keeps the
    // hooks of this test out of the base tear-down and the next test.
    void TearDown() override {
        hooks.clear();
        ProbeSceneTest::TearDown();
    }
    std::vector<HookHandle> hooks;
};

TEST_F(FrameLoop, OneFrameRunsThePhasesInOrder) {
    Time::SetFixedDeltaTime(Headless::FrameSeconds()); // one physics step per frame
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Input, [] { ProbeLog::Add("input"); }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Tweens, [] { ProbeLog::Add("tweens"); }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Draw, [] { ProbeLog::Add("draw"); }));
    // This hook is told of each component that is removed, not of objects, so the Transform shows
    // up as well as the Probe.
    hooks.push_back(Engine::AddRemovalHook([](Component& c) { ProbeLog::Add("hook." + c.Type().name); }));

    Probe& p = MakeProbe("a");
    p.logPhysics = true;
    // The object asks for a delayed call and its own removal in the same step. Removal waits until
    // after the tweens, so the call still runs.
    p.onFrame = [](Probe& self) {
        self.Invoke("Ping", 0.0f);
        Destroy(self.GetSceneObject());
    };
    EXPECT_THAT(TakeLog(), ElementsAre("a.create")); // OnCreate at once

    Headless::Step();
    // The log also shows that the probe hears of its removal before the removal hook does, and
    // that drawing comes after the object is gone.
    EXPECT_THAT(TakeLog(),
                ElementsAre("input", "a.first", "a.physics", "a.frame", "a.ping", "tweens", "hook.Transform",
                            "a.remove", "hook.Probe", "draw"));
}

TEST_F(FrameLoop, FirstFramesAndFramesFollowExecutionOrderThenCreationOrder) {
    MakeProbe<LateProbe>("late1");
    MakeProbe<Probe>("plain1");
    MakeProbe<LateChildProbe>("lateChild"); // inherits the order of LateProbe
    MakeProbe<EarlyProbe>("early");
    MakeProbe<Probe>("plain2");
    MakeProbe<LateProbe>("late2");
    TakeLog();

    Headless::Step();
    // The three late ones share one execution order, so among them creation decides, and lateChild
    // falls between late1 and late2. In a frame, the first frames of the whole group come before
    // any ordinary frame.
    const std::vector<std::string> firsts = {"early", "plain1", "plain2", "late1", "lateChild", "late2"};
    std::vector<std::string> expected;
    for (const auto& l : firsts) expected.push_back(l + ".first");
    for (const auto& l : firsts) expected.push_back(l + ".frame");
    EXPECT_EQ(TakeLog(), expected);
}

TEST_F(FrameLoop, AnObjectMadeDuringAFrameGetsItsFirstFrameInTheNext) {
    Probe& maker = MakeProbe("maker");
    maker.onFrame = [](Probe& self) {
        // The callback stays set, so without this check the second step would make another object.
        if (Time::FrameCount() == 1) {
            Probe& made = MakeProbe<EarlyProbe>("made"); // would run first if it joined this frame
            made.onCreate = nullptr;
        }
        (void)self;
    };
    TakeLog();
    Headless::Step();
    // Creation happens at once, inside the maker's step, but the new probe gets neither a first
    // frame nor a frame until the next step. There it runs ahead of its maker.
    EXPECT_THAT(TakeLog(), ElementsAre("maker.first", "maker.frame", "made.create"));
    Headless::Step();
    EXPECT_THAT(TakeLog(), ElementsAre("made.first", "made.frame", "maker.frame"));
}

TEST_F(FrameLoop, InactiveObjectsAndDisabledComponentsWaitForTheirFirstFrame) {
    Probe& parentProbe = MakeProbe("parent");
    Probe& child = MakeProbe("child", &parentProbe.GetSceneObject());
    Probe& off = MakeProbe("off");
    // Only the parent is switched off; the child keeps its own flag and so comes back with the
    // parent later.
    parentProbe.GetSceneObject().SetActive(false); // the child is inactive in the hierarchy
    off.SetEnabled(false);
    TakeLog();

    Headless::Step();
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty());

    parentProbe.GetSceneObject().SetActive(true);
    Headless::Step();
    // The first frame was postponed, not lost: it comes in the step after the object is switched
    // on.
    EXPECT_THAT(TakeLog(), ElementsAre("parent.first", "child.first", "parent.frame", "child.frame"));

    child.GetSceneObject().SetActive(false);
    off.SetEnabled(true);
    Headless::Step();
    // The child had its first frame earlier and just stops. The other probe gets its first frame
    // and its ordinary frame in the same step.
    EXPECT_THAT(TakeLog(), ElementsAre("off.first", "parent.frame", "off.frame"));
    EXPECT_FALSE(child.GetSceneObject().ActiveInHierarchy());
    EXPECT_FALSE(child.IsActiveAndEnabled());
}

TEST_F(FrameLoop, TheActiveFlagFollowsEverySwitchAndMoveAndTheStepsFollowIt) {
    // a -> b -> c, and an inactive root x.
    Probe& a = MakeProbe("a");
    Probe& b = MakeProbe("b", &a.GetSceneObject());
    Probe& c = MakeProbe("c", &b.GetSceneObject());
    Probe& x = MakeProbe("x");
    x.GetSceneObject().SetActive(false);
    SceneObject& ao = a.GetSceneObject();
    SceneObject& bo = b.GetSceneObject();
    SceneObject& co = c.GetSceneObject();
    SceneObject& xo = x.GetSceneObject();
    // This gives a, b and c their first frames. The inactive x does not get one, which is why
    // x.first turns up later in the table.
    Headless::Step();
    TakeLog();

    // One change to the tree, with the active flags it must give and the log of the frame after
    // it.
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<bool> active; // a, b, c, x in the hierarchy
        std::vector<std::string> frame;
    };
    // The rows build on one another: each starts from the tree the last one left, so moving or
    // removing a row changes what the later ones should expect.
    const Step steps[] = {
        {"a off", [&] { ao.SetActive(false); }, {false, false, false, false}, {}},
        {"c out to the top", [&] { co.SetParent(nullptr); }, {false, false, true, false}, {"c.frame"}},
        {"a on: b runs again",
         [&] { ao.SetActive(true); },
         {true, true, true, false},
         {"a.frame", "b.frame", "c.frame"}},
        {"b under the inactive x", [&] { bo.SetParent(&xo); }, {true, false, true, false}, {"a.frame", "c.frame"}},
        {"c off by itself, then under b",
         [&] {
             // The object's own flag goes off before the move. It therefore stays inactive when
             // its new ancestors come back on, until a later row switches it on itself.
             co.SetActive(false);
             co.SetParent(&bo);
         },
         {true, false, false, false},
         {"a.frame"}},
        {"x on: b and its first frame-less x",
         [&] { xo.SetActive(true); },
         {true, true, false, true},
         {"x.first", "a.frame", "b.frame", "x.frame"}},
        {"c on again under b",
         [&] { co.SetActive(true); },
         {true, true, true, true},
         {"a.frame", "b.frame", "c.frame", "x.frame"}},
        {"off and on within the same frame changes nothing",
         [&] {
             // The flag changes twice before the step, and x must not run twice, lose its place or
             // get a second first frame.
             xo.SetActive(false);
             xo.SetActive(true);
         },
         {true, true, true, true},
         {"a.frame", "b.frame", "c.frame", "x.frame"}},
    };
    for (const Step& step : steps) {
        step.change();
        const std::vector<bool> active = {ao.ActiveInHierarchy(), bo.ActiveInHierarchy(), co.ActiveInHierarchy(),
                                          xo.ActiveInHierarchy()};
        // The flags are read before the step, so they must follow the change at once and not wait
        // for a frame.
        EXPECT_EQ(active, step.active) << step.name;
        Headless::Step();
        EXPECT_EQ(TakeLog(), step.frame) << step.name;
    }
}

TEST_F(FrameLoop, ComponentsBackFromAnInactiveSpellKeepTheirPlaceInTheOrder) {
    // They are created out of execution order, so the expected order cannot come from creation
    // alone.
    LateProbe& late = MakeProbe<LateProbe>("late");
    Probe& first = MakeProbe("first");
    EarlyProbe& early = MakeProbe<EarlyProbe>("early");
    Probe& second = MakeProbe("second");
    MakeProbe("third", &second.GetSceneObject()); // comes and goes with its parent
    Headless::Step();
    TakeLog();
    const std::vector<std::string> everyone = {"early.frame", "first.frame", "second.frame", "third.frame",
                                               "late.frame"};

    // Switched off in one frame, back in reverse order in another.
    for (Probe* p : std::initializer_list<Probe*>{&late, &first, &early, &second}) p->GetSceneObject().SetActive(false);
    Headless::Step();
    EXPECT_THAT(TakeLog(), ::testing::IsEmpty());
    // Coming back in another order must not matter: the place follows execution order and
    // creation, not the moment of return.
    for (Probe* p : std::initializer_list<Probe*>{&second, &early, &first, &late}) p->GetSceneObject().SetActive(true);
    Headless::Step();
    EXPECT_EQ(TakeLog(), everyone);

    // During a frame: what comes back after the running one runs in this
    // frame, what comes back before it in the next.
    second.GetSceneObject().SetActive(false);
    early.GetSceneObject().SetActive(false);
    // Here second has its turn after first and early has it before. Switching both on from within
    // first's step puts second, with its child third, into this frame, while early has missed its
    // turn.
    first.onFrame = [&](Probe&) {
        second.GetSceneObject().SetActive(true);
        early.GetSceneObject().SetActive(true);
    };
    Headless::Step();
    EXPECT_THAT(TakeLog(), ElementsAre("first.frame", "second.frame", "third.frame", "late.frame"));
    first.onFrame = nullptr;
    Headless::Step();
    EXPECT_EQ(TakeLog(), everyone);

    // Off and on again within its own step: it runs once.
    first.onFrame = [](Probe& self) {
        // The component leaves and rejoins while its own step is running, which must not give it a
        // second turn in this frame.
        self.GetSceneObject().SetActive(false);
        self.GetSceneObject().SetActive(true);
    };
    Headless::Step();
    EXPECT_EQ(TakeLog(), everyone);
    // Off in its own step and on from a later one: once in this frame, again in the next.
    first.onFrame = [](Probe& self) { self.GetSceneObject().SetActive(false); };
    // The late probe runs after first's turn, so switching first on again brings it back from the
    // next frame on. Both frames below therefore show it once.
    late.onFrame = [&](Probe&) { first.GetSceneObject().SetActive(true); };
    Headless::Step();
    EXPECT_EQ(TakeLog(), everyone);
    first.onFrame = nullptr;
    late.onFrame = nullptr;
    Headless::Step();
    EXPECT_EQ(TakeLog(), everyone);
}

TEST_F(FrameLoop, AFailingStepIsReportedAndTheOthersRun) {
    Probe& bad = MakeProbe("bad");
    MakeProbe("good");
    // The kid hangs below the failing object but is created after good. It runs after good, since
    // depth in the tree plays no part in the order.
    Probe& child = MakeProbe("kid", &bad.GetSceneObject());
    bad.onFrame = [](Probe&) { throw KeyNotFoundError("no such key"); };
    child.onFirstFrame = [](Probe&) { throw std::runtime_error("plain failure"); };
    TakeLog();

    ::testing::internal::CaptureStderr();
    Headless::Step();
    const std::string err = ::testing::internal::GetCapturedStderr();

    // A probe writes its line before it runs its callback, so the failing steps are in the log
    // too. One failure does not stop later steps, not even those of a child.
    EXPECT_THAT(TakeLog(), ElementsAre("bad.first", "good.first", "kid.first", "bad.frame", "good.frame", "kid.frame"));
    EXPECT_EQ(Engine::ErrorCount(), 2u);
    EXPECT_THAT(err, HasSubstr("std::runtime_error: plain failure (bad/kid (Probe))"));
    EXPECT_THAT(err, HasSubstr("KeyNotFoundError: no such key (bad (Probe))"));
    // First frames come before frames, so the failure of the kid was reported first and the last
    // error is that of bad.
    EXPECT_EQ(Engine::LastError(), "KeyNotFoundError: no such key (bad (Probe))");

    Engine::ResetErrorCount();
    EXPECT_EQ(Engine::ErrorCount(), 0u);
}

// Counts how often its handler is called. Deriving from Object lets the event notice that the
// owner of a handler is gone.
struct StateWatcher : Object {
    int seen = 0;
    void OnState(Object*, const EventArgs&) { ++seen; }
};

TEST_F(FrameLoop, AnEventHandlerOfADestroyedObjectIsReportedAndCountedLikeAFailingStep) {
    Event<EventArgs> changed;
    StateWatcher stays;
    auto gone = std::make_unique<StateWatcher>();
    // The handler whose owner is about to go is added first, so the test shows that the one after
    // it is still called.
    changed.Add(gone.get(), &StateWatcher::OnState);
    changed.Add(&stays, &StateWatcher::OnState);
    // The watcher is destroyed while its handler is still on the event; raising the event must
    // then report an error and not call into freed memory.
    gone.reset();
    Probe& raiser = MakeProbe("raiser");
    raiser.onFrame = [&](Probe&) {
        changed.Raise(nullptr, {});
        ProbeLog::Add("raised");
    };
    TakeLog();

    ::testing::internal::CaptureStderr();
    Headless::Step();
    const std::string err = ::testing::internal::GetCapturedStderr();

    // The event reports the dead handler and carries on, so nothing is thrown out of Raise and the
    // line after it is reached.
    EXPECT_EQ(stays.seen, 1);
    EXPECT_EQ(Engine::ErrorCount(), 1u);
    EXPECT_THAT(Engine::LastError(), HasSubstr("MissingReferenceError: "));
    EXPECT_THAT(Engine::LastError(), HasSubstr("StateWatcher"));
    EXPECT_THAT(err, HasSubstr(Engine::LastError()));
    EXPECT_THAT(TakeLog(), ElementsAre("raiser.first", "raiser.frame", "raised")) << "the step itself went on";
}

TEST_F(FrameLoop, AFailingOnCreateDoesNotStopTheCreation) {
    ::testing::internal::CaptureStderr();
    SceneObject& o = SceneObject::Create("thing");
    // The probe is made by hand because OnCreate runs inside AddComponent, and its callback has to
    // be set before that.
    auto probe = std::make_unique<Probe>();
    probe->onCreate = [](Probe&) { throw FormatError("bad number"); };
    Component& added = o.AddComponent(std::move(probe));
    ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(Engine::ErrorCount(), 1u);
    // The component stays on its object after the failure, and it goes on to get its first frame
    // and its frames.
    EXPECT_EQ(o.GetComponent<Probe>(), &added);
    TakeLog();
    Headless::Step();
    EXPECT_THAT(TakeLog(), ElementsAre("p.first", "p.frame"));
}

TEST_F(FrameLoop, PhysicsStepsFollowTheFixedIntervalInScaledTime) {
    Time::SetFixedDeltaTime(0.02f);
    MakeProbe("body").logPhysics = true;
    TakeLog();
    // Counts the physics lines since the last call. TakeLog empties the log, so the results do not
    // add up over the steps.
    auto physicsSteps = [&] {
        int n = 0;
        for (const auto& line : TakeLog()) n += line == "body.physics";
        return n;
    };
    Headless::StepClocks(0.05f, 0.05f); // 2 steps, 0.01 left over
    EXPECT_EQ(physicsSteps(), 2);
    Headless::StepClocks(0.01f, 0.01f); // the left-over makes one more
    EXPECT_EQ(physicsSteps(), 1);
    // Real time goes on but scaled time stands still, and the physics steps follow the scaled
    // clock.
    Headless::StepClocks(0.1f, 0.0f); // paused scaled clock: none
    EXPECT_EQ(physicsSteps(), 0);
}

TEST_F(FrameLoop, FrameRefusesToNest) {
    Probe& p = MakeProbe("nester");
    bool refused = false;
    p.onFrame = [&](Probe&) {
        try {
            // The inner step must throw before it changes anything. The error is caught here, so
            // the outer frame can end normally and leave InFrame false.
            Headless::Step();
        } catch (const Error&) {
            refused = true;
        }
    };
    Headless::Step();
    EXPECT_TRUE(refused);
    EXPECT_FALSE(Engine::InFrame());
}

TEST_F(FrameLoop, ResetHooksRunAtBootAndPhaseHooksStayUntilTheirHandleGoes) {
    int resets = 0, tweens = 0;
    hooks.push_back(Engine::AddResetHook([&] { ++resets; }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Tweens, [&] { ++tweens; }));
    // Hooks outlive a boot: the reset hook runs during it, and the tween hook added before it
    // still counts the two frames after it.
    Headless::Boot();
    EXPECT_EQ(resets, 1);
    Headless::Step(2);
    EXPECT_EQ(tweens, 2);
    // The last handle is that of the tween hook. Resetting it takes the hook off, so the count
    // stays at 2.
    hooks.back().Reset();
    Headless::Step();
    EXPECT_EQ(tweens, 2);
}

TEST_F(FrameLoop, APhaseRunsItsHooksByOrderAndChangesMadeDuringARunWaitForTheNext) {
    std::vector<std::string> ran;
    // The hooks are added out of order to show that the number decides. The two with 20 keep the
    // order in which they were added.
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Draw, 30, [&] { ran.push_back("30"); }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Draw, 10, [&] { ran.push_back("10"); }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Draw, 20, [&] { ran.push_back("20a"); }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Draw, 20, [&] { ran.push_back("20b"); }));
    Headless::Step();
    EXPECT_THAT(ran, ElementsAre("10", "20a", "20b", "30"));

    // A hook that drops another and adds one: this run still sees the list
    // it started with.
    HookHandle late;
    // At 15 this runs ahead of the hooks with 20. The one it drops has not had its turn and is
    // skipped in this very run, while the one it adds waits for the next.
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Draw, 15, [&] {
        hooks[2].Reset(); // "20a"
        // The hook runs in each frame, and this check keeps it from adding another 5 every time.
        if (!late.IsSet()) late = Engine::AddPhaseHook(Engine::Phase::Draw, 5, [&] { ran.push_back("5"); });
    }));
    ran.clear();
    Headless::Step();
    EXPECT_THAT(ran, ElementsAre("10", "20b", "30"));
    ran.clear();
    Headless::Step();
    EXPECT_THAT(ran, ElementsAre("5", "10", "20b", "30"));

    // Assigning an empty handle lets go of the old one, which takes its hook off like Reset.
    late = HookHandle();
    hooks.clear();
    ran.clear();
    Headless::Step();
    EXPECT_TRUE(ran.empty());
}

TEST_F(FrameLoop, AShutDownAskedInsideAFrameIsRefusedAndTheFrameGoesOn) {
    Probe& p = MakeProbe("a");
    p.onFrame = [](Probe&) { Headless::Boot(); };
    TakeLog();
    // The callback stays set, so each of the two frames tries to boot and reports one error.
    Headless::Step(2);
    EXPECT_EQ(Engine::ErrorCount(), 2u);
    EXPECT_THAT(Engine::LastError(), HasSubstr("inside a frame"));
    // The probe lives on and has a single first frame, so no restart took place.
    EXPECT_THAT(TakeLog(), ElementsAre("a.first", "a.frame", "a.frame"));
    EXPECT_TRUE(Engine::IsRunning());
}

TEST_F(FrameLoop, AHookThatThrowsIsReportedAndTheFrameGoesOn) {
    int after = 0;
    // The order numbers put the failing hook first, so the count shows that a later hook of the
    // same phase still runs in both frames.
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Input, 1, [] { throw ArgumentError("bad hook"); }));
    hooks.push_back(Engine::AddPhaseHook(Engine::Phase::Input, 2, [&] { ++after; }));
    Headless::Step(2);
    EXPECT_EQ(after, 2);
    EXPECT_EQ(Engine::ErrorCount(), 2u);
    EXPECT_THAT(Engine::LastError(), HasSubstr("bad hook"));
    EXPECT_FALSE(Engine::InFrame());
}

} // namespace
