#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Core/Math.h"
#include "Platform/Render/Animator.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Tween/Tween.h"
#include "Scripts/Base/CharacterAnimation.h"
#include "Scripts/Base/CharacterAnimations.h"
#include "Scripts/Base/CharacterCommand.h"
#include "Scripts/Common/MinMax.h"

// A character driven by a queue of text commands: its owner appends to
// Commands and the character carries them out one at a time from the front,
// with tweens, the animator on its own object and the game's services.
// Immediate commands run within one call up to the first one that waits; the
// next command starts inside the completion of the one that waited. Waits run
// on real time; moves, jumps, timed turns and the idle and reset timers on
// scaled time. While idle it plays random idle animations at random pauses.
//
// A command that fails (a missing part, a number or a name that does not
// read, a method the class does not publish, no HUD to update) is reported
// and ends, and the queue goes on with the next one.
class CharacterBase : public Platform::Component {
    PLATFORM_COMPONENT(CharacterBase, Platform::Component)
public:
    CharacterBase() = default;
    // The editor fields and the queue: a copy starts with none of the original's running state.
    CharacterBase(const CharacterBase& other);

    std::vector<CharacterAnimation> Animations;
    // The first idle animation of the character's life plays without a pause.
    bool SkipFirstDelayOnIdleLoop = true;
    // Seconds of pause between idle animations.
    MinMax IdleLoopTiming{2.5f, 5.0f};
    // Only Name and CrossFadeDuration are used.
    std::vector<CharacterAnimation> IdleAnimations;
    // First in, first out: owners append, the runner takes from the front.
    std::vector<CharacterCommand> Commands;

    // The logical animation last switched to by RunAnimation.
    CharacterAnimations CurrentAnimation() const { return PCurrentAnimation; }
    // The command being carried out; none while the runner is free.
    const std::optional<CharacterCommand>& CurrentCommand() const { return PCurrentCommand; }
    // The tween or delayed call that will complete the current command.
    Platform::Tween CurrentTween() const { return PCurrentTween; }

    // Switches the animator to the animation's row, unless it is current and
    // not forced; with a delay, returns to `resetAnimation` after that many
    // scaled seconds.
    void RunAnimation(CharacterAnimations animation, bool forcePlay = false,
                      CharacterAnimations resetAnimation = CharacterAnimations::None, float resetAnimationDelay = 0.0f);
    // Runs commands from the front until one waits or the queue is empty.
    virtual void ProcessCommands();
    // Cancels the pending idle animation and plays one now (which arms the next).
    void RunIdleLoopImmediately();
    // Kills the tweens of the character's transform and the current tween
    // without completing them, and frees the runner; the queue stays.
    void StopCurrentCommand();

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override {}
    void OnRemove() override;

protected:
    void SetCurrentAnimation(CharacterAnimations value) { PCurrentAnimation = value; }
    void SetCurrentCommand(std::optional<CharacterCommand> value) { PCurrentCommand = std::move(value); }
    void SetCurrentTween(Platform::Tween value) { PCurrentTween = value; }

    // Carries out one command: true when it waits for a later completion,
    // false when it is done.
    virtual bool ProcessSingleCommand(const CharacterCommand& command);
    // Frees the runner (the command is not consulted).
    virtual void CommandCompleted(std::optional<CharacterCommand> command);
    // The first row of Animations for the animation, or a fresh row (not
    // added to the table) when there is none.
    CharacterAnimation GetCharacterAnimation(CharacterAnimations animation) const;

    // Published for the delayed call by name.
    void RunNextIdleAnimation();
    void StartIdleLoop();
    void EndIdleLoop();

    // A walk or run to the point, world or local, completed when the move tween ends.
    void CreateMoveAction(Platform::Vector3 toPosition, float duration, CharacterAnimations animation,
                          float animationSpeed, bool localMove);
    // Completes the command after `duration` seconds of real time.
    void CreateWaitAction(float duration);
    // The animation, back to Idle after `duration` scaled seconds; completes by a wait.
    void CreateAnimateAction(CharacterAnimations animation, float duration);
    // One arc of height `jumpPower` to the point; completes by a wait.
    void CreateJumpAction(Platform::Vector3 jumpPosition, float jumpPower, float duration);
    // Keeps facing the item for `duration` seconds of real time, then completes.
    void CreateLookAtItemAction(Platform::Ref<Platform::Transform> item, float duration);

    Platform::Ref<Platform::Animator> MyAnimator;
    // The animation a pending "SetEndAnimation" switches to; None: no reset pending.
    CharacterAnimations MyAnimatorEndRunAnimation = CharacterAnimations::None;
    CharacterAnimation MyCurrentCharacterAnimation;

private:
    // Published for the delayed call by name.
    void SetEndAnimation();
    // The completion of moves and timed turns.
    void OnMoveActionComplete();
    // The completion of waits, jumps and looks at an item.
    void OnWaitComplete();
    // PlaySound with its optional keyword ("loop", "once"), the sound gate passed.
    void PlayCommandSound(const std::string& name, const std::optional<std::string>& keyword);
    // The completion of a tween of the transform, which outlives a character
    // removed on its own: it runs the step only while this character is alive.
    std::function<void()> WhileAlive(void (CharacterBase::*step)());

    CharacterAnimations PCurrentAnimation = CharacterAnimations::Idle;
    std::optional<CharacterCommand> PCurrentCommand;
    Platform::Tween PCurrentTween;
};
