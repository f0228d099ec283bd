#pragma once

#include <cstdint>
#include <functional>

#include "Platform/Scene/Handle.h"
#include "Platform/Tween/Ease.h"

namespace Platform {

class Tween;

// Identity of a pooled tween: its slot and the slot's generation. The
// generation moves on when the tween is killed, so an old id never reaches
// the tween that reuses the slot.
struct TweenId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;
    friend constexpr bool operator==(TweenId a, TweenId b) {
        return a.index == b.index && a.generation == b.generation;
    }
};

namespace TweenDetail {
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
bool IsComplete(TweenId id);
void SetEase(TweenId id, Ease ease);
void SetDelay(TweenId id, float seconds);
void SetRelative(TweenId id, bool relative);
void SetLoops(TweenId id, int loops);
void SetAutoKill(TweenId id, bool autoKill);
void SetTarget(TweenId id, Handle target);
void OnComplete(TweenId id, std::function<void()> callback);
void OnUpdate(TweenId id, std::function<void()> callback);
void OnStepComplete(TweenId id, std::function<void()> callback);
void Play(TweenId id);
void Pause(TweenId id);
void TogglePause(TweenId id);
void Rewind(TweenId id);
void Complete(TweenId id);
void Kill(TweenId id, bool complete);
} // namespace TweenDetail

// Chainable options and controls shared by tweens and sequences. A handle is
// a plain value; once its tween is killed (or has completed and was killed
// automatically) every call through it does nothing and IsActive is false.
// Controls act on top-level tweens; a tween inside a sequence is driven by
// its sequence and ignores them.
template <class Self>
class TweenHandle {
public:
    bool IsActive() const { return TweenDetail::IsActive(MyId); }
    bool IsPlaying() const { return TweenDetail::IsPlaying(MyId); }
    bool IsComplete() const { return TweenDetail::IsComplete(MyId); }

    Self SetEase(Ease ease) const {
        TweenDetail::SetEase(MyId, ease);
        return self();
    }
    // Seconds before the tween starts; it captures its start value then.
    Self SetDelay(float seconds) const {
        TweenDetail::SetDelay(MyId, seconds);
        return self();
    }
    // The end value is taken as an offset from the start value.
    Self SetRelative(bool relative = true) const {
        TweenDetail::SetRelative(MyId, relative);
        return self();
    }
    // Number of runs; -1 repeats endlessly. Each run restarts from the captured start.
    Self SetLoops(int loops) const {
        TweenDetail::SetLoops(MyId, loops);
        return self();
    }
    // false keeps the tween after it completes, so that it can be rewound and replayed.
    Self SetAutoKill(bool autoKill) const {
        TweenDetail::SetAutoKill(MyId, autoKill);
        return self();
    }
    // The object (or component) the tween belongs to, for Tweens::Kill and
    // Tweens::IsTweening; the tween dies with it. Bind every wait started for
    // a scene object, or it outlives the object and its scene.
    Self SetTarget(Handle target) const {
        TweenDetail::SetTarget(MyId, target);
        return self();
    }
    Self SetTarget(const Entity& target) const { return SetTarget(target.GetHandle()); }
    Self OnComplete(std::function<void()> callback) const {
        TweenDetail::OnComplete(MyId, std::move(callback));
        return self();
    }
    Self OnUpdate(std::function<void()> callback) const {
        TweenDetail::OnUpdate(MyId, std::move(callback));
        return self();
    }
    // After each run, the last one included.
    Self OnStepComplete(std::function<void()> callback) const {
        TweenDetail::OnStepComplete(MyId, std::move(callback));
        return self();
    }

    void Play() const { TweenDetail::Play(MyId); }
    void Pause() const { TweenDetail::Pause(MyId); }
    void TogglePause() const { TweenDetail::TogglePause(MyId); }
    // Back to the start values, paused; Play runs it again.
    void Rewind() const { TweenDetail::Rewind(MyId); }
    // Jumps to the end, running every callback still due on the way.
    void Complete() const { TweenDetail::Complete(MyId); }
    void Kill(bool complete = false) const { TweenDetail::Kill(MyId, complete); }

    TweenId Id() const { return MyId; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) { return a.MyId == b.MyId; }

protected:
    TweenHandle() = default;
    explicit TweenHandle(TweenId id) : MyId(id) {}
    TweenId MyId;

private:
    Self self() const { return Self(MyId); }
};

// A handle to a tween, a delayed call or (converted) a sequence. The default
// handle refers to nothing.
class Tween : public TweenHandle<Tween> {
public:
    Tween() = default;
    explicit Tween(TweenId id) : TweenHandle(id) {}
};

} // namespace Platform
