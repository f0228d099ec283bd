/*
 * Works out how much a canvas is enlarged for a given screen; both setters pass the change on to
 * the canvas beside it, if there is one.
 */
#include "Platform/UI/CanvasScaler.h"

#include <cmath>

#include "Platform/Scene/SceneObject.h"
#include "Platform/UI/Canvas.h"

namespace Platform {

PLATFORM_REGISTER_COMPONENT(CanvasScaler) {
    type.Field("ReferenceResolution", &CanvasScaler::MyReferenceResolution);
    type.Field("MatchWidthOrHeight", &CanvasScaler::MyMatchWidthOrHeight);
}

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    // Written as a negation so that a NaN also ends in 1.
    if (!(screenWidth > 0 && screenHeight > 0 && MyReferenceResolution.x > 0 && MyReferenceResolution.y > 0))
        return 1.0f;
    // In log space opposite changes balance: a screen twice as wide and half as high as the
    // reference gives 1 and -1, which at match 0.5 blend to 0, a scale of 1.
    float logWidth = std::log2(screenWidth / MyReferenceResolution.x);
    float logHeight = std::log2(screenHeight / MyReferenceResolution.y);
    float match = Mathf::Clamp01(MyMatchWidthOrHeight);
    return std::exp2(Mathf::Lerp(logWidth, logHeight, match));
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    MyReferenceResolution = resolution;
    Relayout();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    MyMatchWidthOrHeight = match;
    Relayout();
}

void CanvasScaler::Relayout() {
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->UpdateLayout();
}

} // namespace Platform
