#pragma once

#include <cstddef>
#include <functional>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Handle.h"
#include "Platform/Tween/Ease.h"
#include "Platform/Tween/Sequence.h"
#include "Platform/Tween/Tween.h"

// The tweening library. Tweens and sequences run on scaled time, delayed
// calls on real time; all are advanced once per frame in the engine's tween
// phase (or by Update directly). A tween made during an update starts in the
// next one. Every tween starts from the property's value at the moment it
// starts (after its delay; inside a sequence, when its turn comes).
namespace Platform {
class Transform;

// How a rotation tween turns: the shortest way to the end rotation, or
// through the full Euler angles given (so -360 about z is one whole turn).
// A relative rotation always turns the full angles it is given.
enum class RotateMode { Fast, FastBeyond360 };
} // namespace Platform

namespace Platform::Tweens {

// The game's start-up asks for the default options (ease DefaultEase, tweens
// killed once they complete), which are the only ones; the engine itself
// starts and stops the library.
void Init();
void Start();
void Stop();

// One step of every running tween: scaled seconds for tweens and sequences,
// real seconds for delayed calls.
void Update(float scaledDelta, float realDelta);

// A value reached through a getter and a setter.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
// Only the alpha of a colour; red, green and blue are left as the getter reads them.
Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration);

// Shortcuts on a transform; the transform is the tween's target, so the tween
// ends, without callbacks, when the transform's object is removed.
Tween Move(Transform& transform, Vector3 end, float duration); // world position
Tween MoveX(Transform& transform, float end, float duration);
Tween MoveY(Transform& transform, float end, float duration);
Tween LocalMove(Transform& transform, Vector3 end, float duration);
Tween LocalMoveX(Transform& transform, float end, float duration);
Tween LocalMoveY(Transform& transform, float end, float duration);
Tween Scale(Transform& transform, float end, float duration); // local scale, all axes
Tween Scale(Transform& transform, Vector3 end, float duration);
Tween Rotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast); // world
Tween LocalRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
// Turns to face a world point (as seen from where the transform is when the tween starts).
Tween LookAt(Transform& transform, Vector3 worldPoint, float duration, Vector3 up = Vector3::up());
// `jumps` arcs of `height` on the way to the end point; world or local position.
Tween Jump(Transform& transform, Vector3 end, float height, int jumps, float duration);
Tween LocalJump(Transform& transform, Vector3 end, float height, int jumps, float duration);

// An empty sequence, playing (it runs once it is given content).
Sequence CreateSequence();

// A call after `seconds` of real time; `onUpdate` runs on every update until then.
// Every wait started for a scene object must be bound to it with SetTarget
// (the object or one of its components), so that it dies with it: an unbound
// one outlives its object and a scene change, and calls into what is gone.
Tween DelayedCall(float seconds, std::function<void()> onComplete, std::function<void()> onUpdate = {});

// A tween, sequence or delayed call bound to a target (SetTarget) ends, without
// its callbacks, when the target's removal takes effect; one bound to an
// object ends when the object goes, and one bound to a component also when the
// component goes on its own.
//
// Every tween of the target, sequences holding one of its tweens included;
// returns how many top-level tweens were killed.
int Kill(Handle target, bool complete = false);
inline int Kill(const Entity& target, bool complete = false) { return Kill(target.GetHandle(), complete); }
// Whether an unfinished tween of the target exists; paused ones count.
bool IsTweening(Handle target);
inline bool IsTweening(const Entity& target) { return IsTweening(target.GetHandle()); }
int KillAll(bool complete = false);

// Top-level tweens, sequences and delayed calls alive now.
std::size_t ActiveCount();
// Drops every tween without running callbacks.
void ResetForTests();

} // namespace Platform::Tweens
