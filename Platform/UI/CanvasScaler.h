#pragma once

#include "Platform/Core/Math.h"
#include "Platform/Scene/Component.h"

namespace Platform {

// Scales a root canvas with the screen: the canvas keeps the reference
// resolution's proportions, matching the screen's width (match 0), its
// height (match 1) or a blend of the two in log space.
class CanvasScaler : public Component {
    PLATFORM_COMPONENT(CanvasScaler, Component)
public:
    Vector2 ReferenceResolution() const { return MyReferenceResolution; }
    void SetReferenceResolution(Vector2 resolution);
    float MatchWidthOrHeight() const { return MyMatchWidthOrHeight; }
    // Takes effect on the canvas at once.
    void SetMatchWidthOrHeight(float match);

    // The canvas scale for a screen of that many pixels; 1 when either side
    // of the screen or of the reference is not above 0.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;

private:
    void Relayout();

    Vector2 MyReferenceResolution{1080.0f, 1920.0f};
    float MyMatchWidthOrHeight = 0.0f;
};

} // namespace Platform
