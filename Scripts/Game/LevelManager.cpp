#include "Scripts/Game/LevelManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Input/Input.h"
#include "Platform/Scene/SceneObject.h"
#include "Platform/Services/Haptics.h"
#include "Platform/Tween/Tweens.h"
#include "Scripts/Base/CharacterCommand.h"
#include "Scripts/Base/ScenePlace.h"
#include "Scripts/Common/AudioManager.h"
#include "Scripts/Common/Extensions.h"
#include "Scripts/Common/FirstFrameOrder.h"
#include "Scripts/Common/Game.h"
#include "Scripts/Common/Settings.h"
#include "Scripts/Common/UI/UIManager.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Hole.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"

using Platform::SceneObject;
using Platform::Transform;
using Platform::Vector2Int;
using Platform::Vector3;
using Quorvane::Settings;

PLATFORM_REGISTER_COMPONENT(LevelManager) {
    type.ExecutionOrder(FirstFrameOrder::LevelManager);
    type.Field("GroundLayer", &LevelManager::GroundLayer);
    type.Field("ItemsLayer", &LevelManager::ItemsLayer);
    type.Field("ColorChangeEffect", &LevelManager::ColorChangeEffect);
}

namespace {

// Calls `check` with every tile the layer's cells hold.
template <class Check>
void ForEachTile(const LevelLayer& layer, Check check) {
    const LevelLayer::TileArray& tiles = layer.Tiles();
    for (std::size_t x = 0; x < tiles.GetLength(0); ++x)
        for (std::size_t y = 0; y < tiles.GetLength(1); ++y)
            if (const Platform::Transform* tile =
                    tiles.At(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)).Get())
                check(tile->GetSceneObject());
}

void Refuse(const Platform::SceneObject& piece, const std::string& what) {
    throw Platform::FormatError(ScenePlace(piece) + ": " + what);
}

// The component the rules read of a board piece; its absence names the piece.
template <class T>
T& PieceComponent(const SceneObject& piece, const char* what) {
    if (T* component = piece.GetComponent<T>()) return *component;
    throw Platform::MissingReferenceError(ScenePlace(piece) + ": " + what);
}

bool SoundOn() { return Settings::ReadFloatSetting("SoundVolume", 0.0f) > 0.0f; }

// Stickmen walk 4 world units per second.
constexpr float SecondsPerUnit = 0.25f;

// One axis of the visit: `count` cells from `first` in steps of `step`.
struct Walk {
    std::int64_t first;
    std::int64_t step;
    std::int64_t count;

    // Over the cells from the smaller to the larger of position and
    // position + size, both included; backwards when `descending`.
    static Walk Over(int position, int size, bool descending) {
        const std::int64_t a = position, b = static_cast<std::int64_t>(position) + size;
        const std::int64_t low = std::min(a, b), high = std::max(a, b);
        return descending ? Walk{high, -1, high - low + 1} : Walk{low, 1, high - low + 1};
    }
    int At(std::int64_t index) const { return static_cast<int>(first + index * step); }
};

} // namespace

LevelManager::LevelManager(const LevelManager& other)
    : TileLevelManagerBase(other),
      GroundLayer(other.GroundLayer),
      ItemsLayer(other.ItemsLayer),
      ColorChangeEffect(other.ColorChangeEffect) {}

void LevelManager::OnFirstFrame() {
    TileLevelManagerBase::OnFirstFrame();
    PInstance = Platform::Ref<LevelManager>(this);
    CheckBoardPieces();
    PrepareLevel();
}

void LevelManager::OnFrame() {
    TileLevelManagerBase::OnFrame();
    // Swipes made on the level-start screen move stickmen too, before play starts.
    const GameStates state = Game::GameState();
    if (state != GameStates::InGame &&
        !(state == GameStates::Menu && Quorvane::UIManager::CurrentMenu() == Quorvane::MenuTypes::LevelStart))
        return;
    if (PMovingStickmanCount != 0) return;
    const SwipeDirections direction = CheckSwipe();
    if (direction != SwipeDirections::None) MoveStickmans(direction);
}

void LevelManager::OnRemove() {
    TileLevelManagerBase::OnRemove();
    MyPipeColors.clear();
    MyHoles.clear();
    if (PInstance.Get() == this) PInstance.Reset();
}

void LevelManager::PrepareLevel() {
    PTotalStickmanCount = static_cast<int>(SceneObject::FindAllWithTag("Stickman").size());
    MyPipeColors.clear();
    for (const WarpPipe* pipe : SceneObject::FindObjectsOfType<WarpPipe>())
        if (std::find(MyPipeColors.begin(), MyPipeColors.end(), pipe->PipeColor) == MyPipeColors.end())
            MyPipeColors.push_back(pipe->PipeColor);
    MyHoles.clear();
    for (Hole* hole : SceneObject::FindObjectsOfType<Hole>()) {
        MyHoles.emplace_back(hole);
        PTotalStickmanCount += static_cast<int>(hole->Stickmen.size());
    }
}

