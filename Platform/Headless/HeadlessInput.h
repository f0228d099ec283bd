#pragma once

#include "Platform/Core/Math.h"

// Scripted pointer input for tests and headless runs. Positions are screen
// pixels, origin bottom-left. Press, Move, Release and Cancel queue an event
// for the next frame's input phase; Tap and Drag step the frames themselves.
namespace Platform::Headless {

void Press(Vector2 screenPosition, int fingerId = 0);
void Move(Vector2 screenPosition, int fingerId = 0);
void Release(int fingerId = 0); // where the finger last was
void Release(Vector2 screenPosition, int fingerId = 0);
void Cancel(int fingerId = 0);

// Press, one frame, release, one frame: the touch is seen began, then ended.
void Tap(Vector2 screenPosition, int fingerId = 0);
// Press at `from`, then `frames` frames moving in equal steps to `to`, then
// release there and one more frame.
void Drag(Vector2 from, Vector2 to, int frames = 10, int fingerId = 0);
// A fresh boot: no finger has a last position.
void ForgetFingers();

} // namespace Platform::Headless
