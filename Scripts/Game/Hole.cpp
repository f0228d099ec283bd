#include "Scripts/Game/Hole.h"

#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Base/ScenePlace.h"
#include "Scripts/Common/FirstFrameOrder.h"
#include "Scripts/Game/LevelManager.h"

PLATFORM_REGISTER_COMPONENT(Hole) {
    type.ExecutionOrder(FirstFrameOrder::Holes);
    type.Field("CountText", &Hole::CountText);
    type.Field("Circle", &Hole::Circle);
    type.Field("CircleRotateInSeconds", &Hole::CircleRotateInSeconds);
    type.Field("StickmanObject", &Hole::StickmanObject);
    type.Field("Stickmen", &Hole::Stickmen);
    type.Field("JumpDirection", &Hole::JumpDirection);
}

void Hole::OnFirstFrame() {
    const LevelManager* level = LevelManager::Instance().Get();
    if (!level)
        throw Platform::MissingReferenceError(ScenePlace(GetSceneObject()) +
                                              ": the hole found no running LevelManager to read its cell size from");
    // Truncated, where the grid rounds: a hole placed on a cell gets that cell either way.
    PTilePosition = TileLevelManagerBase::CellOf(GetTransform().LocalPosition(), level->CellSize,
                                                 TileLevelManagerBase::CellRule::TowardZero,
                                                 ScenePlace(GetSceneObject()) + ": the hole's");

    UpdateCountText();
    // The transform is the tween's target, so the ring's turning dies with it.
    Platform::Tweens::LocalRotate(Circle.Checked(), Platform::Vector3(0.0f, 0.0f, -360.0f), CircleRotateInSeconds,
                                  Platform::RotateMode::FastBeyond360)
        .SetLoops(-1);
}

void Hole::UpdateCountText() {
    CountText->SetText(Platform::NumberText::FormatInt(static_cast<std::int64_t>(Stickmen.size())));
}

Platform::Vector2Int Hole::GetDirectionVector2Int(Directions direction) {
    switch (direction) {
    case Directions::Up: return {0, 1};
    case Directions::Right: return {1, 0};
    case Directions::Left: return {-1, 0};
    default: return {0, -1};
    }
}

Platform::Vector3 Hole::GetDirectionVector3(Directions direction) {
    const Platform::Vector2Int step = GetDirectionVector2Int(direction);
    return {static_cast<float>(step.x), 0.0f, static_cast<float>(step.y)};
}
