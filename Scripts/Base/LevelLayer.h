#pragma once

#include <cstdint>
#include <utility>

#include "Platform/Core/Array2D.h"
#include "Platform/Core/Math.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Scene/Transform.h"

// One layer of a level's tile grid: the grid's box of cells and the tile that
// stands on each. On each axis the cells run from the smaller to the larger of
// position and position + size, both included (x the column, y the row; z is
// 0); the cell (x, y) is held at [x - xMin, y - yMin]. Every layer of a level
// has the same box and array size. A cell holds a reference, so a tile that
// has been removed reads as an empty cell.
class LevelLayer {
public:
    using TileArray = Platform::Array2D<Platform::Ref<Platform::Transform>>;

    LevelLayer(Platform::BoundsInt bounds, TileArray tiles) : PBounds(bounds), PTiles(std::move(tiles)) {}

    Platform::BoundsInt Bounds() const { return PBounds; }
    void SetBounds(Platform::BoundsInt bounds) { PBounds = bounds; }
    TileArray& Tiles() { return PTiles; }
    const TileArray& Tiles() const { return PTiles; }
    void SetTiles(TileArray tiles) { PTiles = std::move(tiles); }
    // Whether the last GetTileFromPosition asked for a cell the array does not hold.
    bool WasOutOfBounds() const { return PWasOutOfBounds; }

    // (x - xMin, y - yMin), whether or not the array holds it; OverflowError
    // when that is no pair of 32-bit integers.
    Platform::Vector2Int GetTileIndexFromPosition(Platform::Vector2Int cell) const;
    // The tile on the cell, or none. Callers tell an empty cell from one off
    // the grid by WasOutOfBounds right after the call.
    Platform::Ref<Platform::Transform> GetTileFromPosition(Platform::Vector2Int cell);
    // None empties the cell; OutOfRangeError for a cell the array does not hold.
    void SetTileAtPosition(Platform::Vector2Int cell, Platform::Ref<Platform::Transform> tile);

private:
    // In 64 bits, where no extent or difference of 32-bit values overflows.
    std::pair<std::int64_t, std::int64_t> Index(Platform::Vector2Int cell) const;

    Platform::BoundsInt PBounds;
    TileArray PTiles;
    bool PWasOutOfBounds = false;
};
