#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace Platform {

// Children in a row, left to right.
class HorizontalLayoutGroup : public LayoutGroup {
    PLATFORM_COMPONENT(HorizontalLayoutGroup, LayoutGroup)
public:
    RectTransform::Axis LineAxis() const override { return RectTransform::Axis::Horizontal; }
};

} // namespace Platform
