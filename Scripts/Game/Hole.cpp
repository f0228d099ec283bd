#include "Scripts/Game/Hole.h"

#include <cmath>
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
    const float cellSize = level->CellSize;
    const Platform::Vector3 local = GetTransform().LocalPosition();
    // Truncated, where the grid rounds: a hole placed on a cell gets that cell either way.
    const float quotients[2] = {local.x / cellSize, local.z / cellSize};
    int cell[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        const float truncated = std::trunc(quotients[axis]);
        if (!TileLevelManagerBase::IsCellCoordinate(truncated))
            throw Platform::FormatError(ScenePlace(GetSceneObject()) + ": the hole's " + (axis == 0 ? "x" : "z") +
                                        " / CellSize is " + Platform::NumberText::FormatFloat(quotients[axis]) +
                                        ", which is no cell of a 32-bit grid");
        cell[axis] = static_cast<int>(truncated);
    }
    PTilePosition = {cell[0], cell[1]};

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
