/*
 * Carries out a queue of text commands one at a time. OnFrame starts the queue whenever no command
 * is current; ProcessCommands takes the front command, and ProcessSingleCommand either finishes it
 * at once or starts a tween or delayed call. That call's completion frees the runner and enters
 * ProcessCommands again, so the next command need not wait for a frame. PCurrentCommand marks the
 * runner as busy, and PCurrentTween is the handle StopCurrentCommand kills. RunAnimation switches
 * the animator, arms the return to another animation and starts or ends the idle loop, the last
 * two through delayed calls by name.
 */
#include "Scripts/Base/CharacterBase.h"

#include <cctype>
#include <cstdint>
#include <exception>
#include <string_view>
#include <utility>

#include "Platform/Audio/AudioSource.h"
#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Core/Random.h"
#include "Platform/Scene/Engine.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/HUDManager.h"
#include "Scripts/Common/UI/UIManager.h"

using Platform::Quaternion;
using Platform::Ref;
using Platform::Transform;
using Platform::Tween;
using Platform::Vector3;
using Quorvane::Settings;
namespace NumberText = Platform::NumberText;
namespace Tweens = Platform::Tweens;

PLATFORM_REGISTER_COMPONENT(CharacterBase) {
    type.Field("Animations", &CharacterBase::Animations);
    type.Field("SkipFirstDelayOnIdleLoop", &CharacterBase::SkipFirstDelayOnIdleLoop);
    type.Field("IdleLoopTiming", &CharacterBase::IdleLoopTiming);
    type.Field("IdleAnimations", &CharacterBase::IdleAnimations);
    // These names must match the strings given to Invoke and CancelInvoke below. Publishing a
    // method also lets a CallMethod command name it.
    type.Method("SetEndAnimation", &CharacterBase::SetEndAnimation);
    type.Method("RunNextIdleAnimation", &CharacterBase::RunNextIdleAnimation);
}