void LevelManager::CheckBoardPieces() const {
    if (const auto* ground = LevelMap().Find(GroundLayer)) {
        ForEachTile(**ground, [&](const Platform::SceneObject& tile) {
            if (!tile.GetComponent<Ground>())
                Refuse(tile, "a tile of the ground layer '" + GroundLayer + "' carries no Ground");
        });
    }
    if (const auto* items = LevelMap().Find(ItemsLayer)) {
        ForEachTile(**items, [&](const Platform::SceneObject& item) {
            if (item.CompareTag("Pipe") && !item.GetComponent<WarpPipe>())
                Refuse(item, "an item tagged \"Pipe\" carries no WarpPipe");
            if (item.CompareTag("Stickman") && !item.GetComponent<Stickman>())
                Refuse(item, "an item tagged \"Stickman\" carries no Stickman");
        });
    }
}

// ---- swipes

SwipeDirections LevelManager::CheckSwipe() {
    const std::vector<Platform::Touch>& touches = Platform::Input::Touches();
    if (touches.empty()) return SwipeDirections::None;
    const Platform::Touch& touch = touches.front();
    switch (touch.phase) {
    case Platform::TouchPhase::Began: MyStartTouchPosition = touch.position; return SwipeDirections::None;
    case Platform::TouchPhase::Ended: MyEndTouchPosition = touch.position; return DetectSwipeDirection();
    default: return SwipeDirections::None;
    }
}

SwipeDirections LevelManager::DetectSwipeDirection() const {
    const Platform::Vector2 d = MyEndTouchPosition - MyStartTouchPosition;
    if (d.Magnitude() < MySwipeThreshold) return SwipeDirections::None;
    if (std::abs(d.x) > std::abs(d.y)) return d.x > 0.0f ? SwipeDirections::Right : SwipeDirections::Left;
    return d.y > 0.0f ? SwipeDirections::Up : SwipeDirections::Down;
}

Vector3 LevelManager::GetDirectionVector(SwipeDirections direction) {
    switch (direction) {
    case SwipeDirections::Up: return {0.0f, 0.0f, 1.0f};
    case SwipeDirections::Down: return {0.0f, 0.0f, -1.0f};
    case SwipeDirections::Left: return {-1.0f, 0.0f, 0.0f};
    case SwipeDirections::Right: return {1.0f, 0.0f, 0.0f};
    default: return {};
    }
}

// ---- moves

void LevelManager::MoveStickmans(SwipeDirections direction) {
    const Vector3 v = GetDirectionVector(direction);
    LevelLayer& ground = *LevelMap().At(GroundLayer);
    LevelLayer& items = *LevelMap().At(ItemsLayer);
    const Platform::BoundsInt bounds = ground.Bounds();
    // Rows and cells in the order that visits each stickman before those behind it.
    const Walk rows = Walk::Over(bounds.position.y, bounds.size.y, direction == SwipeDirections::Up);
    const Walk cells = Walk::Over(bounds.position.x, bounds.size.x, direction == SwipeDirections::Right);
    bool anyMoved = false;
    for (std::int64_t row = 0; row < rows.count; ++row) {
        for (std::int64_t column = 0; column < cells.count; ++column) {
            const Transform* item = items.GetTileFromPosition({cells.At(column), rows.At(row)}).Get();
            if (!item) continue;
            const SceneObject& object = item->GetSceneObject();
            if (!object.CompareTag("Stickman")) continue;
            Stickman& stickman = PieceComponent<Stickman>(object, "an item tagged \"Stickman\" carries no Stickman");
            if (MoveStickman(stickman, v, ground, items) && !anyMoved) {
                anyMoved = true;
                if (SoundOn()) AudioManager::Instance->PlaySound("Walk");
            }
        }
    }
}

