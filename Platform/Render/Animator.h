#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Platform/Render/AnimatorState.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Plays named states of a character's body, for the drawing to pose it. It
// starts in DefaultState (the first state when that is ""). Its clock is the
// frame's scaled time times Speed; it runs while the component is enabled and
// its object active. A looping state plays on; one that does not loop holds
// its end, or at its end goes on to its Next state by itself.
//
// A cross-fade moves to another state over some seconds of the animator's
// clock: the state it left plays on beneath the new one until the fade is
// done. A cross-fade to the current state starts it over. A state name the
// animator does not have is reported on standard error, once per name and
// animator, and the call is otherwise ignored.
class Animator : public Component {
    PLATFORM_COMPONENT(Animator, Component)
public:
    const std::vector<AnimatorState>& States() const { return MyStates; }
    // Starts the default state when none plays yet.
    void SetStates(std::vector<AnimatorState> states);
    bool HasState(const std::string& name) const;

    // A negative speed holds the animator as 0 does.
    float Speed() const { return MySpeed; }
    void SetSpeed(float speed) { MySpeed = speed; }

    // Layer 0 is the animator's only one (ArgumentError for another); a
    // fade of 0 seconds or less switches at once.
    void CrossFadeInFixedTime(const std::string& state, float seconds, int layer = 0);

    // The state playing (the one faded to); "" when the animator has none.
    const std::string& CurrentState() const { return MyCurrent.name; }
    // How far into the current state: 0 at its start to 1 at its end (a
    // looping state starts over from 0 at each end).
    float NormalizedTime() const { return NormalizedTimeOf(MyCurrent); }

    bool IsInTransition() const { return MyFadeLength > 0.0f; }
    // During a fade: the state left, how far into it, and how far the fade is (0 to 1).
    const std::string& PreviousState() const { return MyPrevious.name; }
    float PreviousNormalizedTime() const { return NormalizedTimeOf(MyPrevious); }
    float TransitionProgress() const;

    // The animator's clock moved by `seconds` of scaled time (OnFrame does
    // this with the frame's time).
    void Advance(float seconds);

    void OnCreate() override;
    void OnFrame() override;

private:
    static constexpr std::size_t NoState = static_cast<std::size_t>(-1);
    struct Playing {
        std::string name;
        std::size_t state = NoState; // into MyStates
        float time = 0.0f; // seconds into the state
    };

    std::size_t Find(const std::string& name) const;
    void StartDefault();
    void Enter(Playing& slot, std::size_t state);
    void AdvanceState(Playing& slot, float seconds, bool followNext);
    float NormalizedTimeOf(const Playing& slot) const;
    void ReportUnknown(const std::string& name, const char* where);

    std::vector<AnimatorState> MyStates;
    std::string MyDefaultState;
    float MySpeed = 1.0f;

    Playing MyCurrent;
    Playing MyPrevious;
    float MyFadeLength = 0.0f;
    float MyFadeElapsed = 0.0f;
    std::vector<std::string> MyReported;
};

} // namespace Platform
