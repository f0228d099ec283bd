/*
 * Turns cells of a level's grid into array indexes and reads or writes the tile held there. Index
 * does the sums in 64 bits for the three public methods, which differ in how they treat a cell
 * outside the array.
 */
#include "Scripts/Base/LevelLayer.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Platform/Core/Errors.h"

namespace {

std::int64_t AxisMin(int position, int size) {
    // With position 3 and size -5 the minimum is -2, so cell 4 gets index 6. The cast comes before
    // the addition, which could overflow in 32 bits.
    return std::min<std::int64_t>(position, static_cast<std::int64_t>(position) + size);
}

bool FitsInt(std::int64_t value) {
    return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
}

} // namespace

std::pair<std::int64_t, std::int64_t> LevelLayer::Index(Platform::Vector2Int cell) const {
    return {cell.x - AxisMin(PBounds.position.x, PBounds.size.x), cell.y - AxisMin(PBounds.position.y, PBounds.size.y)};
}

Platform::Vector2Int LevelLayer::GetTileIndexFromPosition(Platform::Vector2Int cell) const {
    const auto [x, y] = Index(cell);
    if (!FitsInt(x) || !FitsInt(y))
        throw Platform::OverflowError("The index of cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                      ") from the grid's corner is no 32-bit point.");
    return {static_cast<int>(x), static_cast<int>(y)};
}

Platform::Ref<Platform::Transform> LevelLayer::GetTileFromPosition(Platform::Vector2Int cell) {
    PWasOutOfBounds = false;
    const auto [x, y] = Index(cell);
    if (!PTiles.InRange(x, y)) {
        PWasOutOfBounds = true;
        return {};
    }
    return PTiles.At(x, y);
}

void LevelLayer::SetTileAtPosition(Platform::Vector2Int cell, Platform::Ref<Platform::Transform> tile) {
    const auto [x, y] = Index(cell);
    PTiles.At(x, y) = tile;
}
