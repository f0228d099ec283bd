/*
 * Measures the time between frame starts and sleeps until the next frame is due. Call BeginFrame
 * and EndFrame in turn, since EndFrame relies on the start time BeginFrame stored.
 */
#include "Platform/Sdl/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace Platform::Sdl {

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
void SleepSeconds(double seconds) {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
} // namespace

FramePacer::FramePacer() : FramePacer(&SteadySeconds, &SleepSeconds) {}

FramePacer::FramePacer(Clock now, Sleep sleep) : MyNow(std::move(now)), MySleep(std::move(sleep)) {}

float FramePacer::BeginFrame() {
    const double now = MyNow();
    double delta = Interval;
    if (MyLastBegin)
        delta = now - *MyLastBegin;
    else
        MyNextDue = now;
    MyLastBegin = now;
    if (delta < 0) delta = 0;
    if (delta > MaxDelta) delta = MaxDelta;
    return static_cast<float>(delta);
}

void FramePacer::EndFrame(bool displayPaced) {
    if (!MyLastBegin) return;
    const double now = MyNow();
    if (displayPaced) {
        // A frame begun at 10.000 and shown at 10.001 waits until 10.004.
        MyNextDue = std::max(now, *MyLastBegin + MinInterval);
    } else {
        // Counting from the last due time, not from now, keeps small oversleeps from adding up. If
        // the new due time is 1.017 but it is already 1.050, the schedule restarts at 1.050
        // without a sleep.
        MyNextDue += Interval;
        if (MyNextDue < now) MyNextDue = now;
    }
    if (now < MyNextDue) MySleep(MyNextDue - now);
}

} // namespace Platform::Sdl
