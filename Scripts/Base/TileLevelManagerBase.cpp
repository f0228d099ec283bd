/*
 * Sorts the tile objects under one parent into equally sized layer arrays when the level starts,
 * and empties them when it goes. A first pass turns tile positions into cells and widens one box
 * around them all; a second gives each layer an array of that size and places its tiles. Two
 * passes are needed because a later layer can still widen the box. The finished map is stored
 * last, so an error leaves the previous one untouched.
 */
#include "Scripts/Base/TileLevelManagerBase.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Scripts/Base/ScenePlace.h"

using Platform::SceneObject;
using Platform::Vector2Int;

PLATFORM_REGISTER_COMPONENT(TileLevelManagerBase) {
    type.Field("LevelMapParent", &TileLevelManagerBase::LevelMapParent);
    type.Field("CellSize", &TileLevelManagerBase::CellSize);
}

namespace {

// The smallest box of cells that holds every tile seen so far, in 64 bits so
// that no extent of 32-bit cells overflows.
struct CellBox {
    bool seeded = false;
    std::int64_t minX = 0, maxX = 0, minY = 0, maxY = 0;

    // Both ends belong to the box, hence the + 1: cells 3 to 5 make 3 columns. An unseeded box has
    // none.
    std::int64_t Columns() const { return seeded ? maxX - minX + 1 : 0; }
    std::int64_t Rows() const { return seeded ? maxY - minY + 1 : 0; }
};

// The grid compares the unrounded quotient with the box and stores the rounded cell.
void Grow(std::int64_t& min, std::int64_t& max, float quotient, int cell) {
    // With min 2, a quotient of 1.6 passes this test but stores its rounded cell 2, so nothing
    // changes; 1.4 stores 1. A quotient within the box rounds to a cell within it.
    if (static_cast<double>(quotient) < static_cast<double>(min))
        min = cell;
    else if (static_cast<double>(quotient) > static_cast<double>(max))
        max = cell;
}

struct FiledTile {
    SceneObject* tile;
    Vector2Int cell;
};

struct FiledLayer {
    SceneObject* layer;
    std::vector<FiledTile> tiles;
};

} // namespace

TileLevelManagerBase::TileLevelManagerBase(const TileLevelManagerBase& other)
    : LevelManagerBase(other), LevelMapParent(other.LevelMapParent), CellSize(other.CellSize) {}

void TileLevelManagerBase::OnFirstFrame() {
    // The base step creates the overlay that the fade-in needs. The grid is built while the screen
    // is covered; if that throws, the fade-in does not start.
    LevelManagerBase::OnFirstFrame();
    PopulateLevelMap();
    FadeInScreen(0.5f);
}

void TileLevelManagerBase::OnRemove() {
    LevelManagerBase::OnRemove();
    // Clearing the map only drops this object's shares of the layers, so the cells are emptied
    // first for whoever still holds one.
    for (const auto& [name, layer] : PLevelMap) layer->Tiles().Fill(nullptr);
    PLevelMap.Clear();
}

Vector2Int TileLevelManagerBase::CellOf(Platform::Vector3 local, float cellSize, CellRule rule,
                                        const std::string& subject) {
    // A local x of 1.75 with cells of 0.5 gives 3.5: cell 4 by Nearest, 3 by TowardZero. For -0.75
    // the quotient is -1.5, giving -2 and -1.
    const float quotients[2] = {local.x / cellSize, local.z / cellSize};
    int cell[2] = {0, 0};
    for (int axis = 0; axis < 2; ++axis) {
        // nearbyint takes halves to even under the default rounding mode.
        const float whole = rule == CellRule::Nearest ? std::nearbyint(quotients[axis]) : std::trunc(quotients[axis]);
        // Compared as doubles because 2147483647 becomes 2147483648 as a float, which would let
        // that value reach the cast, where it is undefined behaviour. NaN fails both range
        // comparisons, so isfinite has to catch it.
        if (!std::isfinite(whole) || static_cast<double>(whole) < std::numeric_limits<int>::min() ||
            static_cast<double>(whole) > std::numeric_limits<int>::max())
            throw Platform::FormatError(subject + " " + (axis == 0 ? "x" : "z") + " / CellSize is " +
                                        Platform::NumberText::FormatFloat(quotients[axis]) +
                                        ", which is no cell of a 32-bit grid");
        cell[axis] = static_cast<int>(whole);
    }
    return {cell[0], cell[1]};
}

