#include "Scripts/Game/LevelManager.h"

#include <cstddef>

#include "Platform/Core/Errors.h"
#include "Scripts/Base/ScenePlace.h"
#include "Scripts/Common/FirstFrameOrder.h"
#include "Scripts/Game/Ground.h"
#include "Scripts/Game/Stickman.h"
#include "Scripts/Game/WarpPipe.h"

PLATFORM_REGISTER_COMPONENT(LevelManager) {
    type.ExecutionOrder(FirstFrameOrder::LevelManager);
    type.Field("GroundLayer", &LevelManager::GroundLayer);
    type.Field("ItemsLayer", &LevelManager::ItemsLayer);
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

} // namespace

LevelManager::LevelManager(const LevelManager& other)
    : TileLevelManagerBase(other), GroundLayer(other.GroundLayer), ItemsLayer(other.ItemsLayer) {}

void LevelManager::OnFirstFrame() {
    TileLevelManagerBase::OnFirstFrame();
    PInstance = Platform::Ref<LevelManager>(this);
    CheckBoardPieces();
}

void LevelManager::OnRemove() {
    TileLevelManagerBase::OnRemove();
    if (PInstance.Get() == this) PInstance.Reset();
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
