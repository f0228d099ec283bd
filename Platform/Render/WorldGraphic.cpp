/*
 * Registers the fields common to world graphics, works out their rectangle for a camera and keeps
 * them in the list the drawing walks.
 */
#include "Platform/Render/WorldGraphic.h"

#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/Scene/Transform.h"

namespace Platform {

PLATFORM_REGISTER_ABSTRACT_COMPONENT(WorldGraphic) {
    type.Field("Color", &WorldGraphic::MyColor);
    type.Field("Facing", &WorldGraphic::MyFacing);
}

WorldGraphic::Placement WorldGraphic::PlaceFor(const CameraView& view) const {
    const Transform& t = GetTransform();
    const Vector3 scale = t.LossyScale();
    const Vector2 half = Size() * 0.5f;
    Vector3 right, up;
    if (MyFacing == WorldFacing::Camera) {
        // The object's rotation is ignored here, but its scale still applies below.
        right = view.Right();
        up = view.Up();
    } else {
        const Quaternion rotation = t.Rotation();
        right = rotation * Vector3::right();
        up = rotation * Vector3::up();
    }
    // A size of 2 x 1 with scale 3 gives a half width of 3 and a half height of 1.5; the z scale
    // has no effect.
    return {t.Position(), right * (half.x * scale.x), up * (half.y * scale.y)};
}

const ComponentList<WorldGraphic>& WorldGraphic::All() { return ComponentList<WorldGraphic>::Instance(); }

void WorldGraphic::OnCreate() { MyMembership.Join(*this); }

void WorldGraphic::OnRemove() { MyMembership.Leave(); }

} // namespace Platform
