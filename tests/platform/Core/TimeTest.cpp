/*
 * Steps a static clock by hand and checks that scaled and real time advance separately. The
 * fixture resets it around each test because scale, totals and frame count are shared.
 */
#include <gtest/gtest.h>

#include <limits>

#include "Platform/Core/Time.h"

using Platform::Time;

namespace {

class TimeTest : public ::testing::Test {
protected:
    void SetUp() override { Time::ResetForTests(); }
    void TearDown() override { Time::ResetForTests(); }
};

TEST_F(TimeTest, ScaledClockFollowsTheScaleAndTheRealClockDoesNot) {
    Time::SetTimeScale(0.5f);
    Time::BeginFrame(0.2f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    Time::BeginFrame(0.2f, 0.7f); // the clocks apart, as tests step them
    // The scaled clock adds 0.1 and then the given 0.7, which is not scaled again; the real clock
    // adds 0.2 twice.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.8, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 0.4, 1e-6);
    EXPECT_EQ(Time::FrameCount(), 2);
}

TEST_F(TimeTest, AScaleBelowZeroOrNotANumberStopsScaledTime) {
    // NaN fails every comparison, so a plain test for "below zero" would let it through.
    for (float scale : {-1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Time::SetTimeScale(scale);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
        Time::BeginFrame(0.1f);
        EXPECT_EQ(Time::DeltaTime(), 0.0f);
    }
}

} // namespace
