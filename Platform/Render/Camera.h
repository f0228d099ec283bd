#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Physics/Ray.h"
#include "Platform/Render/CameraView.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/ComponentList.h"

namespace Platform {

// A perspective camera placed by its object's transform, looking along its
// forward axis with its up axis up. Its picture fills the whole screen, so its
// aspect is the screen's (Screen metrics). Screen points are in pixels with
// the origin at the bottom-left corner, as touches are.
//
// The drawing shows the world through the main camera (Main), filling the
// screen with BackgroundColor first.
class Camera : public Component {
    PLATFORM_COMPONENT(Camera, Component)
public:
    // Vertical, in degrees: more than 0 and less than 180 (ArgumentError otherwise).
    float FieldOfView() const { return MyFieldOfView; }
    void SetFieldOfView(float degrees);
    // More than 0, and near below far (ArgumentError otherwise).
    float NearClipPlane() const { return MyNearClipPlane; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return MyFarClipPlane; }
    void SetFarClipPlane(float distance);
    Color BackgroundColor() const { return MyBackgroundColor; }
    void SetBackgroundColor(Color color) { MyBackgroundColor = color; }

    float Aspect() const;
    int PixelWidth() const;
    int PixelHeight() const;

    // The camera as it stands now (see CameraView).
    CameraView View() const;
    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    Ray ScreenPointToRay(Vector3 screen) const { return View().ScreenPointToRay(screen); }
    Vector3 ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorldPoint(screen); }

    // The first enabled camera, on an object active in the hierarchy and
    // tagged "MainCamera", in the order cameras were made; none without one.
    static Camera* Main();
    // Every live camera, in the order they were made.
    static const ComponentList<Camera>& All();

    // A scene's values are checked when the camera is made: a bad one is
    // reported naming the object and replaced by the code default.
    void OnCreate() override;
    void OnRemove() override;

private:
    void CheckClips(float nearClip, float farClip) const; // ArgumentError

    static constexpr float DefaultFieldOfView = 60.0f;
    static constexpr float DefaultNearClipPlane = 0.3f;
    static constexpr float DefaultFarClipPlane = 1000.0f;

    float MyFieldOfView = DefaultFieldOfView;
    float MyNearClipPlane = DefaultNearClipPlane;
    float MyFarClipPlane = DefaultFarClipPlane;
    Color MyBackgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    ListMembership<Camera> MyMembership;
};

} // namespace Platform
