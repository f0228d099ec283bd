/*
 * Measures the active children of an object and sets them in a line inside its padded rectangle.
 * ApplyLayout takes the content size from PreferredSize, turns the alignment into fractions of the
 * free space, then moves a cursor from child to child. Both methods use the same child list, so
 * the space measured matches the space filled. Groups join a shared list while they live, through
 * which LayoutRebuilder reaches them.
 */
#include "Platform/UI/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

PLATFORM_REGISTER_ABSTRACT_COMPONENT(LayoutGroup) {
    type.Field("Padding", &LayoutGroup::MyPadding);
    type.Field("Spacing", &LayoutGroup::MySpacing);
    type.Field("ChildAlignment", &LayoutGroup::MyChildAlignment);
}

namespace {

std::vector<RectTransform*> LaidOutChildren(const SceneObject& object) {
    std::vector<RectTransform*> children;
    // Children with a plain Transform have no rectangle to measure and are passed over, as are
    // those switched off.
    for (SceneObject* child : object.Children())
        if (auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform()); rt && child->ActiveSelf())
            children.push_back(rt);
    return children;
}

float Along(Vector2 v, RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? v.x : v.y; }

} // namespace

Vector2 LayoutGroup::PreferredSize() const {
    const RectTransform::Axis line = LineAxis();
    const RectTransform::Axis across =
        line == RectTransform::Axis::Horizontal ? RectTransform::Axis::Vertical : RectTransform::Axis::Horizontal;
    float length = 0.0f, breadth = 0.0f;
    const std::vector<RectTransform*> children = LaidOutChildren(GetSceneObject());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const Vector2 size = children[i]->GetRect().size();
        // Spacing goes between children only: three of width 50 with spacing 10 make 170. With no
        // children just the padding remains.
        length += Along(size, line) + (i > 0 ? MySpacing : 0.0f);
        breadth = std::max(breadth, Along(size, across));
    }
    const Vector2 content =
        line == RectTransform::Axis::Horizontal ? Vector2{length, breadth} : Vector2{breadth, length};
    return content + Vector2{MyPadding.Left + MyPadding.Right, MyPadding.Top + MyPadding.Bottom};
}

void LayoutGroup::ApplyLayout() {
    auto* own = dynamic_cast<RectTransform*>(&GetTransform());
    if (!own) return;
    const Rect r = own->GetRect();
    const float left = r.xMin() + MyPadding.Left, right = r.xMax() - MyPadding.Right;
    const float bottom = r.yMin() + MyPadding.Bottom, top = r.yMax() - MyPadding.Top;
    // Fractions of the free space left of and below the children.
    const int column = static_cast<int>(MyChildAlignment) % 3;
    // Relies on LayoutAlignment's order, three to a row from the top: MiddleRight is 5, so column
    // 2 and row 1, giving fx 1 and fy 0.5.
    const int row = static_cast<int>(MyChildAlignment) / 3;
    const float fx = static_cast<float>(column) * 0.5f;
    const float fy = 1.0f - static_cast<float>(row) * 0.5f;

    const std::vector<RectTransform*> children = LaidOutChildren(GetSceneObject());
    // The padding is already taken off the edges above, so it must come off the content size too.
    const Vector2 content =
        PreferredSize() - Vector2{MyPadding.Left + MyPadding.Right, MyPadding.Top + MyPadding.Bottom};
    const bool horizontal = LineAxis() == RectTransform::Axis::Horizontal;
    // Rows run left to right, columns top to bottom.
    float cursor = horizontal ? left + (right - left - content.x) * fx : top - (top - bottom - content.y) * (1.0f - fy);
    for (RectTransform* child : children) {
        const Rect c = child->GetRect();
        float x, y; // the child's bottom-left corner in this rectangle
        if (horizontal) {
            x = cursor;
            y = bottom + (top - bottom - c.height) * fy;
            cursor += c.width + MySpacing;
        } else {
            x = left + (right - left - c.width) * fx;
            // The cursor is the child's top edge in a column, but its left edge in a row.
            y = cursor - c.height;
            cursor -= c.height + MySpacing;
        }
        const Vector3 p = child->LocalPosition();
        // A local position places the pivot, not the corner. A child 40 wide with pivot 0.5 has
        // xMin -20, so a left edge at 100 needs position 120.
        child->SetLocalPosition(Vector3(x - c.xMin(), y - c.yMin(), p.z));
    }
}

const ComponentList<LayoutGroup>& LayoutGroup::All() { return ComponentList<LayoutGroup>::Instance(); }

// Membership does not depend on being enabled; LayoutRebuilder checks that before it applies a
// group.
void LayoutGroup::OnCreate() { MyMembership.Join(*this); }

void LayoutGroup::OnRemove() { MyMembership.Leave(); }

} // namespace Platform
