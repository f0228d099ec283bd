/*
 * Checks how long FramePacer sleeps and which frame time it reports, on a clock that the tests
 * move themselves. A frame is BeginFrame, some work added to the clock, then EndFrame, which is
 * told whether vsync is on and may sleep.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Sdl/FramePacer.h"

using Platform::Sdl::FramePacer;

namespace {

// A clock that moves only by the frames' own work and the pacer's sleeps.
class FakeTime {
public:
    // Both callbacks hold a pointer to this object, so it has to outlive the pacer and stay where
    // it is.
    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](double s) {
                              sleeps.push_back(s);
                              now += s;
                          });
    }
    double now = 100.0;
    std::vector<double> sleeps;
};

TEST(FramePacer, WithoutVsyncItKeepsSixtyFramesASecond) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    EXPECT_FLOAT_EQ(pacer.BeginFrame(), 1.0f / 60.0f) << "the first frame counts one interval";
    time.now += 0.004; // the frame's work
    pacer.EndFrame(false);
    ASSERT_EQ(time.sleeps.size(), 1u);
    // The sleep is what the work left of the interval: 16.67 ms less 4 ms, about 12.67 ms.
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60.0 - 0.004, 1e-9);
    for (int i = 0; i < 59; ++i) {
        EXPECT_NEAR(pacer.BeginFrame(), 1.0 / 60.0, 1e-6);
        time.now += 0.01;
        pacer.EndFrame(false);
    }
    EXPECT_NEAR(time.now, 101.0, 1e-6) << "sixty frames in a second";
}

TEST(FramePacer, AStallCostsOneLongFrameAndNoRushAfterIt) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.BeginFrame();
    time.now += 5.0; // the machine stalls
    pacer.EndFrame(false);
    EXPECT_TRUE(time.sleeps.empty());
    // The reported time is capped at MaxDelta, although 5 s have passed.
    EXPECT_FLOAT_EQ(pacer.BeginFrame(), static_cast<float>(FramePacer::MaxDelta));
    time.now += 0.001;
    pacer.EndFrame(false);
    ASSERT_EQ(time.sleeps.size(), 1u);
    EXPECT_NEAR(time.sleeps[0], 1.0 / 60.0 - 0.001, 1e-9) << "the next frame waits its whole interval";
}

TEST(FramePacer, WithVsyncTheDisplayPacesButAPresentThatReturnsAtOnceCannotSpin) {
    FakeTime time;
    FramePacer pacer = time.Pacer();
    pacer.BeginFrame();
    time.now += 1.0 / 144.0; // a fast display
    pacer.EndFrame(true);
    EXPECT_TRUE(time.sleeps.empty());
    EXPECT_NEAR(pacer.BeginFrame(), 1.0 / 144.0, 1e-6);
    pacer.EndFrame(true); // a hidden window presents at once
    ASSERT_EQ(time.sleeps.size(), 1u);
    // No time passed between Begin and End, so the whole minimum is slept.
    EXPECT_NEAR(time.sleeps[0], FramePacer::MinInterval, 1e-9);
}

} // namespace
