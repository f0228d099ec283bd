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

    // How a quotient of a position and the cell size becomes a whole cell.
    enum class CellRule { Nearest, TowardZero };
    // The cell of a local position: x / cellSize and z / cellSize in single
    // precision, made whole by the rule (the nearest integer with halves to
    // even, as the grid files tiles, or truncation). One that is no 32-bit
    // cell (infinite, NaN or too far) is a FormatError "`subject` x / CellSize
    // is ..., which is no cell of a 32-bit grid".
    static Platform::Vector2Int CellOf(Platform::Vector3 local, float cellSize, CellRule rule,
                                       const std::string& subject);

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
    // The cell of a tile by the nearest rule; the error names layer and tile.
    Platform::Vector2Int CellOfTile(const Platform::SceneObject& layer, const Platform::SceneObject& tile) const;

    LayerMap PLevelMap;
};
