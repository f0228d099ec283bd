#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"
#include "Platform/Scene/FieldKinds.h"
#include "Platform/UI/RectTransform.h"

namespace Platform {

// Space kept free inside a layout group's rectangle, in its units.
struct RectOffset {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

PLATFORM_ROW_FIELDS(RectOffset) {
    row.Field("Left", &RectOffset::Left);
    row.Field("Right", &RectOffset::Right);
    row.Field("Top", &RectOffset::Top);
    row.Field("Bottom", &RectOffset::Bottom);
}

enum class LayoutAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// Places the active children of its object in a line (a row or a column), in
// child order, each at its own size, Spacing apart and inside Padding. The
// line as a whole, and each child across it, is placed in the rectangle by
// ChildAlignment. Children keep their anchors and sizes; only their positions
// change, so children made at run time (Instantiate) need no placing of
// their own.
//
// Groups are applied with the content size fitters by LayoutRebuilder when
// the UI lays its canvases out: before each frame's pointer routing and
// before drawing.
class LayoutGroup : public Component {
    PLATFORM_ABSTRACT_COMPONENT(LayoutGroup, Component)
public:
    const RectOffset& Padding() const { return MyPadding; }
    void SetPadding(RectOffset padding) { MyPadding = padding; }
    float Spacing() const { return MySpacing; }
    void SetSpacing(float spacing) { MySpacing = spacing; }
    LayoutAlignment ChildAlignment() const { return MyChildAlignment; }
    void SetChildAlignment(LayoutAlignment alignment) { MyChildAlignment = alignment; }

    // Along which axis the children follow each other.
    virtual RectTransform::Axis LineAxis() const = 0;
    // What holds the active children with the padding: their sizes and the
    // spacing along the line, the largest across it.
    Vector2 PreferredSize() const;
    // Places the children now.
    void ApplyLayout();

    // Every live group.
    static const ComponentList<LayoutGroup>& All();

    void OnCreate() override;
    void OnRemove() override;

private:
    ListMembership<LayoutGroup> MyMembership;
    RectOffset MyPadding;
    float MySpacing = 0.0f;
    LayoutAlignment MyChildAlignment = LayoutAlignment::UpperLeft;
};

PLATFORM_ENUM_NAMES(LayoutAlignment,
                    {{"UpperLeft", LayoutAlignment::UpperLeft},
                     {"UpperCenter", LayoutAlignment::UpperCenter},
                     {"UpperRight", LayoutAlignment::UpperRight},
                     {"MiddleLeft", LayoutAlignment::MiddleLeft},
                     {"MiddleCenter", LayoutAlignment::MiddleCenter},
                     {"MiddleRight", LayoutAlignment::MiddleRight},
                     {"LowerLeft", LayoutAlignment::LowerLeft},
                     {"LowerCenter", LayoutAlignment::LowerCenter},
                     {"LowerRight", LayoutAlignment::LowerRight}})

} // namespace Platform
