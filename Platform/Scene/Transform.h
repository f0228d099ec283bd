#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Position, rotation and scale of an object relative to its parent. The
// hierarchy itself is kept by SceneObject; Transform reads it. The world
// values are kept once computed, until this transform or one above it
// changes or moves.
class Transform : public Component {
    PLATFORM_COMPONENT(Transform, Component)
public:
    Transform() = default;
    // A copy computes its world values anew where it is put.
    Transform(const Transform& other);

    Vector3 LocalPosition() const { return MyLocalPosition; }
    void SetLocalPosition(Vector3 p);
    Quaternion LocalRotation() const { return MyLocalRotation; }
    void SetLocalRotation(Quaternion q);
    Vector3 LocalScale() const { return MyLocalScale; }
    void SetLocalScale(Vector3 s);
    Vector3 LocalEulerAngles() const { return MyLocalRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    Quaternion Rotation() const;
    void SetRotation(Quaternion world);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 LossyScale() const; // world scale

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }

    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    Transform& GetChild(std::size_t index) const; // OutOfRangeError
    Transform* Find(std::string_view path) const; // relative path, none when absent

    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const;

private:
    friend class SceneTree; // tells a moved tree that its world values changed

    // World values that need computing again.
    enum Stale : std::uint8_t { StalePosition = 1, StaleRotation = 2, StaleScale = 4, StaleAll = 7 };
    // Marks `own` on this transform and `below` (which holds `own` and the
    // position) on every transform under it. The walk stops where everything
    // below is marked already: a rotation or a scale is computed from the
    // parent's, so a stale one has stale ones under it; a position is not
    // (it goes through the parents' TransformPoint), so MyStaleBelow says it.
    void MarkStale(std::uint8_t own, std::uint8_t below);
    void HierarchyChanged() { MarkStale(StaleAll, StaleAll); }

    Vector3 MyLocalPosition;
    Quaternion MyLocalRotation;
    Vector3 MyLocalScale = Vector3::one();
    mutable Vector3 MyWorldPosition;
    mutable Quaternion MyWorldRotation;
    mutable Vector3 MyWorldScale = Vector3::one();
    mutable std::uint8_t MyStale = StaleAll;
    mutable bool MyStaleBelow = true; // every position under this one is stale
};

} // namespace Platform

// Transforms are reached through their objects; one include serves both.
#include "Platform/Scene/SceneObject.h"
