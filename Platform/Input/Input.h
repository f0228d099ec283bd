#pragma once

#include <vector>

#include "Platform/Core/Math.h"

namespace Platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen as this frame sees it. Positions are screen pixels,
// origin at the bottom-left corner, y up.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition; // moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

// Touches and mouse, frozen for the length of a frame. Backends queue raw
// pointer events at any time; the frame's input phase (Poll) applies them.
//
// The pointer with finger id 0 is at once touch 0 and mouse button 0: a
// desktop's left button reports as a touch, and a phone's first finger reports
// as the mouse, so code that reads either sees the same press.
class Input {
public:
    static int TouchCount();
    static Touch GetTouch(int index); // OutOfRangeError
    static const std::vector<Touch>& Touches();

    static bool GetMouseButton(int button); // held
    static bool GetMouseButtonDown(int button); // went down this frame
    static bool GetMouseButtonUp(int button); // went up this frame
    static Vector3 MousePosition();

    // Backend side. Events apply in order at the next Poll; a touch is always
    // seen in its Began phase for one frame before it can end, so an event that
    // would end (or restart) a finger in the frame it changed waits a frame.
    static void QueuePointerDown(int fingerId, Vector2 position);
    static void QueuePointerMove(int fingerId, Vector2 position);
    static void QueuePointerUp(int fingerId, Vector2 position);
    static void QueuePointerCancel(int fingerId);
    static void QueueMouseMove(Vector2 position); // hover without a press
    static void QueueMouseButton(int button, bool down); // buttons 1 and up; 0 is the pointer
    static bool HasQueuedEvents();

    // The input phase: touches that ended last frame go, the rest turn
    // stationary, then the queued events apply.
    static void Poll();
    // Engine start-up and shut-down: no finger down; Poll runs in every frame
    // while started.
    static void Start();
    static void Stop();
    static void ResetForTests();
};

} // namespace Platform
