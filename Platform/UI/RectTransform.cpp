/*
 * Derives a rectangle from its parent's size, the anchors, pivot and size delta, and keeps
 * positions in step when any of these change. The rectangle is computed on demand up the parent
 * chain; only the local position is stored, and the anchored position is worked out from it.
 * Setters therefore go through ChangeRect, which restores the anchored position and then moves the
 * descendants whose reference points shifted. An anchored position read from data waits until
 * OnCreate.
 */
#include "Platform/UI/RectTransform.h"

#include <algorithm>
#include <vector>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

template <>
struct FieldTraits<AnchoredPositionData> {
    static std::string Kind() { return FieldTraits<Vector2>::Kind(); }
    static void Read(const DataValue& v, AnchoredPositionData& out) {
        FieldTraits<Vector2>::Read(v, out.value);
        // Tells a position of (0, 0) in the data from none at all; OnCreate applies only a given
        // one.
        out.given = true;
    }
};

PLATFORM_REGISTER_COMPONENT(RectTransform) {
    type.Field("AnchorMin", &RectTransform::MyAnchorMin);
    type.Field("AnchorMax", &RectTransform::MyAnchorMax);
    type.Field("Pivot", &RectTransform::MyPivot);
    type.Field("SizeDelta", &RectTransform::MySizeDelta);
    type.Field("AnchoredPosition", &RectTransform::MyAnchoredPositionData);
}

namespace {

Vector2 Mix(Vector2 a, Vector2 b, Vector2 t) { return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y}; }

} // namespace

// Once laid out, the source's current anchored position is passed on as given, so the copy's
// OnCreate places it against its own parent. Before that, the source's unapplied data is copied as
// it stands.
RectTransform::RectTransform(const RectTransform& other)
    : Transform(other),
      MyAnchorMin(other.MyAnchorMin),
      MyAnchorMax(other.MyAnchorMax),
      MyPivot(other.MyPivot),
      MySizeDelta(other.MySizeDelta),
      MyAnchoredPositionData(other.MyLaidOut ? AnchoredPositionData{other.AnchoredPosition(), true}
                                             : other.MyAnchoredPositionData) {}

Rect RectTransform::RectFor(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 sizeDelta) {
    // A parent 200 wide with anchors 0 and 1 and size delta -20 gives 180; pivot 0.5 then puts x
    // at -90, since the pivot is the local origin.
    float w = parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return Rect(-pivot.x * w, -pivot.y * h, w, h);
}

RectTransform* RectTransform::ParentRectTransform() const {
    Transform* parent = Parent();
    return parent ? dynamic_cast<RectTransform*>(parent) : nullptr;
}

Rect RectTransform::ParentRect() const {
    RectTransform* parent = ParentRectTransform();
    return parent ? parent->GetRect() : Rect();
}

// Takes the parent's rectangle as an argument so that RelayoutChildren can also ask for the one
// before a change.
Rect RectTransform::RectWithParent(const Rect& parentRect) const {
    return RectFor(parentRect.size(), MyAnchorMin, MyAnchorMax, MyPivot, MySizeDelta);
}

Rect RectTransform::GetRect() const { return RectWithParent(ParentRect()); }

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
    // The pivot picks the point between the anchors: with anchors 0 and 1 and pivot 0.5, it is the
    // middle of the parent.
    Vector2 anchor = Mix(MyAnchorMin, MyAnchorMax, MyPivot);
    return {parentRect.x + parentRect.width * anchor.x, parentRect.y + parentRect.height * anchor.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    Vector3 local = LocalPosition();
    return Vector2{local.x, local.y} - AnchorReference(ParentRect());
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector2 p = AnchorReference(ParentRect()) + position;
    SetLocalPosition(Vector3(p.x, p.y, LocalPosition().z));
}

template <class F>
void RectTransform::ChangeRect(F change) {
    // Both must be read before the change, as they are computed from the fields it overwrites.
    Rect oldRect = GetRect();
    Vector2 anchored = AnchoredPosition();
    change();
    // The anchor point may have moved (anchors, pivot): keep the anchored position.
    SetAnchoredPosition(anchored);
    if (!(GetRect() == oldRect)) RelayoutChildren(oldRect);
}

