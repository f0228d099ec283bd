#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

// An anchored position as a scene file gives it, or none.
struct AnchoredPositionData {
    Vector2 value;
    bool given = false;
};

// The layout rectangle of a UI object. The object's pivot sits at its local
// position; its rectangle is placed relative to the parent's rectangle by the
// anchors (fractions of the parent's size), the size delta (what it adds to
// the anchored span) and the anchored position (the pivot's offset from the
// anchor point). Changing a rectangle lays its children out again, so their
// anchored positions, not their local positions, are kept.
class RectTransform : public Transform {
    PLATFORM_COMPONENT(RectTransform, Transform)
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    // A copy of a laid-out rectangle keeps where the original stands now.
    RectTransform(const RectTransform& other);

    Vector2 AnchorMin() const { return MyAnchorMin; }
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const { return MyAnchorMax; }
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const { return MyPivot; }
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const { return MySizeDelta; }
    void SetSizeDelta(Vector2 size);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);

    // Anchors, pivot and size delta at once, with one layout pass.
    void SetLayout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);

    // The rectangle in local space (pivot at the origin).
    Rect GetRect() const;
    // The size along one axis, keeping the anchors: the size delta absorbs it.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Bottom-left, top-left, top-right, bottom-right in world space.
    void GetWorldCorners(Vector3 corners[4]) const;
    // The box around the world corners (x, y): on a canvas, where the
    // rectangle lies on the screen in pixels.
    Rect WorldRect() const;
    // The world position of the rectangle's centre.
    Vector3 WorldCenter() const;
    // Whether a world point lies in the rectangle (minimum edges in, maximum out).
    bool ContainsWorldPoint(Vector3 world) const;

    RectTransform* ParentRectTransform() const;

    // Applies the anchored position read from a scene file; without one the
    // local position stands.
    void OnCreate() override;

private:
    Vector2 MyAnchorMin{0.5f, 0.5f};
    Vector2 MyAnchorMax{0.5f, 0.5f};
    Vector2 MyPivot{0.5f, 0.5f};
    Vector2 MySizeDelta{100.0f, 100.0f};
    AnchoredPositionData MyAnchoredPositionData; // from a scene file, applied at creation
    bool MyLaidOut = false;
    static Rect RectFor(Vector2 parentSize, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 sizeDelta);
    Rect ParentRect() const;
    Vector2 AnchorReference(const Rect& parentRect) const;
    Rect RectWithParent(const Rect& parentRect) const;
    // Run a change of this rectangle and lay the children out again.
    template <class F>
    void ChangeRect(F change);
    void RelayoutChildren(const Rect& oldRect);
};

} // namespace Platform
