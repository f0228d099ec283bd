#pragma once

#include <functional>
#include <optional>

namespace Platform::Sdl {

// The window's frame clock. Each frame measures the real time since the one
// before, capped, so that a stall of the machine (a dragged window, a swap to
// disk) costs the game at most one long frame, never the level timer. When
// the display does not pace the frames (no vsync), the pacer keeps 60 a second
// by sleeping out the rest of each one.
class FramePacer {
public:
    static constexpr double Interval = 1.0 / 60.0;
    static constexpr double MaxDelta = 0.1;
    // With vsync a hidden window may present at once; frames never come faster.
    static constexpr double MinInterval = 1.0 / 250.0;

    using Clock = std::function<double()>; // seconds on a steady clock
    using Sleep = std::function<void(double)>; // seconds to wait

    FramePacer(); // the steady clock and the thread's sleep
    FramePacer(Clock now, Sleep sleep);

    // The real seconds since the previous frame began, at most MaxDelta; the
    // first frame counts one Interval.
    float BeginFrame();
    // After the frame is shown. A frame that ran late starts the schedule anew
    // rather than rushing the next ones to catch up.
    void EndFrame(bool displayPaced);

private:
    Clock MyNow;
    Sleep MySleep;
    std::optional<double> MyLastBegin;
    double MyNextDue = 0;
};

} // namespace Platform::Sdl
