#pragma once

#include <functional>

#include "Platform/Tween/Tween.h"

namespace Platform {

namespace TweenDetail {
void Append(TweenId sequence, TweenId tween);
void AppendInterval(TweenId sequence, float seconds);
void AppendCallback(TweenId sequence, std::function<void()> callback);
void Insert(TweenId sequence, float atSeconds, TweenId tween);
} // namespace TweenDetail

// A timeline of tweens, waits and callbacks, made by Tweens::CreateSequence.
// It is filled before it first runs; a tween put in it is owned and driven by
// it from then on. Each nested tween captures its start value when its turn
// comes; a loop of the sequence restarts every nested tween from that capture.
class Sequence : public TweenHandle<Sequence> {
public:
    Sequence() = default;
    explicit Sequence(TweenId id) : TweenHandle(id) {}
    operator Tween() const { return Tween(MyId); }

    // At the current end of the timeline.
    Sequence Append(const Tween& tween) const {
        TweenDetail::Append(MyId, tween.Id());
        return *this;
    }
    // A wait; a negative length counts as 0.
    Sequence AppendInterval(float seconds) const {
        TweenDetail::AppendInterval(MyId, seconds);
        return *this;
    }
    Sequence AppendCallback(std::function<void()> callback) const {
        TweenDetail::AppendCallback(MyId, std::move(callback));
        return *this;
    }
    // At a time from the start of the timeline (negative counts as 0), beside what is there.
    Sequence Insert(float atSeconds, const Tween& tween) const {
        TweenDetail::Insert(MyId, atSeconds, tween.Id());
        return *this;
    }
};

} // namespace Platform
