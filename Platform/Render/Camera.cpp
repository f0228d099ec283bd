/*
 * Holds a camera's lens settings and keeps them valid, and reads placement and screen size afresh
 * whenever they are asked for. The projections go through a CameraView built on the spot, so they
 * follow the transform and the screen as they are at the call. The setters refuse bad values and
 * leave the old ones standing, whereas OnCreate replaces bad ones with defaults before it reports
 * them.
 */
#include "Platform/Render/Camera.h"

#include <cmath>
#include <string>

#include "Platform/Core/Errors.h"
#include "Platform/Core/NumberText.h"
#include "Platform/Scene/ComponentRegistration.h"
#include "Platform/Scene/Transform.h"
#include "Platform/Services/Screen.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(Camera) {
    type.Field("FieldOfView", &Camera::MyFieldOfView);
    type.Field("NearClipPlane", &Camera::MyNearClipPlane);
    type.Field("FarClipPlane", &Camera::MyFarClipPlane);
    type.Field("BackgroundColor", &Camera::MyBackgroundColor);
}

namespace {

bool ValidFieldOfView(float degrees) { return degrees > 0.0f && degrees < 180.0f; }
bool ValidClip(float nearClip, float farClip) {
    // NaN fails these comparisons. The far plane may be infinite, but the near one may not.
    return nearClip > 0.0f && std::isfinite(nearClip) && farClip > nearClip;
}

} // namespace

void Camera::SetFieldOfView(float degrees) {
    if (!ValidFieldOfView(degrees))
        throw ArgumentError("The field of view of " + DebugPath() +
                            " must be more than 0 and less than 180 degrees, not " + NumberText::FormatFloat(degrees) +
                            ".");
    MyFieldOfView = degrees;
}

void Camera::CheckClips(float nearClip, float farClip) const {
    if (!ValidClip(nearClip, farClip))
        throw ArgumentError("The clip planes of " + DebugPath() +
                            " must lie beyond 0 with the near one before the far one, not near " +
                            NumberText::FormatFloat(nearClip) + " and far " + NumberText::FormatFloat(farClip) + ".");
}

void Camera::SetNearClipPlane(float distance) {
    // Each plane is checked against the other's present value, so the order matters when both
    // move: going from 0.3 and 1000 to 2000 and 5000 needs the far plane set first.
    CheckClips(distance, MyFarClipPlane);
    MyNearClipPlane = distance;
}

void Camera::SetFarClipPlane(float distance) {
    CheckClips(MyNearClipPlane, distance);
    MyFarClipPlane = distance;
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }

float Camera::Aspect() const {
    const int height = Screen::Height();
    // A screen without height gives 1 rather than a division by 0.
    return height > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(height) : 1.0f;
}

CameraView Camera::View() const {
    const Transform& t = GetTransform();
    CameraView view;
    view.position = t.Position();
    view.rotation = t.Rotation();
    view.fieldOfView = MyFieldOfView;
    view.nearClip = MyNearClipPlane;
    view.farClip = MyFarClipPlane;
    view.pixelWidth = static_cast<float>(Screen::Width());
    view.pixelHeight = static_cast<float>(Screen::Height());
    return view;
}

Camera* Camera::Main() {
    return ComponentList<Camera>::Instance().FindFirst(
        [](const Camera& c) { return c.IsActiveAndEnabled() && c.GetSceneObject().CompareTag("MainCamera"); });
}

const ComponentList<Camera>& Camera::All() { return ComponentList<Camera>::Instance(); }

void Camera::OnCreate() {
    // Joining comes before the checks, so a camera whose values are reported below is still in the
    // list and can be found by Main.
    MyMembership.Join(*this);
    std::string wrong;
    if (!ValidFieldOfView(MyFieldOfView)) {
        wrong = "FieldOfView " + NumberText::FormatFloat(MyFieldOfView);
        MyFieldOfView = DefaultFieldOfView;
    }
    if (!ValidClip(MyNearClipPlane, MyFarClipPlane)) {
        wrong += (wrong.empty() ? "" : ", ") + std::string("NearClipPlane ") +
            NumberText::FormatFloat(MyNearClipPlane) + " with FarClipPlane " + NumberText::FormatFloat(MyFarClipPlane);
        // Both planes are replaced together, because one default may not fit the other value: near
        // 2000 with far 1500 would still be wrong with far at 1000.
        MyNearClipPlane = DefaultNearClipPlane;
        MyFarClipPlane = DefaultFarClipPlane;
    }
    // Thrown last, when every value is already repaired, so that one error names all that was
    // wrong.
    if (!wrong.empty())
        throw ArgumentError("The camera " + DebugPath() + " has " + wrong + "; it uses the defaults instead.");
}

void Camera::OnRemove() { MyMembership.Leave(); }

} // namespace Platform
