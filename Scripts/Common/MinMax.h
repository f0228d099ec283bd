#pragma once

#include "Platform/Scene/FieldKinds.h"

// A range set in the editor: a lower and an upper end.
struct MinMax {
    float Min = 0.0f;
    float Max = 0.0f;

    MinMax() = default;
    MinMax(float min, float max) : Min(min), Max(max) {}

    static MinMax zero() { return {0.0f, 0.0f}; }
    static MinMax one() { return {1.0f, 1.0f}; }
    float Mid() const { return (Min + Max) * 0.5f; }
};

PLATFORM_ROW_FIELDS(MinMax) {
    row.Field("Min", &MinMax::Min);
    row.Field("Max", &MinMax::Max);
}
