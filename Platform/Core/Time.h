#pragma once

namespace Platform {

// The frame clocks. Scaled time drives delayed calls by name and tweens; real
// time drives the tweening library's delayed calls. The engine advances both.
class Time {
public:
    static float DeltaTime(); // scaled seconds of this frame
    static float UnscaledDeltaTime(); // real seconds of this frame
    static double TimeSinceStart(); // scaled clock
    static double RealtimeSinceStartup();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static long long FrameCount();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);

    // Engine side: start a frame that lasted `realSeconds`; scaled time follows the time scale.
    static void BeginFrame(float realSeconds);
    // Tests step the two clocks apart.
    static void BeginFrame(float realSeconds, float scaledSeconds);
    static void ResetForTests();
};

} // namespace Platform
