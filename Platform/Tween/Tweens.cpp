/*
 * Offers two sets of free functions over one shared TweenPool: operations on an existing tween by
 * its id, and factories that make new ones. An operation first looks its id up in the pool and
 * quietly does nothing, or answers false, when the id is not found. A factory creates a core of
 * the right kind, fills in its fields and returns a handle built from the core's id. Settings that
 * shape the start of a run are accepted only until the tween has started. Stepping, killing and
 * lookup by target are handed straight to the pool.
 */
#include "Platform/Tween/Tweens.h"

#include <algorithm>
#include <utility>

#include "Platform/Core/Errors.h"
#include "Platform/Tween/TweenPool.h"

namespace Platform {

namespace TweenDetail {

namespace {

TweenPool& Pool() { return TweenPool::Instance(); }

// A NaN fails the comparison too and so becomes 0, just like a negative time.
float NonNegative(float seconds) { return seconds > 0 ? seconds : 0.0f; }

} // namespace

// Being found is enough: a paused tween counts, and so does a completed one that is still in the
// pool.
bool IsActive(TweenId id) { return Pool().Find(id) != nullptr; }

bool IsPlaying(TweenId id) {
    Core* c = Pool().Find(id);
    // The playing flag is read from the root, since a tween inside a sequence runs or pauses with
    // the outermost sequence that holds it.
    return c && !c->complete && Pool().At(Pool().Root(id.index)).playing;
}

// False for an id that is no longer found, so a tween killed on completion does not read as
// complete afterwards.
bool IsComplete(TweenId id) {
    Core* c = Pool().Find(id);
    return c && c->complete;
}

void SetEase(TweenId id, Ease ease) {
    if (Core* c = Pool().Find(id)) c->ease = ease;
}

void SetDelay(TweenId id, float seconds) {
    Core* c = Pool().Find(id);
    // Once the tween has started the call is ignored without an error; the ease, by contrast, can
    // be changed at any time.
    if (c && !c->started) c->delay = NonNegative(seconds);
}

void SetRelative(TweenId id, bool relative) {
    Core* c = Pool().Find(id);
    if (c && !c->started) c->relative = relative;
}

void SetLoops(TweenId id, int loops) {
    Core* c = Pool().Find(id);
    if (!c) return;
    // A parent of 0 marks a top-level tween. Only there may loops be endless, because a child
    // without an end would leave its sequence without a length.
    if (loops < 0 && c->parent != 0) throw ArgumentError("A tween inside a sequence cannot loop endlessly.");
    // Any negative count is stored as -1 for endless, and 0 is raised to one run: -3 gives -1, 0
    // gives 1 and 4 stays 4.
    c->loops = loops < 0 ? -1 : std::max(loops, 1);
}

void SetAutoKill(TweenId id, bool autoKill) {
    if (Core* c = Pool().Find(id)) c->autoKill = autoKill;
}

void SetTarget(TweenId id, Handle target) {
    if (Pool().Find(id)) Pool().SetTarget(id.index, target);
}

void OnComplete(TweenId id, std::function<void()> callback) {
    // One callback is held per event, so a second call replaces the first rather than adding to
    // it.
    if (Core* c = Pool().Find(id)) c->onComplete = std::move(callback);
}

void OnUpdate(TweenId id, std::function<void()> callback) {
    if (Core* c = Pool().Find(id)) c->onUpdate = std::move(callback);
}

void OnStepComplete(TweenId id, std::function<void()> callback) {
    if (Core* c = Pool().Find(id)) c->onStepComplete = std::move(callback);
}

void Play(TweenId id) {
    if (Pool().Find(id)) Pool().Play(id.index);
}

void Pause(TweenId id) {
    if (Pool().Find(id)) Pool().Pause(id.index);
}

void TogglePause(TweenId id) {
    Core* c = Pool().Find(id);
    if (!c) return;
    if (c->playing)
        Pool().Pause(id.index);
    else
        Pool().Play(id.index);
}

void Rewind(TweenId id) {
    if (Pool().Find(id)) Pool().Rewind(id.index);
}

void Complete(TweenId id) {
    if (Pool().Find(id)) Pool().Complete(id.index);
}

void Kill(TweenId id, bool complete) {
    if (Pool().Find(id)) Pool().Kill(id.index, complete);
}

// Places the tween at the sequence's present duration, which is where its content ends so far. A
// sequence that is gone is ignored, and is checked first, but a tween that is gone throws.
void Append(TweenId sequence, TweenId tween) {
    Core* s = Pool().Find(sequence);
    if (!s) return;
    if (!Pool().Find(tween)) throw ArgumentError("A killed or finished tween cannot be put in a sequence.");
    Pool().Append(sequence.index, s->duration, tween.index);
}

void AppendInterval(TweenId sequence, float seconds) {
    Core* s = Pool().Find(sequence);
    if (!s) return;
    if (s->kind != Kind::Sequence) throw ArgumentError("Only a sequence takes intervals.");
    // The root is asked, not the sequence itself, because a nested sequence belongs to a run that
    // may be under way before its own turn comes.
    if (Pool().At(Pool().Root(sequence.index)).started)
        throw ArgumentError("A sequence cannot be changed once it has started.");
    // An interval is no tween of its own, just added length: with 2 s of content, an interval of
    // 0.5 makes the next Append land at 2.5.
    s->duration += NonNegative(seconds);
}

void AppendCallback(TweenId sequence, std::function<void()> callback) {
    Core* s = Pool().Find(sequence);
    if (s) Pool().AppendCallback(sequence.index, s->duration, std::move(callback));
}

// The time counts from the start of the sequence, whatever it already holds, so tweens may
// overlap; a negative time becomes 0.
void Insert(TweenId sequence, float atSeconds, TweenId tween) {
    if (!Pool().Find(sequence)) return;
    if (!Pool().Find(tween)) throw ArgumentError("A killed or finished tween cannot be put in a sequence.");
    Pool().Append(sequence.index, NonNegative(atSeconds), tween.index);
}

} // namespace TweenDetail

namespace Tweens {

using namespace TweenDetail;

namespace {

TweenPool& Pool() { return TweenPool::Instance(); }

// A tween of `dims` values of a T read and written through the accessors.
template <class T>
Tween NewValue(Access access, std::uint8_t dims, Vec4 end, float duration, std::function<T()> getter,
               std::function<void(T)> setter) {
    // Checked before a core is created, so that a throw leaves no half-made tween in the pool.
    if (!getter || !setter) throw ArgumentError("A tween needs both a getter and a setter.");
    const std::uint32_t index = Pool().Create(Kind::Value);
    Core& c = Pool().At(index);
    c.access = access;
    c.dims = dims;
    c.given = end;
    c.duration = duration > 0 ? duration : 0.0f;
    // T picks the accessor type stored, while `access` tells apart tweens that share one: Color
    // and Alpha both use Accessor<Color>.
    c.value.emplace<Accessor<T>>(Accessor<T>{std::move(getter), std::move(setter)});
    return Tween(Pool().IdOf(index));
}

} // namespace

void Init() {}

void Start() { Pool().Start(); }

void Stop() { Pool().Stop(); }

void Update(float scaledDelta, float realDelta) { Pool().Update(scaledDelta, realDelta); }

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    // The end is always carried as four numbers; `dims` says how many of them count, and the rest
    // are filled with 0.
    return NewValue(Access::Float, 1, {{end, 0, 0, 0}}, duration, std::move(getter), std::move(setter));
}

Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return NewValue(Access::Vector2, 2, {{end.x, end.y, 0, 0}}, duration, std::move(getter), std::move(setter));
}

Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return NewValue(Access::Vector3, 3, {{end.x, end.y, end.z, 0}}, duration, std::move(getter), std::move(setter));
}

Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return NewValue(Access::Color, 4, {{end.r, end.g, end.b, end.a}}, duration, std::move(getter), std::move(setter));
}

