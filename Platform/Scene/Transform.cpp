#include "Platform/Scene/Transform.h"

#include "Platform/Scene/SceneObject.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Transform) {}

namespace {
float SafeDivide(float a, float b) { return b == 0.0f ? 0.0f : a / b; }
} // namespace

Vector3 Transform::Position() const {
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(MyLocalPosition) : MyLocalPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* parent = Parent();
    MyLocalPosition = parent ? parent->InverseTransformPoint(world) : world;
}

Quaternion Transform::Rotation() const {
    const Transform* parent = Parent();
    return parent ? parent->Rotation() * MyLocalRotation : MyLocalRotation;
}

void Transform::SetRotation(Quaternion world) {
    const Transform* parent = Parent();
    MyLocalRotation = parent ? (parent->Rotation().Inverse() * world).Normalized() : world;
}

Vector3 Transform::LossyScale() const {
    const Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), MyLocalScale) : MyLocalScale;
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
    if (direction.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = MyLocalPosition + MyLocalRotation * Vector3::Scale(MyLocalScale, local);
    const Transform* parent = Parent();
    return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* parent = Parent();
    const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
    const Vector3 unrotated = MyLocalRotation.Inverse() * (inParent - MyLocalPosition);
    return {SafeDivide(unrotated.x, MyLocalScale.x), SafeDivide(unrotated.y, MyLocalScale.y),
            SafeDivide(unrotated.z, MyLocalScale.z)};
}

Vector3 Transform::TransformDirection(Vector3 local) const { return Rotation() * local; }

} // namespace Platform
