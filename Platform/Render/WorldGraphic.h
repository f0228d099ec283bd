#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Render/CameraView.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"
#include "Platform/Scene/FieldKinds.h"

namespace Platform {

// How a flat world graphic is turned.
//   Flat    in its object's own x-y plane, seen from -z like a Quad (a
//           rotation of 90 degrees about x lays it on the ground)
//   Camera  facing the camera, upright on the screen, wherever the camera is
enum class WorldFacing { Flat, Camera };

PLATFORM_ENUM_NAMES(WorldFacing, {{"Flat", WorldFacing::Flat}, {"Camera", WorldFacing::Camera}})

// A text or a picture standing in the world at its object's position, tinted
// by its colour and drawn over the meshes (it is never hidden behind them).
// The base of WorldLabel and WorldPicture; it is drawn while it is enabled
// and its object active in the hierarchy.
class WorldGraphic : public Component {
    PLATFORM_ABSTRACT_COMPONENT(WorldGraphic, Component)
public:
    Color GetColor() const { return MyColor; }
    void SetColor(Color color) { MyColor = color; }
    WorldFacing Facing() const { return MyFacing; }
    void SetFacing(WorldFacing facing) { MyFacing = facing; }

    // Its size in world units, before the object's scale.
    virtual Vector2 Size() const = 0;

    // Where it stands for a camera: its centre, and the world vectors of its
    // half width (to the right) and half height (up), object scale included.
    // Its corners are centre -/+ halfWidth -/+ halfHeight.
    struct Placement {
        Vector3 centre;
        Vector3 halfWidth;
        Vector3 halfHeight;
    };
    Placement PlaceFor(const CameraView& view) const;

    // Every live world graphic, in the order they were made; the drawing walks it.
    static const ComponentList<WorldGraphic>& All();

    void OnCreate() override;
    void OnRemove() override;

private:
    Color MyColor = Color::white();
    WorldFacing MyFacing = WorldFacing::Flat;
    ListMembership<WorldGraphic> MyMembership;
};

} // namespace Platform
