/*
 * Feeds queued stickmen onto the board, one for each successful CheckForNextStickman call. The
 * first frame works out the hole's cell and must come before a release, because the exit is that
 * cell plus one step in JumpDirection. A release makes the stickman, books its cell in the items
 * layer, counts it as moving and starts the jump; the landing takes it off the count again.
 */
#include "Scripts/Game/Hole.h"

#include <cstdint>
#include <limits>
#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Base/ScenePlace.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/FirstFrameOrder.h"
#include "Scripts/Game/LevelManager.h"
#include "Scripts/Game/Stickman.h"

PLATFORM_REGISTER_COMPONENT(Hole) {
    type.ExecutionOrder(FirstFrameOrder::Holes);
    type.Field("CountText", &Hole::CountText);
    type.Field("Circle", &Hole::Circle);
    type.Field("CircleRotateInSeconds", &Hole::CircleRotateInSeconds);
    type.Field("StickmanObject", &Hole::StickmanObject);
    type.Field("Stickmen", &Hole::Stickmen);
    type.Field("JumpDirection", &Hole::JumpDirection);
}

// With a CellSize of 2, a local x of 5 gives 2.5 and so cell 2, while -5 gives cell -2, not -3.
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

// The tests that return false all come before the stickman is made, so a refused call leaves the
// scene, the items layer and the queue as they were.
bool Hole::CheckForNextStickman() {
    if (Stickmen.empty()) return false;
    LevelManager& level = *LevelManager::Instance();
    LevelLayer& items = *level.LevelMap().At(level.ItemsLayer);
    const Platform::Vector2Int step = GetDirectionVector2Int(JumpDirection);
    // Added in 64 bits, since a hole at x = 2147483647 with its exit to the right gives
    // 2147483648, which would overflow an int.
    const std::int64_t exitX = std::int64_t{PTilePosition.x} + step.x, exitY = std::int64_t{PTilePosition.y} + step.y;
    // A cell beyond the 32-bit range lies off every grid.
    auto fits = [](std::int64_t v) {
        return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
    };
    if (!fits(exitX) || !fits(exitY)) return false;
    const Platform::Vector2Int exit(static_cast<int>(exitX), static_cast<int>(exitY));
    // The lookup has to run first: WasOutOfBounds reports on that lookup, and tells a free cell
    // from one off the grid when no tile comes back.
    if (items.GetTileFromPosition(exit) || items.WasOutOfBounds()) return false;

    Platform::SceneObject& object = Platform::Instantiate(StickmanObject, GetSceneObject().Parent());
    Stickman* stickman = object.GetComponent<Stickman>();
    if (!stickman) {
        // The new object is removed before the throw so that it does not stay in the scene. The
        // queue, the layer and the moving count have not been touched yet.
        Platform::Destroy(object);
        throw Platform::MissingReferenceError(ScenePlace(GetSceneObject()) + ": the hole's StickmanObject '" +
                                              StickmanObject.Name() + "' carries no Stickman");
    }
    Platform::Transform& transform = object.GetTransform();
    transform.SetLocalScale({0.5f, 0.5f, 0.5f});
    stickman->StickmanColor = Stickmen.front();
    stickman->UpdateStickmanColor();
    const Platform::Vector3 from = GetTransform().Position();
    transform.SetPosition(from);
    // The cell is booked while the stickman still stands at the hole, so a check made during the
    // jump finds the exit taken.
    items.SetTileAtPosition(exit, transform);
    // Paired with the decrement in the landing callback; each release must do both once, or the
    // count never returns to where it was.
    level.SetMovingStickmanCount(level.MovingStickmanCount() + 1);

    const Platform::Vector3 direction = GetDirectionVector3(JumpDirection);
    stickman->RunAnimation(CharacterAnimations::Jump, true);
    // LookAt takes a point, not a direction. From (2, 0, 3) with the exit to the right, the
    // stickman faces (3, 0, 3), and with a CellSize of 2 it lands on (4, 0, 3).
    transform.LookAt(from + direction);
    // Bound to the stickman's transform; a landing never checks the level.
    Platform::Tweens::Jump(transform, from + direction * level.CellSize, level.CellSize, 1, 0.25f)
        .OnComplete([released = Platform::Ref<Platform::Transform>(transform)] {
            released->LookAt(released->Position() + Platform::Vector3::back());
            // Looked up again at the landing instead of captured, because the jump outlasts this
            // call.
            LevelManager& running = *LevelManager::Instance();
            running.SetMovingStickmanCount(running.MovingStickmanCount() - 1);
        });
    AudioManager::PlayEffect("Jump");

    // Removed only now, after the steps that can throw for a bad template, so a failed release
    // does not lose a colour.
    Stickmen.erase(Stickmen.begin());
    if (Stickmen.empty()) {
        // The ring's tween loops without end, so it is killed here and does not go on turning a
        // hidden ring.
        Platform::Tweens::Kill(Circle.Checked());
        Circle->GetSceneObject().SetActive(false);
        CountText->GetSceneObject().SetActive(false);
    }
    UpdateCountText();
    return true;
}

Platform::Vector2Int Hole::GetDirectionVector2Int(Directions direction) {
    switch (direction) {
    case Directions::Up: return {0, 1};
    case Directions::Right: return {1, 0};
    case Directions::Left: return {-1, 0};
    default: return {0, -1};
    }
}

// The grid's y becomes the world's z, so Up, {0, 1}, gives (0, 0, 1) and the height stays 0.
// Building on the integer step keeps the booked cell and the jump on the same side.
Platform::Vector3 Hole::GetDirectionVector3(Directions direction) {
    const Platform::Vector2Int step = GetDirectionVector2Int(direction);
    return {static_cast<float>(step.x), 0.0f, static_cast<float>(step.y)};
}
