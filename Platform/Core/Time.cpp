/*
 * Keeps the frame clocks in globals that BeginFrame advances and the getters read. Deltas and
 * clocks therefore stay constant between two BeginFrame calls.
 */
#include "Platform/Core/Time.h"

namespace Platform {

namespace {
float gDelta = 0.0f;
float gUnscaledDelta = 0.0f;
// The clocks are doubles so that small frame deltas still count after a long run.
double gScaledClock = 0.0;
double gRealClock = 0.0;
float gScale = 1.0f;
long long gFrames = 0;
float gFixedDelta = 0.02f;
} // namespace

float Time::DeltaTime() { return gDelta; }
float Time::UnscaledDeltaTime() { return gUnscaledDelta; }
double Time::TimeSinceStart() { return gScaledClock; }
double Time::RealtimeSinceStartup() { return gRealClock; }
float Time::TimeScale() { return gScale; }
void Time::SetTimeScale(float scale) { gScale = scale >= 0.0f ? scale : 0.0f; } // NaN stops time too
long long Time::FrameCount() { return gFrames; }
float Time::FixedDeltaTime() { return gFixedDelta; }
void Time::SetFixedDeltaTime(float seconds) { gFixedDelta = seconds > 0.0f ? seconds : 0.02f; }

// The scale is applied once, here, so a change of scale shows from the next frame on.
void Time::BeginFrame(float realSeconds) { BeginFrame(realSeconds, realSeconds * gScale); }

void Time::BeginFrame(float realSeconds, float scaledSeconds) {
    // Negative lengths count as zero, so neither clock runs backwards.
    gUnscaledDelta = realSeconds < 0.0f ? 0.0f : realSeconds;
    gDelta = scaledSeconds < 0.0f ? 0.0f : scaledSeconds;
    gRealClock += gUnscaledDelta;
    gScaledClock += gDelta;
    ++gFrames;
}

void Time::ResetForTests() {
    gDelta = gUnscaledDelta = 0.0f;
    gScaledClock = gRealClock = 0.0;
    gScale = 1.0f;
    gFrames = 0;
    gFixedDelta = 0.02f;
}

} // namespace Platform
