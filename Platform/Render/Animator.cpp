/*
 * Runs a small state machine over a table of named states, with one slot for the state playing and
 * one for the state being faded out. Each frame Advance scales the time by the speed, moves both
 * slots and ends the fade when its length is reached. The slots hold indices into the table, so a
 * change of table must look them up again by name. A fade is under way exactly while its length is
 * above 0.
 */
#include "Platform/Render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Platform/Core/Errors.h"
#include "Platform/Core/Time.h"
#include "Platform/Scene/ComponentRegistration.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Animator) {
    type.Field("States", &Animator::MyStates);
    type.Field("DefaultState", &Animator::MyDefaultState);
    type.Field("Speed", &Animator::MySpeed);
}

std::size_t Animator::Find(const std::string& name) const {
    for (std::size_t i = 0; i < MyStates.size(); ++i)
        if (MyStates[i].Name == name) return i;
    return NoState;
}

bool Animator::HasState(const std::string& name) const { return Find(name) != NoState; }

void Animator::SetStates(std::vector<AnimatorState> states) {
    MyStates = std::move(states);
    // What plays keeps playing when the new table has it.
    for (Playing* slot : {&MyCurrent, &MyPrevious}) {
        // The same state may sit in another row of the new table, so the index is found again from
        // the name, while the time played is kept.
        slot->state = Find(slot->name);
        if (slot->state == NoState) *slot = Playing{};
    }
    // Without a state to fade from the fade ends here. When only the current state is lost, the
    // default starts beneath the running fade instead.
    if (MyPrevious.state == NoState) MyFadeLength = MyFadeElapsed = 0.0f;
    StartDefault();
}

void Animator::StartDefault() {
    if (MyCurrent.state != NoState || MyStates.empty()) return;
    std::size_t start = MyDefaultState.empty() ? 0 : Find(MyDefaultState);
    if (start == NoState) {
        ReportUnknown(MyDefaultState, "the default state");
        start = 0;
    }
    Enter(MyCurrent, start);
}

void Animator::Enter(Playing& slot, std::size_t state) {
    slot.name = MyStates[state].Name;
    slot.state = state;
    slot.time = 0.0f;
}

void Animator::CrossFadeInFixedTime(const std::string& state, float seconds, int layer) {
    if (layer != 0)
        throw ArgumentError("The animator of " + DebugPath() + " has only layer 0, not layer " + std::to_string(layer) +
                            ".");
    const std::size_t target = Find(state);
    if (target == NoState) {
        ReportUnknown(state, "a cross-fade");
        return;
    }
    if (seconds > 0.0f && MyCurrent.state != NoState) {
        // A cross-fade during a fade drops the older state at once: going from A to B and then to
        // C fades from B only.
        MyPrevious = MyCurrent;
        MyFadeLength = seconds;
    } else {
        MyPrevious = Playing{};
        MyFadeLength = 0.0f;
    }
    MyFadeElapsed = 0.0f;
    Enter(MyCurrent, target);
}

void Animator::AdvanceState(Playing& slot, float seconds, bool followNext) {
    if (slot.state == NoState) return;
    slot.time += seconds;
    // A chain of states of no length ends after one round of the table.
    for (std::size_t hops = 0; hops <= MyStates.size(); ++hops) {
        const AnimatorState& s = MyStates[slot.state];
        const float length = std::max(s.Length, 0.0f);
        if (s.Loop) {
            // The remainder keeps the time past the end: 3.25 seconds into a loop of 1.5 leaves
            // 0.25. A length of 0 is kept away from fmod, which would give NaN.
            slot.time = length > 0.0f ? std::fmod(slot.time, length) : 0.0f;
            return;
        }
        if (slot.time < length) return;
        const std::size_t next = followNext && !s.Next.empty() ? Find(s.Next) : NoState;
        if (next == NoState) {
            if (followNext && !s.Next.empty()) ReportUnknown(s.Next, ("the next state of " + s.Name).c_str());
            slot.time = length;
            return;
        }
        // The time left over is taken before Enter sets the clock to 0, so that a chain loses no
        // time: 1.25 seconds into a state of 1 second starts the next one at 0.25.
        const float over = slot.time - length;
        Enter(slot, next);
        slot.time = over;
    }
}

void Animator::Advance(float seconds) {
    const float step = seconds * std::max(MySpeed, 0.0f);
    // The negation stops a NaN step as well, which would otherwise stay in the clocks for good.
    if (!(step > 0.0f)) return;
    if (MyFadeLength > 0.0f) {
        MyFadeElapsed += step;
        // The state being left does not follow its Next; it holds its end until the fade is over.
        AdvanceState(MyPrevious, step, false);
        if (MyFadeElapsed >= MyFadeLength) {
            MyPrevious = Playing{};
            MyFadeLength = MyFadeElapsed = 0.0f;
        }
    }
    AdvanceState(MyCurrent, step, true);
}

float Animator::NormalizedTimeOf(const Playing& slot) const {
    if (slot.state == NoState) return 0.0f;
    const AnimatorState& s = MyStates[slot.state];
    // A state of no length counts as finished, or as at its start when it loops, which avoids a
    // division by 0.
    if (!(s.Length > 0.0f)) return s.Loop ? 0.0f : 1.0f;
    return Mathf::Clamp01(slot.time / s.Length);
}

float Animator::TransitionProgress() const {
    return MyFadeLength > 0.0f ? Mathf::Clamp01(MyFadeElapsed / MyFadeLength) : 1.0f;
}

void Animator::ReportUnknown(const std::string& name, const char* where) {
    if (std::find(MyReported.begin(), MyReported.end(), name) != MyReported.end()) return;
    MyReported.push_back(name);
    std::fprintf(stderr, "The animator of %s has no state \"%s\" (%s); it is ignored.\n", DebugPath().c_str(),
                 name.c_str(), where);
}

void Animator::OnCreate() { StartDefault(); }

void Animator::OnFrame() { Advance(Time::DeltaTime()); }

} // namespace Platform
