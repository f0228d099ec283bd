/*
 * Keeps tweens, timers and sequences in reusable slots and moves them forward once per frame.
 * Update calls Advance on each playing top-level tween; Advance waits out the delay, has Start
 * capture the start value, and then ApplyAt computes and writes a value or passes the time on to a
 * sequence's children. A kill marks the slot dead and changes its generation, and Sweep frees it
 * only when MyDepth is 0, so running code can still use its reference. Advance, ApplyAt, Restart
 * and their helpers return false once the tween was killed on the way; the caller must then stop.
 */
#include "Platform/Tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"

namespace Platform::TweenDetail {

namespace {

// Time that float frame steps may fall short of an end by.
constexpr double Epsilon = 1e-6;

Quaternion ToQuaternion(const Vec4& v) { return {v.v[0], v.v[1], v.v[2], v.v[3]}; }
Vec4 FromQuaternion(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }
Vector3 ToVector3(const Vec4& v) { return {v.v[0], v.v[1], v.v[2]}; }
Vec4 FromVector3(Vector3 e) { return {{e.x, e.y, e.z, 0}}; }

// Exact at both ends.
float Mix(float a, float b, float t) { return (1.0f - t) * a + t * b; }

// Errors from callbacks and accessors end here instead of leaving the pool, so one failing tween
// does not stop the others of the frame.
void Report(const char* where, const std::exception* error) {
    const std::string place = std::string("tween ") + where;
    if (error)
        Engine::ReportError(place, *error);
    else
        Engine::ReportError(place, std::runtime_error("an exception that is not a std::exception"));
}

Transform* TransformOf(const Core& c) { return c.transform.Get(); }

// A world position is used for every property but LocalPosition, so call this for the two position
// properties only.
Vector3 PositionOf(const Transform& t, TransformProp prop) {
    return prop == TransformProp::LocalPosition ? t.LocalPosition() : t.Position();
}

} // namespace

TweenPool& TweenPool::Instance() {
    static TweenPool pool;
    return pool;
}

// While the engine runs, its frame loop drives the tweens and kills those of
// removed components.
void TweenPool::Start() {
    Reset();
    MyUpdateHook = Engine::AddPhaseHook(Engine::Phase::Tweens, Engine::HookOrder::Default,
                                        [this] { Update(Time::DeltaTime(), Time::UnscaledDeltaTime()); });
    MyRemovalHook = Engine::AddRemovalHook([this](Component& component) {
        // Removal kills without completing, so no OnComplete runs for an object that is going
        // away.
        TargetRemoved(component.GetHandle());
        // An object goes with its transform: what is bound to the object goes then too.
        if (dynamic_cast<Transform*>(&component)) TargetRemoved(component.GetSceneObject().GetHandle());
    });
}

void TweenPool::Stop() {
    MyUpdateHook.Reset();
    MyRemovalHook.Reset();
    Reset();
}

// Takes a free slot, adding a block when none is left. Blocks are separate allocations, so growth
// moves no Core and a reference held across a callback stays valid. The generation is kept as
// KillCore left it, and accessors, callbacks and children are not reset here because Free has
// emptied them.
std::uint32_t TweenPool::Create(Kind kind) {
    if (MyFree.empty()) {
        MyBlocks.push_back(std::make_unique<Core[]>(BlockSize));
        const std::uint32_t first = MyCapacity;
        MyCapacity += BlockSize;
        // With room for every slot in both lists, the pushes in Free and KillCore need no
        // allocation, as a slot is in each list at most once.
        MyFree.reserve(MyCapacity);
        // Slot 0 stays unused, so a default id never resolves.
        for (std::uint32_t i = MyCapacity; i-- > std::max<std::uint32_t>(first, 1);) MyFree.push_back(i);
        MyDead.reserve(MyCapacity);
    }
    // Indices were pushed from high to low, so a new block hands out its lowest index first.
    const std::uint32_t index = MyFree.back();
    MyFree.pop_back();
    Core& c = At(index);
    c.state = State::Live;
    c.kind = kind;
    c.access = Access::None;
    c.blend = Blend::Lerp;
    c.prop = TransformProp::LocalPosition;
    c.axis = Axis::All;
    c.ease = DefaultEase;
    c.dims = 0;
    c.playing = true;
    c.started = c.complete = c.completing = false;
    c.autoKill = true;
    c.relative = c.realTime = c.inAdvance = false;
    c.deferredComplete = c.deferredRewind = c.deferredKill = false;
    c.lookAt = false;
    c.parent = 0;
    c.delay = 0;
    c.duration = 0;
    c.loops = 1;
    c.completedLoops = 0;
    c.position = 0;
    c.cursor = -1;
    c.target = {};
    c.transform.Reset();
    c.targetNext = c.targetPrev = 0;
    c.given = c.start = c.end = {};
    c.lookUp = Vector3::up();
    c.jumpHeight = 0;
    c.jumpCount = 1;
    MyActive.push_back({index, c.generation});
    return index;
}

// Turns an id from outside into its slot, or null when the index is 0 or out of range, the tween
// is dead, or the slot has moved on to another generation.
Core* TweenPool::Find(TweenId id) {
    if (id.index == 0 || id.index >= MyCapacity) return nullptr;
    Core& c = At(id.index);
    return (c.state == State::Live && c.generation == id.generation) ? &c : nullptr;
}

// A top-level tween is its own root. The climb ends because Append refuses to let a sequence hold
// itself.
std::uint32_t TweenPool::Root(std::uint32_t index) {
    while (At(index).parent != 0) index = At(index).parent;
    return index;
}

// A callback that throws is reported and the tween goes on, unlike a failing getter or setter,
// which ends it in Guarded.
void TweenPool::Call(std::function<void()>& slot, const char* what) {
    if (!slot) return;
    // Run a moved-out copy: the callback may replace or drop its own slot.
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    try {
        fn();
    } catch (const std::exception& e) {
        Report(what, &e);
    } catch (...) {
        Report(what, nullptr);
    }
    // Put back for the next run or update, unless the callback has set a new one in the meantime.
    if (!slot) slot = std::move(fn);
}

// A tween without a target counts as alive, since there is nothing it could outlive.
bool TweenPool::TargetAlive(const Core& c) { return c.target.IsNone() || HandleTable::Resolve(c.target) != nullptr; }

// Runs a getter or setter body. A transform that is gone ends the tween silently, and an exception
// ends it with a report. Either way the whole root sequence is killed, since the rest of a
// timeline makes no sense with one part missing, and the result is false.
template <class Body>
bool TweenPool::Guarded(std::uint32_t index, const char* what, Body&& body) {
    Core& c = At(index);
    if (c.access == Access::Transform && !TransformOf(c)) {
        KillRootOf(index);
        return false;
    }
    try {
        body(c);
        return true;
    } catch (const std::exception& e) {
        Report(what, &e);
    } catch (...) {
        Report(what, nullptr);
    }
    KillRootOf(index);
    return false;
}

// Loads the current value into `out`. Single numbers, a lone axis included, go into component 0,
// matching dims of 1; components that the access kind does not use are left alone.
bool TweenPool::Read(std::uint32_t index, Vec4& out) {
    return Guarded(index, "getter", [&out](Core& c) {
        switch (c.access) {
        case Access::Float: out.v[0] = std::get<Accessor<float>>(c.value).get(); break;
        case Access::Vector2: {
            Vector2 v = std::get<Accessor<Vector2>>(c.value).get();
            out.v[0] = v.x;
            out.v[1] = v.y;
            break;
        }
        case Access::Vector3: out = FromVector3(std::get<Accessor<Vector3>>(c.value).get()); break;
        case Access::Color: {
            Color v = std::get<Accessor<Color>>(c.value).get();
            out = {{v.r, v.g, v.b, v.a}};
            break;
        }
        case Access::Alpha: out.v[0] = std::get<Accessor<Color>>(c.value).get().a; break;
        case Access::Transform: {
            Transform* t = TransformOf(c);
            if (!t) break;
            switch (c.prop) {
            case TransformProp::LocalPosition:
            case TransformProp::Position: {
                const Vector3 p = PositionOf(*t, c.prop);
                if (c.axis == Axis::X)
                    out.v[0] = p.x;
                else if (c.axis == Axis::Y)
                    out.v[0] = p.y;
                else
                    out = FromVector3(p);
                break;
            }
            case TransformProp::LocalScale: out = FromVector3(t->LocalScale()); break;
            case TransformProp::LocalRotation: out = FromQuaternion(t->LocalRotation()); break;
            case TransformProp::Rotation: out = FromQuaternion(t->Rotation()); break;
            }
            break;
        }
        case Access::None: break;
        }
    });
}

bool TweenPool::Write(std::uint32_t index, const Vec4& v) {
    return Guarded(index, "setter", [&v](Core& c) {
        switch (c.access) {
        case Access::Float: std::get<Accessor<float>>(c.value).set(v.v[0]); break;
        case Access::Vector2: std::get<Accessor<Vector2>>(c.value).set({v.v[0], v.v[1]}); break;
        case Access::Vector3: std::get<Accessor<Vector3>>(c.value).set(ToVector3(v)); break;
        case Access::Color: std::get<Accessor<Color>>(c.value).set({v.v[0], v.v[1], v.v[2], v.v[3]}); break;
        case Access::Alpha: {
            auto& colour = std::get<Accessor<Color>>(c.value);
            // The colour is read again on each write, so changes others make to red, green and
            // blue during a fade are kept.
            Color now = colour.get();
            now.a = v.v[0];
            colour.set(now);
            break;
        }
        case Access::Transform: {
            Transform* t = TransformOf(c);
            if (!t) break;
            switch (c.prop) {
            case TransformProp::LocalPosition:
            case TransformProp::Position: {
                // A single-axis tween starts from the position as it is now and replaces one
                // component, so MoveX and MoveY can run on one transform at the same time.
                Vector3 p = c.axis == Axis::All ? ToVector3(v) : PositionOf(*t, c.prop);
                if (c.axis == Axis::X)
                    p.x = v.v[0];
                else if (c.axis == Axis::Y)
                    p.y = v.v[0];
                if (c.prop == TransformProp::LocalPosition)
                    t->SetLocalPosition(p);
                else
                    t->SetPosition(p);
                break;
            }
            case TransformProp::LocalScale: t->SetLocalScale(ToVector3(v)); break;
            case TransformProp::LocalRotation: t->SetLocalRotation(ToQuaternion(v).Normalized()); break;
            case TransformProp::Rotation: t->SetRotation(ToQuaternion(v).Normalized()); break;
            }
            break;
        }
        case Access::None: break;
        }
    });
}

// Runs once per tween, when its delay is over, and fixes the start and end values that later runs
// reuse. Loops and rewinds leave `started` set, so they go back to this capture instead of taking
// a new one.
bool TweenPool::Start(std::uint32_t index) {
    Core& c = At(index);
    c.started = true;
    if (c.kind == Kind::Sequence) {
        double length = c.duration;
        for (const Child& ch : c.children) {
            if (ch.core == 0) continue;
            Core& k = At(ch.core);
            // An endless child would never let the timeline end, so it is cut to one run.
            if (k.loops < 0) k.loops = 1;
            // Children are measured again, so one that is longer now than when it was added still
            // fits. A child at 2 seconds with a full length of 3 makes the sequence at least 5
            // seconds long.
            length = std::max(length, ch.at + FullLength(ch.core));
        }
        c.duration = length;
        c.cursor = -1;
        return true;
    }
    if (c.kind == Kind::Timer) return true;
    // Checked before the getter runs, because a getter may reach into the target.
    if (!TargetAlive(c)) {
        KillRootOf(index);
        return false;
    }
    Vec4 now;
    if (!Read(index, now)) return false;
    switch (c.blend) {
    case Blend::Lerp:
    case Blend::Jump:
        c.start = now;
        for (int d = 0; d < c.dims; ++d) c.end.v[d] = c.relative ? now.v[d] + c.given.v[d] : c.given.v[d];
        break;
    case Blend::Slerp:
        // From 30 degrees, a relative turn of 400 must run to 430. As an orientation that is the
        // same as 70, so the angles are blended instead. The blend stays Euler from here on, which
        // Restart relies on when it writes the start back.
        if (c.relative && !c.lookAt) {
            // A relative turn adds the angles in full.
            c.blend = Blend::Euler;
            c.start = FromVector3(ToQuaternion(now).EulerAngles());
            for (int d = 0; d < 3; ++d) c.end.v[d] = c.start.v[d] + c.given.v[d];
        } else if (c.lookAt) {
            c.start = now;
            c.end = now;
            const Transform* t = TransformOf(c);
            // The direction is taken from where the transform is now, not where it was when the
            // tween was made. A point at the transform's own position gives no direction, and the
            // rotation then stays as it is.
            const Vector3 toPoint = ToVector3(c.given) - (t ? t->Position() : Vector3::zero());
            if (toPoint.SqrMagnitude() > 0) c.end = FromQuaternion(Quaternion::LookRotation(toPoint, c.lookUp));
        } else {
            c.start = now;
            c.end = FromQuaternion(Quaternion::Euler(ToVector3(c.given)));
        }
        break;
    case Blend::Euler:
        c.start = FromVector3(ToQuaternion(now).EulerAngles());
        for (int d = 0; d < 3; ++d) c.end.v[d] = c.relative ? c.start.v[d] + c.given.v[d] : c.given.v[d];
        break;
    }
    return true;
}

// Puts the tween at `local` seconds into its current run, the delay not included. A timer has no
// value to write, and a sequence hands the time on to its children.
bool TweenPool::ApplyAt(std::uint32_t index, double local) {
    Core& c = At(index);
    if (c.kind == Kind::Timer) return true;
    if (c.kind == Kind::Sequence) return ApplySequence(index, local);
    if (!TargetAlive(c)) {
        KillRootOf(index);
        return false;
    }
    // A run of no length, or one at its end, gets exactly 1, so the division never sees a zero and
    // the last write is the full end value.
    const float p = c.duration > 0 && local < c.duration ? static_cast<float>(local / c.duration) : 1.0f;
    const float e = Evaluate(c.ease, p);
    Vec4 out;
    switch (c.blend) {
    case Blend::Lerp:
        for (int d = 0; d < c.dims; ++d) out.v[d] = Mix(c.start.v[d], c.end.v[d], e);
        break;
    case Blend::Slerp:
        // The stored end is used as it is at the finish, which avoids rounding from the
        // interpolation.
        out = e >= 1.0f ? c.end
                        : FromQuaternion(Quaternion::SlerpUnclamped(ToQuaternion(c.start), ToQuaternion(c.end), e));
        break;
    case Blend::Euler: {
        Vector3 angles{Mix(c.start.v[0], c.end.v[0], e), Mix(c.start.v[1], c.end.v[1], e),
                       Mix(c.start.v[2], c.end.v[2], e)};
        out = FromQuaternion(Quaternion::Euler(angles));
        break;
    }
    case Blend::Jump: {
        for (int d = 0; d < 3; ++d) out.v[d] = Mix(c.start.v[d], c.end.v[d], e);
        // Each jump covers an equal share of the eased progress, and 4 * f * (1 - f) is an arc
        // from 0 up to 1 and back. With 2 jumps and e = 0.25, phase and f are 0.5, the arc is 1,
        // and the full jump height is added to y.
        const float phase = e * static_cast<float>(c.jumpCount);
        const float f = e >= 1.0f ? 0.0f : phase - std::floor(phase);
        out.v[1] += c.jumpHeight * 4.0f * f * (1.0f - f);
        break;
    }
    }
    return Write(index, out);
}

// Moves the timeline to `local` and remembers it in `cursor`, which tells the next call which
// callbacks have already run. The cursor is set before the children are visited, with the old
// value kept in `prev`.
bool TweenPool::ApplySequence(std::uint32_t index, double local) {
    Core* c = &At(index);
    const std::uint32_t generation = c->generation;
    const double prev = c->cursor;
    c->cursor = local;
    // The children are fixed once the sequence runs, and are only released
    // when no update is running, so indexing them stays valid throughout.
    for (std::size_t i = 0; i < c->children.size(); ++i) {
        Child& ch = c->children[i];
        // Children are kept in time order by Insert, so nothing after this one is due either.
        if (ch.at > local + Epsilon) break;
        // No core means a callback. The same tolerance is used on both sides, so each fires once
        // per run: one at 1.0 fires when the cursor goes from 0.5 to 1.0 and not again from 1.0 to
        // 1.5.
        if (ch.core == 0) {
            // Reached now, and not already reached by the update before (prev is -1 at a run's start).
            if (ch.at > prev + Epsilon) {
                Call(ch.callback, "sequence callback");
                if (!Alive(index, generation)) return false;
            }
        } else if (!At(ch.core).complete) {
            // The child gets its own time, which includes its delay. It can be a hair below 0
            // because of the tolerance above, hence the max.
            if (!Advance(ch.core, std::max(0.0, local - ch.at))) return false;
            if (!Alive(index, generation)) return false;
        }
    }
    return true;
}

// Writes the captured start value back, so that the next run begins where the first did. Used
// between loops and for rewinding; it does not touch the position or the loop count of the tween
// itself.
bool TweenPool::Restart(std::uint32_t index) {
    Core& c = At(index);
    switch (c.kind) {
    case Kind::Timer: return true;
    // A cursor of -1 lies before every child, so callbacks at time 0 run again too.
    case Kind::Sequence: c.cursor = -1; return ResetChildren(index);
    case Kind::Value: break;
    }
    // A tween that has not started has written nothing, so there is nothing to put back.
    if (!c.started) return true;
    if (!TargetAlive(c)) {
        KillRootOf(index);
        return false;
    }
    Vec4 v = c.start;
    // For this blend the start is held as angles and must become a quaternion before it is
    // written.
    if (c.blend == Blend::Euler) v = FromQuaternion(Quaternion::Euler(ToVector3(c.start)));
    return Write(index, v);
}

// Rewinds every child to before its delay. If one tween moves x from 0 to 5 and a later one from 5
// to 9, going backwards writes 5 and then 0, leaving the value the timeline began with.
bool TweenPool::ResetChildren(std::uint32_t index) {
    const std::uint32_t generation = At(index).generation;
    // Backwards, so that where several tweens drive one property the
    // earliest one's start wins.
    for (std::size_t i = At(index).children.size(); i-- > 0;) {
        const std::uint32_t k = At(index).children[i].core;
        if (k == 0) continue;
        Core& child = At(k);
        if (child.started && !Restart(k)) return false;
        if (!Alive(index, generation)) return false;
        child.position = 0;
        child.completedLoops = 0;
        child.complete = child.completing = false;
        child.cursor = -1;
    }
    return true;
}

// The delay counts once and the duration once per run: a delay of 0.5 and 3 runs of 2 seconds make
// 6.5. Fewer than one run counts as one.
double TweenPool::FullLength(std::uint32_t index) {
    const Core& c = At(index);
    return static_cast<double>(c.delay) + c.duration * std::max(c.loops, 1);
}

// Brings the tween to `target` seconds since it was made or rewound, delay included, and runs each
// callback due on the way. One call can finish several runs: with runs of 1 second, a target of
// 2.5 applies two ends, restarts after each, and stops at 0.5 in the third. A true result means
// the tween is still there, finished or not.
bool TweenPool::Advance(std::uint32_t index, double target) {
    Core* c = &At(index);
    const std::uint32_t generation = c->generation;
    if (c->state != State::Live || c->complete) return true;
    // A wait bound to an object that is gone ends without its callbacks, whatever its kind.
    if (!TargetAlive(*c)) {
        KillRootOf(index);
        return false;
    }
    // Completing skips what is left of the delay.
    if (c->completing) target = std::max(target, static_cast<double>(c->delay));
    // Time does not go backwards here; DoRewind and ResetChildren are the ways back.
    if (target < c->position) target = c->position;
    c->position = target;
    if (target < c->delay) return true;
    const bool wasInAdvance = c->inAdvance;
    // While this is set, a complete or rewind that the tween's own callbacks ask for is noted
    // instead of run, so the loop below is not entered a second time for the same tween. The
    // returns with false leave it set, which is harmless for a dead slot because Create clears it.
    c->inAdvance = true;
    if (!c->started && !Start(index)) return false;
    const double t = target - c->delay;
    int runs = 0;
    for (;;) {
        const double length = c->duration;
        // Time within the current run. When completing, the run goes straight to its end, whatever
        // time has passed.
        const double local = c->completing ? length : t - static_cast<double>(c->completedLoops) * length;
        // A run of 1 second counts as finished from 0.999999 on, so summed float steps do not need
        // an extra frame to reach the end.
        if (length > 0 && local < length - Epsilon) {
            if (!ApplyAt(index, local)) return false;
            Call(c->onUpdate, "OnUpdate");
            if (!Alive(index, generation)) return false;
            break;
        }
        if (!ApplyAt(index, length)) return false;
        // Completing makes the current run the last, which is how an endless tween can be
        // completed. A loop count of 0 still gives one run.
        const bool last = c->completing || (c->loops >= 0 && c->completedLoops + 1 >= c->loops);
        if (last) {
            // Set before the callbacks, so that they already see the tween as complete. Each of
            // them may kill it, hence the check after every call.
            c->complete = true;
            c->completing = false;
            ++c->completedLoops;
            Call(c->onUpdate, "OnUpdate");
            if (!Alive(index, generation)) return false;
            Call(c->onStepComplete, "OnStepComplete");
            if (!Alive(index, generation)) return false;
            Call(c->onComplete, "OnComplete");
            if (!Alive(index, generation)) return false;
            // A rewind requested by one of these callbacks keeps the tween alive, so that
            // RunDeferred can carry it out. Children are kept as well, because their sequence may
            // loop and needs them again.
            if (c->autoKill && c->parent == 0 && !c->deferredRewind) {
                KillCore(index);
                return false;
            }
            break;
        }
        // An endless tween of no length has no use for a count, since its local time does not
        // depend on it.
        if (c->loops >= 0 || length > 0) ++c->completedLoops;
        Call(c->onStepComplete, "OnStepComplete");
        if (!Alive(index, generation)) return false;
        if (!Restart(index)) return false;
        // A run of no length is taken once per advance, so an endless one cannot hang the frame.
        if (length <= 0) break;
        if (++runs >= MaxRunsPerAdvance) {
            // A step far longer than a run: skip whole runs rather than replay each.
            double whole = std::floor((t - static_cast<double>(c->completedLoops) * length) / length);
            if (c->loops >= 0) whole = std::min(whole, static_cast<double>(c->loops - 1 - c->completedLoops));
            // Stops one short of the final run, so that its end and its callbacks go through the
            // normal path. With runs of 0.5, t = 100, 40 runs done and 100 loops, 160 whole runs
            // would fit, but only 59 are skipped and run 100 is played.
            if (whole > 0) c->completedLoops += static_cast<long long>(whole);
            runs = 0;
        }
    }
    c->inAdvance = wasInAdvance;
    return true;
}

// Carries out what callbacks asked for during an advance, in a fixed order: complete, rewind,
// kill. The tween is looked up again before each step because the one before may have killed it,
// and each flag is cleared first because DoComplete and DoRewind call back into this method.
void TweenPool::RunDeferred(std::uint32_t index) {
    Core* c = Find(IdOf(index));
    if (!c || c->inAdvance) return;
    if (c->deferredComplete) {
        c->deferredComplete = false;
        DoComplete(index);
    }
    c = Find(IdOf(index));
    if (c && c->deferredRewind) {
        c->deferredRewind = false;
        DoRewind(index);
    }
    c = Find(IdOf(index));
    if (c && c->deferredKill) {
        c->deferredKill = false;
        KillCore(index);
    }
}

// An update asked for from inside a callback does nothing, so no tween gets a frame's time twice.
// A negative or NaN delta counts as 0.
void TweenPool::Update(float scaledDelta, float realDelta) {
    if (MyUpdating) return;
    const double scaled = scaledDelta > 0 ? scaledDelta : 0.0;
    const double real = realDelta > 0 ? realDelta : 0.0;
    Busy busy(*this);
    MyUpdating = true;
    // Tweens made by callbacks land past `count` and wait for the next update.
    const std::size_t count = MyActive.size();
    // The bound is read again: a callback that resets the pool empties the list.
    for (std::size_t i = 0; i < count && i < MyActive.size(); ++i) {
        const Entry e = MyActive[i];
        if (!Alive(e.index, e.generation)) continue;
        Core& c = At(e.index);
        if (c.state != State::Live || c.parent != 0 || !c.playing || c.complete) continue;
        Advance(e.index, c.position + (c.realTime ? real : scaled));
        // Reading the flags is fine even if the tween was just killed: RunDeferred looks for a
        // live tween and finds none.
        if (c.deferredComplete || c.deferredRewind || c.deferredKill) RunDeferred(e.index);
    }
    MyUpdating = false;
    // Only after the loop, since compacting shifts the entries that the loop indexes.
    if (MyStale > 0) Compact();
}

// Drops entries of killed tweens and of tweens that have moved into a sequence, keeping the others
// in order, so the update order does not change.
void TweenPool::Compact() {
    std::size_t out = 0;
    for (const Entry& e : MyActive) {
        if (Alive(e.index, e.generation) && At(e.index).state == State::Live && At(e.index).parent == 0)
            MyActive[out++] = e;
    }
    MyActive.resize(out);
    MyStale = 0;
}

// Only sets the flag that Update reads. A complete tween is still skipped there until it is
// rewound.
void TweenPool::Play(std::uint32_t index) {
    if (At(index).parent == 0) At(index).playing = true;
}

void TweenPool::Pause(std::uint32_t index) {
    if (At(index).parent == 0) At(index).playing = false;
}

// A tween inside a sequence follows the sequence and takes no calls of its
// own. One called from its own callbacks notes the call for RunDeferred,
// which runs it when the advance returns.
bool TweenPool::RunsNow(std::uint32_t index, std::initializer_list<bool Core::*> requests) {
    Core& c = At(index);
    if (c.parent != 0) return false;
    if (!c.inAdvance) return true;
    for (bool Core::*request : requests) c.*request = true;
    return false;
}

void TweenPool::Rewind(std::uint32_t index) {
    if (!RunsNow(index, {&Core::deferredRewind})) return;
    Busy busy(*this);
    DoRewind(index);
}

// Puts the start values back and pauses. The position returns to 0, so the delay is waited out
// again on the next play, but the start value is not captured anew.
void TweenPool::DoRewind(std::uint32_t index) {
    Core& c = At(index);
    const std::uint32_t generation = c.generation;
    if (c.started) {
        // Setters are about to run; with this set, a call they make on this tween is deferred
        // until the reset is finished.
        c.inAdvance = true;
        const bool ok = c.kind == Kind::Sequence ? ResetChildren(index) : Restart(index);
        if (!ok || !Alive(index, generation)) return;
        c.inAdvance = false;
    }
    c.position = 0;
    c.completedLoops = 0;
    c.complete = c.completing = false;
    c.cursor = -1;
    c.playing = false;
    // A setter run by this rewind may have asked for a complete or a kill;
    // a rewind it asked for is this one.
    c.deferredRewind = false;
    if (c.deferredComplete || c.deferredKill) RunDeferred(index);
}

void TweenPool::Complete(std::uint32_t index) {
    if (!RunsNow(index, {&Core::deferredComplete})) return;
    Busy busy(*this);
    DoComplete(index);
}

// Completes by a normal advance with `completing` set, without added time, so a paused tween can
// be completed too. If the tween survives, because it is not killed automatically or a rewind was
// requested, the deferred calls follow.
void TweenPool::DoComplete(std::uint32_t index) {
    Core& c = At(index);
    if (c.state != State::Live || c.complete) return;
    c.completing = true;
    if (Advance(index, c.position)) {
        At(index).completing = false;
        RunDeferred(index);
    }
}

// A plain kill acts at once, even from the tween's own callback, and the running advance notices
// it by the generation. A kill with completion has to wait for that advance, so both requests are
// noted.
void TweenPool::Kill(std::uint32_t index, bool complete) {
    if (!complete) {
        if (At(index).parent == 0) KillCore(index);
        return;
    }
    if (!RunsNow(index, {&Core::deferredComplete, &Core::deferredKill})) return;
    Busy busy(*this);
    DoComplete(index);
    // Completion often kills the tween already, so it is looked up before being killed here.
    if (Find(IdOf(index))) KillCore(index);
}

// Ends a tween and everything nested in it. A second call for the same slot does nothing, which
// keeps a slot from being queued for freeing twice.
void TweenPool::KillCore(std::uint32_t index) {
    Core& c = At(index);
    if (c.state != State::Live) return;
    c.state = State::Dead;
    // Old ids and active entries stop matching from here on. Generation 0 is skipped when the
    // counter wraps.
    if (++c.generation == 0) c.generation = 1;
    Unlink(index);
    // Counts active entries that Compact can drop. A nested tween was already counted when Append
    // took it in.
    if (c.parent == 0) ++MyStale;
    for (const Child& ch : c.children)
        if (ch.core != 0) KillCore(ch.core);
    // Queued after the children: killing a child may sweep at once, and freeing this slot then
    // would clear the list being walked.
    MyDead.push_back(index);
    if (MyDepth == 0) Sweep();
}

void TweenPool::KillRootOf(std::uint32_t index) { KillCore(Root(index)); }

void TweenPool::Sweep() {
    for (std::uint32_t index : MyDead) Free(index);
    MyDead.clear();
    // Compacts only when more than 64 entries are stale and they are over half the list, so the
    // cost is spread over many kills: 65 of 129 is enough, 65 of 130 is not.
    if (!MyUpdating && MyStale > 64 && MyStale * 2 > MyActive.size()) Compact();
}

// Lets go of accessors, callbacks and children, and with them of whatever they captured, before
// the slot can be reused.
void TweenPool::Free(std::uint32_t index) {
    Core& c = At(index);
    c.state = State::Free;
    c.value = std::monostate{};
    c.onComplete = nullptr;
    c.onUpdate = nullptr;
    c.onStepComplete = nullptr;
    c.children.clear();
    MyFree.push_back(index);
}

// In time order, after those at the same time; the sequence lasts at least to `end`.
void TweenPool::Insert(Core& sequence, Child child, double end) {
    // With children at 0, 1, 1 and 2, a new one at 1 goes in front of the 2, so items at equal
    // times run in the order they were added.
    auto pos = std::upper_bound(sequence.children.begin(), sequence.children.end(), child.at,
                                [](double v, const Child& c) { return v < c.at; });
    sequence.children.insert(pos, std::move(child));
    sequence.duration = std::max(sequence.duration, end);
}

// Nests a tween at `at` seconds. All checks come before the first change, so an ArgumentError
// leaves both tweens as they were.
void TweenPool::Append(std::uint32_t sequence, double at, std::uint32_t tween) {
    Core& s = At(sequence);
    Core& t = At(tween);
    if (s.kind != Kind::Sequence) throw ArgumentError("Only a sequence takes nested tweens.");
    // The root is checked, not just this sequence, because a nested one is part of a timeline that
    // may already be running.
    if (At(Root(sequence)).started) throw ArgumentError("A sequence cannot be changed once it has started.");
    // Climbs from the sequence to its root, which catches both adding it to itself and adding one
    // of the sequences around it.
    for (std::uint32_t p = sequence; p != 0; p = At(p).parent)
        if (p == tween) throw ArgumentError("A sequence cannot hold itself.");
    if (t.parent != 0) throw ArgumentError("The tween is already in a sequence.");
    if (t.started) throw ArgumentError("A tween that has started cannot be put in a sequence.");
    if (t.loops < 0) throw ArgumentError("An endless tween cannot be put in a sequence.");
    t.parent = sequence;
    t.playing = true;
    // The tween's entry in the active list is of no more use, since its sequence drives it now.
    ++MyStale;
    Child child;
    child.at = at;
    child.core = tween;
    Insert(s, std::move(child), at + FullLength(tween));
}

// The child keeps core 0, which is how ApplySequence tells a callback from a tween. It takes no
// time, so the timeline only has to reach `at`.
void TweenPool::AppendCallback(std::uint32_t sequence, double at, std::function<void()> callback) {
    Core& s = At(sequence);
    if (s.kind != Kind::Sequence) throw ArgumentError("Only a sequence takes callbacks.");
    if (At(Root(sequence)).started) throw ArgumentError("A sequence cannot be changed once it has started.");
    Child child;
    child.at = at;
    child.callback = std::move(callback);
    Insert(s, std::move(child), at);
}

// Lists are indexed by the handle's slot; the generation check keeps a new object from being given
// its predecessor's tweens.
TweenPool::TargetList* TweenPool::ListOf(Handle target) {
    if (target.IsNone() || target.index >= MyTargets.size()) return nullptr;
    TargetList& list = MyTargets[target.index];
    return list.generation == target.generation ? &list : nullptr;
}

// Puts the tween at the head of its target's doubly linked list, where index 0 means no neighbour.
// The table at least doubles when it grows, so rising handle indices do not resize it each time.
void TweenPool::Link(std::uint32_t index) {
    Core& c = At(index);
    if (c.target.IsNone()) return;
    if (c.target.index >= MyTargets.size())
        MyTargets.resize(std::max<std::size_t>(c.target.index + 1, MyTargets.size() * 2));
    TargetList& list = MyTargets[c.target.index];
    if (list.generation != c.target.generation) {
        // A new object in the slot: tweens of the old one, if any are left,
        // keep their own chain, which no list heads any more.
        list.generation = c.target.generation;
        list.head = 0;
    }
    c.targetPrev = 0;
    c.targetNext = list.head;
    if (list.head != 0) At(list.head).targetPrev = index;
    list.head = index;
}

// Takes the tween out of its target's list. With no previous neighbour it is either the head,
// which then moves on, or the front of a chain left over from an older object, where the current
// list must not be touched.
void TweenPool::Unlink(std::uint32_t index) {
    Core& c = At(index);
    if (c.target.IsNone()) return;
    if (c.targetNext != 0) At(c.targetNext).targetPrev = c.targetPrev;
    if (c.targetPrev != 0)
        At(c.targetPrev).targetNext = c.targetNext;
    else if (TargetList* list = ListOf(c.target); list && list->head == index)
        list->head = c.targetNext;
    c.targetNext = c.targetPrev = 0;
}

// Unlink needs the old target and Link the new one, so the field is changed between the two.
void TweenPool::SetTarget(std::uint32_t index, Handle target) {
    Unlink(index);
    At(index).target = target;
    Link(index);
}

// Ends every top-level tween that has a part bound to the target and returns how many. One bound
// child is enough to end its whole sequence. With `complete`, a tween that is advancing right now
// is counted although its kill is deferred.
int TweenPool::KillTarget(Handle target, bool complete) {
    TargetList* list = ListOf(target);
    if (!list || list->head == 0) return 0;
    Busy busy(*this);
    // The roots are gathered first: killing with completion runs callbacks,
    // which may change the list (or gather for another target, above ours).
    const std::size_t from = MyGathered.size();
    // A fresh mark per call lets each root be gathered once, even when several of its children
    // share the target.
    ++MyMark;
    for (std::uint32_t i = list->head; i != 0; i = At(i).targetNext) {
        const std::uint32_t root = Root(i);
        Core& r = At(root);
        if (r.state != State::Live || r.mark == MyMark) continue;
        r.mark = MyMark;
        MyGathered.push_back(IdOf(root));
    }
    int killed = 0;
    for (std::size_t k = from; k < MyGathered.size(); ++k) {
        const TweenId id = MyGathered[k];
        // A completion callback of an earlier one may have killed this tween already.
        if (!Find(id)) continue;
        Kill(id.index, complete);
        ++killed;
    }
    MyGathered.resize(from);
    return killed;
}

// A paused tween still counts; one that has completed and been kept does not. For a child, the
// state of its root decides.
bool TweenPool::IsTweening(Handle target) {
    TargetList* list = ListOf(target);
    if (!list || !HandleTable::Resolve(target)) return false;
    for (std::uint32_t i = list->head; i != 0; i = At(i).targetNext) {
        const Core& r = At(Root(i));
        if (r.state == State::Live && !r.complete) return true;
    }
    return false;
}

void TweenPool::TargetRemoved(Handle target) { KillTarget(target, false); }

int TweenPool::KillAll(bool complete) {
    Busy busy(*this);
    int killed = 0;
    // Fixed at the start, so tweens that completion callbacks create are not killed by this same
    // call.
    const std::size_t count = MyActive.size();
    // The bound is read again: a callback that resets the pool empties the list.
    for (std::size_t i = 0; i < count && i < MyActive.size(); ++i) {
        const Entry e = MyActive[i];
        if (!Alive(e.index, e.generation)) continue;
        const Core& c = At(e.index);
        if (c.state != State::Live || c.parent != 0) continue;
        Kill(e.index, complete);
        ++killed;
    }
    return killed;
}

// Counts top-level tweens, including paused ones and completed ones that are kept. Stale entries
// are tested instead of trusted, since the list may not be compacted yet.
std::size_t TweenPool::ActiveCount() {
    std::size_t n = 0;
    for (const Entry& e : MyActive)
        if (Alive(e.index, e.generation) && At(e.index).state == State::Live && At(e.index).parent == 0) ++n;
    return n;
}

// Kills everything without completion and empties the lists. Blocks and generations are kept, so
// ids from before the reset still find nothing when their slots are reused.
void TweenPool::Reset() {
    const int depth = MyDepth;
    // Holding the depth at 1 keeps the kills below from sweeping one by one. Slots are freed
    // together afterwards, or left queued if the reset was called from within running pool code.
    MyDepth = 1;
    for (std::uint32_t i = 1; i < MyCapacity; ++i) KillCore(i);
    MyDepth = depth;
    if (MyDepth == 0) Sweep();
    MyActive.clear();
    MyStale = 0;
    std::fill(MyTargets.begin(), MyTargets.end(), TargetList{});
    MyUpdating = false;
}

} // namespace Platform::TweenDetail
