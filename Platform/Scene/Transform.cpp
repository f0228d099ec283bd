/*
 * Keeps local values as the truth and works out world values from them when they are asked for. A
 * setter stores the local value and marks what depends on it as stale, here and down the tree; a
 * getter computes a stale value through the parents, keeps it and clears its mark. World setters
 * convert into the parent's space and then go through the local setters. Because the const getters
 * write these kept values, even reading changes shared state.
 */
#include "Platform/Scene/Transform.h"

#include <vector>

#include "Platform/Scene/SceneObject.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Transform) {}

namespace {
// An axis scaled to 0 cannot be undone, so it gives 0 rather than infinity or NaN.
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
} // namespace

// The world values and stale marks are left out, so they take their defaults with everything
// stale. A new local field must be listed here, or copies lose it.
Transform::Transform(const Transform& other)
    : Component(other),
      MyLocalPosition(other.MyLocalPosition),
      MyLocalRotation(other.MyLocalRotation),
      MyLocalScale(other.MyLocalScale) {}

void Transform::SetLocalPosition(Vector3 p) {
    MyLocalPosition = p;
    MarkStale(StalePosition, StalePosition);
}

void Transform::SetLocalRotation(Quaternion q) {
    MyLocalRotation = q;
    // Turning leaves this object's own position valid but swings what is under it, so the children
    // lose their position too.
    MarkStale(StaleRotation, StalePosition | StaleRotation);
}

void Transform::SetLocalScale(Vector3 s) {
    MyLocalScale = s;
    MarkStale(StaleScale, StalePosition | StaleScale);
}

void Transform::MarkStale(std::uint8_t own, std::uint8_t below) {
    MyStale |= own;
    // A transform may be set before it is on an object; then its own mark is all there is to do.
    if (!HasSceneObject() || GetSceneObject().Children().empty()) return;
    // All transforms share this one stack, so nothing called in the loop may lead back into
    // MarkStale.
    static std::vector<SceneObject*> stack; // keeps its room: steady frames allocate nothing
    stack.clear();
    for (SceneObject* child : GetSceneObject().Children()) stack.push_back(child);
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        Transform& t = o->GetTransform();
        if ((t.MyStale & below) == below && t.MyStaleBelow) continue;
        t.MyStale |= below;
        t.MyStaleBelow = true;
        for (SceneObject* child : o->Children()) stack.push_back(child);
    }
    MyStaleBelow = true;
}

// The world values are computed as they always were (the position through
// the parents' TransformPoint), so that a kept value equals a computed one.
Vector3 Transform::Position() const {
    if (MyStale & StalePosition) {
        const Transform* parent = Parent();
        MyWorldPosition = parent ? parent->TransformPoint(MyLocalPosition) : MyLocalPosition;
        MyStale &= static_cast<std::uint8_t>(~StalePosition);
        // This position is now fresh, so the transforms above may no longer claim that all
        // positions under them are stale. Otherwise a later MarkStale could end its walk at one of
        // them and leave this value out of date.
        for (const Transform* above = parent; above && above->MyStaleBelow; above = above->Parent())
            above->MyStaleBelow = false;
    }
    return MyWorldPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quaternion Transform::Rotation() const {
    if (MyStale & StaleRotation) {
        const Transform* parent = Parent();
        MyWorldRotation = parent ? parent->Rotation() * MyLocalRotation : MyLocalRotation;
        MyStale &= static_cast<std::uint8_t>(~StaleRotation);
    }
    return MyWorldRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    // Solves parent * local = world for local; normalizing removes the rounding error of the
    // product.
    SetLocalRotation(parent ? (parent->Rotation().Inverse() * world).Normalized() : world);
}

Vector3 Transform::LossyScale() const {
    if (MyStale & StaleScale) {
        const Transform* parent = Parent();
        // Multiplied axis by axis without regard to rotation: a parent of (2, 1, 1) and a child of
        // (1, 3, 1) give (2, 3, 1) even when the child is turned.
        MyWorldScale = parent ? Vector3::Scale(parent->LossyScale(), MyLocalScale) : MyLocalScale;
        MyStale &= static_cast<std::uint8_t>(~StaleScale);
    }
    return MyWorldScale;
}

Transform* Transform::Parent() const {
    SceneObject* object = GetSceneObject().Parent();
    return object ? &object->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetSceneObject().SetParent(parent ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

std::size_t Transform::ChildCount() const { return GetSceneObject().ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return GetSceneObject().Child(index).GetTransform(); }

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject().FindChild(path);
    return found ? &found->GetTransform() : nullptr;
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    const Vector3 direction = worldPoint - Position();
    // The limit is on the squared length, so a point nearer than about 0.000001 units gives no
    // usable direction and the rotation stays.
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale comes first, then rotation, then position: with scale 2, no rotation and position (5,
    // 0, 0), the point (1, 0, 0) lands on (7, 0, 0) in the parent's space.
    const Vector3 inParent = MyLocalPosition + MyLocalRotation * Vector3::Scale(MyLocalScale, local);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    // The steps are undone in reverse, the outermost parent first: (7, 0, 0) less (5, 0, 0),
    // divided by 2, is (1, 0, 0) again.
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = MyLocalRotation.Inverse() * (inParent - MyLocalPosition);
    return {SafeDivide(unrotated.x, MyLocalScale.x), SafeDivide(unrotated.y, MyLocalScale.y),
            SafeDivide(unrotated.z, MyLocalScale.z)};
}

// Position and scale play no part here, unlike in TransformPoint.
Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }

} // namespace Platform
