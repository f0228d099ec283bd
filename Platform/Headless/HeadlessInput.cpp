/*
 * Scripts fingers by queueing pointer events on Input while remembering the last position given
 * for each finger id, so a release can be made without one. The single-event functions only queue;
 * Tap and Drag put a Step after each event so that it is seen in a frame of its own. The
 * remembered positions last for the process until ForgetFingers empties them.
 */
#include "Platform/Headless/HeadlessInput.h"

#include <map>

#include "Platform/Core/Errors.h"
#include "Platform/Headless/Headless.h"
#include "Platform/Input/Input.h"

namespace Platform::Headless {

namespace {

std::map<int, Vector2>& LastPositions() {
    static std::map<int, Vector2> positions;
    return positions;
}

} // namespace

void ForgetFingers() { LastPositions().clear(); }

void Press(Vector2 screenPosition, int fingerId) {
    LastPositions()[fingerId] = screenPosition;
    Input::QueuePointerDown(fingerId, screenPosition);
}

void Move(Vector2 screenPosition, int fingerId) {
    LastPositions()[fingerId] = screenPosition;
    Input::QueuePointerMove(fingerId, screenPosition);
}

void Release(int fingerId) {
    auto it = LastPositions().find(fingerId);
    // A finger with no remembered position is released at a default Vector2.
    Release(it != LastPositions().end() ? it->second : Vector2{}, fingerId);
}

void Release(Vector2 screenPosition, int fingerId) {
    LastPositions()[fingerId] = screenPosition;
    Input::QueuePointerUp(fingerId, screenPosition);
}

void Cancel(int fingerId) { Input::QueuePointerCancel(fingerId); }

void Tap(Vector2 screenPosition, int fingerId) {
    Press(screenPosition, fingerId);
    Step();
    Release(screenPosition, fingerId);
    Step();
}

void Drag(Vector2 from, Vector2 to, int frames, int fingerId) {
    if (frames < 1) throw ArgumentError("A drag needs at least one frame of movement");
    Press(from, fingerId);
    Step();
    for (int i = 1; i <= frames; ++i) {
        // Counting from 1 skips `from`, which Press has already reported. Going from x 0 to 100 in
        // 4 frames moves to 25, 50, 75 and 100, and the whole drag takes `frames` + 2 steps.
        float t = static_cast<float>(i) / static_cast<float>(frames);
        Move(from + (to - from) * t, fingerId);
        Step();
    }
    Release(to, fingerId);
    Step();
}

} // namespace Platform::Headless