Tween Fade(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha, float duration) {
    // The end alpha sits in the first slot, as dims is 1, although the getter and setter still
    // pass a whole colour.
    return NewValue(Access::Alpha, 1, {{endAlpha, 0, 0, 0}}, duration, std::move(getter), std::move(setter));
}

Sequence CreateSequence() { return Sequence(Pool().IdOf(Pool().Create(Kind::Sequence))); }

// A timer has no value to read or write: its duration is the wait and its completion callback is
// the delayed call itself. Neither callback is checked for being empty.
Tween DelayedCall(float seconds, std::function<void()> onComplete, std::function<void()> onUpdate) {
    const std::uint32_t index = Pool().Create(Kind::Timer);
    Core& c = Pool().At(index);
    c.duration = seconds > 0 ? seconds : 0.0f;
    c.realTime = true;
    c.onComplete = std::move(onComplete);
    c.onUpdate = std::move(onUpdate);
    return Tween(Pool().IdOf(index));
}

int Kill(Handle target, bool complete) { return Pool().KillTarget(target, complete); }

bool IsTweening(Handle target) { return Pool().IsTweening(target); }

int KillAll(bool complete) { return Pool().KillAll(complete); }

std::size_t ActiveCount() { return Pool().ActiveCount(); }

void ResetForTests() { Pool().Reset(); }

} // namespace Tweens

} // namespace Platform