void RectTransform::RelayoutChildren(const Rect& oldRect) {
    Rect newRect = GetRect();
    for (SceneObject* child : GetSceneObject().Children()) {
        auto* rt = dynamic_cast<RectTransform*>(&child->GetTransform());
        if (!rt) continue;
        Vector3 local = rt->LocalPosition();
        // The children's local positions still belong to the old rectangle, so their offset is
        // taken against that. If the parent's right edge goes from 100 to 150, a child anchored
        // there at 90 has offset -10 and moves to 140.
        Vector2 anchored = Vector2{local.x, local.y} - rt->AnchorReference(oldRect);
        Rect childOld = rt->RectWithParent(oldRect);
        Vector2 p = rt->AnchorReference(newRect) + anchored;
        rt->SetLocalPosition(Vector3(p.x, p.y, local.z));
        // Goes deeper only where the child's own rectangle changed; otherwise its children's
        // reference points are still right.
        if (!(rt->RectWithParent(newRect) == childOld)) rt->RelayoutChildren(childOld);
    }
}

void RectTransform::SetAnchorMin(Vector2 anchor) {
    ChangeRect([&] { MyAnchorMin = anchor; });
}
void RectTransform::SetAnchorMax(Vector2 anchor) {
    ChangeRect([&] { MyAnchorMax = anchor; });
}
void RectTransform::SetPivot(Vector2 pivot) {
    ChangeRect([&] { MyPivot = pivot; });
}
void RectTransform::SetSizeDelta(Vector2 size) {
    ChangeRect([&] { MySizeDelta = size; });
}

void RectTransform::SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta) {
    ChangeRect([&] {
        MyAnchorMin = anchorMin;
        MyAnchorMax = anchorMax;
        MyPivot = pivot;
        MySizeDelta = sizeDelta;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vector2 parentSize = ParentRect().size();
    ChangeRect([&] {
        // Solves RectFor's sum for the size delta: size 150 in a parent 200 wide with anchors 0
        // and 1 needs -50.
        if (axis == Axis::Horizontal)
            MySizeDelta.x = size - parentSize.x * (MyAnchorMax.x - MyAnchorMin.x);
        else
            MySizeDelta.y = size - parentSize.y * (MyAnchorMax.y - MyAnchorMin.y);
    });
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    // The order is bottom-left, top-left, top-right, bottom-right in local space.
    corners[0] = TransformPoint(Vector3(r.xMin(), r.yMin(), 0));
    corners[1] = TransformPoint(Vector3(r.xMin(), r.yMax(), 0));
    corners[2] = TransformPoint(Vector3(r.xMax(), r.yMax(), 0));
    corners[3] = TransformPoint(Vector3(r.xMax(), r.yMin(), 0));
}

Rect RectTransform::WorldRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    float xMin = c[0].x, xMax = c[0].x, yMin = c[0].y, yMax = c[0].y;
    for (const Vector3& p : c) {
        xMin = std::min(xMin, p.x);
        xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y);
        yMax = std::max(yMax, p.y);
    }
    return Rect(xMin, yMin, xMax - xMin, yMax - yMin);
}

Vector3 RectTransform::WorldCenter() const {
    // The centre differs from the transform's position unless the pivot is in the middle.
    Vector2 c = GetRect().center();
    return TransformPoint(Vector3(c.x, c.y, 0));
}

bool RectTransform::ContainsWorldPoint(Vector3 world) const {
    // Tested in local space, so rotation and scale are respected, unlike with WorldRect's box; the
    // local depth is ignored.
    Vector3 local = InverseTransformPoint(world);
    return GetRect().Contains(Vector2{local.x, local.y});
}

void RectTransform::OnCreate() {
    Transform::OnCreate();
    // Needs the parent's rectangle, so it waits for creation. Without a given position the local
    // position from Transform stands.
    if (MyAnchoredPositionData.given) SetAnchoredPosition(MyAnchoredPositionData.value);
    // From here on a copy takes the live position instead of the data.
    MyLaidOut = true;
}

} // namespace Platform
