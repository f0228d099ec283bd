#pragma once

#include "Platform/UI/LayoutGroup.h"

namespace Platform {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
    PLATFORM_COMPONENT(VerticalLayoutGroup, LayoutGroup)
public:
    RectTransform::Axis LineAxis() const override { return RectTransform::Axis::Vertical; }
};

} // namespace Platform
