#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Platform/Core/Math.h"
#include "Platform/Core/OrderedMap.h"
#include "Scripts/Base/LevelLayer.h"
#include "Scripts/Base/LevelManagerBase.h"

// A level object with a tile grid. Before its first frame is over it files
// the level's tiles into named layers of one common grid: the direct children
// of the object named LevelMapParent are the layers, their direct children the
// tiles. A tile's cell is its local position's x / CellSize (the column) and
// z / CellSize (the row), each rounded to the nearest integer with halves
// going to the even one; the height is ignored.
class TileLevelManagerBase : public LevelManagerBase {
    PLATFORM_COMPONENT(TileLevelManagerBase, LevelManagerBase)
public:
    // Layers by the name of their object, in child order. The layers are
    // shared: what a caller keeps of one sees it emptied when the level goes.
    using LayerMap = Platform::OrderedMap<std::string, std::shared_ptr<LevelLayer>>;

    TileLevelManagerBase() = default;
    // The editor fields only: a copy has no grid.
    TileLevelManagerBase(const TileLevelManagerBase& other);

    // The name of the object whose children are the layers.
    std::string LevelMapParent;
    // The edge of one cell in the layers' local units.
    float CellSize = 0.5f;

    // Filled in the first frame, emptied at removal; At(name) of a name that
    // is not there is a KeyNotFoundError.
    const LayerMap& LevelMap() const { return PLevelMap; }

    // The grid holds at most this many cells (far above any level), so that a
    // stray tile cannot make it exhaust memory.
    static constexpr std::int64_t MaxCellCount = std::int64_t{1} << 20;

    // Whether a quotient rounded or truncated to a whole number is a cell of
    // the grid's 32-bit range (so not infinite and not NaN either).
    static bool IsCellCoordinate(float whole);

    // The base's step, the grid, then the level is revealed over 0.5 s.
    void OnFirstFrame() override;
    // The base's step, every cell emptied, then the map.
    void OnRemove() override;

private:
    // A scene without an object named LevelMapParent, a CellSize that is no
    // positive number, a tile whose cell is no 32-bit point, a grid above
    // MaxCellCount cells and two layers of one name fail the build, naming the
    // field, the layer and the tile; the map is then left as it was.
    void PopulateLevelMap();
    // The cell of a tile's local position; a quotient that is not finite or
    // rounds outside the 32-bit range is a FormatError naming layer and tile.
    Platform::Vector2Int CellOfTile(const Platform::SceneObject& layer, const Platform::SceneObject& tile) const;

    LayerMap PLevelMap;
};
