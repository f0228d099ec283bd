/*
 * Drives the static input state by queueing pointer and mouse events and polling once per frame,
 * then checks the touches and mouse buttons that a frame shows. Queued events have no effect until
 * the poll, and a press and release of one finger are spread over two polls so that neither is
 * missed. Finger 0 also acts as mouse button 0. The later tests go through the headless helpers,
 * where a step runs a frame, and also check the screen values that booting sets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Input/Input.h"

using Platform::Input;
using Platform::Touch;
using Platform::TouchPhase;
using Platform::Vector2;

namespace {

class InputTest : public ::testing::Test {
protected:
    // The queue and the touches are static, so a finger left down by one test would otherwise
    // still be down in the next.
    void SetUp() override { Input::ResetForTests(); }
};

// What one frame shows of finger 0 and the mouse.
struct Seen {
    int count;
    // Means something only when count is above zero; rows without a touch fill in Began as a
    // placeholder.
    TouchPhase phase;
    bool held, down, up;
};

// Polls exactly once and then samples, so each call stands for one frame and uses up that frame's
// down and up edges.
Seen Frame() {
    Input::Poll();
    Seen s{Input::TouchCount(), TouchPhase::Began, Input::GetMouseButton(0), Input::GetMouseButtonDown(0),
           Input::GetMouseButtonUp(0)};
    if (s.count > 0) s.phase = Input::GetTouch(0).phase;
    return s;
}

void ExpectSeen(const Seen& got, const Seen& want, const std::string& where) {
    EXPECT_EQ(got.count, want.count) << where;
    if (want.count > 0) {
        EXPECT_EQ(got.phase, want.phase) << where;
    }
    EXPECT_EQ(got.held, want.held) << where;
    EXPECT_EQ(got.down, want.down) << where;
    EXPECT_EQ(got.up, want.up) << where;
}

TEST_F(InputTest, FingerZeroWalksThePhasesAndDrivesMouseButtonZero) {
    struct Step {
        std::function<void()> events;
        Seen want;
    };
    // Each step queues its events and then takes one frame. An empty lambda is a frame without
    // input, in which a finger still down turns Stationary and an ended touch disappears.
    const std::vector<Step> script = {
        {[] {
             Input::QueuePointerDown(0, {100, 200});
         },
         {1, TouchPhase::Began, true, true, false}},
        {[] {}, {1, TouchPhase::Stationary, true, false, false}},
        {[] {
             Input::QueuePointerMove(0, {130, 240});
         },
         {1, TouchPhase::Moved, true, false, false}},
        {[] {}, {1, TouchPhase::Stationary, true, false, false}},
        {[] {
             Input::QueuePointerUp(0, {150, 260});
         },
         {1, TouchPhase::Ended, false, false, true}},
        {[] {}, {0, TouchPhase::Began, false, false, false}},
    };
    for (std::size_t i = 0; i < script.size(); ++i) {
        script[i].events();
        ExpectSeen(Frame(), script[i].want, "frame " + std::to_string(i));
        if (i == 2) {
            Touch t = Input::GetTouch(0);
            EXPECT_EQ(t.position, (Vector2{130, 240}));
            // The delta is measured from the press at (100, 200): 130 - 100 = 30 and 240 - 200 =
            // 40.
            EXPECT_EQ(t.deltaPosition, (Vector2{30, 40}));
            EXPECT_EQ(Input::MousePosition().x, 130.0f);
            EXPECT_EQ(Input::MousePosition().y, 240.0f);
        }
    }
    // The mouse stays where the finger was lifted, even after the touch itself has gone.
    EXPECT_EQ(Input::MousePosition().x, 150.0f);
}

TEST_F(InputTest, PressAndReleaseInOneFrameAreSeenInTwoFrames) {
    Input::QueuePointerDown(0, {10, 10});
    Input::QueuePointerUp(0, {12, 10});
    // The first poll stops after the press and leaves the release in the queue; otherwise a quick
    // tap would never show as held.
    ExpectSeen(Frame(), {1, TouchPhase::Began, true, true, false}, "first");
    ExpectSeen(Frame(), {1, TouchPhase::Ended, false, false, true}, "second");
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 10}));
    ExpectSeen(Frame(), {0, TouchPhase::Began, false, false, false}, "third");
    EXPECT_FALSE(Input::HasQueuedEvents());

    // A new press right after a release waits for the ended touch to go.
    Input::QueuePointerDown(0, {1, 1});
    Frame();
    Input::QueuePointerUp(0, {1, 1});
    Input::QueuePointerDown(0, {5, 5});
    // The release is taken, but the new press of the same finger has to stay queued, because the
    // ended touch still occupies this frame.
    ExpectSeen(Frame(), {1, TouchPhase::Ended, false, false, true}, "end of first tap");
    ExpectSeen(Frame(), {1, TouchPhase::Began, true, true, false}, "second tap");
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{5, 5}));
}

TEST_F(InputTest, SecondFingerIsATouchButNotTheMouse) {
    Input::QueuePointerDown(0, {10, 10});
    Input::QueuePointerDown(3, {500, 600});
    Input::Poll();
    ASSERT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // GetTouch takes a position in the list, not a finger id: finger 3 sits at index 1 here and
    // moves to index 0 once finger 0 is gone.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 3);

    Input::QueuePointerUp(0, {10, 10});
    Input::QueuePointerMove(3, {520, 600});
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButton(0));
    // The move of finger 3 in the same frame must not drag the mouse along.
    EXPECT_EQ(Input::MousePosition().x, 10.0f);
    Input::Poll();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // Finger 3 stays down after finger 0 has left, yet it doesn't take over the mouse button.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InputTest, CancelEndsTheTouchAndReleasesTheMouse) {
    Input::QueuePointerDown(0, {10, 10});
    Input::Poll();
    Input::QueuePointerCancel(0);
    // A cancel shows for one frame like a normal end, with its own phase, and the mouse button
    // reports an ordinary release.
    ExpectSeen(Frame(), {1, TouchPhase::Canceled, false, false, true}, "cancelled");
    ExpectSeen(Frame(), {0, TouchPhase::Began, false, false, false}, "after");
}

TEST_F(InputTest, HoverAndOtherButtonsTouchNothingElse) {
    Input::QueueMouseMove({300, 400});
    Input::QueueMouseButton(1, true);
    Input::Poll();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::MousePosition().x, 300.0f);
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::Poll();
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButton(1));
    // Asking for a button that was never pressed answers false and doesn't raise.
    EXPECT_FALSE(Input::GetMouseButton(7));
    // Button 0 follows finger 0, so it can't be queued as a mouse button.
    EXPECT_THROW(Input::QueueMouseButton(0, true), Platform::ArgumentError);
}

TEST_F(InputTest, ReadingATouchThatIsNotThereIsAnOutOfRangeError) {
    EXPECT_THROW(Input::GetTouch(0), Platform::OutOfRangeError);
    Input::QueuePointerDown(0, {1, 1});
    Input::Poll();
    EXPECT_NO_THROW(Input::GetTouch(0));
    EXPECT_THROW(Input::GetTouch(1), Platform::OutOfRangeError);
    // A negative index must be refused as well as one past the end.
    EXPECT_THROW(Input::GetTouch(-1), Platform::OutOfRangeError);
}

TEST_F(InputTest, ReleaseOfAFingerThatIsNotDownIsIgnored) {
    Input::QueuePointerUp(0, {1, 1});
    Input::QueuePointerMove(2, {1, 1});
    Input::Poll();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    // The stray events are consumed by the poll, not kept waiting for a press that might come
    // later.
    EXPECT_FALSE(Input::HasQueuedEvents());
}

} // namespace

#include "Platform/Headless/Headless.h"
#include "Platform/Headless/HeadlessInput.h"
#include "Platform/Services/Screen.h"

namespace {

class HeadlessInputTest : public ::testing::Test {
protected:
    void SetUp() override { Platform::Headless::Boot(); }
};

TEST_F(HeadlessInputTest, TapIsSeenBeganThenEndedAtTheFramesInputPhase) {
    namespace H = Platform::Headless;
    H::Press({200, 300});
    EXPECT_EQ(Input::TouchCount(), 0); // queued until the next frame
    H::Step();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    H::Move({260, 300});
    H::Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    H::Release();
    H::Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // Release takes no position, so the touch ends where the last move left it.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{260, 300}));

    H::Tap({5, 6});
    // Tap runs its own frames: when it returns, the press has been shown and the release is the
    // current frame.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    H::Step();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(HeadlessInputTest, DragMovesInEqualStepsAndBootForgetsFingers) {
    namespace H = Platform::Headless;
    // Drag also steps by itself and returns in the frame where the finger is lifted at the end
    // point. A step count of zero is refused below.
    H::Drag({0, 0}, {100, 0}, 4);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{100, 0}));
    EXPECT_THROW(H::Drag({0, 0}, {1, 1}, 0), Platform::ArgumentError);

    H::Press({1, 1});
    H::Step();
    // Booting again with a finger still down must drop both the touch and the held button.
    H::Boot();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST(HeadlessScreenTest, BootSetsTheScreenFromItsOptions) {
    Platform::Headless::Options o;
    o.screenWidth = 1081;
    o.screenHeight = 2340;
    o.dpi = 0;
    Platform::Headless::Boot(o);
    EXPECT_EQ(Platform::Screen::Width(), 1081);
    EXPECT_EQ(Platform::Screen::Height(), 2340);
    EXPECT_EQ(Platform::Screen::Dpi(), 0.0f);
    // With only a size given, the safe area covers the whole screen.
    EXPECT_EQ(Platform::Screen::SafeArea(), Platform::Rect(0, 0, 1081, 2340));
    Platform::Screen::SetResolution(5, 5);
    // Booting without options goes back to the defaults, so neither the earlier options nor the
    // SetResolution call carry over.
    Platform::Headless::Boot();
    EXPECT_EQ(Platform::Screen::Width(), 1080);
    EXPECT_EQ(Platform::Screen::Dpi(), 420.0f);
}

} // namespace