bool LevelManager::MoveStickman(Stickman& stickman, Vector3 moveVector, LevelLayer& groundLayer,
                                LevelLayer& itemsLayer) {
    const Vector3 start = stickman.GetTransform().Position();
    Vector3 at = start;
    Platform::Vector2 previous;
    bool enteredPipe = false;
    for (;;) {
        previous = {at.x, at.z};
        at.x += moveVector.x * CellSize;
        at.z += moveVector.z * CellSize;
        // Far from the origin a step can be lost to rounding; the slide ends
        // there rather than stepping on the spot for ever.
        if (at.x == previous.x && at.z == previous.y) break;
        const Vector2Int cell = CellOfStickman(stickman, at);
        const Transform* tile = groundLayer.GetTileFromPosition(cell).Get();
        if (!tile || !tile->GetSceneObject().ActiveInHierarchy()) break;
        const Transform* item = itemsLayer.GetTileFromPosition(cell).Get();
        if (!item) {
            at.y += moveVector.y * CellSize;
            const Ground& ground = PieceComponent<Ground>(tile->GetSceneObject(), "a ground tile carries no Ground");
            if (ground.GroundType == GroundType::ColorWheel) QueueColorChange(stickman, at);
            continue;
        }
        const SceneObject& object = item->GetSceneObject();
        if (object.CompareTag("Pipe"))
            enteredPipe = PieceComponent<WarpPipe>(object, "an item tagged \"Pipe\" carries no WarpPipe").PipeColor ==
                stickman.StickmanColor;
        break;
    }
    const Vector3 last(previous.x, at.y, previous.y);
    const bool walks = !((start - last).SqrMagnitude() < 1e-10f);
    if (!walks && !enteredPipe) return false;

    std::vector<CharacterCommand>& commands = stickman.Commands;
    if (walks) {
        commands.emplace_back(CharacterCommands::Walk,
                              Extensions::ConvertVector3toCommandString(last) + "," +
                                  Platform::NumberText::FormatFloat(Vector3::Distance(start, last) * SecondsPerUnit));
        itemsLayer.SetTileAtPosition(CellOfStickman(stickman, start), {});
        itemsLayer.SetTileAtPosition(CellOfStickman(stickman, last), stickman.GetTransform());
    }
    if (enteredPipe) {
        commands.emplace_back(CharacterCommands::LookAt, Extensions::ConvertVector3toCommandString(last + moveVector));
        commands.emplace_back(CharacterCommands::Animate, "Jump");
        commands.emplace_back(CharacterCommands::JumpTo,
                              Extensions::ConvertVector3toCommandString(last + moveVector * CellSize) + ",0.5,0.25");
        // The stickman has left the board: those visited after it may take its cell.
        itemsLayer.SetTileAtPosition(CellOfStickman(stickman, last), {});
        stickman.SetDidEnterPipe(true);
    }
    commands.emplace_back(CharacterCommands::CallMethod, "MoveFinished");
    ++PMovingStickmanCount;
    return true;
}

Vector2Int LevelManager::CellOfStickman(const Stickman& stickman, Vector3 position) const {
    static const std::string Subject = "the stickman's world position";
    try {
        return CellOf(position, CellSize, CellRule::Nearest, Subject);
    } catch (const Platform::FormatError& error) {
        throw Platform::FormatError(ScenePlace(stickman.GetSceneObject()) + ": " + error.what());
    }
}

// ---- colour wheels

void LevelManager::QueueColorChange(Stickman& stickman, Vector3 wheel) {
    Extensions::Shuffle(MyPipeColors);
    // The colour the stickman has now, not one picked up earlier in this slide.
    const auto other = std::find_if(MyPipeColors.begin(), MyPipeColors.end(),
                                    [&](ItemColors color) { return color != stickman.StickmanColor; });
    if (other == MyPipeColors.end()) return;
    stickman.ColorChangeList().push_back(*other);
    const float delay = Vector3::Distance(stickman.GetTransform().Position(), wheel) * SecondsPerUnit;
    Platform::Tweens::DelayedCall(delay,
                                  [level = Platform::Ref<LevelManager>(this),
                                   target = Platform::Ref<Stickman>(stickman)] { level->ApplyColorChange(*target); })
        .SetTarget(stickman);
}

void LevelManager::ApplyColorChange(Stickman& stickman) const {
    std::vector<ItemColors>& picked = stickman.ColorChangeList();
    if (picked.empty())
        throw Platform::OutOfRangeError(stickman.DebugPath() + ": a colour change came with no colour picked up");
    stickman.StickmanColor = picked.front();
    picked.erase(picked.begin());
    stickman.UpdateStickmanColor();
    ShowBoardEffect(ColorChangeEffect, stickman.GetTransform().Position() + Vector3(0.0f, 0.5f, 0.0f), "ColorChange");
}

void LevelManager::ShowBoardEffect(const Platform::Template& effect, Vector3 position, const std::string& sound) {
    if (effect) Platform::Instantiate(effect).GetTransform().SetPosition(position);
    if (SoundOn()) AudioManager::Instance->PlaySound(sound);
    if (Settings::ReadBoolSetting("Vibration", false)) Platform::Haptics::Vibrate(50, 1);
}

// ---- the end of a move

void LevelManager::CheckLevelState() {
    if (SoundOn()) AudioManager::Instance->StopSound("Walk");
    if (!MyHoles.empty() && PHoleStickmanCount > 0) CheckStickmanFromHole();
    if (PTotalStickmanCount == 0) Game::SetGameState(GameStates::Completed);
}

void LevelManager::CheckStickmanFromHole() {
    Extensions::Shuffle(MyHoles);
    std::size_t index = 0;
    while (index < MyHoles.size()) {
        Hole& hole = *MyHoles[index];
        if (hole.CheckForNextStickman()) {
            if (--PHoleStickmanCount == 0) return;
            ++index;
        } else if (hole.Stickmen.empty()) {
            // The next hole takes this one's index.
            MyHoles.erase(MyHoles.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            ++index;
        }
    }
}