Vector2Int TileLevelManagerBase::CellOfTile(const SceneObject& layer, const SceneObject& tile) const {
    return CellOf(tile.GetTransform().LocalPosition(), CellSize, CellRule::Nearest,
                  ScenePlace(tile) + ", a tile of layer '" + layer.Name() + "': its");
}

void TileLevelManagerBase::PopulateLevelMap() {
    const SceneObject& self = GetSceneObject();
    if (!(std::isfinite(CellSize) && CellSize > 0.0f))
        throw Platform::FormatError(ScenePlace(self) + ", component '" + Type().name +
                                    "', field 'CellSize': a cell's edge must be a positive number, it is " +
                                    Platform::NumberText::FormatFloat(CellSize));
    const SceneObject* parent = SceneObject::Find(LevelMapParent);
    if (!parent)
        throw Platform::MissingReferenceError(ScenePlace(self) + ", component '" + Type().name +
                                              "', field 'LevelMapParent': no active object is named '" +
                                              LevelMapParent + "'");

    // First pass: every tile's cell, and the one box that holds them all.
    std::vector<FiledLayer> layers;
    CellBox box;
    for (SceneObject* layer : parent->Children()) {
        // The reference holds only for this turn of the loop, since the next emplace_back may move
        // the elements. A layer without tiles is filed too.
        FiledLayer& filed = layers.emplace_back(FiledLayer{layer, {}});
        for (SceneObject* tile : layer->Children()) {
            const Vector2Int cell = CellOfTile(*layer, *tile);
            filed.tiles.push_back({tile, cell});
            if (!box.seeded) {
                // The first tile of the first layer that has one.
                box = {true, cell.x, cell.x, cell.y, cell.y};
                continue;
            }
            const Platform::Vector3 local = tile->GetTransform().LocalPosition();
            Grow(box.minX, box.maxX, local.x / CellSize, cell.x);
            Grow(box.minY, box.maxY, local.z / CellSize, cell.y);
            // Each side is tested before the product: sides can reach 2^32, whose product
            // overflows 64 bits, while two sides of at most 2^20 cannot. Testing tile by tile lets
            // the error name the one that crossed the limit.
            if (box.Columns() > MaxCellCount || box.Rows() > MaxCellCount || box.Columns() * box.Rows() > MaxCellCount)
                throw Platform::FormatError(ScenePlace(*tile) + ", a tile of layer '" + layer->Name() +
                                            "': its cell (" + std::to_string(cell.x) + ", " + std::to_string(cell.y) +
                                            ") makes the grid " + std::to_string(box.Columns()) + " x " +
                                            std::to_string(box.Rows()) + " cells, above the " +
                                            std::to_string(MaxCellCount) + " a level may have");
        }
    }

    // Second pass: the layers, each on the common box. Without a tile the box
    // is empty, and every cell lies off the grid.
    const Platform::BoundsInt bounds(
        Platform::Vector3Int(static_cast<int>(box.minX), static_cast<int>(box.minY), 0),
        Platform::Vector3Int(static_cast<int>(box.maxX - box.minX), static_cast<int>(box.maxY - box.minY), 0));
    LayerMap map;
    for (const FiledLayer& filed : layers) {
        // Cells are offset by the box's lower corner: with x from -2 to 2 there are 5 columns, and
        // cell -2 goes to column 0. Of two tiles in one cell of a layer, the later child stays.
        LevelLayer::TileArray tiles(static_cast<std::size_t>(box.Columns()), static_cast<std::size_t>(box.Rows()));
        for (const FiledTile& t : filed.tiles)
            tiles.At(t.cell.x - box.minX, t.cell.y - box.minY) =
                Platform::Ref<Platform::Transform>(t.tile->GetTransform());
        if (map.Contains(filed.layer->Name()))
            throw Platform::DuplicateKeyError(ScenePlace(*filed.layer) + ": another layer of the grid is named '" +
                                              filed.layer->Name() + "'");
        map.Add(filed.layer->Name(), std::make_shared<LevelLayer>(bounds, std::move(tiles)));
    }
    PLevelMap = std::move(map);
}
