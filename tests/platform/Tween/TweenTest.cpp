/*
 * Drives the tween engine by hand, without a frame loop: a test builds tweens, moves the clocks on
 * with Step or Tweens::Update, then checks the values written and the callbacks counted. The
 * engine's state is global, so the fixture resets it around each test, and tests that loop over a
 * table of cases reset it again per case. Many callbacks capture a test's locals by reference, so
 * no update may run after the test body has returned.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Tween/Tweens.h"

using namespace Platform;

namespace {

// GoogleTest builds a new fixture for each test, so value and writes start from 0 again. They are
// members because FloatTo's getter and setter capture this.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::ResetForTests(); }
    void TearDown() override { Tweens::ResetForTests(); }

    // Scaled and real clocks together.
    static void Step(float seconds, int frames = 1) {
        // One Update per frame matters to tests that count calls: Step(0.016f, 3) gives a
        // per-update callback three chances to run, where a single long step gives it one.
        for (int i = 0; i < frames; ++i) Tweens::Update(seconds, seconds);
    }

    // The tween has no copy of value: it reads it through the getter and writes it through the
    // setter, so a test may change value between steps.
    Tween FloatTo(float end, float duration) {
        return Tweens::To([this] { return value; },
                          [this](float v) {
                              value = v;
                              ++writes;
                          },
                          end, duration);
    }

    float value = 0;
    // Counts setter calls, which separates "nothing written" from "wrote the number that was
    // already there".
    int writes = 0;
};

// The expected figures hold for a tween from 0 to 10 lasting one second, so at is both the time in
// seconds and the fraction of the run.
struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

TEST_F(TweenTest, EachEaseAtChosenTimes) {
    // This is both sin and cos of Pi / 4, the angle of a sine ease at half time: InSine gives 10 *
    // (1 - 0.7071) = 2.929 and OutSine 7.071.
    const float s = std::sqrt(0.5f);
    // OutQuad is 1 - (1 - t)^2: at 0.25 that is 1 - 0.5625 = 0.4375, hence 4.375 of 10. The sine
    // eases at 0.25 use the angle Pi / 8.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 2.5f},        {Ease::Linear, 0.5f, 5.0f},
        {Ease::InSine, 0.5f, 10 * (1 - s)}, {Ease::InSine, 0.25f, 10 * (1 - std::cos(Pi / 8))},
        {Ease::OutSine, 0.5f, 10 * s},      {Ease::OutSine, 0.25f, 10 * std::sin(Pi / 8)},
        {Ease::OutQuad, 0.5f, 7.5f},        {Ease::OutQuad, 0.25f, 4.375f},
    };
    for (const EaseCase& c : cases) {
        // Drops the last case's tween, and value goes back to 0 because the new tween takes its
        // start from there.
        Tweens::ResetForTests();
        value = 0;
        FloatTo(10, 1).SetEase(c.ease);
        Step(c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.at;
        // Makes the total one second. The check after it is exact, because the last write must be
        // the end value itself and not a blend with rounding in it.
        Step(1.0f - c.at);
        EXPECT_EQ(value, 10.0f) << "ends exactly on the end value";
    }
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    EXPECT_EQ(DefaultEase, Ease::OutQuad);
    FloatTo(4, 2);
    Step(1);
    // Half of the two seconds under OutQuad is 1 - 0.25 = 0.75 of the way to 4. A linear ease
    // would give 2.
    EXPECT_NEAR(value, 3.0f, 1e-5f);
}

TEST_F(TweenTest, StartsFromTheValueAtItsStartAfterTheDelay) {
    value = 1;
    FloatTo(3, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_EQ(writes, 0) << "nothing written during the delay";
    // Changed while the delay still runs. A start captured at creation would be 1 and give 2 at
    // half time; the start of 2 gives 2.5.
    value = 2;
    Step(0.25f); // delay over: starts from 2
    Step(0.5f);
    EXPECT_NEAR(value, 2.5f, 1e-5f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    value = 5;
    // The end becomes 5 + 2 = 7, so half time is 6. Read as an absolute end, 2 would give 3.5
    // there.
    FloatTo(2, 1).SetRelative().SetEase(Ease::Linear);
    Step(0.5f);
    EXPECT_NEAR(value, 6.0f, 1e-5f);
    Step(0.5f);
    EXPECT_EQ(value, 7.0f);
}

TEST_F(TweenTest, VectorsAndColoursBlendPerComponent) {
    Vector3 v3{0, 0, 0};
    Color col{1, 0, 0, 1};
    Tweens::To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3{2, -4, 8}, 1).SetEase(Ease::Linear);
    Tweens::To([&] { return col; }, [&](Color c) { col = c; }, Color{0, 1, 0, 0}, 1).SetEase(Ease::Linear);
    Color faded{0.2f, 0.4f, 0.6f, 1};
    // Fade takes an end alpha, not an end colour: here alpha goes from 1 to 0 in one second.
    Tweens::Fade([&] { return faded; }, [&](Color c) { faded = c; }, 0, 1).SetEase(Ease::Linear);
    Step(0.25f);
    EXPECT_NEAR(v3.x, 0.5f, 1e-5f);
    EXPECT_NEAR(v3.y, -1.0f, 1e-5f);
    EXPECT_NEAR(v3.z, 2.0f, 1e-5f);
    EXPECT_NEAR(col.r, 0.75f, 1e-5f);
    EXPECT_NEAR(col.g, 0.25f, 1e-5f);
    EXPECT_NEAR(col.a, 0.75f, 1e-5f);
    faded.r = 0.9f; // someone else changes the colour: the fade keeps to the alpha
    // The setter receives a whole colour, so the fade must take the other components from the
    // current one. Blending from a start captured earlier would put r back to 0.2.
    Step(0.25f);
    EXPECT_NEAR(faded.a, 0.5f, 1e-5f);
    EXPECT_EQ(faded.r, 0.9f);
    EXPECT_EQ(faded.b, 0.6f);
}

TEST_F(TweenTest, ZeroDurationReachesTheEndAndCompletesOnce) {
    int completions = 0;
    // With no duration there is no fraction to work out, so the first update goes straight to the
    // end.
    Tween t = FloatTo(9, 0).OnComplete([&] { ++completions; });
    Step(0.016f);
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    Step(0.016f, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ProgressComesFromElapsedTime) {
    int completions = 0;
    FloatTo(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    // Sixty frames of a float sixtieth land on the end, not a frame later.
    Step(1.0f / 60.0f, 59);
    EXPECT_EQ(completions, 0);
    EXPECT_NEAR(value, 59.0f / 60.0f, 1e-5f);
    // Sixty additions of a rounded sixtieth need not make exactly 1. If a sum just short of it
    // counted as unfinished, completion would slip to frame 61.
    Step(1.0f / 60.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, LoopsRestartFromTheCapturedStart) {
    value = 2;
    int steps = 0, completions = 0;
    // SetLoops counts runs in total, not repeats after the first: three steps are reported, then
    // one completion.
    FloatTo(4, 1).SetEase(Ease::Linear).SetLoops(3).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_NEAR(value, 3.0f, 1e-5f);
    // The 0.25 left over after the first run carries into the second: 2 + 0.25 * (4 - 2) = 2.5. A
    // start read afresh would be 4, and the value would stay there.
    Step(0.75f); // 1.25: second run, a quarter in, from the first start again
    EXPECT_NEAR(value, 2.5f, 1e-5f);
    EXPECT_EQ(steps, 1);
    // One update crosses the ends of both the second and third runs, and each is still reported as
    // a step. The time beyond the third run is dropped.
    Step(2.0f);
    EXPECT_EQ(value, 4.0f);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessLoopsRunOnAndLongStepsSkipWholeRuns) {
    int steps = 0;
    Tween t = FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // 10.25 / 0.5 is 20.5 runs, so the value is halfway through one. The check on steps is only a
    // lower bound, as skipped runs need not be reported one by one.
    Step(10.25f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_NEAR(value, 0.5f, 1e-4f);
    EXPECT_GE(steps, 1);
    Step(1e6f); // a huge step does not replay two million runs one by one
    EXPECT_TRUE(t.IsActive());
}

TEST_F(TweenTest, ZeroTimeEndlessLoopCannotHangTheFrame) {
    int steps = 0;
    // A run of no length uses up no time, so looping until the step is spent would never end. The
    // rule is one run per update.
    Tween t = FloatTo(1, 0).SetLoops(-1).OnStepComplete([&] { ++steps; });
    Step(0.016f);
    EXPECT_EQ(steps, 1);
    Step(0.016f, 4);
    EXPECT_EQ(steps, 5);
    EXPECT_TRUE(t.IsActive());

    int runs = 0;
    // A sequence holding just a callback has no length either and keeps to the same rule.
    Sequence empty = Tweens::CreateSequence().AppendCallback([&] { ++runs; }).SetLoops(-1);
    Step(0.016f, 3);
    EXPECT_EQ(runs, 3);
    EXPECT_TRUE(empty.IsActive());
}

TEST_F(TweenTest, PauseToggleAndPlay) {
    Tween t = FloatTo(1, 1).SetEase(Ease::Linear);
    t.Pause();
    Step(0.5f);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(t.IsPlaying());
    t.TogglePause();
    EXPECT_TRUE(t.IsPlaying());
    Step(0.25f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    t.TogglePause();
    // Time spent paused is not counted: 0.25 has been played, so the 0.75 after Play lands exactly
    // on the end.
    Step(0.5f);
    EXPECT_NEAR(value, 0.25f, 1e-5f);
    t.Play();
    Step(0.75f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, KillLeavesTheValueAndRunsNothingUnlessCompleting) {
    int completions = 0;
    Tween a = FloatTo(1, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
    Step(0.5f);
    a.Kill();
    EXPECT_FALSE(a.IsActive());
    Step(1);
    EXPECT_NEAR(value, 0.5f, 1e-5f);
    EXPECT_EQ(completions, 0);

    Tween b = FloatTo(3, 1).OnComplete([&] { ++completions; });
    // b has not had an update yet, but killing with completion still writes its end value and runs
    // OnComplete.
    b.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(b.IsActive());
}

TEST_F(TweenTest, CompleteOfAPausedTweenRunsItsCallbacksOnce) {
    int completions = 0, steps = 0, updates = 0;
    Tween t =
        FloatTo(5, 2).SetDelay(1).OnComplete([&] { ++completions; }).OnStepComplete([&] { ++steps; }).OnUpdate([&] {
            ++updates;
        });
    t.Pause();
    // Complete passes over both the pause and the unspent delay, and runs each of the three
    // callbacks once.
    t.Complete();
    EXPECT_EQ(value, 5.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(t.IsActive());
    // The tween is gone by now, so this call goes through a dead handle and must do nothing.
    t.Complete();
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, StaleHandlesAreInertEvenWhenTheirSlotIsReused) {
    Tween old = FloatTo(1, 1);
    old.Kill();
    float other = 0;
    Tween fresh = Tweens::To([&] { return other; }, [&](float v) { other = v; }, 1, 1).SetEase(Ease::Linear);
    // Whatever slot the new tween took, the old handle must not reach it.
    old.Pause();
    old.SetLoops(5);
    old.Kill();
    EXPECT_FALSE(old.IsActive());
    EXPECT_TRUE(fresh.IsActive());
    Step(0.5f);
    EXPECT_NEAR(other, 0.5f, 1e-5f);
    // A handle made by default refers to no tween and takes the same calls without effect.
    Tween none;
    none.Complete();
    none.Kill();
    EXPECT_FALSE(none.IsActive());
}

TEST_F(TweenTest, CallbackErrorsAreReportedAndTheTweenGoesOn) {
    int completions = 0;
    // This callback throws on each update, yet the error neither reaches Step's caller nor stops
    // the tween.
    Tween t = FloatTo(1, 1).OnUpdate([] { throw std::runtime_error("boom"); }).OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_TRUE(t.IsActive());
    Step(0.5f);
    EXPECT_EQ(completions, 1);

    int sets = 0;
    // A setter is judged more strictly than a callback: its first error ends the tween, so the
    // other two frames do not call it.
    Tween broken = Tweens::To([] { return 0.0f; },
                              [&](float) {
                                  ++sets;
                                  throw std::runtime_error("setter");
                              },
                              1, 1);
    Step(0.1f, 3);
    EXPECT_EQ(sets, 1) << "a failing setter ends its tween";
    EXPECT_FALSE(broken.IsActive());
    // An empty getter is refused at creation, so the caller gets the error and not some later
    // update.
    EXPECT_THROW(Tweens::To(
                     std::function<float()>{}, [](float) {}, 1, 1),
                 ArgumentError);
}

TEST_F(TweenTest, DelayedCallsRunOnRealTimeAndTweensOnScaledTime) {
    int calls = 0, ticks = 0;
    Tween call = Tweens::DelayedCall(
        1, [&] { ++calls; }, [&] { ++ticks; });
    FloatTo(1, 1).SetEase(Ease::Linear);
    // The first argument is scaled time, the second real time. The tween stays at 0 while the
    // delayed call uses up half its second and runs its per-update callback.
    Tweens::Update(0.0f, 0.5f); // time stands still for tweens
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(ticks, 1);
    Tweens::Update(1.0f, 0.0f); // only scaled time passes
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(calls, 0);
    Tweens::Update(0.0f, 0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(call.IsActive());

    int killed = 0;
    Tween cancelled = Tweens::DelayedCall(0.5f, [&] { ++killed; });
    cancelled.Kill();
    Step(1);
    EXPECT_EQ(killed, 0);
}

TEST_F(TweenTest, CallbacksMayCreateKillAndCompleteTweensDuringAnUpdate) {
    float b = 0, c = 0;
    std::vector<std::string> log;
    Tween tb, tc, made;
    // a completes first and kills b (not yet updated this frame), completes c
    // and makes a new tween, which must wait for the next update.
    FloatTo(1, 0.1f).OnComplete([&] {
        log.push_back("a");
        tb.Kill();
        tc.Complete();
        made = Tweens::To([&] { return 0.0f; }, [&](float) { log.push_back("made"); }, 1, 1);
    });
    // Created after a, so its turn in the update comes later. No "b" in the log shows that the
    // kill takes effect within the same pass.
    tb = Tweens::To([&] { return b; },
                    [&](float v) {
                        b = v;
                        log.push_back("b");
                    },
                    1, 1);
    tc = Tweens::To([&] { return c; }, [&](float v) { c = v; }, 7, 1).OnComplete([&] { log.push_back("c"); });
    Step(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(c, 7.0f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_TRUE(made.IsActive());
    Step(0.2f);
    EXPECT_EQ(log.back(), "made");
}

TEST_F(TweenTest, ATweenMayKillOrCompleteItselfFromItsOwnCallbacks) {
    int completions = 0;
    Tween self;
    self = FloatTo(1, 1)
               .SetEase(Ease::Linear)
               .OnUpdate([&] {
                   // Complete writes 1, so this condition stays true if the callback runs again.
                   // The count of one shows that the end is not reported twice.
                   if (value >= 0.5f) self.Complete();
               })
               .OnComplete([&] { ++completions; });
    Step(0.5f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(self.IsActive());

    int updates = 0;
    Tween suicidal;
    suicidal = FloatTo(2, 1).OnUpdate([&] {
        ++updates;
        suicidal.Kill();
        suicidal.OnUpdate([] {}); // inert now
    });
    Step(0.1f, 3);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, ACallbackMayReplaceItsOwnCallback) {
    std::vector<int> log;
    Tween t;
    // The new callback takes the place of the one still running, so the running one must stay
    // alive until it returns. The first run logs 1, the other two log 2.
    t = FloatTo(1, 1).SetLoops(3).OnStepComplete([&] {
        log.push_back(1);
        t.OnStepComplete([&] { log.push_back(2); });
    });
    Step(1, 3);
    EXPECT_EQ(log, (std::vector<int>{1, 2, 2}));
}

TEST_F(TweenTest, KillAndIsTweeningByTarget) {
    Entity target, other;
    Handle gone;
    {
        Entity old;
        // The handle is a plain value that outlives the entity, so the test can still ask about
        // the target after the block.
        gone = old.GetHandle();
        FloatTo(1, 1).SetTarget(old);
    }
    Tween moving = FloatTo(1, 1).SetTarget(target);
    Tween paused = FloatTo(1, 1).SetTarget(other);
    paused.Pause();
    EXPECT_TRUE(Tweens::IsTweening(target));
    EXPECT_TRUE(Tweens::IsTweening(other)) << "paused tweens count";
    EXPECT_FALSE(Tweens::IsTweening(Handle{}));
    Step(0.1f);
    EXPECT_FALSE(Tweens::IsTweening(gone)) << "a tween of a target that is gone ends at its next update";

    // A sequence holding a tween of the target belongs to the target too.
    float s = 0;
    Sequence seq = Tweens::CreateSequence().AppendInterval(1).Append(
        Tweens::To([&] { return s; }, [&](float v) { s = v; }, 1, 1).SetTarget(other));
    // Two are counted: the paused tween and the sequence. The tween inside the sequence has not
    // started, yet it ties the sequence to the target and is not counted by itself.
    EXPECT_EQ(Tweens::Kill(other), 2);
    EXPECT_FALSE(paused.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(other));
    EXPECT_TRUE(moving.IsActive());

    int completions = 0;
    moving.OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens::Kill(target, true), 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(value, 1.0f) << "completed on the way out";
    EXPECT_EQ(Tweens::Kill(target), 0);
    // The first tween ended in the update after its target went, and the Kill calls took the
    // others.
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace

namespace {

TEST_F(TweenTest, ATargetSlotReusedByANewObjectKeepsTheTweensApart) {
    Tween orphan;
    {
        Entity old;
        orphan = FloatTo(1, 1).SetTarget(old);
        orphan.Pause(); // never updated, so never noticed to be gone
    }
    Entity fresh; // may take the old one's slot
    Tween mine = FloatTo(2, 1).SetTarget(fresh);
    // Just mine is counted. A target must be matched by more than its slot number, or the orphan
    // would be killed as well.
    EXPECT_EQ(Tweens::Kill(fresh), 1);
    EXPECT_FALSE(mine.IsActive());
    EXPECT_TRUE(orphan.IsActive());
    orphan.Kill();
    // Removing the orphan must not disturb the lookup for fresh, which may share its slot.
    Tween again = FloatTo(3, 1).SetTarget(fresh);
    EXPECT_TRUE(Tweens::IsTweening(fresh));
    EXPECT_EQ(Tweens::Kill(fresh), 1);
    EXPECT_FALSE(again.IsActive());
}

} // namespace

namespace {

// What a setter asks of its own tween while a Rewind is writing the start values.
struct RewindRequestCase {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // tween comes in as an argument.
    void (*ask)(const Tween&);
    float valueAfter;
    int completions;
    bool active;
};

TEST_F(TweenTest, ARequestFromASetterDuringRewindRunsWhenTheRewindEnds) {
    // A request made in the middle of the rewind takes effect after it: completing ends on 4 and
    // not on the start value, and the tween stays active since auto-kill is off. Killing with
    // completion also ends on 4, but the handle is dead.
    const RewindRequestCase cases[] = {
        {"Complete", [](const Tween& t) { t.Complete(); }, 4, 1, true},
        {"Kill with completion", [](const Tween& t) { t.Kill(true); }, 4, 1, false},
        {"Rewind again", [](const Tween& t) { t.Rewind(); }, 0, 0, true},
    };
    for (const RewindRequestCase& c : cases) {
        Tweens::ResetForTests();
        value = 0;
        int completions = 0;
        bool asking = false;
        Tween t;
        t = Tweens::To([this] { return value; },
                       [&](float v) {
                           value = v;
                           if (asking) {
                               // Cleared before asking, because the request itself writes through
                               // this setter and would otherwise ask again without end.
                               asking = false;
                               c.ask(t);
                           }
                       },
                       4, 1)
                .SetEase(Ease::Linear)
                .SetAutoKill(false)
                .OnComplete([&] { ++completions; });
        Step(0.5f);
        // Set only now, so the write that triggers the request comes from Rewind and not from the
        // half-second step.
        asking = true;
        t.Rewind();
        EXPECT_EQ(value, c.valueAfter) << c.name;
        EXPECT_EQ(completions, c.completions) << c.name;
        EXPECT_EQ(t.IsActive(), c.active) << c.name;
        t.Play();
        // Only the "Rewind again" case has yet to complete, and it does so here. The other two
        // have already completed, and playing on must not add a second completion.
        Step(2);
        EXPECT_EQ(completions, 1) << c.name << ": completes once in all";
    }
}

} // namespace
