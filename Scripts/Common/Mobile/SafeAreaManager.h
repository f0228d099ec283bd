#pragma once

#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"
#include "Platform/Scene/Ref.h"
#include "Platform/Services/Screen.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/RectTransform.h"

// On a canvas: fits the child "SafeArea" to the device's safe area, picks
// whether the canvas scales with the screen's width or height by the screen's
// physical size, and (the first live manager) watches orientation, resolution
// and safe area every frame.
class SafeAreaManager : public Platform::Component {
    PLATFORM_COMPONENT(SafeAreaManager, Platform::Component)
public:
    static inline std::vector<Platform::Ref<SafeAreaManager>> helpers;
    static inline Platform::Event<Platform::EventArgs> OnResolutionOrOrientationChanged;
    static inline bool screenChangeVarsInitialized = false;
    static inline Platform::ScreenOrientation lastOrientation = Platform::ScreenOrientation::LandscapeLeft;
    static inline Platform::Vector2 lastResolution{0.0f, 0.0f};
    static inline Platform::Rect lastSafeArea{0, 0, 0, 0};

    Platform::Ref<Platform::Canvas> canvas;
    Platform::Ref<Platform::RectTransform> rectTransform;
    Platform::Ref<Platform::RectTransform> safeAreaTransform;

    void OnCreate() override;
    void OnFrame() override;
    void OnRemove() override;

    // A canvas of no width or height leaves the anchors as they are.
    void ApplySafeArea();

    static void OrientationChanged();
    static void SafeAreaChanged();
    static void ResolutionChanged();

    static void ResetForTests();
};
