/*
 * Lets a stickman show its colour and, at the end of each queued move, settles the LevelManager's
 * counters, the last move under way then having the level checked.
 */
#include "Scripts/Game/Stickman.h"

#include "Platform/Scene/SceneObject.h"
#include "Scripts/Game/LevelManager.h"

PLATFORM_REGISTER_COMPONENT(Stickman) {
    type.Field("StickmanColor", &Stickman::StickmanColor);
    type.Field("StickmanColorList", &Stickman::StickmanColorList);
    type.Field("MaterialObject", &Stickman::MaterialObject);
    type.Field("PipeEnterEffect", &Stickman::PipeEnterEffect);
    // Commands find this method by its text name, so the string must stay the one they send.
    type.Method("MoveFinished", &Stickman::MoveFinished);
}

Stickman::Stickman(const Stickman& other)
    : CharacterBase(other),
      StickmanColor(other.StickmanColor),
      StickmanColorList(other.StickmanColorList),
      MaterialObject(other.MaterialObject),
      PipeEnterEffect(other.PipeEnterEffect) {}

void Stickman::UpdateStickmanColor() {
    const Platform::SceneObject* body = MaterialObject.Get();
    if (!body || StickmanColorList.empty()) return;
    ShowItemColor(*body, StickmanColorList, StickmanColor);
}

void Stickman::MoveFinished() {
    LevelManager& level = *LevelManager::Instance();
    const Platform::Vector3 position = GetTransform().Position();
    if (PDidEnterPipe) {
        LevelManager::ShowBoardEffect(PipeEnterEffect, position + Platform::Vector3(0.0f, 0.25f, 0.0f), "Pop");
        level.SetTotalStickmanCount(level.TotalStickmanCount() - 1);
        level.SetHoleStickmanCount(level.HoleStickmanCount() + 1);
        Platform::Destroy(GetSceneObject());
    } else {
        GetTransform().LookAt(position + Platform::Vector3::back());
    }
    // The totals are settled before this count drops, because the check depends on them: with 3
    // moves under way the calls leave 2, 1 and 0, and the third runs it.
    level.SetMovingStickmanCount(level.MovingStickmanCount() - 1);
    if (level.MovingStickmanCount() == 0) level.CheckLevelState();
}