namespace {

template <Platform::NamedEnum E>
std::string NameOf(E value) {
    for (const auto& [name, known] : PlatformEnumNames(static_cast<E*>(nullptr)).names)
        if (known == value) return std::string(name);
    // A value without a name is shown as its number, so an error report can still tell which
    // command failed.
    return NumberText::FormatInt(static_cast<std::int64_t>(value));
}

std::string_view Trimmed(std::string_view text) {
    // The cast is needed because std::isspace is undefined for negative char values, which bytes
    // above 127 can be.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

// A value of the enumeration by its exact name or by the number of a
// defined value; ArgumentError for anything else.
template <Platform::NamedEnum E>
E ParseEnum(std::string_view text) {
    const Platform::EnumNameList<E>& list = PlatformEnumNames(static_cast<E*>(nullptr));
    const std::string_view wanted = Trimmed(text);
    for (const auto& [name, value] : list.names)
        if (name == wanted) return value;
    // Names are tried first. A number counts only if some named value has it, so a number outside
    // the enumeration ends in the error below.
    std::int32_t number = 0;
    if (NumberText::TryParseInt32(wanted, number))
        for (const auto& [name, value] : list.names)
            if (static_cast<std::int32_t>(value) == number) return value;
    throw Platform::ArgumentError("\"" + std::string(text) + "\" names no " + list.typeName + " value.");
}

// The parameter text of a command split at every ",", empty parts kept.
class CommandParts {
public:
    // "a,,b" gives "a", "" and "b". Empty text gives one empty part, so part 0 is present even for
    // a command without parameters.
    explicit CommandParts(std::string_view text) {
        for (;;) {
            const std::size_t comma = text.find(',');
            // Without a further comma the length is npos, which takes the whole rest of the text
            // as the last part.
            MyParts.emplace_back(text.substr(0, comma));
            if (comma == std::string_view::npos) break;
            text.remove_prefix(comma + 1);
        }
    }

    bool Has(std::size_t index) const { return index < MyParts.size(); }
    const std::string& Text(std::size_t index) const {
        if (!Has(index))
            throw Platform::OutOfRangeError("The parameters have " + std::to_string(MyParts.size()) + " parts; part " +
                                            std::to_string(index + 1) + " is missing.");
        return MyParts[index];
    }
    float Float(std::size_t index) const { return NumberText::ParseFloat(Text(index)); }
    std::int32_t Int32(std::size_t index) const { return NumberText::ParseInt32(Text(index)); }
    std::int64_t Int64(std::size_t index) const { return NumberText::ParseInt64(Text(index)); }
    Vector3 Point(std::size_t index) const { return Extensions::ConvertCommandStringtoVector3(Text(index)); }
    // Compared after conversion to lower case.
    std::string Keyword(std::size_t index) const {
        std::string word = Text(index);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return word;
    }

private:
    std::vector<std::string> MyParts;
};

// With no stored volume the default of 0 counts as sound off.
bool SoundOn() { return Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f; }

// Turns the transform to face the point at its own height; a point straight
// above or below leaves it as it is.
void FaceHorizontally(Transform& transform, Vector3 point) {
    const Vector3 position = transform.Position();
    // With no horizontal distance there is no direction to turn to.
    if (point.x == position.x && point.z == position.z) return;
    transform.LookAt({point.x, position.y, point.z});
}

} // namespace

// MyAnimator is left out because OnCreate looks it up on the copy's own object. A new editor field
// must be added to this list, or copies will start with its default.
CharacterBase::CharacterBase(const CharacterBase& other)
    : Component(other),
      Animations(other.Animations),
      SkipFirstDelayOnIdleLoop(other.SkipFirstDelayOnIdleLoop),
      IdleLoopTiming(other.IdleLoopTiming),
      IdleAnimations(other.IdleAnimations),
      Commands(other.Commands) {}

void CharacterBase::OnCreate() { MyAnimator = GetComponent<Platform::Animator>(); }

void CharacterBase::OnFirstFrame() {
    // The current animation is Idle from the start without RunAnimation having been called, so the
    // idle loop has to be started here.
    if (!IdleAnimations.empty()) StartIdleLoop();
}

void CharacterBase::OnFrame() {
    // Picks up commands appended while the runner was free, and resumes the queue after
    // StopCurrentCommand.
    if (!PCurrentCommand) ProcessCommands();
}

void CharacterBase::OnRemove() { Commands.clear(); }

// ---- the runner

void CharacterBase::ProcessCommands() {
    // Handlers run inside a command may append, so the queue is read again each time.
    while (!Commands.empty()) {
        // A copy, because the erase below and any append made by a handler would invalidate a
        // reference into the vector.
        const CharacterCommand command = Commands.front();
        Commands.erase(Commands.begin());
        SetCurrentCommand(command);
        try {
            // True means a later completion will free the runner and continue the queue, so the
            // loop must not take another command now.
            if (ProcessSingleCommand(command)) return;
        } catch (const std::exception& error) {
            // A command that failed would never complete; the queue goes on without it.
            Platform::Engine::ReportError(
                DebugPath() + ", command " + NameOf(command.Command) + " \"" + command.Parameters + "\"", error);
            // A tween already recorded must not live on and complete a later command.
            PCurrentTween.Kill();
            CommandCompleted(PCurrentCommand);
        }
    }
}

bool CharacterBase::ProcessSingleCommand(const CharacterCommand& command) {
    // Every part is read before anything is done, so that a malformed command changes nothing.
    const CommandParts parts(command.Parameters);
    switch (command.Command) {
    case CharacterCommands::Walk:
    case CharacterCommands::WalkBy:
    case CharacterCommands::Run:
    case CharacterCommands::RunBy: {
        // The point is a single part, so its text cannot contain commas.
        Vector3 target = parts.Point(0);
        const float duration = parts.Float(1);
        // A missing speed means 1, not the BaseSpeed of the animation's row.
        const float speed = parts.Has(2) ? parts.Float(2) : 1.0f;
        const bool local = parts.Has(3) && parts.Keyword(3) == "local";
        const bool walk = command.Command == CharacterCommands::Walk || command.Command == CharacterCommands::WalkBy;
        // The offset is applied when the command starts, so it counts from wherever the earlier
        // commands left the character.
        if (command.Command == CharacterCommands::WalkBy || command.Command == CharacterCommands::RunBy)
            target = target + GetTransform().Position();
        CreateMoveAction(target, duration, walk ? CharacterAnimations::Walk : CharacterAnimations::Run, speed, local);
        return true;
    }
    case CharacterCommands::LookAt: {
        const Vector3 point = parts.Point(0);
        // Without a duration the turn is instant, and the break leads to the shared completion at
        // the end.
        if (!parts.Has(1)) {
            GetTransform().LookAt(point);
            break;
        }
        // Completed by its own tween, which the runner does not keep.
        Tweens::LookAt(GetTransform(), point, parts.Float(1))
            .OnComplete(WhileAlive(&CharacterBase::OnMoveActionComplete));
        return true;
    }
    case CharacterCommands::Wait: CreateWaitAction(parts.Float(0)); return true;
    case CharacterCommands::Animate: {
        const CharacterAnimations animation = ParseEnum<CharacterAnimations>(parts.Text(0));
        // Without a duration the animation is forced to start and no return to Idle is armed. The
        // queue goes on at once.
        if (!parts.Has(1)) {
            RunAnimation(animation, true);
            break;
        }
        CreateAnimateAction(animation, parts.Float(1));
        return true;
    }
    case CharacterCommands::JumpTo:
    case CharacterCommands::JumpBy: {
        Vector3 target = parts.Point(0);
        const float power = parts.Float(1);
        const float duration = parts.Float(2);
        if (command.Command == CharacterCommands::JumpBy) target = target + GetTransform().Position();
        CreateJumpAction(target, power, duration);
        return true;
    }
    case CharacterCommands::GameState: Game::SetGameState(ParseEnum<GameStates>(parts.Text(0))); break;
    case CharacterCommands::CallMethod: {
        // The command ends as soon as the call is handed over, so a delay in part 1 does not hold
        // up the queue.
        const std::string& method = parts.Text(0);
        // Only the class's published methods can be named.
        Invoke(method, parts.Has(1) ? parts.Float(1) : 0.0f);
        break;
    }
    case CharacterCommands::LookAtItem: {
        // Read before the search, so a missing or malformed duration is reported even when the
        // item does not exist. An item that is not found just ends the command.
        const float duration = parts.Float(1);
        if (Platform::SceneObject* item = Platform::SceneObject::Find(parts.Text(0))) {
            CreateLookAtItemAction(item->GetTransform(), duration);
            return true;
        }
        break;
    }
    case CharacterCommands::PlaySound:
        if (SoundOn()) PlayCommandSound(parts.Text(0), parts.Has(1) ? parts.Keyword(1) : std::optional<std::string>());
        break;
    case CharacterCommands::StopSound:
        if (SoundOn()) AudioManager::Instance->StopSound(parts.Text(0));
        break;
    case CharacterCommands::UpdateHUD: {
        // The amount is read and the HUD looked up for every name, though only "Score" changes
        // anything.
        const std::int32_t amount = parts.Int32(1);
        const Ref<MenuManagerBase>& menu = Quorvane::UIManager::Menus().At(Quorvane::MenuTypes::HUD);
        HUDManager& hud = *Ref<HUDManager>::FromHandle(menu.GetHandle());
        if (parts.Text(0) == "Score") {
            hud.SetScore(hud.Score() + amount);
            hud.AnimateScore();
        }
        break;
    }
    case CharacterCommands::Vibrate: {
        const std::int64_t milliseconds = parts.Int64(0);
        // Read before the setting is checked, so malformed parameters are reported even with
        // vibration switched off.
        const std::int32_t amplitude = parts.Has(1) ? parts.Int32(1) : Platform::Haptics::DefaultAmplitude;
        if (Settings::ReadBoolSetting("Vibration", false)) Platform::Haptics::Vibrate(milliseconds, amplitude, true);
        break;
    }
    default: break;
    }
    // The shared end of the commands that finish at once. Those that wait have returned true above
    // and must not get here, or the runner would be freed too early.
    CommandCompleted(PCurrentCommand);
    return false;
}

void CharacterBase::CommandCompleted(std::optional<CharacterCommand>) {
    // Only drops the handle; the tween itself is not killed.
    SetCurrentTween({});
    SetCurrentCommand(std::nullopt);
}

void CharacterBase::StopCurrentCommand() {
    // Both kills are needed. The first reaches timed turns and jumps, whose tweens are not kept in
    // PCurrentTween; the second reaches waits, which target the character and not its transform.
    Tweens::Kill(GetTransform());
    PCurrentTween.Kill();
    SetCurrentCommand(std::nullopt);
}

void CharacterBase::PlayCommandSound(const std::string& name, const std::optional<std::string>& keyword) {
    AudioManager& audio = *AudioManager::Instance;
    // The loop flag and the one-shot need the sound's own source; a sound not loaded has none.
    Platform::AudioSource* source = audio[name].Get();
    // Without a keyword looping is switched off, so an earlier "loop" of the same sound does not
    // carry over. A keyword other than "loop" or "once" leaves the flag as it is.
    if (!keyword) {
        if (!source) return;
        source->SetLoop(false);
    } else if (*keyword == "loop") {
        if (!source) return;
        source->SetLoop(true);
    } else if (*keyword == "once") {
        // Plays the clip through the source directly and returns, bypassing PlaySound.
        if (source) source->PlayOneShot(source->Clip());
        return;
    }
    audio.PlaySound(name);
}

// ---- the actions

void CharacterBase::CreateMoveAction(Vector3 toPosition, float duration, CharacterAnimations animation,
                                     float animationSpeed, bool localMove) {
    RunAnimation(animation, true);
    // Must follow RunAnimation, which sets the row's BaseSpeed. A speed of 1.5 or 0 is used as
    // given; -1 or less selects the BaseSpeed.
    MyAnimator->SetSpeed(animationSpeed > -1.0f ? animationSpeed : MyCurrentCharacterAnimation.BaseSpeed);
    Transform& transform = GetTransform();
    Tween move;
    if (localMove) {
        // Looks along the target point itself (at the character's world height), taken as a direction.
        const Vector3 here = transform.LocalPosition();
        const Vector3 direction{toPosition.x, transform.Position().y, toPosition.z};
        // No turn when the target is straight above or below, or when the direction is the zero
        // vector, which defines no rotation.
        if ((toPosition.x != here.x || toPosition.z != here.z) && direction.SqrMagnitude() > 0.0f)
            transform.SetLocalRotation(Quaternion::LookRotation(direction, Vector3::up()));
        move = Tweens::LocalMove(transform, toPosition, duration);
    } else {
        FaceHorizontally(transform, toPosition);
        move = Tweens::Move(transform, toPosition, duration);
    }
    SetCurrentTween(move.OnComplete(WhileAlive(&CharacterBase::OnMoveActionComplete)));
}

void CharacterBase::CreateWaitAction(float duration) {
    // The call captures a bare pointer to this character, so it relies on SetTarget to end it
    // together with the character.
    SetCurrentTween(Tweens::DelayedCall(duration, [this] { OnWaitComplete(); }).SetTarget(*this));
}

void CharacterBase::CreateAnimateAction(CharacterAnimations animation, float duration) {
    // If the animation is already current, this neither restarts it nor arms a return to Idle; the
    // wait below still runs for the full duration.
    RunAnimation(animation, false, CharacterAnimations::Idle, duration);
    CreateWaitAction(duration);
}

void CharacterBase::CreateJumpAction(Vector3 jumpPosition, float jumpPower, float duration) {
    // The 1 is the number of jumps. The tween is not recorded, so CurrentTween shows the wait
    // instead.
    Tweens::Jump(GetTransform(), jumpPosition, jumpPower, 1, duration);
    RunAnimation(CharacterAnimations::Jump, false, CharacterAnimations::Idle, duration);
    // The command completes by this wait, not by the jump.
    CreateWaitAction(duration);
}

void CharacterBase::CreateLookAtItemAction(Ref<Transform> item, float duration) {
    // Bound to this character, so neither call outlives it; an item removed meanwhile leaves the last facing.
    auto follow = [this, item] {
        // The item is looked up again at each step, so the character follows it as it moves.
        if (Transform* target = item.Get()) FaceHorizontally(GetTransform(), target->Position());
    };
    SetCurrentTween(Tweens::DelayedCall(
                        duration, [this] { OnWaitComplete(); }, follow)
                        .SetTarget(*this));
}

void CharacterBase::OnMoveActionComplete() {
    try {
        RunAnimation(CharacterAnimations::Idle);
    } catch (const std::exception& error) {
        // The queue goes on even when the animator is gone.
        Platform::Engine::ReportError(DebugPath() + ", return to Idle", error);
    }
    // Must come before ProcessCommands; afterwards it would clear the state of the command just
    // started there.
    CommandCompleted(PCurrentCommand);
    ProcessCommands();
}

// Does not switch to Idle itself: animations and jumps arm their own return through RunAnimation,
// and a plain wait leaves the animation alone.
void CharacterBase::OnWaitComplete() {
    CommandCompleted(PCurrentCommand);
    ProcessCommands();
}

std::function<void()> CharacterBase::WhileAlive(void (CharacterBase::*step)()) {
    // Holds a Ref instead of this, so a completion that comes after the character's removal finds
    // nothing and does nothing.
    return [self = Ref<CharacterBase>(this), step] {
        if (CharacterBase* character = self.Get()) (character->*step)();
    };
}

// ---- animations

CharacterAnimation CharacterBase::GetCharacterAnimation(CharacterAnimations animation) const {
    // With duplicate rows the first one wins. The fallback row has an empty Name, speed 1 and no
    // cross-fade.
    for (const CharacterAnimation& row : Animations)
        if (row.Animation == animation) return row;
    return {};
}

void CharacterBase::RunAnimation(CharacterAnimations animation, bool forcePlay, CharacterAnimations resetAnimation,
                                 float resetAnimationDelay) {
    // Returning here also leaves a pending reset and the idle loop untouched.
    if (animation == PCurrentAnimation && !forcePlay) return;
    MyCurrentCharacterAnimation = GetCharacterAnimation(animation);
    Platform::Animator& animator = *MyAnimator;
    animator.SetSpeed(MyCurrentCharacterAnimation.BaseSpeed);
    animator.CrossFadeInFixedTime(MyCurrentCharacterAnimation.Name, MyCurrentCharacterAnimation.CrossFadeDuration, 0);
    // Saved before it is overwritten, because the idle loop check at the end needs to know what
    // was left.
    const CharacterAnimations previous = PCurrentAnimation;
    SetCurrentAnimation(animation);
    // A reset armed for the previous animation would otherwise cut this one short.
    if (MyAnimatorEndRunAnimation != CharacterAnimations::None) CancelInvoke("SetEndAnimation");
    MyAnimatorEndRunAnimation = resetAnimation;
    // Without a positive delay no call is armed, even if a reset animation was given.
    if (resetAnimationDelay > 0.0f) Invoke("SetEndAnimation", resetAnimationDelay);
    if (IdleAnimations.empty()) return;
    if (animation == CharacterAnimations::Idle)
        StartIdleLoop();
    else if (previous == CharacterAnimations::Idle)
        EndIdleLoop();
}

// The argument is passed by value, so RunAnimation can set the member back to None while it
// switches.
void CharacterBase::SetEndAnimation() { RunAnimation(MyAnimatorEndRunAnimation); }

void CharacterBase::StartIdleLoop() {
    if (SkipFirstDelayOnIdleLoop) {
        // Cleared before the call below, because RunNextIdleAnimation enters StartIdleLoop again
        // and would otherwise recurse without end.
        SkipFirstDelayOnIdleLoop = false;
        EndIdleLoop();
        RunNextIdleAnimation();
    } else {
        // With the default timing the pause is a random one between 2.5 and 5 seconds.
        Invoke("RunNextIdleAnimation", Platform::Random::Range(IdleLoopTiming.Min, IdleLoopTiming.Max));
    }
}

void CharacterBase::RunNextIdleAnimation() {
    if (IdleAnimations.empty()) throw Platform::OutOfRangeError(DebugPath() + " has no idle animations.");
    // The upper bound is taken as exclusive: three rows give 0, 1 or 2.
    const int index = Platform::Random::Range(0, static_cast<int>(IdleAnimations.size()));
    const CharacterAnimation& row = IdleAnimations[static_cast<std::size_t>(index)];
    // Neither the current animation nor the speed changes.
    MyAnimator->CrossFadeInFixedTime(row.Name, row.CrossFadeDuration, 0);
    // Arms the next animation, so the loop keeps itself going until EndIdleLoop cancels the
    // pending call.
    StartIdleLoop();
}

void CharacterBase::EndIdleLoop() { CancelInvoke("RunNextIdleAnimation"); }

void CharacterBase::RunIdleLoopImmediately() {
    // Without this the pending call would go on beside the one armed below, giving two loops at
    // once.
    EndIdleLoop();
    RunNextIdleAnimation();
}
