/*
 * Tests the timeline of a sequence: where appended and inserted parts fall, when callbacks run,
 * and what pausing, looping, rewinding, completing and killing do to them. The tests drive
 * Tweens::Update by hand, without the engine. The fixture keeps its own clock beside it, and Mark
 * writes an event's name with that clock into a log, so one comparison checks both order and time.
 * The tween registry is static, so it is reset around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Tween/Tweens.h"

using namespace Platform;

namespace {

// A timeline recorder: events are logged with the time of the update they ran in.
class SequenceTest : public ::testing::Test {
protected:
    void SetUp() override { Tweens::ResetForTests(); }
    // Callbacks and setters capture the fixture's members, so none may be left in the registry
    // once the fixture is gone.
    void TearDown() override { Tweens::ResetForTests(); }

    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // The clock moves before the update, so a mark carries the time at the end of the
            // frame it ran in, not the exact time it was due.
            now += seconds;
            Tweens::Update(seconds, seconds);
        }
    }
    std::function<void()> Mark(std::string name) {
        // Adding 0.5 before the cast rounds to the nearest millisecond, so a sum slightly below
        // 0.75 s still logs 750.
        return [this, name] { log.push_back(name + "@" + std::to_string(static_cast<int>(now * 1000 + 0.5))); };
    }
    // The getter and setter hold a reference to v, so v must outlive the tween. The start value is
    // read through the getter later, not passed in here.
    Tween Linear(float& v, float end, float duration) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, end, duration).SetEase(Ease::Linear);
    }

    double now = 0;
    std::vector<std::string> log;
    float x = 0, y = 0;
};

TEST_F(SequenceTest, AppendIntervalCallbackAndInsertMakeOneTimeline) {
    // The first move fills 0 to 0.5, the interval reaches 0.75 where the callback sits, and the
    // second move runs from 0.75 to 1.25. The inserted tween overlaps them from 0.25 to 0.75 and
    // does not push the end out.
    Sequence s = Tweens::CreateSequence()
                     .Append(Linear(x, 1, 0.5f).OnComplete(Mark("moved")))
                     .AppendInterval(0.25f)
                     .AppendInterval(-3) // counts as 0
                     .AppendCallback(Mark("cb"))
                     .Append(Linear(x, 0, 0.5f))
                     .Insert(0.25f, Linear(y, 2, 0.5f))
                     .OnComplete(Mark("done"));
    Step(0.25f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    EXPECT_EQ(y, 0.0f) << "the inserted tween starts at 0.25";
    Step(0.25f);
    EXPECT_NEAR(y, 1.0f, 1e-5f);
    Step(0.25f); // 0.75: the interval is over, the callback is due
    EXPECT_EQ(log, (std::vector<std::string>{"moved@500", "cb@750"}));
    EXPECT_EQ(y, 2.0f);
    Step(0.25f);
    EXPECT_NEAR(x, 0.5f, 1e-5f) << "the second move starts from 1, where the first left it";
    Step(0.25f);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(log.back(), "done@1250");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ACallbackReachedWithinFrameRoundingRunsOnce) {
    int calls = 0;
    Tweens::CreateSequence().AppendInterval(1).AppendCallback([&] { ++calls; }).AppendInterval(1);
    // This stops half a microsecond short of the callback at 1 s. Whether it fires now or in the
    // next update, it must not fire in both.
    Tweens::Update(0.9999995f, 0.9999995f);
    Tweens::Update(0.1f, 0.1f);
    Tweens::Update(0.1f, 0.1f);
    EXPECT_EQ(calls, 1);
}

TEST_F(SequenceTest, ANestedTweenCapturesItsStartWhenItsTurnComes) {
    x = 0;
    Tweens::CreateSequence().AppendInterval(1).Append(Linear(x, 10, 1));
    Step(0.5f);
    x = 4; // changed before the tween's turn
    Step(1.0f);
    // The start is read at 1 s, when x is 4; half way to 10 is 4 + 6 * 0.5 = 7. A start captured
    // when the sequence was built would give 5.
    EXPECT_NEAR(x, 7.0f, 1e-5f);
}

TEST_F(SequenceTest, ACallbackThatKillsItsOwnSequenceStopsItAtOnce) {
    // Declared before it is built so that the callback can refer to it; the assignment is done
    // before the first update runs the callback.
    Sequence s;
    s = Tweens::CreateSequence()
            .AppendCallback([&] {
                log.push_back("first");
                s.Kill();
            })
            .AppendCallback(Mark("second"))
            .Append(Linear(x, 1, 1))
            .OnComplete(Mark("done"));
    Step(0.5f, 4);
    // Both callbacks are due at time 0, so the kill has to take effect within the same update, not
    // at the next one.
    EXPECT_EQ(log, (std::vector<std::string>{"first"}));
    EXPECT_EQ(x, 0.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, ACallbackThatStartsAnotherSequenceStartsItNextUpdate) {
    Sequence second;
    Tweens::CreateSequence().AppendInterval(0.5f).AppendCallback(
        [&] { second = Tweens::CreateSequence().AppendCallback(Mark("second starts")).Append(Linear(x, 1, 1)); });
    Step(0.5f);
    EXPECT_TRUE(second.IsActive());
    // The new sequence has a callback at its very start, yet it waits for the next update and then
    // gets that update's full 0.25 s.
    EXPECT_TRUE(log.empty());
    Step(0.25f);
    EXPECT_EQ(log, (std::vector<std::string>{"second starts@750"}));
    EXPECT_NEAR(x, 0.25f, 1e-5f);
}

TEST_F(SequenceTest, EndlessLoopsReplayCallbacksAndRestartValues) {
    // [wait 1; callback; wait 2] repeats with a period of 3.
    Tweens::CreateSequence().AppendInterval(1).AppendCallback(Mark("tick")).AppendInterval(2).SetLoops(-1);
    x = 0;
    Tweens::CreateSequence().Append(Linear(x, 1, 1)).Append(Linear(x, 3, 1)).SetLoops(-1);
    Step(0.5f, 15); // 7.5 s
    EXPECT_EQ(log, (std::vector<std::string>{"tick@1000", "tick@4000", "tick@7000"}));
    // Three runs of 2 s are over at 6 s, and 1.5 s into the next one the second move is half way
    // from 1 to 3.
    EXPECT_NEAR(x, 2.0f, 1e-4f) << "third run, 1.5 s in";
    Step(0.5f);
    EXPECT_NEAR(x, 0.0f, 1e-4f) << "a new run starts from the first tween's captured start";
}

TEST_F(SequenceTest, AKeptSequenceRewindsAndReplays) {
    Sequence s = Tweens::CreateSequence()
                     .Append(Linear(x, 2, 1))
                     .AppendCallback(Mark("cb"))
                     .SetAutoKill(false)
                     .OnComplete(Mark("done"));
    Step(1.5f);
    // One step of 1.5 s passes the end at 1 s, so both events carry 1500, the time of that update.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@1500", "done@1500"}));
    EXPECT_TRUE(s.IsActive());
    EXPECT_TRUE(s.IsComplete());
    s.Rewind();
    EXPECT_EQ(x, 0.0f) << "rewound to the start";
    Step(1);
    EXPECT_EQ(x, 0.0f) << "a rewound sequence waits, paused";
    s.Play();
    Step(0.5f);
    EXPECT_NEAR(x, 1.0f, 1e-5f);
    Step(0.5f);
    // The paused second counts on the fixture's clock but not in the sequence: 1.5 + 1 + 0.5 + 0.5
    // gives 3500.
    EXPECT_EQ(log, (std::vector<std::string>{"cb@1500", "done@1500", "cb@3500", "done@3500"}));
}

TEST_F(SequenceTest, CompleteRunsTheRemainingCallbacksInOrder) {
    // The level's time-out completes a paused warning sequence.
    Sequence sound;
    sound = Tweens::CreateSequence().AppendCallback(Mark("sound"));
    sound.Pause();
    Sequence colour = Tweens::CreateSequence()
                          .AppendInterval(26)
                          .AppendCallback([&] {
                              log.push_back("start sound");
                              sound.Play();
                          })
                          .AppendInterval(1)
                          .AppendCallback(Mark("orange"))
                          .AppendInterval(3)
                          .AppendCallback(Mark("red"))
                          .OnComplete(Mark("done"));
    colour.Pause();
    // With both sequences paused this moves only the fixture's clock, which is why the callbacks
    // below are marked 100.
    Step(0.1f);
    colour.Complete();
    // Completing skips the 30 s of intervals but not the callbacks between them, and the
    // completion callback comes last.
    EXPECT_EQ(log, (std::vector<std::string>{"start sound", "orange@100", "red@100", "done@100"}));
    EXPECT_FALSE(colour.IsActive());
    Step(0.1f);
    EXPECT_EQ(log.back(), "sound@200") << "the sequence started from a callback plays from the next update";
}

TEST_F(SequenceTest, CompleteFromItsOwnCallbackRunsEachCallbackOnce) {
    Sequence s;
    s = Tweens::CreateSequence()
            .AppendCallback([&] {
                log.push_back("a");
                // Completion is requested while the sequence is still inside its first callback;
                // that callback must not be run again as one of the remaining ones.
                s.Complete();
            })
            .AppendInterval(1)
            .AppendCallback([&] { log.push_back("b"); })
            .Append(Linear(x, 5, 1))
            .OnComplete([&] { log.push_back("done"); });
    Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
    EXPECT_EQ(x, 5.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, KillWithCompleteAndTogglePause) {
    Sequence s = Tweens::CreateSequence().Append(Linear(x, 4, 1)).AppendCallback(Mark("cb"));
    s.TogglePause();
    Step(0.5f);
    EXPECT_EQ(x, 0.0f);
    s.TogglePause();
    Step(0.5f);
    EXPECT_NEAR(x, 2.0f, 1e-5f);
    // Killing with true completes first: x jumps to its end and the pending callback runs before
    // the sequence goes inactive.
    s.Kill(true);
    EXPECT_EQ(x, 4.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb@1000"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, NestedTweensAreDrivenOnlyByTheirSequence) {
    Tween nested = Linear(x, 1, 1);
    Sequence s = Tweens::CreateSequence().Append(nested);
    nested.Pause(); // ignored: the sequence drives it
    nested.Kill();
    Step(0.5f);
    EXPECT_NEAR(x, 0.5f, 1e-5f);
    // The nested tween is not counted beside its sequence.
    EXPECT_EQ(Tweens::ActiveCount(), 1u);
    s.Kill();
    EXPECT_FALSE(nested.IsActive());
}

TEST_F(SequenceTest, MisuseIsAClearError) {
    Sequence s = Tweens::CreateSequence().Append(Linear(x, 1, 1));
    // An endless tween never ends, so nothing could be placed after it.
    Tween endless = Linear(y, 1, 1).SetLoops(-1);
    EXPECT_THROW(s.Append(endless), ArgumentError);
    Tween dead = Linear(y, 1, 1);
    dead.Kill();
    EXPECT_THROW(s.Append(dead), ArgumentError);
    EXPECT_THROW(s.Append(s), ArgumentError);
    Sequence other = Tweens::CreateSequence();
    Tween shared = Linear(y, 1, 1);
    // A tween belongs to one sequence at most; the second Append of the same tween has to fail.
    other.Append(shared);
    EXPECT_THROW(s.Append(shared), ArgumentError);
    Step(0.1f);
    EXPECT_THROW(s.AppendInterval(1), ArgumentError) << "a running sequence is fixed";
    EXPECT_THROW(s.AppendCallback([] {}), ArgumentError);
}

} // namespace

namespace {

TEST_F(SequenceTest, ANestedSetterThatCompletesItsSequenceDuringRewindCompletesItThen) {
    bool asking = false;
    Sequence s;
    Tween nested = Tweens::To([this] { return x; },
                              [&](float v) {
                                  x = v;
                                  if (asking) {
                                      // Cleared before completing, because Complete calls this
                                      // setter again and would otherwise re-enter itself.
                                      asking = false;
                                      s.Complete();
                                  }
                              },
                              2, 1)
                       .SetEase(Ease::Linear);
    s = Tweens::CreateSequence().Append(nested).AppendCallback(Mark("cb")).SetAutoKill(false);
    Step(0.5f);
    asking = true;
    s.Rewind();
    // Rewind writes the start value through the setter, the setter completes the sequence, and
    // that result stands: x is 2, not 0, and the callback has run.
    EXPECT_EQ(x, 2.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"cb@500"}));
    EXPECT_TRUE(s.IsComplete());
    EXPECT_FALSE(s.IsPlaying());
}

} // namespace

namespace {

// Past 32 s a float timeline can end a few microseconds short of its last tween's end.
TEST_F(SequenceTest, ATweenAtTheEndOfALongSequenceCompletes) {
    Tweens::CreateSequence().AppendInterval(40.3f).Append(Linear(x, 1, 0.1f).OnComplete(Mark("moved")));
    // 404 steps of 0.1 s add up to 40.4 s, exactly the planned end, with no spare frame. Between
    // 32 and 64 neighbouring floats lie about 4 microseconds apart, so the sum needs some
    // tolerance to count as finished.
    Step(0.1f, 404);
    EXPECT_EQ(x, 1.0f);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

} // namespace
