#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "Platform/Core/Errors.h"

namespace Platform {

// A rectangular array of columns by rows, as the game's two-dimensional
// arrays are. Every access is checked: an index outside either dimension is
// an OutOfRangeError, never a read beside the array. The default array has
// no cells.
template <class T>
class Array2D {
public:
    Array2D() = default;
    // OverflowError when columns x rows is no size.
    Array2D(std::size_t columns, std::size_t rows)
        : MyColumns(columns), MyRows(rows), MyItems(CellCount(columns, rows)) {}

    // The size of dimension 0 (columns) or 1 (rows).
    std::size_t GetLength(int dimension) const {
        if (dimension == 0) return MyColumns;
        if (dimension == 1) return MyRows;
        throw OutOfRangeError("Index was outside the bounds of the array (dimension " + std::to_string(dimension) +
                              ").");
    }
    bool Empty() const { return MyItems.empty(); }

    bool InRange(std::int64_t x, std::int64_t y) const {
        return x >= 0 && y >= 0 && static_cast<std::uint64_t>(x) < MyColumns && static_cast<std::uint64_t>(y) < MyRows;
    }

    T& At(std::int64_t x, std::int64_t y) { return MyItems[Offset(x, y)]; }
    const T& At(std::int64_t x, std::int64_t y) const { return MyItems[Offset(x, y)]; }

    void Fill(const T& value) {
        for (T& item : MyItems) item = value;
    }

private:
    static std::size_t CellCount(std::size_t columns, std::size_t rows) {
        if (columns != 0 && rows > std::numeric_limits<std::size_t>::max() / columns)
            throw OverflowError("An array of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                " cells is too large.");
        return columns * rows;
    }

    std::size_t Offset(std::int64_t x, std::int64_t y) const {
        if (!InRange(x, y))
            throw OutOfRangeError("Index was outside the bounds of the array: [" + std::to_string(x) + ", " +
                                  std::to_string(y) + "] of " + std::to_string(MyColumns) + " x " +
                                  std::to_string(MyRows) + ".");
        return static_cast<std::size_t>(x) * MyRows + static_cast<std::size_t>(y);
    }

    std::size_t MyColumns = 0;
    std::size_t MyRows = 0;
    std::vector<T> MyItems;
};

} // namespace Platform
