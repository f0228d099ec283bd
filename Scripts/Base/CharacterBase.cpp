#include "Scripts/Base/CharacterBase.h"

PLATFORM_REGISTER_COMPONENT(CharacterBase) {
    type.Field("Animations", &CharacterBase::Animations);
    type.Field("SkipFirstDelayOnIdleLoop", &CharacterBase::SkipFirstDelayOnIdleLoop);
    type.Field("IdleLoopTiming", &CharacterBase::IdleLoopTiming);
    type.Field("IdleAnimations", &CharacterBase::IdleAnimations);
    type.Method("SetEndAnimation", &CharacterBase::SetEndAnimation);
    type.Method("RunNextIdleAnimation", &CharacterBase::RunNextIdleAnimation);
}

CharacterBase::CharacterBase(const CharacterBase& other)
    : Component(other),
      Animations(other.Animations),
      SkipFirstDelayOnIdleLoop(other.SkipFirstDelayOnIdleLoop),
      IdleLoopTiming(other.IdleLoopTiming),
      IdleAnimations(other.IdleAnimations),
      Commands(other.Commands) {}

void CharacterBase::RunAnimation(CharacterAnimations, bool, CharacterAnimations, float) {}
void CharacterBase::ProcessCommands() {}
void CharacterBase::RunIdleLoopImmediately() {}
void CharacterBase::StopCurrentCommand() {}
void CharacterBase::OnCreate() {}
void CharacterBase::OnFirstFrame() {}
void CharacterBase::OnFrame() {}
void CharacterBase::OnRemove() {}
bool CharacterBase::ProcessSingleCommand(const CharacterCommand&) { return false; }
void CharacterBase::CommandCompleted(std::optional<CharacterCommand>) {}
CharacterAnimation CharacterBase::GetCharacterAnimation(CharacterAnimations) const { return {}; }
void CharacterBase::RunNextIdleAnimation() {}
void CharacterBase::StartIdleLoop() {}
void CharacterBase::EndIdleLoop() {}
void CharacterBase::CreateMoveAction(Platform::Vector3, float, CharacterAnimations, float, bool) {}
void CharacterBase::CreateWaitAction(float) {}
void CharacterBase::CreateAnimateAction(CharacterAnimations, float) {}
void CharacterBase::CreateJumpAction(Platform::Vector3, float, float) {}
void CharacterBase::CreateLookAtItemAction(Platform::Ref<Platform::Transform>, float) {}
void CharacterBase::SetEndAnimation() {}
void CharacterBase::OnMoveActionComplete() {}
